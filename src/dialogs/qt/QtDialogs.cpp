#include "dialogs/qt/QtDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

namespace kestro {
namespace {

const char* const DefaultTitle = "KESTRO-7QX";

QString titleOr(const std::string& title) { return QString::fromStdString(title.empty() ? DefaultTitle : title); }

/// The window that asked: an input form or the drawing window when one of
/// them is active, otherwise the main window.
QWidget* askingWindow(QWidget* owner)
{
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return active;
    return owner ? owner->window() : nullptr;
}

/// A box in the middle of the window that asked, where the engineer is
/// looking, and whole on that window's screen. It is placed as it is shown,
/// once it has taken its final size (a message box sizes itself only then).
template <class Box>
class CentredBox : public Box {
public:
    explicit CentredBox(QWidget* over) : Box(over), over_(over) {}

protected:
    void showEvent(QShowEvent* event) override
    {
        Box::showEvent(event);
        if (!over_ || !over_->isVisible()) return;
        QPoint at = over_->frameGeometry().center() - QPoint(this->width() / 2, this->height() / 2);
        if (const QScreen* screen = over_->screen()) {
            const QRect area = screen->availableGeometry();
            at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - this->width())));
            at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - this->height())));
        }
        this->move(at);
    }

private:
    QWidget* over_;
};

} // namespace

QtDialogs::~QtDialogs() = default;

void QtDialogs::startWork()
{
    progress_.reset();
    working_.start();
}

void QtDialogs::finishWork()
{
    progress_.reset();
    working_.invalidate();
}

void QtDialogs::progress(const std::string& what)
{
    if (!working_.isValid() || working_.elapsed() < showAfterMs) return;
    if (!progress_) {
        // Modal, so that nothing else is pressed while the work goes on beneath it.
        progress_ = std::make_unique<QProgressDialog>(QString(), "Cancel", 0, 0, askingWindow(owner_));
        progress_->setWindowTitle(titleOr({}));
        progress_->setWindowModality(Qt::ApplicationModal);
        progress_->setMinimumDuration(0);
        progress_->show();
    }
    progress_->setLabelText(QString::fromStdString(what));
    status_ = what;
    if (refreshWindow) refreshWindow();
    QApplication::processEvents();
    if (progress_->wasCanceled()) {
        finishWork();
        throw EndProgram{};
    }
}

std::string QtDialogs::inputBox(const InputRequest& request)
{
    // A question stops the clock: the box it opens shows the work waits.
    if (progress_) startWork();
    if (refreshWindow) refreshWindow();
    CentredBox<QInputDialog> box(askingWindow(owner_));
    box.setWindowTitle(titleOr(request.title));
    box.setLabelText(QString::fromStdString(request.prompt));
    box.setTextValue(QString::fromStdString(request.defaultAnswer));
    if (box.exec() != QDialog::Accepted) return {};
    return box.textValue().toStdString();
}

Answer QtDialogs::messageBox(const std::string& text, Buttons buttons, const std::string& title)
{
    if (progress_) startWork();
    if (refreshWindow) refreshWindow();
    CentredBox<QMessageBox> box(askingWindow(owner_));
    box.setWindowTitle(titleOr(title));
    box.setText(QString::fromStdString(text));
    struct Choice {
        QMessageBox::StandardButton button;
        Answer answer;
    };
    std::vector<Choice> choices;
    switch (buttons) {
    case Buttons::OkCancel: choices = {{QMessageBox::Ok, Answer::Ok}, {QMessageBox::Cancel, Answer::Cancel}}; break;
    case Buttons::AbortRetryIgnore:
        choices = {{QMessageBox::Abort, Answer::Abort}, {QMessageBox::Retry, Answer::Retry}, {QMessageBox::Ignore, Answer::Ignore}};
        break;
    case Buttons::YesNoCancel:
        choices = {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}, {QMessageBox::Cancel, Answer::Cancel}};
        break;
    case Buttons::YesNo: choices = {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}}; break;
    case Buttons::RetryCancel: choices = {{QMessageBox::Retry, Answer::Retry}, {QMessageBox::Cancel, Answer::Cancel}}; break;
    case Buttons::OkOnly: choices = {{QMessageBox::Ok, Answer::Ok}}; break;
    }
    QMessageBox::StandardButtons set;
    for (const auto& c : choices) set |= c.button;
    box.setStandardButtons(set);
    box.setDefaultButton(choices.front().button);
    const int pressed = box.exec();
    for (const auto& c : choices)
        if (pressed == c.button) return c.answer;
    // Closing the box by its title bar counts as its cancelling button, or the only button.
    for (const auto& c : choices)
        if (c.answer == Answer::Cancel) return Answer::Cancel;
    return choices.size() == 1 ? choices.front().answer : Answer::No;
}

void QtDialogs::setStatus(const std::string& text)
{
    status_ = text;
    if (refreshWindow) refreshWindow();
}

} // namespace kestro
