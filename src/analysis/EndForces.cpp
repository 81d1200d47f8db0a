// Member end forces by propagation from the supports. A support starts with
// its estimated force, a newly reached joint with the negated load terms on
// it; a reached joint passes its force to each member leading to an unreached
// joint in proportion to the member's share of the joint's axial stiffness (or
// area), and the member hands it on to its far joint. Horizontal and vertical
// forces travel separately; each iteration also takes the axial forces.
#include "analysis/EndForces.h"

#include "analysis/JointDisplacements.h"
#include "analysis/SupportForces.h"
#include "model/FrameJob.h"
#include "model/Guards.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace kestro {
namespace {

constexpr const char* DeflectionNote = "NEGATIVE MEANS DOWNWARDS";
constexpr const char* RotationNote = "+VE MEANS CLOCKWISE";

bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

/// Writes through the guards and notes whether a stored value changed. The
/// iterations read nothing but the model, so one that changes nothing leaves
/// every later one the same state to start from.
class Store {
public:
    bool changed = false;

    void set(Array1<float>& a, long i, double v)
    {
        const auto f = asFloat(v);
        if (!f || !a.has(i) || sameBits(a.at(i), *f)) return;
        a.at(i) = *f;
        changed = true;
    }
    void set(Array1<float>& a, long i, std::optional<double> v)
    {
        if (v) set(a, i, *v);
    }
    void add(Array1<float>& a, long i, double v) { set(a, i, a[i] + v); }
    void add(Array1<float>& a, long i, std::optional<double> v)
    {
        if (v) add(a, i, *v);
    }
    void set(MemberEndArray<float>& a, long m, long j, double v)
    {
        const auto f = asFloat(v);
        if (!f || sameBits(a(m, j), *f)) return;
        if (a.set(m, j, *f)) changed = true;
    }
    void set(MemberEndArray<float>& a, long m, long j, std::optional<double> v)
    {
        if (v) set(a, m, j, *v);
    }
    /// Tells whether the value is new.
    bool set(Array1<std::int16_t>& a, long i, std::int16_t v)
    {
        if (!a.has(i) || a.at(i) == v) return false;
        a.at(i) = v;
        changed = true;
        return true;
    }
    void set(Array1<std::string>& a, long i, const char* text)
    {
        if (!a.has(i) || a.at(i) == text) return;
        a.at(i) = text;
        changed = true;
    }
    void combine(FrameJob& job, int j)
    {
        const float x = job.results().TotalDispX[j], y = job.results().TotalDispY[j],
                    r = job.results().TotalRotation[j];
        combineDisplacements(job, j);
        if (!sameBits(x, job.results().TotalDispX[j]) || !sameBits(y, job.results().TotalDispY[j]) ||
            !sameBits(r, job.results().TotalRotation[j]))
            changed = true;
    }
};

/// The members of the frame by joint, for the members a newly reached joint
/// may bring to the front of the propagation.
class MembersByJoint {
public:
    MembersByJoint(const FrameJob& job, int members)
    {
        const long joints = job.results().ReachedH.size();
        first_.assign(static_cast<std::size_t>(joints) + 1, 0);
        const auto eachEnd = [&](auto f) {
            for (int m = 1; m <= members; ++m) {
                const long j1 = job.LJ[m], j2 = job.RJ[m];
                if (j1 >= 0 && j1 < joints) f(j1, m);
                if (j2 != j1 && j2 >= 0 && j2 < joints) f(j2, m);
            }
        };
        eachEnd([&](long j, int) { ++first_[static_cast<std::size_t>(j) + 1]; });
        std::partial_sum(first_.begin(), first_.end(), first_.begin());
        members_.resize(static_cast<std::size_t>(first_.back()));
        std::vector<int> next(first_.begin(), first_.end() - 1);
        eachEnd([&](long j, int m) { members_[static_cast<std::size_t>(next[static_cast<std::size_t>(j)]++)] = m; });
    }
    template <class F>
    void forEachAt(long j, F f) const
    {
        if (j < 0 || j + 1 >= static_cast<long>(first_.size())) return;
        for (int i = first_[static_cast<std::size_t>(j)]; i < first_[static_cast<std::size_t>(j) + 1]; ++i)
            f(members_[static_cast<std::size_t>(i)]);
    }

private:
    std::vector<int> first_;
    std::vector<int> members_;
};

struct Propagation {
    FrameJob& job;
    Store store;
    std::vector<double> cosine, sine; ///< of AMS, by member
    std::vector<int> newlyReached;    ///< joints reached in the last reach step

    double c(int m) const { return cosine[static_cast<std::size_t>(m)]; }
    double s(int m) const { return sine[static_cast<std::size_t>(m)]; }
    bool heldH(int j) const { return job.SC[j] == 1 && job.RH[j] == 0; }
    bool heldV(int j) const { return job.SC[j] == 1 && job.RV[j] == 0; }
    bool reachedH(int j) const { return job.results().ReachedH[j] == 1; }
    bool reachedV(int j) const { return job.results().ReachedV[j] == 1; }
    bool onFront(int m) const
    {
        const int j1 = job.LJ[m], j2 = job.RJ[m];
        return reachedH(j1) != reachedH(j2) || reachedV(j1) != reachedV(j2);
    }
};

/// Supports share out their estimated force; members between two held
/// supports keep their own load terms; a cantilever's load stays at its ends.
void startAtSupports(Propagation& p, const std::vector<int>& members)
{
    FrameJob& job = p.job;
    Store& st = p.store;
    for (const int m : members) {
        const int j1 = job.LJ[m], j2 = job.RJ[m];
        if (job.CantileverMember[m] == 1) {
            st.set(job.results().EndForceV, m, j1, job.results().EndLoadForceV(m, j2));
            st.set(job.results().EndForceV, m, j2, job.results().EndLoadForceV(m, j2));
            st.set(job.results().EndForceH, m, j1, job.results().EndLoadForceH(m, j2));
            st.set(job.results().EndForceH, m, j2, job.results().EndLoadForceH(m, j2));
            continue;
        }
        const double ac = std::fabs(p.c(m)), as = std::fabs(p.s(m));
        const double ks = job.KS[m], area = job.AREM[m];
        const double stiffH = job.results().MemberStiffH[m], stiffV = job.results().MemberStiffV[m];

        if (p.heldH(j1)) {
            st.set(job.results().AxialRemainH, j1, job.results().JointAxialH[j1]);
            st.set(job.results().StiffRemainH, j1, job.results().JointStiffH[j1]);
            st.set(job.results().AreaRemainH, j1, job.results().JointAreaH[j1]);
        }
        if (p.heldH(j2)) {
            st.set(job.results().StiffRemainH, j2, job.results().JointStiffH[j2]);
            st.set(job.results().AreaRemainH, j2, job.results().JointAreaH[j2]);
        }
        if (p.heldV(j1)) {
            st.set(job.results().AxialRemainV, j1, job.results().JointAxialV[j1]);
            st.set(job.results().StiffRemainV, j1, job.results().JointStiffV[j1]);
            st.set(job.results().AreaRemainV, j1, job.results().JointAreaV[j1]);
        }
        if (p.heldV(j2)) {
            st.set(job.results().StiffRemainV, j2, job.results().JointStiffV[j2]);
            st.set(job.results().AreaRemainV, j2, job.results().JointAreaV[j2]);
        }

        if (p.heldH(j1)) {
            const double f = job.results().JointForceH[j1];
            if (job.results().AxialRemainH[j1] != 0) {
                st.set(job.results().EndForceH, m, j1, ratio(f * ks * ac, job.results().AxialRemainH[j1]));
            } else {
                if (as != 0 && job.results().AreaRemainH[j1] != 0)
                    st.set(job.results().EndForceH, m, j1, ratio(area * f, as * job.results().AreaRemainH[j1]));
                if (job.results().StiffRemainH[j1] != 0)
                    st.set(job.results().StiffShareH, m, j1, ratio(f * stiffH, job.results().StiffRemainH[j1]));
            }
        }
        if (p.heldH(j2)) {
            const double f = job.results().JointForceH[j2];
            if (job.results().AxialRemainH[j2] != 0)
                st.set(job.results().EndForceH, m, j2, ratio(f * ks * ac, job.results().AxialRemainH[j2]));
            if (as != 0 && job.results().AreaRemainH[j2] != 0)
                st.set(job.results().EndForceH, m, j2, ratio(area * f, as * job.results().AreaRemainH[j2]));
        }
        if (p.heldV(j1)) {
            const double f = job.results().JointForceV[j1];
            if (job.results().AxialRemainV[j1] != 0)
                st.set(job.results().EndForceV, m, j1, ratio(f * ks * as, job.results().AxialRemainV[j1]));
            if (ac != 0 && job.results().AreaRemainV[j1] != 0)
                st.set(job.results().EndForceV, m, j1, ratio(area * f, ac * job.results().AreaRemainV[j1]));
            if (ac != 0 && job.results().StiffRemainV[j1] != 0)
                st.set(job.results().StiffShareV, m, j1, ratio(f * stiffV, job.results().StiffRemainV[j1]));
        }
        if (p.heldV(j2)) {
            const double f = job.results().JointForceV[j2];
            if (job.results().AxialRemainV[j2] != 0)
                st.set(job.results().EndForceV, m, j2, ratio(f * ks * as, job.results().AxialRemainV[j2]));
            if (ac != 0 && job.results().AreaRemainV[j2] != 0)
                st.set(job.results().EndForceV, m, j2, ratio(area * f, ac * job.results().AreaRemainV[j2]));
            // The guard looks at the axial remainder while the share divides by the stiffness one.
            if (ac != 0 && job.results().AxialRemainV[j2] != 0)
                st.set(job.results().StiffShareV, m, j2, ratio(f * stiffV, job.results().StiffRemainV[j2]));
        }

        if (p.heldH(j1) && p.heldH(j2)) {
            st.set(job.results().EndForceH, m, j1, job.results().EndLoadForceH(m, j1));
            st.set(job.results().EndForceH, m, j2, job.results().EndLoadForceH(m, j2));
        }
        if (p.heldV(j1) && p.heldV(j2)) {
            st.set(job.results().EndForceV, m, j1, job.results().EndLoadForceV(m, j1));
            st.set(job.results().EndForceV, m, j2, job.results().EndLoadForceV(m, j2));
        }
    }
    // A held support keeps its own estimate: what the members bring there is
    // already in it. A joint's load sum holds the force of the end moments
    // across each member as well as its load terms.
    for (const int m : members) {
        for (const int end : {1, 2}) {
            const int j = end == 1 ? job.LJ[m] : job.RJ[m];
            if (!p.heldH(j)) st.add(job.results().JointForceH, j, job.results().EndForceH(m, j));
            if (!p.heldV(j)) st.add(job.results().JointForceV, j, job.results().EndForceV(m, j));
            st.add(job.results().LoadSumH, j, endTermH(job, m, end));
            st.add(job.results().LoadSumV, j, endTermV(job, m, end));
        }
    }
}

/// Held supports are reached, with their full axial and area sums.
void reachSupports(Propagation& p, const std::vector<int>& members)
{
    FrameJob& job = p.job;
    Store& st = p.store;
    for (const int m : members) {
        for (const int j : {static_cast<int>(job.LJ[m]), static_cast<int>(job.RJ[m])}) {
            if (p.heldH(j)) {
                st.set(job.results().ReachedH, j, 1);
                st.set(job.results().AxialRemainH, j, job.results().JointAxialH[j]);
                st.set(job.results().AreaRemainH, j, job.results().JointAreaH[j]);
            }
            if (p.heldV(j)) {
                st.set(job.results().ReachedV, j, 1);
                st.set(job.results().AxialRemainV, j, job.results().JointAxialV[j]);
                st.set(job.results().AreaRemainV, j, job.results().JointAreaV[j]);
            }
        }
    }
}

/// The parts of members coming from reached joints pile up at the unreached
/// joint for as long as the member stays between the two.
void addIncoming(Propagation& p, const std::vector<int>& members)
{
    FrameJob& job = p.job;
    Store& st = p.store;
    for (const int m : members) {
        const int j1 = job.LJ[m], j2 = job.RJ[m];
        const double c = p.c(m), s = p.s(m), ac = std::fabs(c), as = std::fabs(s);
        const double ks = job.KS[m], area = job.AREM[m];
        const auto incomingH = [&](int j) {
            if (s != 0) st.add(job.results().IncomingAreaH, j, ratio(area, as));
            st.add(job.results().IncomingAxialH, j, ac * ks);
            st.add(job.results().IncomingStiffH, j, job.results().MemberStiffH[m]);
        };
        const auto incomingV = [&](int j) {
            st.add(job.results().IncomingAxialV, j, as * ks);
            st.add(job.results().IncomingStiffV, j, job.results().MemberStiffV[m]);
            if (c != 0) st.add(job.results().IncomingAreaV, j, ratio(area, ac));
        };
        if (p.reachedH(j1) && !p.reachedH(j2)) incomingH(j2);
        if (p.reachedH(j2) && !p.reachedH(j1)) incomingH(j1);
        if (p.reachedV(j1) && !p.reachedV(j2)) incomingV(j2);
        if (p.reachedV(j2) && !p.reachedV(j1)) incomingV(j1);
    }
}

void setRemainders(Propagation& p, const std::vector<int>& members)
{
    FrameJob& job = p.job;
    Store& st = p.store;
    const auto remainH = [&](int j) {
        st.set(job.results().AreaRemainH, j,
               static_cast<double>(job.results().JointAreaH[j]) - job.results().IncomingAreaH[j]);
        st.set(job.results().AxialRemainH, j,
               static_cast<double>(job.results().JointAxialH[j]) - job.results().IncomingAxialH[j]);
        st.set(job.results().StiffRemainH, j,
               static_cast<double>(job.results().JointStiffH[j]) - job.results().IncomingStiffH[j]);
    };
    const auto remainV = [&](int j) {
        st.set(job.results().AreaRemainV, j,
               static_cast<double>(job.results().JointAreaV[j]) - job.results().IncomingAreaV[j]);
        st.set(job.results().AxialRemainV, j,
               static_cast<double>(job.results().JointAxialV[j]) - job.results().IncomingAxialV[j]);
        st.set(job.results().StiffRemainV, j,
               static_cast<double>(job.results().JointStiffV[j]) - job.results().IncomingStiffV[j]);
    };
    for (const int m : members) {
        const int j1 = job.LJ[m], j2 = job.RJ[m];
        if (p.reachedH(j2) && !p.reachedH(j1)) remainH(j1);
        if (p.reachedH(j1) && !p.reachedH(j2)) remainH(j2);
        if (p.reachedV(j2) && !p.reachedV(j1)) remainV(j1);
        if (p.reachedV(j1) && !p.reachedV(j2)) remainV(j2);
    }
}

/// A joint about to be reached starts by balancing the load terms acting on it.
void startReachedJoints(Propagation& p, const std::vector<int>& members)
{
    FrameJob& job = p.job;
    Store& st = p.store;
    for (const int m : members) {
        const int j1 = job.LJ[m], j2 = job.RJ[m];
        if (p.reachedH(j1) && !p.reachedH(j2))
            st.set(job.results().JointForceH, j2, -static_cast<double>(job.results().LoadSumH[j2]));
        if (p.reachedH(j2) && !p.reachedH(j1))
            st.set(job.results().JointForceH, j1, -static_cast<double>(job.results().LoadSumH[j1]));
        if (p.reachedV(j1) && !p.reachedV(j2))
            st.set(job.results().JointForceV, j2, -static_cast<double>(job.results().LoadSumV[j2]));
        if (p.reachedV(j2) && !p.reachedV(j1))
            st.set(job.results().JointForceV, j1, -static_cast<double>(job.results().LoadSumV[j1]));
    }
}

/// The member carries its share of the reached joint's force to the far joint.
/// The area share serves where the joint has no axial stiffness left.
void passForcesOn(Propagation& p, const std::vector<int>& members)
{
    FrameJob& job = p.job;
    Store& st = p.store;
    for (const int m : members) {
        const int j1 = job.LJ[m], j2 = job.RJ[m];
        const double ac = std::fabs(p.c(m)), as = std::fabs(p.s(m));
        const double ks = job.KS[m], area = job.AREM[m];
        const double stiffH = job.results().MemberStiffH[m], stiffV = job.results().MemberStiffV[m];
        const auto hand = [&](MemberEndArray<float>& endForce, Array1<float>& jointForce, int from, int to) {
            st.set(endForce, m, to, endForce(m, from));
            st.add(jointForce, to, endForce(m, to));
        };

        const bool h1 = p.reachedH(j1), h2 = p.reachedH(j2);
        // Only the first branch looks at the done mark.
        if (job.results().MemberDoneH[m] != 1 && h1 && !h2 && job.results().AxialRemainH[j1] != 0) {
            if (const auto share = ratio(ac * ks, job.results().AxialRemainH[j1]))
                st.set(job.results().EndForceH, m, j1, *share * job.results().JointForceH[j1]);
            hand(job.results().EndForceH, job.results().JointForceH, j1, j2);
            st.set(job.results().MemberDoneH, m, 1);
        } else if (h2 && !h1 && job.results().AxialRemainH[j2] != 0) {
            if (const auto share = ratio(ac * ks, job.results().AxialRemainH[j2]))
                st.set(job.results().EndForceH, m, j2, *share * job.results().JointForceH[j2]);
            hand(job.results().EndForceH, job.results().JointForceH, j2, j1);
            st.set(job.results().MemberDoneH, m, 1);
        } else if (h1 && !h2 && job.results().AxialRemainH[j1] == 0 && job.results().AreaRemainH[j1] != 0 && as != 0) {
            const double f = job.results().JointForceH[j1];
            if (job.results().StiffRemainH[j1] != 0)
                st.set(job.results().StiffShareH, m, j1, ratio(f * stiffH, job.results().StiffRemainH[j1]));
            st.set(job.results().EndForceH, m, j1, ratio(area * f, as * job.results().AreaRemainH[j1]));
            hand(job.results().EndForceH, job.results().JointForceH, j1, j2);
            st.set(job.results().MemberDoneH, m, 1);
        } else if (h2 && !h1 && job.results().AxialRemainH[j2] == 0 && job.results().AreaRemainH[j2] != 0 && as != 0) {
            const double f = job.results().JointForceH[j2];
            st.set(job.results().EndForceH, m, j2, ratio(area * f, as * job.results().AreaRemainH[j2]));
            if (job.results().StiffRemainH[j2] != 0)
                st.set(job.results().StiffShareH, m, j2, ratio(f * stiffH, job.results().StiffRemainH[j2]));
            hand(job.results().EndForceH, job.results().JointForceH, j2, j1);
            st.set(job.results().MemberDoneH, m, 1);
        }

        if (job.results().MemberDoneV[m] == 1) continue;
        const bool v1 = p.reachedV(j1), v2 = p.reachedV(j2);
        if (v1 && !v2 && job.results().AxialRemainV[j1] != 0) {
            st.set(job.results().EndForceV, m, j1,
                   ratio(as * ks * job.results().JointForceV[j1], job.results().AxialRemainV[j1]));
            hand(job.results().EndForceV, job.results().JointForceV, j1, j2);
            st.set(job.results().MemberDoneV, m, 1);
        } else if (v2 && !v1 && job.results().AxialRemainV[j2] != 0) {
            st.set(job.results().EndForceV, m, j2,
                   ratio(as * ks * job.results().JointForceV[j2], job.results().AxialRemainV[j2]));
            hand(job.results().EndForceV, job.results().JointForceV, j2, j1);
            st.set(job.results().MemberDoneV, m, 1);
        } else if (v1 && !v2 && job.results().AxialRemainV[j1] == 0 && job.results().AreaRemainV[j1] != 0 && ac != 0) {
            const double f = job.results().JointForceV[j1];
            st.set(job.results().EndForceV, m, j1, ratio(area * f, ac * job.results().AreaRemainV[j1]));
            // Unguarded: a zero stiffness remainder leaves the share as it was.
            st.set(job.results().StiffShareV, m, j1, ratio(f * stiffV, job.results().StiffRemainV[j1]));
            hand(job.results().EndForceV, job.results().JointForceV, j1, j2);
            st.set(job.results().MemberDoneV, m, 1);
        } else if (v2 && !v1 && ac != 0 && job.results().AxialRemainV[j2] == 0 && job.results().AreaRemainV[j2] != 0) {
            const double f = job.results().JointForceV[j2];
            st.set(job.results().EndForceV, m, j2, ratio(area * f, ac * job.results().AreaRemainV[j2]));
            st.set(job.results().StiffShareV, m, j2, ratio(f * stiffV, job.results().StiffRemainV[j2]));
            hand(job.results().EndForceV, job.results().JointForceV, j2, j1);
            st.set(job.results().MemberDoneV, m, 1);
        }
    }
}

/// Members between a reached and an unreached joint take the stiffness share
/// of the reached joint's force at both ends; vertically only while the member
/// is no stiffer than what the joint has left.
void shareStiffness(Propagation& p, const std::vector<int>& members)
{
    FrameJob& job = p.job;
    Store& st = p.store;
    for (const int m : members) {
        const int j1 = job.LJ[m], j2 = job.RJ[m];
        const double stiffH = job.results().MemberStiffH[m], stiffV = job.results().MemberStiffV[m];
        // The far end takes the value stored at the reached end (kept when the division fails).
        const auto shareH = [&](int reached, int other) {
            st.set(job.results().StiffShareH, m, reached,
                   ratio(job.results().JointForceH[reached] * stiffH, job.results().StiffRemainH[reached]));
            st.set(job.results().StiffShareH, m, other, job.results().StiffShareH(m, reached));
        };
        const auto shareV = [&](int reached, int other) {
            if (!(job.results().MemberStiffV[m] <= job.results().StiffRemainV[reached])) return;
            st.set(job.results().StiffShareV, m, reached,
                   ratio(job.results().JointForceV[reached] * stiffV, job.results().StiffRemainV[reached]));
            st.set(job.results().StiffShareV, m, other, job.results().StiffShareV(m, reached));
        };
        if (p.reachedH(j2) && !p.reachedH(j1)) shareH(j2, j1);
        if (p.reachedH(j1) && !p.reachedH(j2)) shareH(j1, j2);
        if (p.reachedV(j2) && !p.reachedV(j1)) shareV(j2, j1);
        if (p.reachedV(j1) && !p.reachedV(j2)) shareV(j1, j2);
    }
}

/// The axial force is taken at the end with the larger axial projection.
void takeAxialForces(Propagation& p, const std::vector<int>& members)
{
    FrameJob& job = p.job;
    Store& st = p.store;
    for (const int m : members) {
        const int j1 = job.LJ[m], j2 = job.RJ[m];
        const double c = p.c(m), s = p.s(m);
        for (const int j : {j1, j2}) {
            st.set(job.results().FinalEndForceH, m, j, job.results().EndForceH(m, j));
            st.set(job.results().FinalEndForceV, m, j, job.results().EndForceV(m, j));
        }
        const double p1 = std::fabs(c * job.results().EndForceH(m, j1) + s * job.results().EndForceV(m, j1));
        const double p2 = std::fabs(c * job.results().EndForceH(m, j2) + s * job.results().EndForceV(m, j2));
        st.set(job.results().AxialEnd, m, static_cast<std::int16_t>(p2 > p1 ? j2 : j1));
        const int e = job.results().AxialEnd[m];
        st.set(job.results().AxialForceN, m,
               c * job.results().FinalEndForceH(m, e) + s * job.results().FinalEndForceV(m, e));
    }
}

void reportDisplacements(Propagation& p, const std::vector<int>& members)
{
    FrameJob& job = p.job;
    Store& st = p.store;
    for (const int m : members) {
        const int j1 = job.LJ[m], j2 = job.RJ[m];
        st.combine(job, j2);
        st.combine(job, j1);
        for (const int j : {j1, j2}) {
            st.set(job.results().DeflectionSignNote, j, DeflectionNote);
            st.set(job.results().RotationSignNote, j, RotationNote);
        }
    }
}

void convertUnits(Propagation& p, const std::vector<int>& members)
{
    FrameJob& job = p.job;
    Store& st = p.store;
    for (const int m : members) {
        const int j1 = job.LJ[m], j2 = job.RJ[m];
        // A cantilever is statically determined: its end moments are those of
        // its loads, its axial force that of the load terms at its held end.
        if (job.CantileverMember[m] == 1) {
            st.set(job.results().MemberEndMoment, m, j1, job.results().FixedEndMoment(m, j1));
            st.set(job.results().MemberEndMoment, m, j2, job.results().FixedEndMoment(m, j2));
            const int held = job.CANTFRE[j1] == 1 ? j2 : j1;
            const int free = held == j1 ? j2 : j1;
            st.set(job.results().AxialEnd, m, static_cast<std::int16_t>(held));
            // The statics give tension positive where the member's direction runs from
            // its held end into it; its sign note reads compression negative for a
            // slope of 0 or more and compression positive below.
            double axial =
                p.c(m) * job.results().EndLoadForceH(m, held) + p.s(m) * job.results().EndLoadForceV(m, held);
            const double outwards = p.c(m) * (static_cast<double>(job.X[free]) - job.X[held]) +
                                    p.s(m) * (static_cast<double>(job.Y[free]) - job.Y[held]);
            if (outwards < 0) axial = -axial;
            if (job.AMS[m] < 0) axial = -axial;
            st.set(job.results().AxialForceN, m, axial);
        }
        st.set(job.results().AxialForceKN, m, job.results().AxialForceN[m] / 1000.0);
        st.set(job.results().EndMomentKNm, m, j1, job.results().MemberEndMoment(m, j1) / 1e6);
        st.set(job.results().EndMomentKNm, m, j2, job.results().MemberEndMoment(m, j2) / 1e6);
    }
}

/// The next iteration starts from the stiffness shares.
void restartFromShares(Propagation& p, const std::vector<int>& members)
{
    FrameJob& job = p.job;
    Store& st = p.store;
    for (const int m : members) {
        for (const int j : {static_cast<int>(job.LJ[m]), static_cast<int>(job.RJ[m])}) {
            st.set(job.results().EndForceH, m, j, job.results().StiffShareH(m, j));
            st.set(job.results().EndForceV, m, j, job.results().StiffShareV(m, j));
        }
    }
}

/// A member whose forces are set carries the reach to its far joint.
void reachFarEnds(Propagation& p, const std::vector<int>& members)
{
    FrameJob& job = p.job;
    Store& st = p.store;
    const auto reach = [&](Array1<std::int16_t>& reached, int j) {
        if (st.set(reached, j, 1)) p.newlyReached.push_back(j);
    };
    for (const int m : members) {
        const int j1 = job.LJ[m], j2 = job.RJ[m];
        if (job.results().MemberDoneH[m] == 1) {
            if (p.reachedH(j1) && !p.reachedH(j2)) reach(job.results().ReachedH, j2);
            if (p.reachedH(j2) && !p.reachedH(j1)) reach(job.results().ReachedH, j1);
        }
        if (job.results().MemberDoneV[m] == 1) {
            if (p.reachedV(j1) && !p.reachedV(j2)) reach(job.results().ReachedV, j2);
            if (p.reachedV(j2) && !p.reachedV(j1)) reach(job.results().ReachedV, j1);
        }
    }
}

} // namespace

// With allowEarlyEnd the iterations skip only what would repeat itself:
// - the steps from the incoming sums to the stiffness shares, and the reach,
//   act only on members with exactly one reached end (the front);
// - a member off the front has its shares left alone, so once it has been
//   through the axial-force and restart steps twice off the front they store
//   the same values again;
// - the supports, the displacement totals and the sign texts are final after
//   the first iteration.
// An iteration that changed no stored value hands the next one the same state,
// so the remaining ones are skipped and the counter set to their end.
void propagateEndForces(FrameJob& job, bool allowEarlyEnd)
{
    // Members beyond the arrays have no statement that can run.
    const int members = static_cast<int>(std::max(0L, std::min<long>(job.NM, job.LJ.size() - 1)));
    Propagation p{job, {}, {}, {}, {}};
    p.cosine.assign(static_cast<std::size_t>(members) + 1, 0);
    p.sine.assign(static_cast<std::size_t>(members) + 1, 0);
    std::vector<int> all(static_cast<std::size_t>(members));
    std::iota(all.begin(), all.end(), 1);
    for (const int m : all) {
        p.cosine[static_cast<std::size_t>(m)] = std::cos(static_cast<double>(job.AMS[m]));
        p.sine[static_cast<std::size_t>(m)] = std::sin(static_cast<double>(job.AMS[m]));
    }

    startAtSupports(p, all);

    const MembersByJoint membersAt(job, allowEarlyEnd ? members : 0);
    std::vector<int> front, lastFront, settling, candidates;
    const int iterations = 2 * job.NM;
    for (job.results().PropagationIteration = 0; job.results().PropagationIteration < iterations;
         ++job.results().PropagationIteration) {
        const int iteration = job.results().PropagationIteration;
        const bool everyMember = !allowEarlyEnd || iteration == 0;
        p.store.changed = false;
        p.newlyReached.clear();

        if (everyMember) reachSupports(p, all);
        if (allowEarlyEnd && iteration == 0)
            std::copy_if(all.begin(), all.end(), std::back_inserter(front), [&p](int m) { return p.onFront(m); });
        const std::vector<int>& open = allowEarlyEnd ? front : all;
        addIncoming(p, open);
        setRemainders(p, open);
        startReachedJoints(p, open);
        passForcesOn(p, open);
        shareStiffness(p, open);

        const std::vector<int>* settle = &all;
        if (allowEarlyEnd && iteration >= 2) {
            settling.clear();
            std::set_union(front.begin(), front.end(), lastFront.begin(), lastFront.end(),
                           std::back_inserter(settling));
            settle = &settling;
        }
        takeAxialForces(p, *settle);
        if (everyMember) reportDisplacements(p, all);
        convertUnits(p, *settle);
        restartFromShares(p, *settle);
        reachFarEnds(p, open);

        if (!allowEarlyEnd) continue;
        if (!p.store.changed) {
            job.results().PropagationIteration = iterations;
            break;
        }
        // The front moves only where a joint was newly reached.
        candidates.assign(front.begin(), front.end());
        for (const int j : p.newlyReached) membersAt.forEachAt(j, [&candidates](int m) { candidates.push_back(m); });
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        lastFront.swap(front);
        front.clear();
        std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(front),
                     [&p](int m) { return p.onFront(m); });
    }

    for (const int m : all) {
        job.results().MomentMarked.set(m, 0);
        job.results().ShareMarked.set(m, 0);
    }
}

} // namespace kestro
