#pragma once
// Envelopes over the ultimate sets of loads: the largest and smallest moment
// and shear of each member with where and in which set they arise, and the
// largest and smallest reactions of each support.
#include <cstddef>

namespace kestro {

class FrameJob;

struct Extreme {
    double value = 0;
    double at = 0;       ///< mm from the member's left joint (reactions: 0)
    std::size_t set = 0; ///< index into the job's sets of loads
};

struct MemberEnvelope {
    Extreme maxMoment, minMoment, maxShear, minShear;
};

struct SupportEnvelope {
    Extreme maxH, minH, maxV, minV, maxM, minM;
};

/// Over the stations 0, 100 … mm of member m in every ultimate set.
MemberEnvelope memberEnvelope(const FrameJob& job, int m);
/// The reactions of joint j in every ultimate set.
SupportEnvelope supportEnvelope(const FrameJob& job, int j);

} // namespace kestro
