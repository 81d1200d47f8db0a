#include "analysis/DisplacementPlan.h"
#include "analysis/JointDisplacements.h"
#include "analysis/SectionProperties.h"
#include "AnalysisFixtures.h"
#include "model/Guards.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

using namespace kestro;
using test::buildFrame;
using test::fixedSupportAt;
using test::jointAt;
using test::pinnedSupportAt;
using test::JointData;
using test::MemberData;

namespace {

/// MembersAtJoint as the member-load stage counts it.
void countMembersAtJoints(FrameJob& job)
{
    for (int m = 1; m <= job.NM; ++m) {
        put(job.MembersAtJoint, job.LJ[m], job.MembersAtJoint[job.LJ[m]] + 1.0);
        put(job.MembersAtJoint, job.RJ[m], job.MembersAtJoint[job.RJ[m]] + 1.0);
    }
}

/// Design option 0 has no section branch, so the refresh leaves KR and KS as set here.
std::unique_ptr<FrameJob> stiffnessFrame(const std::vector<JointData>& joints, const std::vector<MemberData>& members,
                                         float kr, float ks)
{
    auto job = buildFrame(joints, members, /*designOption=*/0);
    for (int m = 1; m <= job->NM; ++m) {
        job->KR.set(m, kr);
        job->KS.set(m, ks);
    }
    countMembersAtJoints(*job);
    return job;
}

/// End moments, fixed-end moments and (from the second pass on) joint-force shares
/// that differ from end to end, so every load term of the solve is exercised.
void loadEnds(FrameJob& job, int pass)
{
    for (int m = 1; m <= job.NM; ++m) {
        const long ends[2] = {job.LJ[m], job.RJ[m]};
        for (int e = 0; e < 2; ++e) {
            const int k = m * 7 + e * 3;
            job.results().EndMomentCopy.set(m, ends[e], static_cast<float>((k % 11 - 5) * 2.5e6));
            job.results().FixedEndMomentCopy.set(m, ends[e], static_cast<float>((k % 7 - 3) * 1.5e6));
            if (pass > 0) {
                job.results().StiffShareH.set(m, ends[e], static_cast<float>((k % 5 - 2) * 1.2e3));
                job.results().StiffShareV.set(m, ends[e], static_cast<float>((k % 9 - 4) * 2.1e3));
            }
        }
    }
}

/// Entry (row, col) of member m's end coefficients as the stage fills them; the
/// table itself is held to fixed values by CoefficientTableOfASlopingMember.
double tabulated(const FrameJob& job, int m, int row, int col)
{
    sweeps::FillTerms terms;
    sweeps::Coefficients table{};
    EXPECT_TRUE(sweeps::fillCoefficients(job, m, terms, table)) << "member " << m;
    return table[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

struct EndLoads {
    std::array<double, 3> set1, set2;
};

/// The loads of the equations at end `side` (1 = J1: rows 1..3, 2 = J2: rows 4..6) when
/// the other end is known and the block of `side` is the one inverted.
EndLoads loadsOf(const FrameJob& job, int m, int side)
{
    const long j1 = job.LJ[m], j2 = job.RJ[m], other = side == 2 ? j1 : j2;
    const double a = static_cast<double>(job.AMS[m]) + 0.01, l = job.LENMM[m];
    const double sum =
        static_cast<double>(job.results().EndMomentCopy(m, j1)) + job.results().EndMomentCopy(m, j2) -
        (static_cast<double>(job.results().FixedEndMomentCopy(m, j1)) + job.results().FixedEndMomentCopy(m, j2));
    const double sign = side == 2 ? -1 : 1;
    return {{sign * sum * std::sin(a) / l, -sum * std::cos(a) / l,
             static_cast<double>(job.results().EndMomentCopy(m, other)) - job.results().FixedEndMomentCopy(m, other)},
            {job.results().StiffShareH(m, other), job.results().StiffShareV(m, other), 0}};
}

/// The equations by which end `side` of member m was solved hold with the joints' final
/// displacements, in both parts. J2 (side 2): rows 4..6 on both ends' displacements.
/// J1 (side 1): the inverted block, rows and columns 1..3, takes the J2 displacements as
/// well, so it holds for the sum of the two ends' displacements.
void expectEndEquationsHold(const FrameJob& job, int m, int side)
{
    const long j1 = job.LJ[m], j2 = job.RJ[m];
    const EndLoads loads = loadsOf(job, m, side);
    const int first = side == 2 ? 4 : 1;
    for (int set = 1; set <= 2; ++set) {
        const auto& x = set == 1 ? job.results().MomentDispX : job.results().ShareDispX;
        const auto& y = set == 1 ? job.results().MomentDispY : job.results().ShareDispY;
        const auto& r = set == 1 ? job.results().MomentRotation : job.results().ShareRotation;
        const double d[6] = {x[j1], y[j1], r[j1], x[j2], y[j2], r[j2]};
        for (int row = first; row < first + 3; ++row) {
            double lhs = 0, scale = 0;
            for (int col = 1; col <= 6; ++col) {
                const double term = side == 2 ? tabulated(job, m, row, col) * d[col - 1]
                                              : tabulated(job, m, row, (col - 1) % 3 + 1) * d[col - 1];
                lhs += term;
                scale += std::fabs(term);
            }
            const double f = (set == 1 ? loads.set1 : loads.set2)[static_cast<std::size_t>(row - first)];
            EXPECT_NEAR(lhs, f, 1e-4 * (scale + std::fabs(f)) + 1e-9)
                << "member " << m << " row " << row << " set " << set;
        }
    }
}

std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

/// Value-for-value comparison of everything the stage leaves in the job.
void expectSameState(const FrameJob& a, const FrameJob& b, const std::string& what)
{
    SCOPED_TRACE(what);
    for (long j = 0; j <= a.jointBound(); ++j) {
        EXPECT_EQ(bits(a.results().MomentDispX[j]), bits(b.results().MomentDispX[j])) << "joint " << j;
        EXPECT_EQ(bits(a.results().MomentDispY[j]), bits(b.results().MomentDispY[j])) << "joint " << j;
        EXPECT_EQ(bits(a.results().MomentRotation[j]), bits(b.results().MomentRotation[j])) << "joint " << j;
        EXPECT_EQ(bits(a.results().ShareDispX[j]), bits(b.results().ShareDispX[j])) << "joint " << j;
        EXPECT_EQ(bits(a.results().ShareDispY[j]), bits(b.results().ShareDispY[j])) << "joint " << j;
        EXPECT_EQ(bits(a.results().ShareRotation[j]), bits(b.results().ShareRotation[j])) << "joint " << j;
        EXPECT_EQ(a.results().MomentKnown[j], b.results().MomentKnown[j]) << "joint " << j;
        EXPECT_EQ(a.results().ShareKnown[j], b.results().ShareKnown[j]) << "joint " << j;
    }
    for (long m = 0; m <= a.memberBound(); ++m) {
        EXPECT_EQ(a.results().MomentMarked[m], b.results().MomentMarked[m]) << "member " << m;
        EXPECT_EQ(a.results().ShareMarked[m], b.results().ShareMarked[m]) << "member " << m;
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(bits(a.results().SolveInverse[i][j]), bits(b.results().SolveInverse[i][j]))
                << "inverse " << i << j;
            EXPECT_EQ(bits(a.results().SolveBlock[i][j]), bits(b.results().SolveBlock[i][j])) << "block " << i << j;
        }
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j)
            EXPECT_EQ(bits(a.results().EndCoefficients[i][j]), bits(b.results().EndCoefficients[i][j]))
                << "coefficient " << i << j;
}

bool allFinite(const FrameJob& job)
{
    bool ok = true;
    for (long j = 0; j <= job.jointBound(); ++j)
        for (float v : {job.results().MomentDispX[j], job.results().MomentDispY[j], job.results().MomentRotation[j],
                        job.results().ShareDispX[j], job.results().ShareDispY[j], job.results().ShareRotation[j]})
            ok = ok && std::isfinite(v);
    for (const auto& row : job.results().SolveInverse)
        for (float v : row) ok = ok && std::isfinite(v);
    for (const auto& row : job.results().SolveBlock)
        for (float v : row) ok = ok && std::isfinite(v);
    for (const auto& row : job.results().EndCoefficients)
        for (float v : row) ok = ok && std::isfinite(v);
    return ok;
}

// ---- Frames ----

using FrameBuilder = std::function<std::unique_ptr<FrameJob>()>;

/// Columns of `storeys` storeys on bays+1 bases, beams at every floor; bases pinned on request.
std::unique_ptr<FrameJob> storeyFrame(int storeys, int bays, bool pinnedFirstBase, bool allPinned = false)
{
    std::vector<JointData> joints;
    std::vector<MemberData> members;
    const auto id = [bays](int level, int line) { return level * (bays + 1) + line + 1; };
    for (int level = 0; level <= storeys; ++level)
        for (int line = 0; line <= bays; ++line) {
            const float x = 5.0f * line, y = 3.5f * level;
            if (level > 0) joints.push_back(jointAt(x, y));
            else if (allPinned || (pinnedFirstBase && line == 0)) joints.push_back(pinnedSupportAt(x, y));
            else joints.push_back(fixedSupportAt(x, y));
        }
    for (int level = 1; level <= storeys; ++level) {
        for (int line = 0; line <= bays; ++line) members.push_back({id(level - 1, line), id(level, line)});
        for (int line = 0; line < bays; ++line) members.push_back({id(level, line), id(level, line + 1)});
    }
    auto job = buildFrame(joints, members);
    countMembersAtJoints(*job);
    return job;
}

struct FrameCase {
    const char* name;
    FrameBuilder build;
    bool endsEarly; ///< a sweep before the last one solves nothing or changes nothing
};

std::vector<FrameCase> variedFrames()
{
    return {
        {"portal", [] { return storeyFrame(1, 1, false); }, false},
        {"pitched portal",
         [] {
             auto job = buildFrame({fixedSupportAt(0, 0), jointAt(0, 4), jointAt(4, 6), jointAt(8, 4), fixedSupportAt(8, 0)},
                                   {{1, 2}, {2, 3}, {3, 4}, {5, 4}});
             countMembersAtJoints(*job);
             return job;
         },
         false},
        {"three storeys, three bays", [] { return storeyFrame(3, 3, false); }, true},
        {"one pinned base", [] { return storeyFrame(3, 2, true); }, true},
        {"all bases pinned", [] { return storeyFrame(2, 2, false, /*allPinned=*/true); }, false},
        {"disconnected part",
         [] {
             auto job = buildFrame({fixedSupportAt(0, 0), jointAt(0, 3), jointAt(5, 3), fixedSupportAt(5, 0), jointAt(10, 3),
                                    jointAt(14, 3), jointAt(18, 3), jointAt(18, 6)},
                                   {{1, 2}, {2, 3}, {4, 3}, {5, 6}, {6, 7}, {7, 8}, {2, 3}, {1, 2}});
             countMembersAtJoints(*job);
             return job;
         },
         true},
        {"every joint a support",
         [] {
             auto job = buildFrame({fixedSupportAt(0, 0), fixedSupportAt(4, 0), fixedSupportAt(8, 0), fixedSupportAt(8, 3)},
                                   {{1, 2}, {2, 3}, {3, 4}, {1, 3}});
             countMembersAtJoints(*job);
             return job;
         },
         true},
        {"zero-length member and a joint beyond the frame",
         [] {
             auto job = buildFrame(
                 {fixedSupportAt(0, 0), jointAt(0, 3), jointAt(0, 3), jointAt(4, 3), jointAt(8, 3), fixedSupportAt(8, 0)},
                 {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {4, 5}, {2, 3}});
             countMembersAtJoints(*job);
             return job;
         },
         true},
        {"coefficients that settle only in the second fill",
         [] {
             // Every joint held, so sweep 1 solves nothing. Member 1 (zero length) forms row 1,
             // column 2 = -N s - A c with the A left by the member before it: at the call's
             // start 0, in every later sweep member 2's 12 KR / L^2, which overflows a float
             // at members 2 and 3 but not at member 1, whose c is almost 0.
             auto job = buildFrame({fixedSupportAt(0, 0), fixedSupportAt(4, 0), fixedSupportAt(8, 0)}, {{1, 2}, {2, 3}, {1, 3}},
                                   /*designOption=*/0);
             const float lengths[] = {0, 0.5f, 0}, slopes[] = {static_cast<float>(std::acos(0.0) - 0.01), 0, 0};
             for (int m = 1; m <= 3; ++m) {
                 job->LENMM.set(m, lengths[m - 1]);
                 job->AMS.set(m, slopes[m - 1]);
                 job->KR.set(m, 3e38f);
                 job->KS.set(m, 1e5f);
             }
             countMembersAtJoints(*job);
             return job;
         },
         true},
        {"steel without a catalogue (all blocks singular)",
         [] {
             auto job = buildFrame({fixedSupportAt(0, 0), jointAt(0, 3), jointAt(4, 3), jointAt(8, 3), fixedSupportAt(8, 0)},
                                   {{1, 2}, {2, 3}, {3, 4}, {5, 4}, {2, 4}}, /*designOption=*/2);
             countMembersAtJoints(*job);
             return job;
         },
         true},
    };
}

/// Two calls as the driver makes them: the first pass, then one whose share part is loaded.
void runBothPasses(FrameJob& job, Sweeps how, int sweeps[2])
{
    loadEnds(job, 0);
    sweeps[0] = computeDisplacements(job, how);
    loadEnds(job, 1);
    sweeps[1] = computeDisplacements(job, how);
}

// ---- The method read member by member, statement by statement ----

struct Carried {
    double s = 0, c = 0, shear = 0, moment = 0;
    std::array<std::array<float, 4>, 4> cof{};
    double f[3] = {}, g[3] = {};
};

void referenceMember(FrameJob& job, int m, Carried& v)
{
    const long j1 = job.LJ[m], j2 = job.RJ[m];
    const double l = job.LENMM[m], k = job.KR[m], n = job.KS[m];
    v.s = std::sin(static_cast<double>(job.AMS[m]) + 0.01);
    v.c = std::cos(static_cast<double>(job.AMS[m]) + 0.01);
    if (auto q = ratio(12 * k, l * l)) v.shear = *q;
    if (auto q = ratio(6 * k, l)) v.moment = *q;
    const double s = v.s, c = v.c, a = v.shear, b = v.moment;
    const double t[6][6] = {
        {a * s - n * c, -n * s - a * c, b * s, n * c - a * c, a * s + n * s, -b * s},
        {-n * s - a * s, a * c - n * s, -b * c, a * c + n * s, n * s - a * c, b * c},
        {b * s, -b * c, 2 * k, -b * s, b * c, 4 * k},
        {a * s - n * c, -n * s - a * c, b * s, n * c - a * s, a * c + n * s, -b * s},
        {-n * c - a * s, a * c - n * s, -b * c, a * s + n * c, n * s - a * c, b * c},
        {b * s, -b * c, 4 * k, -b * s, b * c, 2 * k},
    };
    auto& e = job.results().EndCoefficients;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) put(e[i + 1][j + 1], t[i][j]);

    const int k1 = job.results().MomentKnown[j1], k2 = job.results().MomentKnown[j2], q1 = job.results().ShareKnown[j1],
              q2 = job.results().ShareKnown[j2];
    if ((k1 == 1 && k2 == 1) || (q1 == 1 && q2 == 1)) return;
    bool blockY = false, forJ2 = false;
    if (k1 == 1 && k2 == 0) blockY = forJ2 = true;
    else if (k1 == 0 && k2 == 1) forJ2 = false;
    else if (k1 == 0 && k2 == 0) forJ2 = !(q1 == 0 && q2 == 1);
    else return;

    const double sum =
        static_cast<double>(job.results().EndMomentCopy(m, j1)) + job.results().EndMomentCopy(m, j2) -
        (static_cast<double>(job.results().FixedEndMomentCopy(m, j1)) + job.results().FixedEndMomentCopy(m, j2));
    const int o = blockY ? 3 : 0;
    const long side = blockY ? j1 : j2;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) job.results().SolveBlock[i][j] = e[o + i][o + j];
    if (auto q = ratio((blockY ? -sum : sum) * v.s, l)) v.f[0] = *q;
    v.f[2] = static_cast<double>(job.results().EndMomentCopy(m, side)) - job.results().FixedEndMomentCopy(m, side);
    v.g[0] = job.results().StiffShareH(m, side);
    v.g[1] = job.results().StiffShareV(m, side);
    if (auto q = ratio(-sum * v.c, l)) v.f[1] = *q;
    v.g[2] = 0;

    const auto& B = job.results().SolveBlock;
    const double b11 = B[1][1], b12 = B[1][2], b13 = B[1][3], b21 = B[2][1], b22 = B[2][2], b23 = B[2][3],
                 b31 = B[3][1], b32 = B[3][2], b33 = B[3][3];
    const double det =
        b11 * (b22 * b33 - b32 * b23) - b12 * (b21 * b33 - b31 * b23) + (b21 * b32 - b31 * b22) * b13;
    put(v.cof[1][1], b22 * b33 - b32 * b23);
    put(v.cof[1][2], -(b21 * b33 - b31 * b23));
    put(v.cof[1][3], b21 * b32 - b31 * b22);
    put(v.cof[2][1], -(b12 * b33 - b32 * b13));
    put(v.cof[2][2], b11 * b33 - b31 * b13);
    put(v.cof[2][3], -(b11 * b32 - b31 * b12));
    put(v.cof[3][1], b12 * b23 - b22 * b13);
    put(v.cof[3][2], -(b11 * b23 - b21 * b13));
    put(v.cof[3][3], b11 * b22 - b21 * b12);
    if (det != 0)
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j)
                if (auto q = ratio(v.cof[j][i], det)) put(job.results().SolveInverse[i][j], *q);

    const long from = forJ2 ? j1 : j2, to = forJ2 ? j2 : j1;
    const int row = forJ2 ? 4 : 1, col = 1;
    const auto& inv = job.results().SolveInverse;
    const auto solveSet = [&](const double* load, Array1<float>& x, Array1<float>& y, Array1<float>& r) {
        const double d[3] = {x[from], y[from], r[from]};
        double res[3];
        for (int i = 0; i < 3; ++i)
            res[i] = load[i] - (e[row + i][col] * d[0] + e[row + i][col + 1] * d[1] + e[row + i][col + 2] * d[2]);
        put(x, to, inv[1][1] * res[0] + inv[1][2] * res[1] + inv[1][3] * res[2]);
        put(y, to, inv[2][1] * res[0] + inv[2][2] * res[1] + inv[2][3] * res[2]);
        put(r, to, inv[3][1] * res[0] + inv[3][2] * res[1] + inv[3][3] * res[2]);
    };
    solveSet(v.f, job.results().MomentDispX, job.results().MomentDispY, job.results().MomentRotation);
    solveSet(v.g, job.results().ShareDispX, job.results().ShareDispY, job.results().ShareRotation);
    if (job.results().ShareMarked[m] == 1) job.results().ShareKnown.set(to, 1);
    if (job.results().MomentMarked[m] == 1) job.results().MomentKnown.set(to, 1);
}

int referenceDisplacements(FrameJob& job)
{
    for (int m = 1; m <= job.NM; ++m) {
        formSectionProperties(job, m, 40000);
        job.results().MomentMarked.set(m, 0);
        job.results().ShareMarked.set(m, 0);
    }
    applySupportConditions(job);
    Carried v;
    int counter = 1, sweeps = 0;
    do {
        for (int m = 1; m <= job.NM; ++m) {
            const long j1 = job.LJ[m], j2 = job.RJ[m];
            if ((job.results().MomentKnown[j1] == 1) != (job.results().MomentKnown[j2] == 1))
                job.results().MomentMarked.set(m, 1);
            if ((job.results().ShareKnown[j1] == 1) != (job.results().ShareKnown[j2] == 1))
                job.results().ShareMarked.set(m, 1);
        }
        for (int m = 1; m <= job.NM; ++m) referenceMember(job, m, v);
        ++sweeps;
        ++counter;
    } while (counter < job.NM);
    applySupportConditions(job);
    return sweeps;
}

} // namespace

TEST(JointDisplacements, SweepCountIsOneLessThanTheMembers)
{
    // max(1, NM - 1) sweeps; a horizontal chain fixed at joint 1.
    const struct {
        int members;
        int sweeps;
    } cases[] = {{1, 1}, {2, 1}, {3, 2}, {5, 4}, {8, 7}};
    for (const auto& c : cases) {
        std::vector<JointData> joints{fixedSupportAt(0, 0)};
        std::vector<MemberData> members;
        for (int m = 1; m <= c.members; ++m) {
            joints.push_back(jointAt(4.0f * static_cast<float>(m), 0));
            members.push_back({m, m + 1});
        }
        auto job = buildFrame(joints, members);
        countMembersAtJoints(*job);
        EXPECT_EQ(computeDisplacements(*job, Sweeps::All), c.sweeps) << c.members << " members";
    }
    // No members: one sweep over nothing.
    auto empty = buildFrame({fixedSupportAt(0, 0)}, {});
    EXPECT_EQ(computeDisplacements(*empty, Sweeps::All), 1);
}

TEST(JointDisplacements, ChainIsSolvedOneMarkedMemberPerSweep)
{
    // Sweep s marks member s (its left joint became known in sweep s - 1) and solves its right
    // joint as known; the next member is then solved from it in the same pass, but unmarked,
    // so its right joint is known only after the next marking pass. The last member is never marked.
    for (int count = 2; count <= 5; ++count) {
        SCOPED_TRACE(std::to_string(count) + " members");
        std::vector<JointData> joints{fixedSupportAt(0, 0)};
        std::vector<MemberData> members;
        for (int m = 1; m <= count; ++m) {
            joints.push_back(jointAt(4.0f * static_cast<float>(m), 0));
            members.push_back({m, m + 1});
        }
        auto job = buildFrame(joints, members);
        countMembersAtJoints(*job);
        loadEnds(*job, 1);
        computeDisplacements(*job, Sweeps::All);
        for (int m = 1; m <= count; ++m) {
            EXPECT_EQ(job->results().MomentMarked[m], m < count ? 1 : 0) << "member " << m;
            EXPECT_EQ(job->results().ShareMarked[m], m < count ? 1 : 0) << "member " << m;
            // Every right joint was last solved from its left joint's final values with the J2 block.
            expectEndEquationsHold(*job, m, 2);
        }
        // After the sweeps only the fully held support is known again.
        EXPECT_EQ(job->results().MomentKnown[1], 1);
        for (int j = 2; j <= count + 1; ++j) EXPECT_EQ(job->results().MomentKnown[j], 0) << "joint " << j;
    }
}

TEST(JointDisplacements, SolvedEndSatisfiesTheMembersEquations)
{
    // Member 1 rises from the fixed joint 1 to joint 2 and is solved at J2. Member 2 runs
    // from the free joint 3 to joint 2, known by then with displacements that are not zero,
    // and is solved at J1 with block A, whose own terms take joint 2's displacements into
    // the residuals: joint 3 gets inv(A) F - d(joint 2), not the textbook coupling through
    // rows 1..3, columns 4..6. Both parts (the share part from the joint-force shares).
    const struct {
        const char* name;
        JointData third;
    } cases[] = {{"sloping", jointAt(3, 8)}, {"horizontal", jointAt(-4, 4)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto job = buildFrame({fixedSupportAt(0, 0), jointAt(0, 4), c.third}, {{1, 2}, {3, 2}});
        countMembersAtJoints(*job);
        loadEnds(*job, 1);
        computeDisplacements(*job);
        for (const long j : {2, 3}) {
            EXPECT_NE(job->results().MomentDispX[j], 0) << "joint " << j;
            EXPECT_NE(job->results().ShareRotation[j], 0) << "joint " << j;
        }
        expectEndEquationsHold(*job, 1, 2);
        expectEndEquationsHold(*job, 2, 1);
    }
}

TEST(JointDisplacements, CoefficientTableOfASlopingMember)
{
    // a = 0.49 + 0.01 = 0.5 rad: s = 0.4794255, c = 0.8775826; L = 5000, KR = 1e9, KS = 2e5,
    // so A = 12 KR / L^2 = 480, B = 6 KR / L = 1.2e6, N = 2e5, K = 1e9.
    auto job = stiffnessFrame({fixedSupportAt(0, 0), jointAt(5, 0)}, {{1, 2}}, 1e9f, 2e5f);
    job->LENMM.set(1, 5000);
    job->AMS.set(1, 0.49f);
    computeDisplacements(*job);
    const struct {
        int row, col;
        double value;
    } cases[] = {
        {1, 1, -175286.39},  // A s - N c = 230.12 - 175516.51
        {1, 4, 175095.27},   // N c - A c = (200000 - 480) c: c, not s, in the A term
        {4, 4, 175286.39},   // N c - A s: the same column of the J2 rows takes s
        {2, 1, -96115.23},   // -N s - A s
        {5, 1, -175746.64},  // -N c - A s: row 5 differs from row 2 in column 1
        {1, 5, 96115.23},    // A s + N s
        {2, 2, -95463.87},   // A c - N s
        {2, 3, -1053099.07}, // -B c
        {3, 3, 2e9},         // 2K
        {3, 6, 4e9},         // 4K: the far-end rotation carries the larger term at J1
        {6, 3, 4e9},
        {6, 6, 2e9},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(job->results().EndCoefficients[c.row][c.col], c.value, 1e-6 * std::fabs(c.value))
            << "row " << c.row << " col " << c.col;
}

TEST(JointDisplacements, CantileverWithAnEndMomentFollowsTheMethodNotTheTextbook)
{
    // Horizontal cantilever, fixed at joint 1, in pure bending: end moments M0 and -M0, so
    // the shear terms vanish and only F3 = M0 loads the J2 equations. Textbook: rotation
    // M0 L / EI = M0 / KR and deflection rotation * L / 2. The method's J2 block carries 2 KR
    // on the rotation: rows 4 and 5 give about 2 A y = B rotation (y = rotation * L / 4), and
    // row 6 gives (1.5 + 2) KR rotation = M0. The 0.01 rad offset shifts that 3.5 slightly.
    auto job = buildFrame({fixedSupportAt(0, 0), jointAt(4, 0)}, {{1, 2}});
    countMembersAtJoints(*job);
    const float m0 = 1e7f;
    job->results().EndMomentCopy.set(1, 1, m0);
    job->results().EndMomentCopy.set(1, 2, -m0);
    computeDisplacements(*job);
    const double kr = job->KR[1];
    EXPECT_NEAR(kr, 40000.0 * 300 * 450.0 * 450 * 450 / 12 / 4000, 1e-6 * kr); // refreshed with E = 40000
    const double rotation = job->results().MomentRotation[2];
    EXPECT_NEAR(rotation * kr / m0, 1 / 3.5, 0.005);
    EXPECT_NEAR(job->results().MomentDispY[2] / (rotation * 4000), 0.25, 0.005);
    EXPECT_EQ(job->results().MomentRotation[1], 0);
    EXPECT_EQ(job->results().MomentDispX[1], 0);
}

TEST(JointDisplacements, SectionRefreshUsesTheHigherConcreteModulus)
{
    // The worked section (L = 6000, depth raised to 300, rib to 200): I = 4.5e8, area 60000.
    auto job = buildFrame({fixedSupportAt(0, 0), jointAt(6, 0)}, {{1, 2, 0, 1, 250, 150}});
    countMembersAtJoints(*job);
    job->results().MomentMarked.set(1, 1);
    job->results().ShareMarked.set(1, 1);
    computeDisplacements(*job);
    EXPECT_DOUBLE_EQ(job->ConcreteModulus, 40000);
    EXPECT_FLOAT_EQ(job->KR[1], 3e9f);   // 40000 * 4.5e8 / 6000
    EXPECT_FLOAT_EQ(job->KS[1], 4e5f);   // 40000 * 60000 / 6000
    EXPECT_EQ(job->HCDA[1], 300);
    // The marks start again from zero; the member is marked anew by the sweep.
    EXPECT_EQ(job->results().MomentMarked[1], 1);
}

TEST(JointDisplacements, SupportsAroundTheSweeps)
{
    // Joint 1 carries displacements from an earlier call (9, 9, 0.002).
    const struct {
        const char* name;
        JointData support;
        int membersAtSupport;
        bool startsKnown;
        float rotationAfter;
    } cases[] = {
        // Pinned: not known, so its member solves J2 from the support's current values; the
        // translations are zero before and after the sweeps, the rotation is kept.
        {"pinned", pinnedSupportAt(0, 0), 1, false, 0.002f},
        // Fully held with one member: the rotation is zero.
        {"fixed, one member", fixedSupportAt(0, 0), 1, true, 0.0f},
        // Fully held and shared by two members: known, but its rotation is kept and used.
        {"fixed, two members", fixedSupportAt(0, 0), 2, true, 0.002f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto build = [&](float tx, float ty, float rotation) {
            std::vector<JointData> joints{c.support, jointAt(4, 0), jointAt(0, 4)};
            std::vector<MemberData> members{{1, 2}};
            if (c.membersAtSupport == 2) members.push_back({1, 3});
            auto job = buildFrame(joints, members);
            countMembersAtJoints(*job);
            loadEnds(*job, 1);
            job->results().MomentDispX.set(1, tx);
            job->results().MomentDispY.set(1, ty);
            job->results().MomentRotation.set(1, rotation);
            return job;
        };
        auto job = build(9, 9, 0.002f);
        computeDisplacements(*job);
        EXPECT_EQ(job->results().MomentDispX[1], 0);
        EXPECT_EQ(job->results().MomentDispY[1], 0);
        EXPECT_EQ(job->results().MomentRotation[1], c.rotationAfter);
        EXPECT_EQ(job->results().MomentMarked[1], c.startsKnown ? 1 : 0);
        EXPECT_EQ(job->results().MomentKnown[1], c.startsKnown ? 1 : 0);

        // The far end saw translations of zero and the kept rotation.
        auto zeroed = build(0, 0, c.rotationAfter);
        computeDisplacements(*zeroed);
        EXPECT_EQ(job->results().MomentDispX[2], zeroed->results().MomentDispX[2]);
        EXPECT_EQ(job->results().MomentDispY[2], zeroed->results().MomentDispY[2]);
        EXPECT_EQ(job->results().MomentRotation[2], zeroed->results().MomentRotation[2]);
        if (c.rotationAfter != 0) {
            auto unrotated = build(0, 0, 0);
            computeDisplacements(*unrotated);
            EXPECT_NE(job->results().MomentRotation[2], unrotated->results().MomentRotation[2]);
        }
    }
}

TEST(JointDisplacements, SingularBlockReusesThePreviousInverse)
{
    // KR = 0 leaves the J2 block [[N c, N s, 0], [N c, N s, 0], [0, 0, 0]]: det is exactly 0.
    const float kr = 2e10f, ks = 1e6f;

    // Before any successful inverse the inverse is zero, and so is the solution.
    auto alone = stiffnessFrame({fixedSupportAt(0, 0), jointAt(4, 0)}, {{1, 2}}, 0, ks);
    loadEnds(*alone, 1);
    computeDisplacements(*alone);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(alone->results().SolveInverse[i][j], 0);
    EXPECT_EQ(alone->results().MomentDispX[2], 0);
    EXPECT_EQ(alone->results().ShareRotation[2], 0);

    // After member 1 the singular member 2 solves with member 1's inverse.
    auto chain = stiffnessFrame({fixedSupportAt(0, 0), jointAt(4, 0), jointAt(8, 0)}, {{1, 2}, {2, 3}}, kr, ks);
    chain->KR.set(2, 0);
    loadEnds(*chain, 1);
    computeDisplacements(*chain);
    auto first = stiffnessFrame({fixedSupportAt(0, 0), jointAt(4, 0)}, {{1, 2}}, kr, ks);
    loadEnds(*first, 1);
    computeDisplacements(*first);
    EXPECT_EQ(chain->results().SolveInverse, first->results().SolveInverse);
    EXPECT_NE(chain->results().SolveInverse[1][1], 0);

    const EndLoads loads = loadsOf(*chain, 2, 2);
    const double d[3] = {chain->results().MomentDispX[2], chain->results().MomentDispY[2],
                         chain->results().MomentRotation[2]};
    double res[3];
    for (int i = 0; i < 3; ++i)
        res[i] = loads.set1[static_cast<std::size_t>(i)] -
                 (tabulated(*chain, 2, 4 + i, 1) * d[0] + tabulated(*chain, 2, 4 + i, 2) * d[1] +
                  tabulated(*chain, 2, 4 + i, 3) * d[2]);
    const auto& inv = chain->results().SolveInverse;
    const double expected[3] = {inv[1][1] * res[0] + inv[1][2] * res[1] + inv[1][3] * res[2],
                                inv[2][1] * res[0] + inv[2][2] * res[1] + inv[2][3] * res[2],
                                inv[3][1] * res[0] + inv[3][2] * res[1] + inv[3][3] * res[2]};
    const float got[3] = {chain->results().MomentDispX[3], chain->results().MomentDispY[3],
                          chain->results().MomentRotation[3]};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], expected[i], 1e-5 * std::fabs(expected[i]) + 1e-12);
}

TEST(JointDisplacements, DegenerateMembersStoreNoInvalidNumber)
{
    // Zero length, a joint 0, a joint beyond NJ inside the arrays, one outside them, a
    // negative joint, both ends at one joint; concrete and steel without a catalogue.
    const std::vector<MemberData> members{{1, 2}, {2, 3}, {3, 3}, {0, 2}, {2, 5}, {2, 40}, {-3, 2}, {3, 4}};
    for (const int option : {1, 2, 0}) {
        SCOPED_TRACE("design option " + std::to_string(option));
        auto job = buildFrame({fixedSupportAt(0, 0), jointAt(0, 3), jointAt(0, 3), jointAt(4, 3)}, members, option);
        if (option == 0)
            for (int m = 1; m <= job->NM; ++m) {
                job->KR.set(m, 3e38f);
                job->KS.set(m, 1e-30f);
            }
        countMembersAtJoints(*job);
        int sweeps[2];
        runBothPasses(*job, Sweeps::ByLevels, sweeps);
        EXPECT_TRUE(allFinite(*job));
        EXPECT_EQ(job->results().MomentDispX[1], 0);
    }
}

TEST(JointDisplacements, TotalBeyondAFloatKeepsItsValue)
{
    // X and rotation of the two parts add up beyond a float; Y does not.
    const struct {
        const char* name;
        JointData joint;
        float x, y, rotation; ///< totals afterwards
    } cases[] = {
        {"free joint", jointAt(0, 0), 7, 3, -2},
        {"held support", fixedSupportAt(0, 0), 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto job = buildFrame({c.joint, jointAt(4, 0)}, {{1, 2}});
        countMembersAtJoints(*job);
        job->results().TotalDispX.set(1, 7);
        job->results().TotalDispY.set(1, 5);
        job->results().TotalRotation.set(1, -2);
        job->results().MomentDispX.set(1, 3e38f);
        job->results().ShareDispX.set(1, 3e38f);
        job->results().MomentDispY.set(1, 1);
        job->results().ShareDispY.set(1, 2);
        job->results().MomentRotation.set(1, -3e38f);
        job->results().ShareRotation.set(1, -3e38f);
        combineDisplacements(*job, 1);
        EXPECT_EQ(job->results().TotalDispX[1], c.x);
        EXPECT_EQ(job->results().TotalDispY[1], c.y);
        EXPECT_EQ(job->results().TotalRotation[1], c.rotation);
    }
}

TEST(JointDisplacements, EarlyEndChangesNothing)
{
    // Ending after a sweep that solved no member (every joint known) or that changed
    // nothing (the disconnected part settles) leaves the job as the full count of sweeps does.
    for (const auto& frame : variedFrames()) {
        auto shortened = frame.build();
        auto full = frame.build();
        int early[2], all[2];
        runBothPasses(*shortened, Sweeps::UntilSettled, early);
        runBothPasses(*full, Sweeps::All, all);
        expectSameState(*shortened, *full, frame.name);
        EXPECT_EQ(all[0], std::max(1, full->NM - 1)) << frame.name;
        if (frame.endsEarly) {
            EXPECT_LT(early[0], all[0]) << frame.name;
        }
        EXPECT_TRUE(allFinite(*shortened)) << frame.name;
    }
}

TEST(JointDisplacements, MatchesTheMemberByMemberReading)
{
    // The stage prepares each member's coefficients and inverses once; a direct reading
    // that forms them anew at every visit must give the same bits.
    for (const auto& frame : variedFrames()) {
        auto job = frame.build();
        auto reference = frame.build();
        for (int pass = 0; pass < 2; ++pass) {
            loadEnds(*job, pass);
            loadEnds(*reference, pass);
            EXPECT_EQ(computeDisplacements(*job, Sweeps::All), referenceDisplacements(*reference));
            expectSameState(*job, *reference, std::string(frame.name) + ", pass " + std::to_string(pass));
        }
    }
}

TEST(JointDisplacements, LevelsMatchTheFullSweepsOnVariedFrames)
{
    // Frames whose solves are worked out level by level from the held supports:
    // tall ones (more levels than a few sweeps), ones whose members run against
    // the numbering, parts no support reaches (swept by themselves until they
    // settle or the sweeps run out), members with both ends at one joint, and a
    // chain deeper than the sweeps allow. Each must leave the job as the full
    // count of plain sweeps does.
    std::vector<FrameCase> frames = {
        {"tall, fixed bases", [] { return storeyFrame(12, 2, false); }, true},
        {"tall, one pinned base", [] { return storeyFrame(9, 1, true); }, true},
        {"wide, pinned bases", [] { return storeyFrame(2, 6, false, /*allPinned=*/true); }, true},
        {"unsupported part numbered first",
         [] {
             // The part settles in sweep 2, but sweep 2 also swaps the inverse in use
             // from the portal's last solve to the part's: the sweeps end after sweep 3.
             auto job = buildFrame({fixedSupportAt(0, 0), jointAt(0, 3), jointAt(5, 3), fixedSupportAt(5, 0), jointAt(9, 3),
                                    jointAt(12, 3), jointAt(12, 6)},
                                   {{5, 6}, {6, 7}, {1, 2}, {2, 3}, {4, 3}});
             countMembersAtJoints(*job);
             return job;
         },
         true},
        {"missing member rows (length 0, ends at joint 0) between, first and last",
         [] {
             // Joint 0 is never known; its member fails to form its loads and takes
             // those of whichever member was solved before it in the sweep.
             auto job = buildFrame({fixedSupportAt(0, 0), jointAt(0, 3), jointAt(5, 3), jointAt(5, 0), jointAt(10, 3),
                                    fixedSupportAt(10, 0)},
                                   {{1, 2}, {2, 3}, {4, 3}, {3, 5}, {6, 5}, {2, 5}, {1, 2}});
             for (int m : {1, 4, 7}) {
                 job->LJ.set(m, 0);
                 job->RJ.set(m, 0);
                 job->LENMM.set(m, 0);
             }
             countMembersAtJoints(*job);
             return job;
         },
         false},
        {"missing member row in a frame reached from one support",
         [] {
             auto job = storeyFrame(3, 3, false, /*allPinned=*/true);
             job->SC.set(1, 1);
             job->RR.set(1, 0); // one fixed base, the others pinned
             job->LJ.set(9, 0);
             job->RJ.set(9, 0);
             job->LENMM.set(9, 0);
             countMembersAtJoints(*job);
             return job;
         },
         false},
        {"chain from its fixed end (deeper than the sweeps)",
         [] {
             std::vector<JointData> joints{fixedSupportAt(0, 0)};
             std::vector<MemberData> members;
             for (int m = 1; m <= 6; ++m) {
                 joints.push_back(jointAt(3.0f * static_cast<float>(m), 0.4f * static_cast<float>(m % 2)));
                 members.push_back({m, m + 1});
             }
             auto job = buildFrame(joints, members);
             countMembersAtJoints(*job);
             return job;
         },
         false},
    };
    // Random frames: joints on a grid, members between random joints (entered either
    // way, some closing loops), some supports fixed, some pinned, some parts unsupported.
    std::uint32_t seed = 12345;
    const auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
    };
    for (int f = 0; f < 120; ++f) {
        const int nj = 2 + next(14), nm = 1 + next(24);
        std::vector<JointData> joints;
        for (int j = 0; j < nj; ++j) {
            const float x = 2.5f * static_cast<float>(next(9)), y = 3.0f * static_cast<float>(next(7));
            const int kind = next(6);
            joints.push_back(kind == 0 ? fixedSupportAt(x, y) : kind == 1 ? pinnedSupportAt(x, y) : jointAt(x, y));
        }
        std::vector<MemberData> members;
        for (int m = 0; m < nm; ++m) {
            int a = 1 + next(nj), b = 1 + next(nj);
            if (a == b && next(4) != 0) b = a % nj + 1; // most members join two joints
            members.push_back({a, b});
        }
        frames.push_back({"random", [joints, members] {
                              auto job = buildFrame(joints, members);
                              countMembersAtJoints(*job);
                              return job;
                          },
                          false});
    }
    int index = 0;
    for (const auto& frame : frames) {
        const std::string what = std::string(frame.name) + " #" + std::to_string(index++);
        auto levels = frame.build();
        auto settled = frame.build();
        auto full = frame.build();
        int byLevels[2], untilSettled[2], all[2];
        runBothPasses(*levels, Sweeps::ByLevels, byLevels);
        runBothPasses(*settled, Sweeps::UntilSettled, untilSettled);
        runBothPasses(*full, Sweeps::All, all);
        expectSameState(*levels, *full, what);
        expectSameState(*settled, *full, what + " (until settled)");
        EXPECT_EQ(byLevels[0], untilSettled[0]) << what;
        EXPECT_EQ(byLevels[1], untilSettled[1]) << what;
        if (frame.endsEarly) {
            EXPECT_LT(byLevels[0], all[0]) << what;
        }
    }
}
