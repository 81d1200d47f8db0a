#pragma once
// Concrete jobs filled in memory as the analysis and the design actions would
// leave them, for the design and report tests.
#include "model/FrameJob.h"
#include "support/FrameBuilder.h"

namespace kestro::test {

struct ConcreteSection {
    float depth, rib;
    float topWidth = 0, topDepth = 0, bottomWidth = 0, bottomDepth = 0; ///< 0 width: as wide as the rib
};

/// A concrete job of `members` members in a chain: member m from joint m to joint m + 1.
inline void buildConcreteChain(FrameJob& job, int members) { buildChain(job, members, 1); }

/// The member's dimensions, flanges widened to the rib and the gross area, as
/// the section refresh leaves them.
inline void setSection(FrameJob& job, int m, ConcreteSection s)
{
    if (s.topWidth < s.rib) s.topWidth = s.rib;
    if (s.bottomWidth < s.rib) s.bottomWidth = s.rib;
    job.HCDA.set(m, s.depth);
    job.BRDA.set(m, s.rib);
    job.TFWDA.set(m, s.topWidth);
    job.TFDDA.set(m, s.topDepth);
    job.BFWDA.set(m, s.bottomWidth);
    job.BFDDA.set(m, s.bottomDepth);
    job.AREM.set(m, s.depth * s.rib + (s.topWidth - s.rib) * s.topDepth + (s.bottomWidth - s.rib) * s.bottomDepth);
}

} // namespace kestro::test
