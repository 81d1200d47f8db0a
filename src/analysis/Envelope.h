#pragma once
// Envelopes over the ultimate sets of loads: the largest and smallest moment
// and shear of each member with where and in which set they arise, and the
// largest and smallest reactions of each support.
#include "model/CheckedArray.h"

#include <cstddef>

namespace kestro {

class FrameJob;
class FrameResults;

struct Extreme {
    double value = 0;
    double at = 0;       ///< mm from the member's left joint (reactions: 0)
    std::size_t set = 0; ///< index into the job's sets of loads
};

struct MemberEnvelope {
    Extreme maxMoment, minMoment, maxShear, minShear;
    Extreme maxAxial, minAxial; ///< kN, tension positive
};

struct SupportEnvelope {
    Extreme maxH, minH, maxV, minV, maxM, minM;
};

/// The largest displacements of a joint, by magnitude (signed as found).
struct JointDeflection {
    Extreme dispX, dispY, rotation;
};

/// The largest and smallest moment and shear at every station over the
/// ultimate sets: the curves of the envelope drawings.
class EnvelopeCurves {
    ArrayRegistry arrays_;
    const ArrayPlace PerMember{arrays_, Extent::Members};

public:
    explicit EnvelopeCurves(const FrameJob& job);
    EnvelopeCurves(const EnvelopeCurves&) = delete;
    EnvelopeCurves& operator=(const EnvelopeCurves&) = delete;

    StationArray HighMoment{PerMember}, LowMoment{PerMember}; ///< (M,x) kNm
    StationArray HighShear{PerMember}, LowShear{PerMember};   ///< (M,x) kN
};

/// Over the stations 0, 100 … mm of member m in every ultimate set.
MemberEnvelope memberEnvelope(const FrameJob& job, int m);
/// The reactions of joint j in every ultimate set.
SupportEnvelope supportEnvelope(const FrameJob& job, int j);
/// The displacements of joint j in every serviceability set (every set when
/// the job has none).
JointDeflection jointDeflection(const FrameJob& job, int j);
/// Member m's axial force in kN, tension positive, as set r's sign note reads it.
double tensionPositiveAxial(const FrameResults& r, int m);

} // namespace kestro
