#pragma once
// Joint displacements by propagation from the fully held supports: each
// member with one known end is solved for the other end's three displacements.
//
// The sweeps run one of these ways, all to the same bits:
// - LevelSweeps: the solves that count, worked out from the known marks
//   (ByLevels, where it can prove them);
// - SettlingSweeps: the plain sweeps in member order, with the early end and,
//   once the marks stop changing, the steady sweeps of SteadySweeps;
// each on the planned reading (DisplacementPlan) where every statement of every
// member takes effect, else member by member (MemberByMember).
namespace kestro {

class FrameJob;

/// How the sweeps are run; every way leaves the job with the same bits.
enum class Sweeps {
    All,          ///< max(1, NM - 1) sweeps over every member
    UntilSettled, ///< every member, stopping after a sweep that solved no member or changed nothing
    ByLevels,     ///< only the solves that count, worked out from the known marks; else UntilSettled
};

/// Section refresh (concrete modulus 40000), support conditions, max(1, NM - 1)
/// sweeps, support conditions again. A sweep that solved no member or changed
/// nothing is repeated exactly by every later one, so the sweeps may stop there.
/// Returns the number of sweeps run (All: always max(1, NM - 1); UntilSettled
/// and ByLevels: the same, smaller count).
int computeDisplacements(FrameJob& job, Sweeps how = Sweeps::ByLevels);
/// Every joint unknown; the held components of the supports set to zero in
/// both parts; fully held supports known.
void applySupportConditions(FrameJob& job);
/// TotalDispX/Y and TotalRotation of joint j: the two parts added, zero at
/// the held components of a support.
void combineDisplacements(FrameJob& job, int j);

} // namespace kestro
