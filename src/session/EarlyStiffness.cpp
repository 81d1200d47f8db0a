#include "session/EarlyStiffness.h"

#include "analysis/exact/ExactAnalysis.h"
#include "model/FrameJob.h"

#include <utility>

namespace kestro {

/// CONCD of a design that chooses the steel sections.
constexpr int SectionsChosen = 2;

void EarlyStiffness::start(const FrameJob& job)
{
    if (job.CONCD == SectionsChosen) return;
    std::shared_ptr<ExactStiffness> frame = gatherStiffness(job);
    // An exact run waits for this factor at once; beside the method it takes one core only.
    const int threads = byStiffness(job.Analysis) ? 2 : 1;
    pending_ = std::async(std::launch::async, [frame, threads]() {
        factoriseStiffness(*frame, nullptr, threads);
        return frame;
    });
}

std::shared_ptr<const ExactStiffness> EarlyStiffness::take()
{
    if (held_) return std::exchange(held_, nullptr);
    if (!pending_.valid()) return nullptr;
    try {
        return pending_.get();
    } catch (const std::exception&) {
        return nullptr; // out of memory beside the calculation: the analysis tries again alone
    }
}

} // namespace kestro
