#pragma once
// A stored job loaded and calculated as Calculate does, without the window:
// its model, the dialogs it spoke through and its exact check.
#include "analysis/exact/ExactCheck.h"
#include "dialogs/ScriptedDialogs.h"
#include "model/FrameJob.h"
#include "session/CalculationDriver.h"
#include "session/JobLoader.h"
#include "session/RunMode.h"
#include "store/JobWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kestro::test {

struct CalculatedJob {
    FrameJob job;
    ScriptedDialogs dialogs;
    ExactCheck check;
    bool done = false;

    /// Job `code` of the store, in the analysis given (its own when none).
    CalculatedJob(JobDatabase& store, std::int32_t code, std::optional<AnalysisKind> analysis = std::nullopt)
    {
        RunMode mode;
        mode.RunCount = 1;
        mode.forCalculation();
        job.JobCode = code;
        RunContext run{job, store, mode, dialogs, {}};
        if (loadJob(run, code) != LoadOutcome::Analyse) return;
        if (analysis) job.Analysis = *analysis;
        check = runAnalysis(run);
        done = check.ran;
    }
    /// `made` stored as a new job first, in the analysis given.
    CalculatedJob(JobDatabase& store, FrameJob& made, AnalysisKind analysis)
        : CalculatedJob(store, stored(store, made, analysis), analysis)
    {
    }
    std::string report() { return dialogs.report().text(); }

private:
    static std::int32_t stored(JobDatabase& store, FrameJob& made, AnalysisKind analysis)
    {
        if (made.Description.empty()) made.Description = "calculated";
        made.Analysis = analysis;
        std::int32_t code = 0;
        EXPECT_FALSE(insertJob(store, made, code));
        return code;
    }
};

} // namespace kestro::test
