#pragma once
// The calculation's results set against an exact analysis of the same frame:
// the largest difference of each kind of result, and what likely causes it.
#include "analysis/exact/CriticalLoad.h"
#include "analysis/exact/ExactAnalysis.h"

#include <array>
#include <optional>
#include <string>

namespace kestro {

enum class ResultKind { Moment, Shear, Axial, Reaction };
constexpr std::array<ResultKind, 4> AllResultKinds{ResultKind::Moment, ResultKind::Shear, ResultKind::Axial,
                                                   ResultKind::Reaction};
/// A difference beyond this share of the job's largest value of its kind is warned about.
constexpr double WarningPercent = 5;
/// A second-order run's amplification is measured at end moments of at least this share of the
/// largest first-order one: the ratio at a moment near nought says nothing of the frame.
constexpr double AmplifiedPercent = 5;

/// The largest ratio of a second-order end moment to the first-order one, and where it is.
struct Amplification {
    double ratio = 0;
    int member = 0, joint = 0;
};

struct KindDifference {
    double percent = 0;      ///< largest |method - exact|, per cent of the job's largest exact value of the kind
    int member = 0;          ///< where it is: the member (moments, shears, axial forces)
    int joint = 0;           ///< the member end's joint, or the support joint (reactions)
};

struct ExactCheck {
    bool ran = false;        ///< a calculation was checked
    ExactAnalysis exact;
    std::array<KindDifference, 4> largest{}; ///< by ResultKind
    bool sways = false;           ///< the frame's sway makes end moments the distribution does not follow
    bool sectionsChanged = false; ///< the design changed sections after the distribution
    bool calculatedExactly = false; ///< the job was calculated by the exact analysis itself (or its second order)
    bool secondOrder = false;       ///< the job was calculated by the second-order analysis
    Amplification amplification;    ///< of a second-order run, against the first-order exact analysis
    /// α_cr from the exact analysis, sought by the check of a job calculated by moment distribution
    std::optional<CriticalLoad> critical;
    /// Of a job with several sets of loads, the one checked (the first); empty otherwise.
    std::string loadSet;
    const KindDifference& of(ResultKind kind) const { return largest[static_cast<std::size_t>(kind)]; }
    /// Some difference lies beyond WarningPercent.
    bool warns() const;
};

/// The exact analysis of the calculated job and its comparison with the job's results.
/// A stiffness factorised earlier serves when the frame is still the same (see analyseExactly).
ExactCheck checkExactly(const FrameJob& job, const ExactStiffness* early = nullptr);

/// The calculation's own value of a kind at joint j of member m; for reactions the
/// vertical one at support j; for axial forces the value read by its sign note,
/// tension positive.
double methodValue(const FrameJob& job, ResultKind kind, int m, int j);
/// The exact axial force, tension positive, at the end where the calculation takes it (AxialEnd).
double exactAxialAtAxialEnd(const FrameJob& job, const ExactMember& e);

} // namespace kestro
