#pragma once
// Stages that follow the loads run once for every set of loads, each on the
// set's own results.
#include "model/FrameJob.h"

#include <algorithm>

namespace kestro {

/// Runs stage() with each set of loads active in turn; the first set is the
/// active one after. Stops at the first set for which the stage returns false.
template <class Stage>
bool forEachLoadSet(FrameJob& job, Stage&& stage)
{
    const std::size_t sets = std::max<std::size_t>(job.loadSetCount(), 1);
    bool ok = true;
    for (std::size_t i = 0; i < sets && ok; ++i) {
        job.selectLoadSet(i);
        if constexpr (std::is_void_v<decltype(stage())>)
            stage();
        else
            ok = stage();
    }
    job.selectLoadSet(0);
    return ok;
}

} // namespace kestro
