#pragma once
// The plain sweeps of the displacement stage: max(1, NM - 1) sweeps over every
// member in member order. With the early end allowed they stop after a sweep
// that solved no member or changed nothing, which every later sweep would
// repeat exactly, and turn steady once the known marks stop changing.
#include "analysis/DisplacementPlan.h"
#include "analysis/MemberByMember.h"
#include "analysis/SweepState.h"

#include <vector>

namespace kestro::sweeps {

/// The readings the sweeps run on: planned where every statement of every member
/// takes effect, else member by member, statement by statement.
struct SweepInputs {
    bool planned = false;
    const std::vector<MemberEnds>* ends = nullptr;
    const std::vector<MemberPlan>* plans = nullptr;
    const SweepArrays* arrays = nullptr;
};

/// Runs the sweeps on the job and returns how many ran; `progress` (planned) or
/// `carried` (member by member) holds where the last solve left the work values.
int settlingSweeps(FrameJob& job, const SweepInputs& in, bool allowEarlyEnd, SweepProgress& progress,
                   CarriedValues& carried);

} // namespace kestro::sweeps
