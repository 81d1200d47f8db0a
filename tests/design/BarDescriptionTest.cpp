#include "design/concrete/BarDescription.h"
#include "support/ConcreteJob.h"

#include <gtest/gtest.h>

#include <cfloat>

using namespace kestro;

TEST(BarDescription, BandTable)
{
    // n 16 mm bars (201 mm^2 each) and one 12 mm bar (113 mm^2): the first 113 mm^2
    // of each band take "nY16 + 1Y12", the rest "(n+1)Y16+1Y12".
    const struct {
        float area;
        const char* text;
    } cases[] = {
        {0, "0Y16 + 1Y12"},
        {112.9f, "0Y16 + 1Y12"},
        {113, "1Y16+1Y12"},
        {200.9f, "1Y16+1Y12"},
        {201, "1Y16 + 1Y12"},
        {226, "1Y16 + 1Y12"},
        {350, "2Y16+1Y12"},
        {500, "2Y16 + 1Y12"},
        {520, "3Y16+1Y12"},
        {12000.5f, "60Y16+1Y12"},
        // Beyond 163 bands, where a 16-bit product would overflow, and beyond 600 bands.
        {32763, "163Y16 + 1Y12"},
        {32876, "164Y16+1Y12"},
        {40000, "199Y16 + 1Y12"},
        {120801, "601Y16 + 1Y12"},
        {1e9f, "4975124Y16 + 1Y12"},
        {FLT_MAX, "1692946998201636118466189967584661321Y16+1Y12"},
    };
    for (const auto& c : cases) {
        FrameJob job;
        test::buildConcreteChain(job, 1);
        for (const int j : {1, 2}) {
            job.results().TopSteelArea.set(1, j, c.area);
            job.results().BottomSteelArea.set(1, j, c.area);
        }
        job.results().SpanTopSteelArea.set(1, c.area);
        job.results().SpanBottomSteelArea.set(1, c.area);
        describeBars(job);
        for (const int j : {1, 2}) {
            EXPECT_EQ(job.results().TopBarsText(1, j), c.text) << c.area;
            EXPECT_EQ(job.results().BottomBarsText(1, j), c.text) << c.area;
        }
        EXPECT_EQ(job.results().SpanTopBarsText[1], c.text) << c.area;
        EXPECT_EQ(job.results().SpanBottomBarsText[1], c.text) << c.area;
    }
}

TEST(BarDescription, EachAreaGetsItsOwnText)
{
    // Member 2 runs from joint 4 to joint 2: its cells are found by joint number.
    FrameJob job;
    job.NM = 2;
    job.NJ = 4;
    job.CONCD = 1;
    job.reset(job.NM, job.NJ);
    job.LJ.set(1, 1);
    job.RJ.set(1, 3);
    job.LJ.set(2, 4);
    job.RJ.set(2, 2);
    job.results().TopSteelArea.set(2, 4, 201);
    job.results().BottomSteelArea.set(2, 4, 402);
    job.results().TopSteelArea.set(2, 2, 603);
    job.results().BottomSteelArea.set(2, 2, 804);
    job.results().SpanTopSteelArea.set(2, 1005);
    job.results().SpanBottomSteelArea.set(2, 1206);
    // A negative area lies in no band: its old text stays.
    job.results().SpanBottomSteelArea.set(1, -5);
    job.results().SpanBottomBarsText.set(1, "kept");
    describeBars(job);

    EXPECT_EQ(job.results().TopBarsText(2, 4), "1Y16 + 1Y12");
    EXPECT_EQ(job.results().BottomBarsText(2, 4), "2Y16 + 1Y12");
    EXPECT_EQ(job.results().TopBarsText(2, 2), "3Y16 + 1Y12");
    EXPECT_EQ(job.results().BottomBarsText(2, 2), "4Y16 + 1Y12");
    EXPECT_EQ(job.results().SpanTopBarsText[2], "5Y16 + 1Y12");
    EXPECT_EQ(job.results().SpanBottomBarsText[2], "6Y16 + 1Y12");
    EXPECT_EQ(job.results().TopBarsText(1, 3), "0Y16 + 1Y12");
    EXPECT_EQ(job.results().SpanBottomBarsText[1], "kept");
}

TEST(BarDescription, AreasAbove12000MarkUndersize)
{
    using Place = void (*)(FrameJob&, float);
    const Place topLeft = [](FrameJob& job, float a) { job.results().TopSteelArea.set(1, 1, a); };
    const Place bottomRight = [](FrameJob& job, float a) { job.results().BottomSteelArea.set(1, 2, a); };
    const Place spanTop = [](FrameJob& job, float a) { job.results().SpanTopSteelArea.set(1, a); };
    const Place spanBottom = [](FrameJob& job, float a) { job.results().SpanBottomSteelArea.set(1, a); };
    const struct {
        Place place;
        float area;
        int undersize;
    } cases[] = {
        {topLeft, 12000, 0},   {topLeft, 12000.5f, 1},  {bottomRight, 12001, 1},
        {spanTop, 12000.5f, 1}, {spanBottom, 13000, 1}, {spanBottom, 11999, 0},
    };
    for (const auto& c : cases) {
        FrameJob job;
        test::buildConcreteChain(job, 1);
        c.place(job, c.area);
        describeBars(job);
        EXPECT_EQ(job.results().Undersize[1], c.undersize) << c.area;
    }
}

TEST(BarDescription, CopiesCatalogueSectionsAtTheEnd)
{
    FrameJob job;
    test::buildConcreteChain(job, 2);
    job.CONCD = 2;
    SteelSection& s = job.Steel.cells[1][5];
    s.name = "254x146x31 UB";
    s.area = 3970;
    s.depth = 251.4f;
    s.inertia = 4.41e7f;
    job.OPT.set(1, 1);
    job.ITE.set(1, 5);
    job.AREM.set(2, 80000); // no catalogue position: left alone
    describeBars(job);

    EXPECT_EQ(job.SectionName[1], "254x146x31 UB");
    EXPECT_EQ(job.AREM[1], 3970);
    EXPECT_EQ(job.SectionDepth[1], 251.4f);
    EXPECT_EQ(job.SectionInertia[1], 4.41e7f);
    EXPECT_EQ(job.AREM[2], 80000);
    EXPECT_EQ(job.SectionName[2], "");
}
