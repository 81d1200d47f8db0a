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
        const float x = job.TotalDispX[j], y = job.TotalDispY[j], r = job.TotalRotation[j];
        combineDisplacements(job, j);
        if (!sameBits(x, job.TotalDispX[j]) || !sameBits(y, job.TotalDispY[j]) || !sameBits(r, job.TotalRotation[j]))
            changed = true;
    }
};

/// The members of the frame by joint, for the members a newly reached joint
/// may bring to the front of the propagation.
class MembersByJoint {
public:
    MembersByJoint(const FrameJob& job, int members)
    {
        const long joints = job.ReachedH.size();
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
    bool reachedH(int j) const { return job.ReachedH[j] == 1; }
    bool reachedV(int j) const { return job.ReachedV[j] == 1; }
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
            st.set(job.EndForceV, m, j1, job.EndLoadForceV(m, j2));
            st.set(job.EndForceV, m, j2, job.EndLoadForceV(m, j2));
            st.set(job.EndForceH, m, j1, job.EndLoadForceH(m, j2));
            st.set(job.EndForceH, m, j2, job.EndLoadForceH(m, j2));
            continue;
        }
        const double ac = std::fabs(p.c(m)), as = std::fabs(p.s(m));
        const double ks = job.KS[m], area = job.AREM[m];
        const double stiffH = job.MemberStiffH[m], stiffV = job.MemberStiffV[m];

        if (p.heldH(j1)) {
            st.set(job.AxialRemainH, j1, job.JointAxialH[j1]);
            st.set(job.StiffRemainH, j1, job.JointStiffH[j1]);
            st.set(job.AreaRemainH, j1, job.JointAreaH[j1]);
        }
        if (p.heldH(j2)) {
            st.set(job.StiffRemainH, j2, job.JointStiffH[j2]);
            st.set(job.AreaRemainH, j2, job.JointAreaH[j2]);
        }
        if (p.heldV(j1)) {
            st.set(job.AxialRemainV, j1, job.JointAxialV[j1]);
            st.set(job.StiffRemainV, j1, job.JointStiffV[j1]);
            st.set(job.AreaRemainV, j1, job.JointAreaV[j1]);
        }
        if (p.heldV(j2)) {
            st.set(job.StiffRemainV, j2, job.JointStiffV[j2]);
            st.set(job.AreaRemainV, j2, job.JointAreaV[j2]);
        }

        if (p.heldH(j1)) {
            const double f = job.JointForceH[j1];
            if (job.AxialRemainH[j1] != 0) {
                st.set(job.EndForceH, m, j1, ratio(f * ks * ac, job.AxialRemainH[j1]));
            } else {
                if (as != 0 && job.AreaRemainH[j1] != 0)
                    st.set(job.EndForceH, m, j1, ratio(area * f, as * job.AreaRemainH[j1]));
                if (job.StiffRemainH[j1] != 0)
                    st.set(job.StiffShareH, m, j1, ratio(f * stiffH, job.StiffRemainH[j1]));
            }
        }
        if (p.heldH(j2)) {
            const double f = job.JointForceH[j2];
            if (job.AxialRemainH[j2] != 0) st.set(job.EndForceH, m, j2, ratio(f * ks * ac, job.AxialRemainH[j2]));
            if (as != 0 && job.AreaRemainH[j2] != 0)
                st.set(job.EndForceH, m, j2, ratio(area * f, as * job.AreaRemainH[j2]));
        }
        if (p.heldV(j1)) {
            const double f = job.JointForceV[j1];
            if (job.AxialRemainV[j1] != 0) st.set(job.EndForceV, m, j1, ratio(f * ks * as, job.AxialRemainV[j1]));
            if (ac != 0 && job.AreaRemainV[j1] != 0)
                st.set(job.EndForceV, m, j1, ratio(area * f, ac * job.AreaRemainV[j1]));
            if (ac != 0 && job.StiffRemainV[j1] != 0)
                st.set(job.StiffShareV, m, j1, ratio(f * stiffV, job.StiffRemainV[j1]));
        }
        if (p.heldV(j2)) {
            const double f = job.JointForceV[j2];
            if (job.AxialRemainV[j2] != 0) st.set(job.EndForceV, m, j2, ratio(f * ks * as, job.AxialRemainV[j2]));
            if (ac != 0 && job.AreaRemainV[j2] != 0)
                st.set(job.EndForceV, m, j2, ratio(area * f, ac * job.AreaRemainV[j2]));
            // The guard looks at the axial remainder while the share divides by the stiffness one.
            if (ac != 0 && job.AxialRemainV[j2] != 0)
                st.set(job.StiffShareV, m, j2, ratio(f * stiffV, job.StiffRemainV[j2]));
        }

        if (p.heldH(j1) && p.heldH(j2)) {
            st.set(job.EndForceH, m, j1, job.EndLoadForceH(m, j1));
            st.set(job.EndForceH, m, j2, job.EndLoadForceH(m, j2));
        }
        if (p.heldV(j1) && p.heldV(j2)) {
            st.set(job.EndForceV, m, j1, job.EndLoadForceV(m, j1));
            st.set(job.EndForceV, m, j2, job.EndLoadForceV(m, j2));
        }
    }
    // A held support keeps its own estimate: what the members bring there is
    // already in it. A joint's load sum holds the force of the end moments
    // across each member as well as its load terms.
    for (const int m : members) {
        for (const int end : {1, 2}) {
            const int j = end == 1 ? job.LJ[m] : job.RJ[m];
            if (!p.heldH(j)) st.add(job.JointForceH, j, job.EndForceH(m, j));
            if (!p.heldV(j)) st.add(job.JointForceV, j, job.EndForceV(m, j));
            st.add(job.LoadSumH, j, endTermH(job, m, end));
            st.add(job.LoadSumV, j, endTermV(job, m, end));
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
                st.set(job.ReachedH, j, 1);
                st.set(job.AxialRemainH, j, job.JointAxialH[j]);
                st.set(job.AreaRemainH, j, job.JointAreaH[j]);
            }
            if (p.heldV(j)) {
                st.set(job.ReachedV, j, 1);
                st.set(job.AxialRemainV, j, job.JointAxialV[j]);
                st.set(job.AreaRemainV, j, job.JointAreaV[j]);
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
            if (s != 0) st.add(job.IncomingAreaH, j, ratio(area, as));
            st.add(job.IncomingAxialH, j, ac * ks);
            st.add(job.IncomingStiffH, j, job.MemberStiffH[m]);
        };
        const auto incomingV = [&](int j) {
            st.add(job.IncomingAxialV, j, as * ks);
            st.add(job.IncomingStiffV, j, job.MemberStiffV[m]);
            if (c != 0) st.add(job.IncomingAreaV, j, ratio(area, ac));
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
        st.set(job.AreaRemainH, j, static_cast<double>(job.JointAreaH[j]) - job.IncomingAreaH[j]);
        st.set(job.AxialRemainH, j, static_cast<double>(job.JointAxialH[j]) - job.IncomingAxialH[j]);
        st.set(job.StiffRemainH, j, static_cast<double>(job.JointStiffH[j]) - job.IncomingStiffH[j]);
    };
    const auto remainV = [&](int j) {
        st.set(job.AreaRemainV, j, static_cast<double>(job.JointAreaV[j]) - job.IncomingAreaV[j]);
        st.set(job.AxialRemainV, j, static_cast<double>(job.JointAxialV[j]) - job.IncomingAxialV[j]);
        st.set(job.StiffRemainV, j, static_cast<double>(job.JointStiffV[j]) - job.IncomingStiffV[j]);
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
        if (p.reachedH(j1) && !p.reachedH(j2)) st.set(job.JointForceH, j2, -static_cast<double>(job.LoadSumH[j2]));
        if (p.reachedH(j2) && !p.reachedH(j1)) st.set(job.JointForceH, j1, -static_cast<double>(job.LoadSumH[j1]));
        if (p.reachedV(j1) && !p.reachedV(j2)) st.set(job.JointForceV, j2, -static_cast<double>(job.LoadSumV[j2]));
        if (p.reachedV(j2) && !p.reachedV(j1)) st.set(job.JointForceV, j1, -static_cast<double>(job.LoadSumV[j1]));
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
        const double stiffH = job.MemberStiffH[m], stiffV = job.MemberStiffV[m];
        const auto hand = [&](MemberEndArray<float>& endForce, Array1<float>& jointForce, int from, int to) {
            st.set(endForce, m, to, endForce(m, from));
            st.add(jointForce, to, endForce(m, to));
        };

        const bool h1 = p.reachedH(j1), h2 = p.reachedH(j2);
        // Only the first branch looks at the done mark.
        if (job.MemberDoneH[m] != 1 && h1 && !h2 && job.AxialRemainH[j1] != 0) {
            if (const auto share = ratio(ac * ks, job.AxialRemainH[j1]))
                st.set(job.EndForceH, m, j1, *share * job.JointForceH[j1]);
            hand(job.EndForceH, job.JointForceH, j1, j2);
            st.set(job.MemberDoneH, m, 1);
        } else if (h2 && !h1 && job.AxialRemainH[j2] != 0) {
            if (const auto share = ratio(ac * ks, job.AxialRemainH[j2]))
                st.set(job.EndForceH, m, j2, *share * job.JointForceH[j2]);
            hand(job.EndForceH, job.JointForceH, j2, j1);
            st.set(job.MemberDoneH, m, 1);
        } else if (h1 && !h2 && job.AxialRemainH[j1] == 0 && job.AreaRemainH[j1] != 0 && as != 0) {
            const double f = job.JointForceH[j1];
            if (job.StiffRemainH[j1] != 0) st.set(job.StiffShareH, m, j1, ratio(f * stiffH, job.StiffRemainH[j1]));
            st.set(job.EndForceH, m, j1, ratio(area * f, as * job.AreaRemainH[j1]));
            hand(job.EndForceH, job.JointForceH, j1, j2);
            st.set(job.MemberDoneH, m, 1);
        } else if (h2 && !h1 && job.AxialRemainH[j2] == 0 && job.AreaRemainH[j2] != 0 && as != 0) {
            const double f = job.JointForceH[j2];
            st.set(job.EndForceH, m, j2, ratio(area * f, as * job.AreaRemainH[j2]));
            if (job.StiffRemainH[j2] != 0) st.set(job.StiffShareH, m, j2, ratio(f * stiffH, job.StiffRemainH[j2]));
            hand(job.EndForceH, job.JointForceH, j2, j1);
            st.set(job.MemberDoneH, m, 1);
        }

        if (job.MemberDoneV[m] == 1) continue;
        const bool v1 = p.reachedV(j1), v2 = p.reachedV(j2);
        if (v1 && !v2 && job.AxialRemainV[j1] != 0) {
            st.set(job.EndForceV, m, j1, ratio(as * ks * job.JointForceV[j1], job.AxialRemainV[j1]));
            hand(job.EndForceV, job.JointForceV, j1, j2);
            st.set(job.MemberDoneV, m, 1);
        } else if (v2 && !v1 && job.AxialRemainV[j2] != 0) {
            st.set(job.EndForceV, m, j2, ratio(as * ks * job.JointForceV[j2], job.AxialRemainV[j2]));
            hand(job.EndForceV, job.JointForceV, j2, j1);
            st.set(job.MemberDoneV, m, 1);
        } else if (v1 && !v2 && job.AxialRemainV[j1] == 0 && job.AreaRemainV[j1] != 0 && ac != 0) {
            const double f = job.JointForceV[j1];
            st.set(job.EndForceV, m, j1, ratio(area * f, ac * job.AreaRemainV[j1]));
            // Unguarded: a zero stiffness remainder leaves the share as it was.
            st.set(job.StiffShareV, m, j1, ratio(f * stiffV, job.StiffRemainV[j1]));
            hand(job.EndForceV, job.JointForceV, j1, j2);
            st.set(job.MemberDoneV, m, 1);
        } else if (v2 && !v1 && ac != 0 && job.AxialRemainV[j2] == 0 && job.AreaRemainV[j2] != 0) {
            const double f = job.JointForceV[j2];
            st.set(job.EndForceV, m, j2, ratio(area * f, ac * job.AreaRemainV[j2]));
            st.set(job.StiffShareV, m, j2, ratio(f * stiffV, job.StiffRemainV[j2]));
            hand(job.EndForceV, job.JointForceV, j2, j1);
            st.set(job.MemberDoneV, m, 1);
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
        const double stiffH = job.MemberStiffH[m], stiffV = job.MemberStiffV[m];
        // The far end takes the value stored at the reached end (kept when the division fails).
        const auto shareH = [&](int reached, int other) {
            st.set(job.StiffShareH, m, reached, ratio(job.JointForceH[reached] * stiffH, job.StiffRemainH[reached]));
            st.set(job.StiffShareH, m, other, job.StiffShareH(m, reached));
        };
        const auto shareV = [&](int reached, int other) {
            if (!(job.MemberStiffV[m] <= job.StiffRemainV[reached])) return;
            st.set(job.StiffShareV, m, reached, ratio(job.JointForceV[reached] * stiffV, job.StiffRemainV[reached]));
            st.set(job.StiffShareV, m, other, job.StiffShareV(m, reached));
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
            st.set(job.FinalEndForceH, m, j, job.EndForceH(m, j));
            st.set(job.FinalEndForceV, m, j, job.EndForceV(m, j));
        }
        const double p1 = std::fabs(c * job.EndForceH(m, j1) + s * job.EndForceV(m, j1));
        const double p2 = std::fabs(c * job.EndForceH(m, j2) + s * job.EndForceV(m, j2));
        st.set(job.AxialEnd, m, static_cast<std::int16_t>(p2 > p1 ? j2 : j1));
        const int e = job.AxialEnd[m];
        st.set(job.AxialForceN, m, c * job.FinalEndForceH(m, e) + s * job.FinalEndForceV(m, e));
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
            st.set(job.DeflectionSignNote, j, DeflectionNote);
            st.set(job.RotationSignNote, j, RotationNote);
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
            st.set(job.MemberEndMoment, m, j1, job.FixedEndMoment(m, j1));
            st.set(job.MemberEndMoment, m, j2, job.FixedEndMoment(m, j2));
            const int held = job.CANTFRE[j1] == 1 ? j2 : j1;
            const int free = held == j1 ? j2 : j1;
            st.set(job.AxialEnd, m, static_cast<std::int16_t>(held));
            // The statics give tension positive where the member's direction runs from
            // its held end into it; its sign note reads compression negative for a
            // slope of 0 or more and compression positive below.
            double axial = p.c(m) * job.EndLoadForceH(m, held) + p.s(m) * job.EndLoadForceV(m, held);
            const double outwards = p.c(m) * (static_cast<double>(job.X[free]) - job.X[held]) +
                                    p.s(m) * (static_cast<double>(job.Y[free]) - job.Y[held]);
            if (outwards < 0) axial = -axial;
            if (job.AMS[m] < 0) axial = -axial;
            st.set(job.AxialForceN, m, axial);
        }
        st.set(job.AxialForceKN, m, job.AxialForceN[m] / 1000.0);
        st.set(job.EndMomentKNm, m, j1, job.MemberEndMoment(m, j1) / 1e6);
        st.set(job.EndMomentKNm, m, j2, job.MemberEndMoment(m, j2) / 1e6);
    }
}

/// The next iteration starts from the stiffness shares.
void restartFromShares(Propagation& p, const std::vector<int>& members)
{
    FrameJob& job = p.job;
    Store& st = p.store;
    for (const int m : members) {
        for (const int j : {static_cast<int>(job.LJ[m]), static_cast<int>(job.RJ[m])}) {
            st.set(job.EndForceH, m, j, job.StiffShareH(m, j));
            st.set(job.EndForceV, m, j, job.StiffShareV(m, j));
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
        if (job.MemberDoneH[m] == 1) {
            if (p.reachedH(j1) && !p.reachedH(j2)) reach(job.ReachedH, j2);
            if (p.reachedH(j2) && !p.reachedH(j1)) reach(job.ReachedH, j1);
        }
        if (job.MemberDoneV[m] == 1) {
            if (p.reachedV(j1) && !p.reachedV(j2)) reach(job.ReachedV, j2);
            if (p.reachedV(j2) && !p.reachedV(j1)) reach(job.ReachedV, j1);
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
    for (job.PropagationIteration = 0; job.PropagationIteration < iterations; ++job.PropagationIteration) {
        const int iteration = job.PropagationIteration;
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
            job.PropagationIteration = iterations;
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
        job.MemberMarked.set(m, 0);
        job.MemberMarked2.set(m, 0);
    }
}

} // namespace kestro
