#include "input/qt/FormWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kestro {
namespace {

constexpr int ButtonsPerRow = 4;
/// The captions wrap within this width, beside fields at least FieldWidth wide.
constexpr int LabelWidth = 300;
constexpr int FieldWidth = 220;

QString qt(const std::string& text) { return QString::fromStdString(text); }

/// A caption of the form, wrapped onto as many lines as it takes at this width:
/// the window's first size is then tall enough for every line of it.
QLabel* caption(const QString& text, int width, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setFixedWidth(width);
    label->setMinimumHeight(label->heightForWidth(width));
    return label;
}

} // namespace

FormWindow::FormWindow(FormKind kind, const QString& caption, QWidget* parent) : QWidget(parent, Qt::Window), kind_(kind)
{
    setWindowTitle(caption);
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    auto* layout = new QVBoxLayout(this);
    fields_ = new QGridLayout;
    fields_->setColumnStretch(1, 1);
    buttons_ = new QGridLayout;
    layout->addLayout(fields_);
    layout->addLayout(buttons_);
    layout->addStretch(1);
}

QLineEdit* FormWindow::addText(const QString& label, std::string& field, Access access)
{
    auto* text = caption(label, LabelWidth, this);
    auto* edit = new QLineEdit(this);
    edit->setMinimumWidth(FieldWidth);
    edit->setObjectName(label);
    edit->setReadOnly(access == Access::ReadOnly);
    edit->setEnabled(access != Access::Disabled);
    text->setBuddy(edit);
    fields_->addWidget(text, fieldRow_, 0);
    fields_->addWidget(edit, fieldRow_, 1);
    ++fieldRow_;
    texts_.push_back({edit, &field});
    return edit;
}

QComboBox* FormWindow::addChoice(const QString& label, ChoiceField& field)
{
    auto* text = caption(label, LabelWidth, this);
    auto* box = new QComboBox(this);
    box->setMinimumWidth(FieldWidth);
    box->setObjectName(label);
    text->setBuddy(box);
    fields_->addWidget(text, fieldRow_, 0);
    fields_->addWidget(box, fieldRow_, 1);
    ++fieldRow_;
    choices_.push_back({box, &field});
    // A list that fills a field is a shortcut to it: Tab goes from field to
    // field, and Alt+Down in the field opens its list.
    for (const auto& binding : texts_)
        if (field.field && binding.field == field.field) {
            box->setFocusPolicy(Qt::ClickFocus);
            listOf_[binding.edit] = box;
            binding.edit->installEventFilter(this);
        }
    // A list beside a field fills it as soon as an entry is chosen; the other
    // fields keep what is typed in them.
    connect(box, &QComboBox::currentIndexChanged, this, [this, box, &field] {
        if (pulling_ || !field.field) return;
        push();
        field.choose(box->currentText().toStdString());
        pull();
    });
    return box;
}

void FormWindow::addNote(const QString& text)
{
    auto* note = caption(text, LabelWidth + fields_->horizontalSpacing() + FieldWidth, this);
    fields_->addWidget(note, fieldRow_++, 0, 1, 2);
}

QPushButton* FormWindow::addButton(const QString& caption, std::function<void()> action)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(caption);
    // Enter in a field must not press a button and so act on half-typed input.
    button->setAutoDefault(false);
    buttons_->addWidget(button, buttonCount_ / ButtonsPerRow, buttonCount_ % ButtonsPerRow);
    ++buttonCount_;
    connect(button, &QPushButton::clicked, this, [this, action = std::move(action)] {
        push();
        if (runAction) runAction(action);
        else action();
    });
    return button;
}

void FormWindow::pull()
{
    pulling_ = true;
    for (auto& binding : texts_) {
        const QString text = qt(*binding.field);
        if (binding.edit->text() != text) binding.edit->setText(text);
    }
    for (auto& binding : choices_) {
        QStringList items{qt(binding.field->caption)};
        for (const auto& entry : binding.field->entries) items << qt(entry);
        bool same = binding.box->count() == items.size();
        for (int i = 0; same && i < items.size(); ++i) same = binding.box->itemText(i) == items[i];
        if (!same) {
            binding.box->clear();
            binding.box->addItems(items);
        }
        const int at = binding.box->findText(qt(binding.field->text), Qt::MatchExactly);
        binding.box->setCurrentIndex(at < 0 ? 0 : at);
    }
    pulling_ = false;
}

void FormWindow::push()
{
    for (auto& binding : texts_) *binding.field = binding.edit->text().toStdString();
    for (auto& binding : choices_) binding.field->text = binding.box->currentText().toStdString();
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto list = listOf_.find(watched);
        if (list != listOf_.end() && key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier)) {
            list->second->setFocus();
            list->second->showPopup();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FormWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Over the window it belongs to, and whole on that screen as far as it fits.
    const QWidget* over = parentWidget();
    const QScreen* screen = over ? over->screen() : this->screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect frame = frameGeometry();
    QPoint at = over && over->isVisible() ? over->frameGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2)
                                          : frame.topLeft();
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height())));
    move(at + (pos() - frame.topLeft()));
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    if (closed && !closed()) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace kestro
