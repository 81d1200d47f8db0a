#pragma once
// The report under the main window's buttons: a read-only list of the report's
// lines that draws only the lines in sight, so a report of hundreds of
// thousands of lines appears at once. Lines can be selected and copied.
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

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ReportLines* lines_;
};

} // namespace kestro
