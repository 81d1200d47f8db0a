#include "design/concrete/ConcreteDesign.h"
#include "support/ConcreteJob.h"

#include <gtest/gtest.h>

#include <string>

using namespace kestro;
using test::ConcreteSection;

namespace {

enum class Place { LeftEnd, RightEnd, Span };

struct Areas {
    float top, bottom;
};

Areas areasAt(const FrameJob& job, int m, Place place)
{
    switch (place) {
    case Place::LeftEnd:
        return {job.results().TopSteelArea(m, job.LJ[m]), job.results().BottomSteelArea(m, job.LJ[m])};
    case Place::RightEnd:
        return {job.results().TopSteelArea(m, job.RJ[m]), job.results().BottomSteelArea(m, job.RJ[m])};
    case Place::Span: break;
    }
    return {job.results().SpanTopSteelArea[m], job.results().SpanBottomSteelArea[m]};
}

void setMoment(FrameJob& job, int m, Place place, float kNm)
{
    switch (place) {
    case Place::LeftEnd:
        job.results().EndMomentKNm.set(m, job.LJ[m], kNm);
        break;
    case Place::RightEnd:
        job.results().EndMomentKNm.set(m, job.RJ[m], kNm);
        break;
    case Place::Span:
        job.results().SpanMoment.set(m, kNm);
        break;
    }
}

} // namespace

TEST(ConcreteDesign, BendingSections)
{
    // Limit-state design with fcu 25, 0.87 fy = 369.75, d = h - 65, K' = 0.156;
    // the first two rows are the textbook rectangular beam (Mu = 3.9 b d^2 = 87.54 kNm).
    const ConcreteSection rect{400, 200};
    const ConcreteSection tBeam{400, 200, 800, 120};
    const ConcreteSection thinFlange{400, 200, 800, 20};
    const struct {
        const char* what;
        ConcreteSection section;
        Place place;
        float moment;
        float top, bottom;
    } cases[] = {
        {"hogging left end, singly", rect, Place::LeftEnd, -60, 562.67f, 226},
        {"hogging left end, doubly", rect, Place::LeftEnd, -100, 1026.53f, 108.74f},
        {"sagging left end", rect, Place::LeftEnd, 60, 226, 562.67f},
        {"hogging right end is positive", rect, Place::RightEnd, 60, 562.67f, 226},
        {"sagging right end, doubly", rect, Place::RightEnd, -100, 108.74f, 1026.53f},
        {"K above 0.223 keeps z real", rect, Place::LeftEnd, -150, 1462.74f, 544.96f},
        {"sagging span uses the top flange", tBeam, Place::Span, 150, 226, 1318.42f},
        {"block below a thin flange: web only", thinFlange, Place::Span, 150, 544.96f, 1462.74f},
        {"hogging span: the bottom face is the rib", tBeam, Place::Span, -150, 1462.74f, 544.96f},
        // 3.9 * 200 * 250^2 = 48.75e6 exactly: a moment at the capacity is singly reinforced.
        {"moment exactly at the capacity", ConcreteSection{315, 200}, Place::LeftEnd, -48.75f, 681.05f, 226},
        // K = M / (b d^2 fcu) = 0.02: z = 0.977 d is capped at 0.95 d; K = 0.10: z = 0.871 d stands.
        {"lever arm capped at 0.95 d (K 0.02)", rect, Place::LeftEnd, -11.2225f, 95.37f, 226},
        {"lever arm below the cap (K 0.10)", rect, Place::LeftEnd, -56.1125f, 519.81f, 226},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FrameJob job;
        test::buildConcreteChain(job, 1);
        test::setSection(job, 1, c.section);
        setMoment(job, 1, c.place, c.moment);
        designConcreteMembers(job);
        const Areas a = areasAt(job, 1, c.place);
        EXPECT_NEAR(a.top, c.top, 0.05);
        EXPECT_NEAR(a.bottom, c.bottom, 0.05);
        EXPECT_EQ(job.results().Undersize[1], 0);
    }
}

TEST(ConcreteDesign, SectionWithoutMomentKeepsItsAreas)
{
    FrameJob job;
    test::buildConcreteChain(job, 2);
    test::setSection(job, 1, {400, 200});
    test::setSection(job, 2, {400, 200});
    // Member 1: both ends pinned, nothing designed. Member 2: only its right end has a moment.
    job.results().TopSteelArea.set(2, 2, 500);
    job.results().BottomSteelArea.set(2, 2, 300);
    job.results().EndMomentKNm.set(2, 3, 60);
    designConcreteMembers(job);

    for (const Place p : {Place::LeftEnd, Place::RightEnd, Place::Span}) {
        EXPECT_EQ(areasAt(job, 1, p).top, 0);
        EXPECT_EQ(areasAt(job, 1, p).bottom, 0);
    }
    EXPECT_EQ(job.results().TopSteelArea(2, 2), 500);
    EXPECT_EQ(job.results().BottomSteelArea(2, 2), 300);
    EXPECT_NEAR(job.results().TopSteelArea(2, 3), 562.67, 0.05);
}

TEST(ConcreteDesign, AxialTable)
{
    // Rows tested in order, the last match decides; N/bh and M/bh^2 of exactly 5
    // and 1 fall into the lower band like every other limit of the table.
    const struct {
        const char* what;
        float axialKN, designMoment, size; // square column
        float face, ribAfter;
        int undersize;
    } cases[] = {
        {"n 6.67, m 0.74: 0.4 %", 600, 20, 300, 180, 300, 0},
        {"n 6.67, m 3.7: 3 % of the unwidened rib", 600, 100, 300, 1350, 330, 1},
        {"compression is negative", -600, -20, 300, 180, 300, 0},
        {"n 3.33, m 0.74: 0.4 %", 300, 20, 300, 180, 300, 0},
        {"n 3.33, m 1.48: 0.8 %", 300, 40, 300, 360, 300, 0},
        {"n 3.33, m 2.59: 2 %", 300, 70, 300, 900, 300, 0},
        {"n 3.33, m 3.7: 2 %, undersize", 300, 100, 300, 900, 300, 1},
        {"n 6.67, m 1.48: 1.5 %", 600, 40, 300, 675, 300, 0},
        {"n 6.67, m 2.59: 3 %", 600, 70, 300, 1350, 300, 0},
        {"n 11.1, m 0.74: 2 %", 1000, 20, 300, 900, 300, 0},
        {"n 11.1, m 1.48: 3 %", 1000, 40, 300, 1350, 300, 0},
        {"n 11.1, m 2.59: 3 %, undersize", 1000, 70, 300, 1350, 300, 1},
        {"n 11.1, m 3.7: 3 % of the widened rib", 1000, 100, 300, 1485, 330, 1},
        {"n 16.7: always undersize", 1500, 20, 300, 900, 300, 1},
        {"n exactly 5, m exactly 1", 200, 8, 200, 80, 200, 0},
        {"n exactly 5, m 1.5", 200, 12, 200, 160, 200, 0},
        {"n 7.5, m exactly 1", 300, 8, 200, 80, 200, 0},
        {"n 10 stays in the middle band", 400, 8, 200, 80, 200, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FrameJob job;
        test::buildConcreteChain(job, 1);
        test::setSection(job, 1, {c.size, c.size});
        job.results().AxialForceKN.set(1, c.axialKN);
        job.results().DesignMoment.set(1, c.designMoment);
        // End moments of a column do not lead to the bending design.
        job.results().EndMomentKNm.set(1, 1, -150);
        designConcreteMembers(job);
        for (const Place p : {Place::LeftEnd, Place::RightEnd, Place::Span}) {
            EXPECT_NEAR(areasAt(job, 1, p).top, c.face, 0.01);
            EXPECT_NEAR(areasAt(job, 1, p).bottom, c.face, 0.01);
        }
        EXPECT_FLOAT_EQ(job.BRDA[1], c.ribAfter);
        EXPECT_EQ(job.results().Undersize[1], c.undersize);
    }

    FrameJob job;
    test::buildConcreteChain(job, 1);
    test::setSection(job, 1, {300, 300});
    job.results().AxialForceKN.set(1, 600);
    job.results().DesignMoment.set(1, 20);
    designConcreteMembers(job);
    EXPECT_NEAR(job.results().AxialStressRatio[1], 6.666667, 1e-5);
    EXPECT_NEAR(job.results().MomentStressRatio[1], 0.7407407, 1e-6);
}

TEST(ConcreteDesign, RibWidenedAgainInEveryRun)
{
    FrameJob job;
    test::buildConcreteChain(job, 1);
    test::setSection(job, 1, {300, 300});
    job.results().AxialForceKN.set(1, 600);
    job.results().DesignMoment.set(1, 100);
    designConcreteMembers(job);
    designConcreteMembers(job);
    EXPECT_FLOAT_EQ(job.BRDA[1], 363);
    EXPECT_EQ(job.results().Undersize[1], 1);
}

TEST(ConcreteDesign, SteelLimitOfFivePercent)
{
    // Areas of sections without moment stay as they are and are checked as they stand.
    const struct {
        Place place;
        float top, bottom, grossArea;
        int undersize;
    } cases[] = {
        {Place::LeftEnd, 1500, 1600, 60000, 1}, // 5.17 %
        {Place::RightEnd, 1400, 1600, 60000, 0}, // exactly 5 %
        {Place::RightEnd, 1500, 1600, 60000, 1},
        {Place::Span, 3000, 226, 60000, 1},
        {Place::Span, 3000, 226, 0, 0},          // no area to compare with
    };
    for (const auto& c : cases) {
        FrameJob job;
        test::buildConcreteChain(job, 1);
        job.AREM.set(1, c.grossArea);
        job.BRDA.set(1, 200);
        switch (c.place) {
        case Place::LeftEnd:
            job.results().TopSteelArea.set(1, 1, c.top);
            job.results().BottomSteelArea.set(1, 1, c.bottom);
            break;
        case Place::RightEnd:
            job.results().TopSteelArea.set(1, 2, c.top);
            job.results().BottomSteelArea.set(1, 2, c.bottom);
            break;
        case Place::Span:
            job.results().SpanTopSteelArea.set(1, c.top);
            job.results().SpanBottomSteelArea.set(1, c.bottom);
            break;
        }
        designConcreteMembers(job);
        EXPECT_EQ(job.results().Undersize[1], c.undersize) << c.top << " + " << c.bottom << " on " << c.grossArea;
    }

    FrameJob job;
    test::buildConcreteChain(job, 1);
    test::setSection(job, 1, {400, 200});
    job.results().Undersize.set(1, 1);
    designConcreteMembers(job);
    EXPECT_EQ(job.results().Undersize[1], 1) << "never cleared by the design";
}

TEST(ConcreteDesign, ShearLinks)
{
    // A rib of 246.5 mm makes 150 b / 369.75 = 100, and an area of 100000 mm^2
    // makes v = V / 100, so the link area is 100 |V / 100 - 0.35| = V - 35.
    const struct {
        float shear, grossArea, rib;
        float area;
        const char* text;
    } cases[] = {
        {0, 80000, 200, 28.40f, "2legs y8 at 150"}, // the nominal area of a zero shear
        {150, 80000, 200, 123.73f, "2legs y10 at 150"},
        {-150, 80000, 200, 180.53f, "2legs y12 at 150"}, // the sign of the shear counts
        {35, 100000, 246.5, 0, "2legs y8 at 150"},
        {136, 100000, 246.5, 101, "2legs y10 at 150"},
        {192, 100000, 246.5, 157, "2legs y12 at 150"},
        {261, 100000, 246.5, 226, "2legs y16 at 150"},
        {436, 100000, 246.5, 401, "2legs y16 at 150"},
        {437, 100000, 246.5, 402, "4legs y12 at 150"},
        {486, 100000, 246.5, 451, "4legs y12 at 150"},
        {487, 100000, 246.5, 452, "4legs y16 at 150"},
        {839, 100000, 246.5, 804, "4legs y16 at 150"},
        {939, 100000, 246.5, 904, "4legs y16 at 150"},  // 4.498 legs
        {940, 100000, 246.5, 905, "5legs y16 at 150"},  // 4.502 legs
        {1035, 100000, 246.5, 1000, "5legs y16 at 150"}, // 4.975 legs
        {1000000, 100000, 246.5, 999965, "4975legs y16 at 150"},
    };
    for (const auto& c : cases) {
        FrameJob job;
        test::buildConcreteChain(job, 1);
        job.results().DesignShear.set(1, c.shear);
        job.AREM.set(1, c.grossArea);
        job.BRDA.set(1, c.rib);
        designConcreteMembers(job);
        EXPECT_NEAR(job.results().LinkAreaRequired[1], c.area, 0.01) << "shear " << c.shear;
        EXPECT_EQ(job.results().LinksText[1], c.text) << "shear " << c.shear;
    }
}

TEST(ConcreteDesign, ZeroSectionDesignsWhatRemains)
{
    // A member without depth, width or area: every division fails, the targets
    // keep their values, and the member after it is still designed.
    FrameJob job;
    test::buildConcreteChain(job, 2);
    job.results().AxialForceKN.set(1, 500);
    job.results().DesignMoment.set(1, 30);
    job.results().AxialStressRatio.set(1, 2.5f);
    job.results().MomentStressRatio.set(1, 0.5f);
    job.results().DesignShear.set(1, 80);
    job.results().SpanMoment.set(2, 40);
    test::setSection(job, 2, {400, 200});
    designConcreteMembers(job);

    EXPECT_EQ(job.results().AxialStressRatio[1], 2.5f);
    EXPECT_EQ(job.results().MomentStressRatio[1], 0.5f);
    EXPECT_EQ(job.results().LinksText[1], "2legs y8 at 150");
    EXPECT_GT(job.results().SpanBottomSteelArea[2], 0);
    EXPECT_EQ(job.results().SpanTopSteelArea[2], 226);
}
