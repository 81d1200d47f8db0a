#pragma once
// The displacement sweeps read member by member, statement by statement, as
// they must be where some statement of a member fails (a member of no length):
// then a value the statement would set is left as the member before set it.
#include "analysis/DisplacementPlan.h"

namespace kestro {

class FrameJob;

namespace sweeps {

/// Values that carry over from member to member when a statement fails.
struct CarriedValues {
    FillTerms terms;
    Block cofactors{};
    Loads f{}, g{};
};

/// Which end member m solves, from the job's known marks.
Step decideAt(const FrameJob& job, long j1, long j2);
/// Marks are only set, never cleared, during the sweeps.
void markMembers(FrameJob& job);
/// What a solve sets besides the joint: the loads, the block of the table and its
/// inverse; a statement that fails leaves the value it would set.
void prepareSolve(const FrameJob& job, int m, const Step& step, CarriedValues& v, const Coefficients& table,
                  Block& solveBlock, Block& solveInverse);
/// The solve of a visited member, after its coefficients are filled.
void solveVisited(FrameJob& job, int m, const Step& step, CarriedValues& v);
/// Fill, then solve if the marks say so; tells whether the member was solved.
bool visitMember(FrameJob& job, int m, CarriedValues& v);
/// After a sweep that solved nothing the sweeps left only fill the coefficients
/// again; that settles after a pass or two, so stop filling once a pass changes nothing.
int settleCoefficients(FrameJob& job, CarriedValues& v, int counter);

} // namespace sweeps
} // namespace kestro
