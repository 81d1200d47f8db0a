#pragma once
// A drawing on a scripted window: the job, the dialogs, the surface and the
// drawing state of one program run.
#include "dialogs/ScriptedDialogs.h"
#include "drawing/DrawDiagram.h"
#include "drawing/DrawingJson.h"
#include "drawing/DrawingSurface.h"
#include "model/FrameJob.h"
#include "session/ProgramSession.h"
#include "support/FrameBuilder.h"
#include "support/TestStore.h"

#include <gtest/gtest.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

namespace kestro::test {

struct Drawing {
    std::unique_ptr<FrameJob> job;
    ScriptedDialogs dialogs;
    DrawingSurface surface;
    DrawingState state;

    explicit Drawing(std::unique_ptr<FrameJob> frame) : job(std::move(frame)) { job->Description = "Test frame"; }

    void draw(int plot, int first, int last, float scale = 1)
    {
        drawRequest(*job, dialogs, surface, state, {plot, first, last, scale});
    }
    long count(Rgb color) const
    {
        return std::count_if(surface.lines().begin(), surface.lines().end(),
                             [&](const DrawnLine& l) { return l.color == color; });
    }
    std::string title() const { return surface.labelText("Label1"); }
};

/// The sample concrete portal (job 217) calculated in a session of its own.
struct CalculatedPortal : ::testing::Test {
    TestStore t;
    ScriptedDialogs dialogs;
    ProgramSession session{t.store, dialogs};

    CalculatedPortal()
    {
        session.startRun(0);
        session.calculateJob(217, "");
        EXPECT_TRUE(session.calculated());
    }
};

/// The drawing's JSON as kestro-cli writes it, read back; the text must be the
/// sorted tree's own dump, as the document was when it was built whole.
inline nlohmann::json drawingJsonOf(const DrawingSurface& surface, const DrawingSummary& summary)
{
    std::ostringstream out;
    writeDrawingJson(out, surface, summary);
    const nlohmann::json json = nlohmann::json::parse(out.str());
    EXPECT_EQ(out.str(), json.dump(2) + "\n");
    return json;
}

/// Joint 1 at the origin, joint 2 at (x, y) metres: one member.
inline std::unique_ptr<FrameJob> singleMember(float x, float y, float w = 0)
{
    return buildFrame({jointAt(0, 0), jointAt(x, y)}, {{1, 2, w}});
}

} // namespace kestro::test
