#pragma once
// What the sweeps of the displacement stage keep between members and between
// sweeps: where the planned sweeps stand, and a sweep's starting values as bytes.
#include "analysis/DisplacementPlan.h"
#include "model/FrameJob.h"

#include <vector>

namespace kestro::sweeps {

/// Where the planned sweeps stand between members: the inverse in use (a member's
/// own, or the one the call started with) and the last solve, for the work matrices.
struct SweepProgress {
    const Matrix3* inverse = nullptr;
    int lastSolved = 0;
    bool lastBlockJ2 = false;
};

/// What a sweep starts from, as bytes: a sweep that ends where it started is
/// repeated exactly by every later one.
class SweepState {
public:
    void clear() { bytes_.clear(); }
    /// The joints' values in both parts.
    void addJoints(const FrameJob& job)
    {
        for (const auto* v : {&job.results().MomentDispX, &job.results().MomentDispY, &job.results().MomentRotation,
                              &job.results().ShareDispX, &job.results().ShareDispY, &job.results().ShareRotation})
            append(*v);
    }
    /// The joints' known marks and the members' marks.
    void addMarks(const FrameJob& job)
    {
        for (const auto* v : {&job.results().MomentKnown, &job.results().ShareKnown, &job.results().MomentMarked,
                              &job.results().ShareMarked})
            append(*v);
    }
    void addJoint(const FrameJob& job, long j)
    {
        for (const auto* v : {&job.results().MomentDispX, &job.results().MomentDispY, &job.results().MomentRotation,
                              &job.results().ShareDispX, &job.results().ShareDispY, &job.results().ShareRotation})
            add((*v)[j]);
    }
    template <class T>
    void add(const T& value)
    {
        const auto* b = reinterpret_cast<const unsigned char*>(&value);
        bytes_.insert(bytes_.end(), b, b + sizeof value);
    }
    bool operator==(const SweepState& other) const { return bytes_ == other.bytes_; }

private:
    template <class T>
    void append(const Array1<T>& v)
    {
        const auto* b = v.size() > 0 ? reinterpret_cast<const unsigned char*>(&v.at(0)) : nullptr;
        if (b) bytes_.insert(bytes_.end(), b, b + static_cast<std::size_t>(v.size()) * sizeof(T));
    }
    std::vector<unsigned char> bytes_;
};

} // namespace kestro::sweeps
