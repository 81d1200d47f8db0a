#pragma once
// The final stage of a calculation: forces, diagrams and the design of every
// member. An exact run solves the frame again while the design changes its
// sections, so that what it reports belongs to one frame.
namespace kestro {

class ExactRun;
class FrameJob;

/// Rounds of solve and design an exact run takes at most before it gives up settling.
constexpr int MaxDesignRounds = 10;

/// Option 2 selects sections, option 3 checks the engineer's.
void runSteelStage(FrameJob& job);

/// The diagrams and design of the final stage from the forces the job holds.
void designFromFinalForces(FrameJob& job);

/// Solves and designs until no member's section changes (job.DesignRounds
/// rounds). A steel selection that goes round in a cycle keeps each cycling
/// member's stronger section for one last solve, in which the sections are
/// checked, not selected. After MaxDesignRounds the members still changing are
/// marked (job.DesignSettled false). False when the frame cannot be solved.
bool settleExactDesign(FrameJob& job, ExactRun& exact);

} // namespace kestro
