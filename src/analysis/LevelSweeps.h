#pragma once
// The displacement sweeps worked out level by level from the fully held supports.
//
// Which member solves which joint in a sweep depends only on the known marks,
// never on the values, and a known joint is never solved again. So the joints
// that become known, the sweep each becomes known in and the solve that fixes
// its values follow from the marks alone, and only those solves need running.
// The members whose ends never become known form parts of their own that every
// sweep solves alike; they are swept by themselves until a sweep changes nothing.
#include "analysis/DisplacementPlan.h"
#include "analysis/MemberByMember.h"

#include <optional>
#include <vector>

namespace kestro::sweeps {

/// Where the sweeps ended: their number, the last member solved and with which
/// block, and the inverse in use (the member's own, or the one the call started with).
struct SweepEnd {
    int sweeps = 0;
    int lastSolved = 0;
    bool lastBlockJ2 = false;
    const Matrix3* inverse = nullptr;
};

/// The planned sweeps with the early end, to the same bits. Leaves the job as it
/// was and returns nothing where that cannot be proved: a singular block (whose
/// solve borrows the inverse of whatever member was solved before it), known marks
/// that differ between the two parts, or a frame deeper than the sweeps allowed.
std::optional<SweepEnd> sweepByLevels(const std::vector<MemberEnds>& ends, const std::vector<MemberPlan>& plans,
                                      const SweepArrays& a, int maxSweeps, const Matrix3& startInverse);

/// The member-by-member reading's sweeps with the early end, to the same bits,
/// for a frame where some statement fails but only in members whose ends are
/// never known (a missing member row: length 0, ends at joint 0). The members that
/// become known are solved level by level as above; the rest is swept by itself,
/// each of its solves taking the values the solve before it left, whichever member
/// made that solve. Writes the job, `carried` and the work matrices and returns
/// the number of sweeps; returns nothing, the job as it was, where that cannot be
/// proved (a member that becomes known with a failing statement or a singular block).
std::optional<int> sweepByLevelsMemberByMember(FrameJob& job, int maxSweeps, CarriedValues& carried);

} // namespace kestro::sweeps
