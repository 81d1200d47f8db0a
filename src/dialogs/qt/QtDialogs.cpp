#include "dialogs/qt/QtDialogs.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>

namespace kestro {
namespace {

constexpr int TwipsPerPixel = 15;
const char* const DefaultTitle = "KESTRO-7QX";

QString titleOr(const std::string& title) { return QString::fromStdString(title.empty() ? DefaultTitle : title); }

} // namespace

std::string QtDialogs::inputBox(const InputRequest& request)
{
    if (refreshWindow) refreshWindow();
    QInputDialog box(owner_);
    box.setWindowTitle(titleOr(request.title));
    box.setLabelText(QString::fromStdString(request.prompt));
    box.setTextValue(QString::fromStdString(request.defaultAnswer));
    box.adjustSize();
    if (owner_ && (request.left || request.belowReport)) {
        QPoint at = box.pos();
        if (request.left) at.setX(owner_->mapToGlobal(QPoint(*request.left / TwipsPerPixel, 0)).x());
        if (request.belowReport && reportBottom) at.setY(reportBottom());
        if (const QScreen* screen = owner_->screen()) {
            const QRect area = screen->availableGeometry();
            at.setY(std::min(at.y(), area.bottom() - box.height()));
            at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - box.width())));
        }
        box.move(at);
    }
    if (box.exec() != QDialog::Accepted) return {};
    return box.textValue().toStdString();
}

Answer QtDialogs::messageBox(const std::string& text, Buttons buttons, const std::string& title)
{
    if (refreshWindow) refreshWindow();
    QMessageBox box(owner_);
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
