#include "session/CalculationDriver.h"

#include "analysis/EndForces.h"
#include "analysis/exact/ExactRun.h"
#include "analysis/exact/ExactStiffness.h"
#include "analysis/FinalForceDiagrams.h"
#include "analysis/ForceDiagrams.h"
#include "analysis/JointDisplacements.h"
#include "analysis/MomentDistribution.h"
#include "analysis/SupportForces.h"
#include "analysis/SupportReactions.h"
#include "design/concrete/BarDescription.h"
#include "design/concrete/ConcreteDesign.h"
#include "design/DesignActions.h"
#include "design/RefreshSections.h"
#include "design/steel/SteelDesign.h"
#include "dialogs/UserDialogs.h"
#include "model/EachLoadSet.h"
#include "model/FrameJob.h"
#include "report/CriticalLoadReport.h"
#include "report/ExactCheckReport.h"
#include "session/EarlyStiffness.h"
#include "session/SettledDesign.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace kestro {
namespace {

/// The moments and forces of the first pass are kept; the later passes only
/// re-form the displacements with the designed sections.
void takeFirstPassCopies(FrameJob& job)
{
    for (int m = 1; m <= job.NM; ++m)
        for (int j : {static_cast<int>(job.LJ[m]), static_cast<int>(job.RJ[m])}) {
            job.results().EndMomentCopy.set(m, j, job.results().MemberEndMoment(m, j));
            job.results().FixedEndMomentCopy.set(m, j, job.results().InitialFixedEndMoment(m, j));
        }
}

/// A frame the exact analysis cannot solve is not calculated.
bool refuseMechanism(RunContext& run, const std::string& failure)
{
    const std::string text = "The job is not calculated: " + failure;
    run.job.DesignPass = 0;
    run.job.NSUPP = 0;
    run.dialogs.report().append(text);
    run.dialogs.messageBox(text, Buttons::OkOnly, {});
    return false;
}

/// Why the frame is a mechanism, or empty. The factor is the exact check's:
/// the one started beside the calculation, or made here from the final
/// sections, and held for the check.
std::string mechanismOf(const FrameJob& job, EarlyStiffness* early)
{
    std::shared_ptr<const ExactStiffness> factor = early ? early->take() : nullptr;
    if (!factor) {
        auto frame = gatherStiffness(job);
        factoriseStiffness(*frame, nullptr, 2);
        factor = std::move(frame);
    }
    if (early) early->hold(factor);
    return factor->failure.rfind(MechanismFailure, 0) == 0 ? factor->failure : std::string();
}

/// What the progress box says while a stage runs.
std::string working(const FrameJob& job, const char* stage)
{
    return "Calculating job " + std::to_string(job.JobCode) + " (" + std::to_string(job.NM) + " members): " + stage;
}

} // namespace

bool runCalculation(RunContext& run, EarlyStiffness* early)
{
    FrameJob& job = run.job;
    RunMode& mode = run.mode;

    // Start
    job.LineCountX = 0;
    job.LineCountY = 0;
    job.DistributionCycle = 0;
    mode.FromDatabase = true;
    mode.SaveAsNew = false;

    // The loader has given the members their sections: the exact check's stiffness can start.
    if (early) early->start(job);
    run.dialogs.progress(working(job, "the analysis"));
    listHoldingSupports(job);
    // An exact run solves the frame wherever the method distributes moments,
    // propagates forces or sweeps displacements; every other stage is the same.
    std::optional<ExactRun> exact;
    if (byStiffness(job.Analysis)) {
        run.dialogs.report().append(analysisLine(job.Analysis));
        exact.emplace(early ? early->take() : nullptr);
        if (!forEachLoadSet(job, [&] { return exact->formForces(job); }))
            return refuseMechanism(run, exact->failure());
    } else {
        // Each set distributes from the first cycle and from the stiffness the
        // sections give (the distribution reduces a pinned end's member).
        std::vector<float> stiffness(static_cast<std::size_t>(std::max<long>(job.KR.size(), 0)));
        for (long m = 0; m < job.KR.size(); ++m) stiffness[static_cast<std::size_t>(m)] = job.KR[m];
        forEachLoadSet(job, [&] {
            for (long m = 0; m < job.KR.size(); ++m) job.KR.set(m, stiffness[static_cast<std::size_t>(m)]);
            job.DistributionCycle = 0;
            distributeMoments(job);
        });
    }

    // The loader's support list: each set's force estimate starts from it.
    const std::int16_t supports = job.NSUPP;
    // The pass loop runs exactly twice.
    do {
        run.dialogs.progress(working(job, job.DesignPass == 0 ? "first pass" : "second pass"));
        const bool analysed = forEachLoadSet(job, [&] {
            if (job.DesignPass == 0) takeFirstPassCopies(job);
            if (exact) {
                if (!exact->formDisplacements(job)) return false;
            } else {
                computeDisplacements(job);
                applySupportConditions(job);
            }
            if (job.DesignPass == 0 && !exact) {
                job.LineCountX = 0;
                job.LineCountY = 0;
                job.NSUPP = supports;
                estimateSupportForces(job);
                propagateEndForces(job);
            }
            return true;
        });
        if (!analysed) return refuseMechanism(run, exact->failure());
        job.DesignPass += 1;
        job.LineCountX = 0;
        job.LineCountY = 0;
        job.NSUPP = 0;
        forEachLoadSet(job, [&] {
            buildForceDiagrams(job);
            chooseDesignActions(job);
        });
        refreshSections(job);
        designConcreteForEveryLoadSet(job);
        runSteelStage(job);
    } while (job.DesignPass == 1);

    run.dialogs.progress(working(job, "final forces and design"));
    // Final stage: an exact run reports the forces of the frame as designed.
    if (exact) {
        if (!settleExactDesign(job, *exact)) return refuseMechanism(run, exact->failure());
    } else {
        designFromFinalForces(job);
    }
    forEachLoadSet(job, [&] { markFailingSelections(job); });
    if (exact) {
        if (!forEachLoadSet(job, [&] { return exact->formDisplacements(job); }))
            return refuseMechanism(run, exact->failure());
        run.dialogs.progress(working(job, "elastic critical load factor"));
        exact->formCriticalLoads(job);
        for (const auto& line : criticalLoadLines(job)) run.dialogs.report().append(line);
        if (early) early->hold(exact->factor());
    } else {
        forEachLoadSet(job, [&] { computeDisplacements(job); });
        // Moment distribution finds moments in a mechanism too; the exact check's factor tells.
        const std::string mechanism = mechanismOf(job, early);
        if (!mechanism.empty()) return refuseMechanism(run, mechanism);
    }
    run.dialogs.progress(working(job, "bars and reactions"));
    forEachLoadSet(job, [&] {
        describeBars(job);
        sumReactions(job);
    });
    job.DesignPass = 0;
    job.NSUPP = 0;

    run.dialogs.report().append("if there is some discrepancy between numerical and \n graphic,numerical results should be used");
    mode.RunCount += 1;
    return true;
}

void finishExactCheck(ReportText& report, const ExactCheck& check) { appendExactCheck(report, check); }

ExactCheck runAnalysis(RunContext& run)
{
    EarlyStiffness early;
    if (!runCalculation(run, &early)) return {};
    // An exact analysis of the frame as it now stands, set beside the method's results.
    ExactCheck check = checkExactly(run.job, early.take().get());
    finishExactCheck(run.dialogs.report(), check);
    return check;
}

} // namespace kestro
