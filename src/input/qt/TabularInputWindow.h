#pragma once
// The window "INPUTS": the tabular input view's grid and its four buttons.
// It shows what a TabularInput holds; the buttons write its tables.
#include "input/TabularInput.h"

#include <QWidget>

#include <memory>

class QPushButton;
class QTableView;

namespace kestro {

class InputGridModel;

class TabularInputWindow : public QWidget {
    Q_OBJECT
public:
    /// A fresh, empty grid over the job in memory.
    TabularInputWindow(const FrameJob& job, QWidget* parent = nullptr);
    ~TabularInputWindow() override;

    const TabularInput& view() const { return view_; }
    QTableView* table() const { return table_; }
    /// The button with this caption.
    QPushButton* button(const QString& caption) const;

private:
    void press(void (TabularInput::*table)());

    TabularInput view_;
    InputGridModel* model_ = nullptr;
    QTableView* table_ = nullptr;
};

} // namespace kestro
