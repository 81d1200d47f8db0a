// The moment and shear drawings of a job of several combinations: the envelope
// (its largest and smallest curve, each value at its peak) or one combination.
#include "analysis/Envelope.h"
#include "design/GoverningDesign.h"
#include "drawing/Annotations.h"
#include "store/JobWriter.h"
#include "support/CombinedPortal.h"

#include "DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kestro;

namespace {

/// The portal of three cases and four combinations stored and calculated in a session of its own.
struct CombinedSession {
    test::TestStore t;
    ScriptedDialogs dialogs;
    ProgramSession session{t.store, dialogs};

    /// `adjust` changes the frame before it is stored.
    explicit CombinedSession(const std::function<void(FrameJob&)>& adjust = {})
    {
        auto made = test::portalUnderGQW();
        if (adjust) adjust(*made);
        std::int32_t code = 0;
        EXPECT_FALSE(insertJob(t.store, *made, code));
        session.startRun(0);
        session.calculateJob(code, "");
    }
};

} // namespace

TEST(EnvelopeDrawing, MomentsAndShearsOfTheEnvelopeOrOfOneCombination)
{
    CombinedSession c;
    ProgramSession& session = c.session;
    ASSERT_TRUE(session.calculated());

    auto blue = [&] {
        const auto& lines = session.drawing().lines();
        return std::count_if(lines.begin(), lines.end(), [](const DrawnLine& l) { return l.color == colors::LightBlue; });
    };
    auto values = [&] {
        std::vector<std::string> texts;
        for (const Annotation& a : session.drawing().annotations()) texts.push_back(a.text);
        return texts;
    };
    // The window keeps what it drew until cleared: each drawing adds its lines.
    for (const int plot : {MomentPlot, ShearPlot}) {
        session.drawingState().loadSet = 1;
        const long before = blue();
        session.draw({plot, 1, 3, 1});
        const long one = blue() - before;
        EXPECT_NE(session.drawing().labelText("Label1").find("; combination ULS 2"), std::string::npos);
        EXPECT_EQ(session.job().activeLoadSetIndex(), 0u) << "the first set is active again";

        session.drawingState().loadSet.reset();
        session.draw({plot, 1, 3, 1});
        EXPECT_EQ(blue() - before - one, 2 * one) << "two curves, the largest and the smallest";
        EXPECT_NE(session.drawing().labelText("Label1").find("; envelope of the ultimate combinations"),
                  std::string::npos);
        if (plot == MomentPlot) {
            // The beam's sagging peak of the envelope is written at its station.
            const MemberEnvelope beam = memberEnvelope(session.job(), 2);
            const auto texts = values();
            EXPECT_NE(std::find(texts.begin(), texts.end(), valueText(beam.maxMoment.value, "kNm")), texts.end());
        }
    }
}

TEST(EnvelopeDrawing, TheDetailDrawingOfTheEnvelopeShowsTheGoverningBars)
{
    CombinedSession c([](FrameJob& made) {
        made.Analysis = AnalysisKind::Exact;
        made.Loading.loads[2].value = 150; // a storm: the wind combination needs more bars in the columns
    });
    ProgramSession& session = c.session;
    ASSERT_TRUE(session.calculated());
    const FrameJob& job = session.job();
    const auto governing = governingDesign(job);
    // The left column's bars at its base: a wind combination needs most.
    const Governed& base = governing[1].topLeft;
    ASSERT_NE(base.set, 0u) << "bars another combination than the first governs";
    ASSERT_NE(job.resultsOf(base.set).TopBarsText(1, 1), job.resultsOf(0).TopBarsText(1, 1));

    session.draw({DetailPlot, 1, 2, 1});
    EXPECT_EQ(session.drawing().labelText("Label3"), "j1(" + job.resultsOf(base.set).TopBarsText(1, 1) + ")");
    session.drawingState().loadSet = 0;
    session.draw({DetailPlot, 1, 2, 1});
    EXPECT_EQ(session.drawing().labelText("Label3"), "j1(" + job.resultsOf(0).TopBarsText(1, 1) + ")");
}

