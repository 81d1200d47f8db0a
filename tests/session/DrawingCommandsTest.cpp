// The session's drawing commands: Draw Structure with its calculation and
// questions, the input forms' drawing requests, UNIT SAMPLE.
#include "dialogs/ScriptedDialogs.h"
#include "session/ProgramSession.h"
#include "support/TestStore.h"

#include <gtest/gtest.h>

using namespace kestro;

namespace {

struct DrawingCommandsTest : ::testing::Test {
    test::TempFolder folder;
    JobDatabase store;
    ScriptedDialogs dialogs;
    ProgramSession session{store, dialogs};

    DrawingCommandsTest() { session.startUp(folder.file("resultlever")); }
    bool asked(const std::string& prompt) const
    {
        for (const auto& request : dialogs.asked)
            if (request.prompt == prompt) return true;
        return false;
    }
    bool calculated()
    {
        return session.report().text().find("graphic,numerical results should be used") != std::string::npos;
    }
};

} // namespace

TEST_F(DrawingCommandsTest, DrawStructureNeedsAJobThenCalculatesAndDraws)
{
    session.drawStructure();
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"You need to select a job first"});
    EXPECT_FALSE(session.drawing().visible());

    session.chooseJob(0);
    dialogs.answers = {"4", "2", "3", "0.5"};
    session.drawStructure();
    EXPECT_TRUE(calculated());
    EXPECT_NE(session.report().text().find("\nJOB NAMEConcrete portal frame, fixed bases"), std::string::npos);
    EXPECT_EQ(session.drawingState().drawn.plotType, 4);
    EXPECT_EQ(session.drawingState().drawn.firstMember, 2);
    EXPECT_FLOAT_EQ(session.drawingState().drawn.scale, 0.5f);
    EXPECT_TRUE(session.drawing().widened());
    EXPECT_NE(session.drawing().labelText("Label1").find("Shear Force Diagram length scale= 1: 80"), std::string::npos);

    // With the list empty and the job read from the store, the model in memory is drawn.
    const std::size_t lines = session.drawing().lines().size();
    session.typeJobName("");
    session.report().set("");
    dialogs.answers = {"1", "1", "3", "1"};
    session.drawStructure();
    EXPECT_FALSE(calculated());
    EXPECT_EQ(session.drawing().lines().size(), lines + 3);
}

TEST_F(DrawingCommandsTest, InputFormsAskAndCalculateAsTheirFormNeeds)
{
    // A job not read from the store must be saved first.
    session.mode().FromDatabase = false;
    session.drawFromInputForm(ProgramSession::DrawingForm::StoredJob);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"you need to 'update' inputs and 'save' first"});
    EXPECT_TRUE(dialogs.asked.empty());

    session.chooseJob(0);
    session.calculateSelected();
    session.report().set("");
    dialogs.answers = {"1", "3", "1"};
    session.drawFromInputForm(ProgramSession::DrawingForm::ConcreteMember);
    EXPECT_FALSE(asked("input plottype,l if structure only,2 if structure and loads,3 if moments,4 if shear forces\n"
                       "5 for design detail drawing  ,6 for bar schedules,r.c, 7 for the deflected shape, 8 for the buckled shape "
              "(1 to 8)"));
    EXPECT_EQ(session.drawingState().drawn.plotType, 2);
    EXPECT_TRUE(calculated());

    // The point-loads form draws the model in memory: no calculation, no job line.
    session.report().set("");
    dialogs.answers = {"1", "1", "1", "1"};
    session.drawFromInputForm(ProgramSession::DrawingForm::PointLoads);
    EXPECT_EQ(session.drawingState().drawn.plotType, 1);
    EXPECT_EQ(session.report().text(), "");
}

TEST_F(DrawingCommandsTest, UnitSampleNeedsNoJob)
{
    session.showUnitSamples();
    EXPECT_TRUE(session.drawing().visible());
    EXPECT_EQ(session.drawing().lines().size(), 13u);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DrawingCommandsTest, MomentDiagramOfTheFinalStations)
{
    // A station value changed since the calculation is made final again before
    // the moments are drawn; the other diagrams leave the model as it is.
    session.chooseJob(0);
    session.calculateSelected();
    ASSERT_TRUE(calculated());
    FrameJob& job = session.job();
    const float atMidspan = job.results().StationMoment(2, 1000);
    job.results().StationMoment.set(2, 1000, atMidspan + 500);
    session.draw({ShearPlot, 1, job.NM, 1});
    EXPECT_EQ(job.results().StationMoment(2, 1000), atMidspan + 500);
    session.draw({MomentPlot, 1, job.NM, 1});
    EXPECT_EQ(job.results().StationMoment(2, 1000), atMidspan);
}
