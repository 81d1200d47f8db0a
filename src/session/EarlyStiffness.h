#pragma once
// The exact check's stiffness factorised in a thread of its own while the
// calculation goes on: once the job is loaded the members have the sections
// the exact analysis reads (unless the design is to choose them), so the
// longest part of the check need not wait for the end of the calculation.
#include <future>
#include <memory>

namespace kestro {

class FrameJob;
struct ExactStiffness;

class EarlyStiffness {
public:
    /// Gathers the frame now and factorises it beside the caller; a job whose
    /// design chooses its sections is left alone, since its frame is still to change.
    void start(const FrameJob& job);
    /// The factor, waited for; null when none was started or it could not be made
    /// (the exact analysis then makes its own, as without one).
    std::shared_ptr<const ExactStiffness> take();
    /// A factor the calculation made or used itself, for the check to take.
    void hold(std::shared_ptr<const ExactStiffness> factor) { held_ = std::move(factor); }

private:
    std::future<std::shared_ptr<ExactStiffness>> pending_;
    std::shared_ptr<const ExactStiffness> held_;
};

} // namespace kestro
