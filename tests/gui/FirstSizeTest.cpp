// Every window at the size it first opens with: all its buttons in sight and
// wide enough for their captions, no caption cut off, and the main window's
// report wide enough for a line of 100 characters.
#include "MainWindowFixture.h"

#include "drawing/qt/DrawingWindow.h"
#include "input/qt/FormWindow.h"
#include "input/qt/InputFormWindows.h"
#include "input/qt/TabularInputWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace kestro;

namespace {

// Measures one window as laid out now. Each button visible to the window must lie wholly inside
// the window's rect and be at least as wide as its size hint. Each visible, non-empty label is
// checked for width against its size hint, or for height if it wraps. EXPECT rather than ASSERT
// lets every cut-off widget be reported in one run, each prefixed with the window's name.
void expectWholeAtFirstSize(const QWidget& window, const std::string& name)
{
    const QRect inside = window.rect();
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        // isVisibleTo skips buttons hidden by themselves or by a hidden parent, such as a page not
        // currently shown, so they are not measured.
        if (!button->isVisibleTo(&window)) continue;
        const std::string caption = name + ": " + button->text().toStdString();
        // The button's top-left is mapped into the window's coordinates, so buttons nested in
        // inner layouts are compared with the same rect as inside.
        const QRect at(button->mapTo(&window, QPoint(0, 0)), button->size());
        EXPECT_TRUE(inside.contains(at)) << caption << " lies outside the window";
        EXPECT_GE(button->width(), button->sizeHint().width()) << caption << " is narrower than its caption";
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        // A label with no text has no caption to lose, so it is left out even when it is visible.
        if (!label->isVisibleTo(&window) || label->text().isEmpty()) continue;
        const std::string caption = name + ": " + label->text().toStdString();
        // A wrapping label may be narrower than its one-line size hint on purpose. What matters is
        // that it is tall enough for the lines its current width needs.
        if (label->wordWrap())
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << caption << " is cut off below";
        else
            EXPECT_GE(label->width(), label->sizeHint().width()) << caption << " is cut off";
    }
}

struct FirstSize : test::MainWindowFixture {};

} // namespace

TEST_F(FirstSize, EveryWindowShowsAllItsButtonsAndCaptions)
{
    // Pending show and layout events are handled first, so the sizes read below are the settled
    // first sizes.
    QApplication::processEvents();

    // The report shows a line of 100 characters of its font whole.
    const ReportView* report = window->reportView();
    // The width of 'M' stands for one character. For example, if 'M' advances 9 px, the viewport
    // must be at least 900 px wide.
    EXPECT_GE(report->viewport()->width(), 100 * QFontMetricsF(report->font()).horizontalAdvance('M'));
    expectWholeAtFirstSize(*window, "main window");

    chooseJob(0);
    window->button("MODIFY INPUT")->click();
    InputForms& forms = window->session().inputForms();
    for (const auto& [kind, name] : {std::pair{FormKind::GeneralData, "GENERALDATA"}, std::pair{FormKind::Joints, "JOINTS"},
                                     std::pair{FormKind::ConcreteMembers, "MEMBERS"},
                                     std::pair{FormKind::SteelMembersBySystem, "MEMBERS (steel by the program)"},
                                     std::pair{FormKind::SteelMembersByUser, "MEMBERS (steel by the engineer)"},
                                     std::pair{FormKind::PointLoads, "POINTLOADS"}}) {
        // Each form is shown alone and hidden again after the check, so the next one is measured
        // on its own.
        forms.show(kind);
        QApplication::processEvents();
        expectWholeAtFirstSize(*window->inputForms()->window(kind), name);
        forms.hide(kind);
    }

    // The queued answers are handed out in order to the questions Draw Structure asks before it
    // opens the drawing.
    dialogs->answers = {"2", "1", "3", "1"};
    window->button("Draw Structure")->click();
    QApplication::processEvents();
    // An ASSERT here and below stops the test before a window that did not open is measured.
    ASSERT_TRUE(window->drawingWindow()->isVisible());
    expectWholeAtFirstSize(*window->drawingWindow(), "drawing window");

    window->session().mode().InputViewReady = false;
    window->button("VIEW INPUT")->click();
    QApplication::processEvents();
    ASSERT_NE(window->tabularView(), nullptr);
    expectWholeAtFirstSize(*window->tabularView(), "INPUTS");
}
