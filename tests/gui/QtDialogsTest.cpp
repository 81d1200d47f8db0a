// The program's own dialogs, offscreen: where they open.
#include "dialogs/qt/QtDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QProgressDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace kestro;

namespace {

/// Where the box opened by ask() stood once it was on the screen; the box is then answered.
QRect geometryOfBoxOpenedBy(const std::function<void()>& ask)
{
    QRect seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box) return;
        seen = box->frameGeometry();
        box->done(QDialog::Accepted);
    });
    ask();
    return seen;
}

} // namespace

TEST(QtDialogs, BoxesOpenCentredOverTheWindowThatAsked)
{
    QWidget main;
    main.setGeometry(40, 30, 700, 500);
    main.show();
    QWidget form(&main, Qt::Window);
    form.setGeometry(430, 250, 320, 260);
    QtDialogs dialogs(&main);

    const struct {
        const char* what;
        bool formActive;
        bool message;
    } cases[] = {
        {"a question of the main window", false, false},
        {"a message of the main window", false, true},
        {"a question asked from a form", true, false},
        {"a message shown over a form", true, true},
    };
    for (const auto& c : cases) {
        QWidget& asking = c.formActive ? form : main;
        if (c.formActive) form.show();
        else form.hide();
        asking.activateWindow();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), &asking) << c.what;
        const QRect box = geometryOfBoxOpenedBy([&] {
            if (c.message) dialogs.messageBox("Check it", Buttons::OkOnly, {});
            else dialogs.inputBox({"INPUT START MEMBER", {}, "1"});
        });
        ASSERT_TRUE(box.isValid()) << c.what << ": no box opened";
        EXPECT_LE((box.center() - asking.frameGeometry().center()).manhattanLength(), 4)
            << c.what << ": box " << box.center().x() << "," << box.center().y() << " window "
            << asking.frameGeometry().center().x() << "," << asking.frameGeometry().center().y();
    }
}

TEST(QtDialogs, ProgressShowsAfterItsDelayAndCancelStopsTheWork)
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    QtDialogs dialogs(&window);

    // Outside a command, and within the delay, nothing is shown.
    dialogs.progress("not in a command");
    dialogs.showAfterMs = 60000;
    dialogs.startWork();
    dialogs.progress("quick work");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Past the delay: a progress box with the stage's words, on the status line too.
    dialogs.showAfterMs = 0;
    dialogs.startWork();
    dialogs.progress("Drawing member 2000 of 30000");
    auto* box = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->labelText(), "Drawing member 2000 of 30000");
    EXPECT_EQ(dialogs.status(), "Drawing member 2000 of 30000");

    // Cancel is seen at the next report: the work stops, and the box goes.
    box->cancel();
    EXPECT_THROW(dialogs.progress("Drawing member 4000 of 30000"), EndProgram);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    dialogs.finishWork();
}
