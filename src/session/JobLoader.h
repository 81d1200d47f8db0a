#pragma once
// The first stage of every run: general data, a fresh model, the members,
// point loads and joints, the member geometry and the support list.
#include "session/RunMode.h"
#include "store/StoredJobValues.h"

namespace kestro {

enum class LoadOutcome {
    RunEnds,  ///< start-up, tabular view, input editing, unit generation
    Analyse,  ///< the model is ready for the analysis
};

/// Loads the job with the given code (0 for a new job, whose counts are asked).
LoadOutcome loadJob(RunContext& run, int code);
/// The same with the stored values taken from the given reader.
LoadOutcome loadJob(RunContext& run, int code, StoredJobValues& values);

} // namespace kestro
