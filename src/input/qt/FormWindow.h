#pragma once
// One input form on the screen: labels, fields, lists and buttons over the
// texts of a Qt-free form model. The window only mirrors those texts: pull()
// shows them, push() takes what was typed back before a button acts.
#include "input/FormCommon.h"

#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QRect;

namespace kestro {

/// Gives a window the size it asks for, cut down to what `area` holds with its
/// frame, and puts it over its parent (where that is shown) wholly inside `area`.
/// A form cut short scrolls its fields: a small screen still reaches all of them.
void fitWithin(QWidget* window, const QRect& area);

class FormWindow : public QWidget {
    Q_OBJECT
public:
    FormWindow(FormKind kind, const QString& caption, QWidget* parent);

    FormKind kind() const { return kind_; }

    enum class Access { Editable, ReadOnly, Disabled };
    QLineEdit* addText(const QString& label, std::string& field, Access access = Access::Editable);
    QComboBox* addChoice(const QString& label, ChoiceField& field);
    void addNote(const QString& text);
    /// A button; its action runs between push() and the owner's refresh.
    QPushButton* addButton(const QString& caption, std::function<void()> action);

    void pull();
    void push();

    /// Runs every button's action: set by the owner (errors, refresh).
    std::function<void(const std::function<void()>&)> runAction;
    /// The title bar's close: the model hides the form, or keeps it (false)
    /// when the engineer cancels the question about unsaved records.
    std::function<bool()> closed;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TextBinding {
        QLineEdit* edit;
        std::string* field;
    };
    struct ChoiceBinding {
        QComboBox* box;
        ChoiceField* field;
    };

    FormKind kind_;
    QWidget* fieldsArea_ = nullptr; ///< scrolls the fields where the screen is too small for them
    QGridLayout* fields_ = nullptr;
    QGridLayout* buttons_ = nullptr;
    int fieldRow_ = 0;
    int buttonCount_ = 0;
    bool pulling_ = false; ///< the window shows the model: no list is being chosen in
    std::vector<TextBinding> texts_;
    std::vector<ChoiceBinding> choices_;
    std::map<QObject*, QComboBox*> listOf_; ///< a field's list, opened by Alt+Down in the field
};

} // namespace kestro
