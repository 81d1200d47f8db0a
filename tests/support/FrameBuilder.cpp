#include "support/FrameBuilder.h"

namespace kestro::test {

void buildFrameInto(FrameJob& job, const std::vector<JointData>& joints, const std::vector<MemberData>& members,
                    int designOption, Geometry geometry)
{
    job.NM = static_cast<std::int16_t>(members.size());
    job.NJ = static_cast<std::int16_t>(joints.size());
    job.CONCD = static_cast<std::int16_t>(designOption);
    job.reset(job.NM, job.NJ);
    job.LoadFactor = designOption == 1 ? 1.6f : 1.0f;
    for (std::size_t i = 0; i < joints.size(); ++i) {
        const long j = static_cast<long>(i) + 1;
        job.X.set(j, joints[i].x);
        job.Y.set(j, joints[i].y);
        job.SC.set(j, static_cast<std::int16_t>(joints[i].support));
        job.RH.set(j, joints[i].rh);
        job.RV.set(j, joints[i].rv);
        job.RR.set(j, joints[i].rr);
        job.CANTFRE.set(j, static_cast<std::int16_t>(joints[i].cantileverFree));
    }
    for (std::size_t i = 0; i < members.size(); ++i) {
        const int m = static_cast<int>(i) + 1;
        job.LJ.set(m, static_cast<std::int16_t>(members[i].lj));
        job.RJ.set(m, static_cast<std::int16_t>(members[i].rj));
        job.W.set(m, members[i].w);
        job.DLW.set(m, static_cast<std::int16_t>(members[i].dlw));
        job.HCDA.set(m, members[i].depth);
        job.BRDA.set(m, members[i].rib);
        if (geometry == Geometry::FromJoints) {
            computeMemberGeometry(job, m);
            job.AMS.set(m, static_cast<float>(job.AMSDEG[m] / 180.0 * Pi));
        }
    }
}

std::unique_ptr<FrameJob> buildFrame(const std::vector<JointData>& joints, const std::vector<MemberData>& members,
                                     int designOption, Geometry geometry)
{
    auto job = std::make_unique<FrameJob>();
    buildFrameInto(*job, joints, members, designOption, geometry);
    return job;
}

void buildChain(FrameJob& job, int count, int designOption)
{
    std::vector<JointData> joints(static_cast<std::size_t>(count + 1), JointData{0, 0});
    std::vector<MemberData> members;
    for (int m = 1; m <= count; ++m) members.push_back({m, m + 1, 0, 0, 0, 0});
    buildFrameInto(job, joints, members, designOption, Geometry::Unset);
}

} // namespace kestro::test
