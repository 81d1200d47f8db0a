/*
 * Opens the help window on the pages kept in the source tree and checks that it starts on
 * index.html and that its contents list has eight entries. Text in the search field filters that
 * list, and clicking an entry opens its page. The browser's back and forward history moves between
 * the pages opened. Further tests check that an Escape shortcut hides the window and that a
 * missing pages folder gives a message instead of pages. Each test builds its own window, so no
 * state carries over between them.
 */
#include "help/qt/HelpWindow.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QTextBrowser>
#include <QShortcut>
#include <QToolBar>
#include <gtest/gtest.h>

#include <filesystem>

using namespace kestro;

namespace {

// Builds the path from this source file's own location via __FILE__, so the pages are found
// whatever the working directory is; lexically_normal folds the "../.." away.
QString pagesFolder()
{
    return QString::fromStdString(
        (std::filesystem::path(__FILE__).parent_path() / "../../src/help/pages").lexically_normal().string());
}

TEST(HelpWindow, OpensOnTheFirstPageWithContentsSearchAndHistory)
{
    HelpWindow window(pagesFolder());
    window.show();
    EXPECT_EQ(window.browser()->source().toString(), "index.html");
    EXPECT_TRUE(window.browser()->toPlainText().contains("Getting started with the sample jobs"));
    EXPECT_EQ(window.contents()->count(), 8);
    EXPECT_EQ(window.contents()->item(0)->text(), "KESTRO-7QX help");

    // The search filters the contents list as the text is set, and this phrase matches exactly one
    // page.
    window.search()->setText("22/7 unit");
    ASSERT_EQ(window.contents()->count(), 1);
    EXPECT_EQ(window.contents()->item(0)->text(), "Units and signs");
    // Emitting itemClicked acts like a click on the entry, which opens its page in the browser.
    emit window.contents()->itemClicked(window.contents()->item(0));
    EXPECT_TRUE(window.browser()->toPlainText().contains("positive clockwise"));

    // The history runs index.html then the page just opened. Back returns to the first and forward
    // comes back to results.html, which is the page behind "Units and signs".
    window.browser()->backward();
    EXPECT_EQ(window.browser()->source().toString(), "index.html");
    window.browser()->forward();
    EXPECT_EQ(window.browser()->source().toString(), "results.html");

    window.search()->setText("no such word anywhere");
    EXPECT_EQ(window.contents()->count(), 0);
}

TEST(HelpWindow, EscapeClosesIt)
{
    HelpWindow window(pagesFolder());
    window.show();
    QShortcut* escape = nullptr;
    // The Escape shortcut is found among the window's QShortcut children by its key. If more than
    // one matches, the last one found is used.
    for (auto* shortcut : window.findChildren<QShortcut*>())
        if (shortcut->key() == QKeySequence(Qt::Key_Escape)) escape = shortcut;
    ASSERT_NE(escape, nullptr);
    emit escape->activated();
    EXPECT_FALSE(window.isVisible());
}

TEST(HelpWindow, MissingPagesSayWhere)
{
    // The window is never shown here. The message about the missing pages is already in the
    // browser once the window is built.
    HelpWindow window("/nonexistent/help");
    EXPECT_TRUE(window.browser()->toPlainText().contains("were not found"));
}

} // namespace
