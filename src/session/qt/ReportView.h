#pragma once
// The report under the main window's buttons: a read-only list of the report's
// lines that draws only the lines in sight, so a report of hundreds of
// thousands of lines appears at once. A line longer than the view is wide
// wraps onto the rows below it, at a space where it has one. Lines can be
// selected and copied.
#include "model/ReportText.h"

#include <QListView>

namespace kestro {

class ReportLines;

class ReportView : public QListView {
    Q_OBJECT
public:
    explicit ReportView(QWidget* parent = nullptr);
    ~ReportView() override;

    /// Shows what changed in the report since the last look and scrolls to its end.
    void showChanges(ReportText& report);
    /// The whole text as shown.
    QString toPlainText() const;
    bool isReadOnly() const { return true; }
    /// Characters of the report's font a row holds before it wraps.
    int columns() const;
    /// The width a view needs to show lines of this many characters unwrapped.
    int widthFor(int characters) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize rowSize() const;

    ReportLines* lines_;
};

} // namespace kestro
