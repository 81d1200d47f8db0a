/*
 * Checks the tabular input view that VIEW INPUT opens from the main window. It needs a chosen job,
 * opens as a 2000 by 30 grid that stays empty until one of its section buttons fills it, and
 * starts empty again when reopened. After a calculation it shows the calculated job, not the one
 * chosen in the list. A job made by the repeated-unit dialog, answered with scripted replies,
 * joins the job list and can be viewed as read back from the store.
 */
#include "MainWindowFixture.h"

#include "input/qt/TabularInputWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace kestro;

namespace {

struct TabularViewTest : test::MainWindowFixture {
    // Reads the display text of one cell of the open view's table model. The view must be open,
    // because it is used without a null check.
    QString shown(int row, int column) const
    {
        auto* table = window->tabularView()->table();
        return table->model()->index(row, column).data().toString();
    }
};

} // namespace

TEST_F(TabularViewTest, ViewInputOpensTheGridOfTheChosenJob)
{
    window->button("VIEW INPUT")->click();
    EXPECT_EQ(dialogs->messages, std::vector<std::string>{"YOU NEED TO SELECT A JOB"});
    EXPECT_EQ(window->tabularView(), nullptr);

    chooseJob("Steel portal frame, sections chosen");
    window->button("VIEW INPUT")->click();
    auto* view = window->tabularView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->windowTitle(), "INPUTS");
    EXPECT_EQ(view->table()->model()->rowCount(), 2000);
    EXPECT_EQ(view->table()->model()->columnCount(), 30);
    // A freshly opened grid holds nothing until a section button is pressed.
    EXPECT_EQ(shown(0, 0), "");
    EXPECT_EQ(window->statusLine()->text(), "");

    view->button("MAIN DETAILS")->click();
    EXPECT_EQ(shown(0, 0), "Steel portal frame, sections chosen");
    EXPECT_EQ(shown(2, 3), "STEEL");
    // MEMBERS and POINT LDS each replace the grid and write their section name at row 0, column 1.
    view->button("MEMBERS")->click();
    EXPECT_EQ(shown(0, 1), "MEMBERS");
    EXPECT_EQ(shown(2, 0), "1");
    // The column 21 caption stays empty for this steel job; for the concrete job in the next test
    // it shows DEPTH(mm).
    EXPECT_EQ(shown(1, 21), "");
    view->button("POINT LDS")->click();
    EXPECT_EQ(shown(0, 1), "POINT LDS");

    view->button("CLOSE")->click();
    EXPECT_FALSE(view->isVisible());
    // Opened again, the grid starts empty.
    window->button("VIEW INPUT")->click();
    ASSERT_NE(window->tabularView(), nullptr);
    EXPECT_EQ(shown(0, 1), "");
}

TEST_F(TabularViewTest, AfterACalculationTheViewShowsTheCalculatedJob)
{
    chooseJob("Concrete portal frame, fixed bases");
    window->button("Calculate &Selected Job")->click();
    // The steel job is chosen after the concrete one is calculated, yet the view shows concrete
    // values, so it follows the calculated job.
    chooseJob("Steel portal frame, sections chosen");
    window->button("VIEW INPUT")->click();
    auto* view = window->tabularView();
    ASSERT_NE(view, nullptr);
    view->button("MAIN DETAILS")->click();
    EXPECT_EQ(shown(2, 3), "R.CONCRETE");
    view->button("MEMBERS")->click();
    EXPECT_EQ(shown(1, 21), "DEPTH(mm)");
}

TEST_F(TabularViewTest, NewRepeatedUnitStructureAddsTheJobToTheList)
{
    const int before = window->jobList()->count();
    // Three units of 3 m: the total height is not asked; the offered sections, fixed base, no load.
    dialogs->answers = {"1", "3", "3", "4", "300", "300", "500", "250", "YES", "0", "Braced tower"};
    window->button("new repeated unit structure")->click();
    ASSERT_EQ(window->jobList()->count(), before + 1);
    // The new entry sits at the old count, and its item data is the job's code, shown before an em
    // dash and the name.
    const std::int32_t code = window->jobList()->itemData(before).toInt();
    EXPECT_EQ(window->jobList()->itemText(before).toStdString(), std::to_string(code) + " \u2014 Braced tower");
    EXPECT_EQ(window->session().job().NM, 12);
    // Unit generation mode is off again once the new job is made.
    EXPECT_FALSE(window->session().mode().UnitGeneration);

    // The new job in the tabular view, read back from the store.
    chooseJob("Braced tower");
    window->button("VIEW INPUT")->click();
    window->tabularView()->button("MEMBERS")->click();
    EXPECT_EQ(shown(3, 4), "3");
    EXPECT_EQ(shown(3, 5), "2");
    EXPECT_EQ(shown(3, 10), "5000");
}
