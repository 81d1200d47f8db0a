/*
 * Checks ReportText's text, its line index and the change record a view takes. Each append adds a
 * line break and then the text, so a report starts with one empty line, and takeChange reports
 * what happened since its previous call.
 */
#include "model/ReportText.h"

#include <gtest/gtest.h>

using namespace kestro;

TEST(ReportText, AppendReplaceAndTheLineIndex)
{
    ReportText report;
    EXPECT_EQ(report.lineCount(), 1u);
    report.append("");
    EXPECT_EQ(report.text(), "") << "an empty text changes nothing";
    report.append("first");
    report.append("second\nthird");
    EXPECT_EQ(report.text(), "\nfirst\nsecond\nthird");
    ASSERT_EQ(report.lineCount(), 4u);
    EXPECT_EQ(report.line(0), "");
    EXPECT_EQ(report.line(2), "second");
    EXPECT_EQ(report.line(3), "third");
    // A line past the end reads as empty.
    EXPECT_EQ(report.line(9), "");
    EXPECT_EQ(report.widestLine(), 6u);

    report.append("new", /*replace=*/true);
    EXPECT_EQ(report.text(), "new");
    EXPECT_EQ(report.lineCount(), 1u);
    report.set(" ");
    EXPECT_EQ(report.text(), " ");
}

TEST(ReportText, ChangesSinceTheViewsLastLook)
{
    ReportText report;
    auto change = report.takeChange();
    EXPECT_TRUE(change.replaced);
    // Each take clears what it reported, so with nothing appended in between there is no change.
    EXPECT_FALSE(report.takeChange().any);

    report.append("a");
    report.append("b");
    change = report.takeChange();
    EXPECT_FALSE(change.replaced);
    EXPECT_TRUE(change.any);
    EXPECT_EQ(change.firstNewLine, 1u) << "lines before the new ones are unchanged";

    report.append("c");
    report.set("x");
    report.append("y");
    change = report.takeChange();
    EXPECT_TRUE(change.replaced) << "a replacement since the last look shows the report afresh";
    EXPECT_EQ(change.firstNewLine, 0u);
}
