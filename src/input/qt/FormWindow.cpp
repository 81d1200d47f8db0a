#include "input/qt/FormWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace kestro {
namespace {

constexpr int ButtonsPerRow = 4;
/// The captions wrap within this width, beside fields at least FieldWidth wide.
constexpr int LabelWidth = 300;
constexpr int FieldWidth = 220;

/// A window's frame is unknown until the window manager has framed it: room
/// for a title bar and thin borders till then.
constexpr QMargins UnknownFrame{4, 32, 4, 4};

QString qt(const std::string& text) { return QString::fromStdString(text); }

/// The fields of a form. It asks for room for all of them; on a small screen
/// fitWithin() gives it less and they scroll, the buttons below staying in sight.
class FieldsArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        return widget() ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
    }

protected:
    // A field added or grown asks the window for room again: without this the
    // window's layout keeps the size first asked for.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
};

QMargins frameMargins(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                           frame.bottom() - inner.bottom());
    if (margins.isNull() && !window->windowFlags().testFlag(Qt::FramelessWindowHint)) return UnknownFrame;
    return margins;
}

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
    auto* area = new FieldsArea(this);
    fieldsArea_ = area;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto* body = new QWidget(area);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins({});
    fields_ = new QGridLayout;
    fields_->setColumnStretch(1, 1);
    column->addLayout(fields_);
    column->addStretch(1);
    area->setWidget(body);
    buttons_ = new QGridLayout;
    layout->addWidget(area, 1);
    layout->addLayout(buttons_);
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

void fitWithin(QWidget* window, const QRect& area)
{
    const QMargins frame = frameMargins(window);
    const QSize room = area.size().shrunkBy(frame);
    QSize size = window->sizeHint();
    // Cut short, the fields scroll: room beside them for the scroll bar, so
    // that they need not scroll sideways as well.
    if (size.height() > room.height())
        size.rwidth() += window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
    window->resize(size.boundedTo(room));

    // Over the window it belongs to, and whole in the area as far as it fits.
    const QSize outer = window->size().grownBy(frame);
    const QWidget* over = window->parentWidget();
    const QPoint topLeft = window->geometry().topLeft() - QPoint(frame.left(), frame.top());
    QPoint at = over && over->isVisible() ? over->frameGeometry().center() - QPoint(outer.width() / 2, outer.height() / 2)
                                          : topLeft;
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
    window->move(at + (window->pos() - topLeft));
}

void FormWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    const QWidget* over = parentWidget();
    const QScreen* screen = over ? over->screen() : this->screen();
    // The fields added or filled since the layout last asked: the size they want now.
    fieldsArea_->updateGeometry();
    if (screen) fitWithin(this, screen->availableGeometry());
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
