#pragma once
// A frame as the repeated-unit generator makes it with its defaults: three
// storeys of two bays, 5 and 4 m wide, 20 kN/m on the beams, fixed bases.
#include "dialogs/ScriptedDialogs.h"
#include "generator/UnitGenerator.h"
#include "model/FrameJob.h"
#include "store/JobDatabase.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kestro::test {

/// Saves the frame as a new job of the store; its code.
inline std::int32_t generateThreeStoreysTwoBays(JobDatabase& store)
{
    FrameJob job;
    job.JobCode = 217;
    UnitParameters p{2, 9, 3, 0, 5, 4};
    p.BeamLoad = 20;
    ScriptedDialogs naming;
    naming.answers = {"Three storeys, two bays"};
    std::int32_t code = 0;
    EXPECT_TRUE(generateUnits(store, job, naming, p, code));
    return code;
}

} // namespace kestro::test
