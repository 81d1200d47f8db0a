#include "analysis/EndForces.h"
#include "analysis/SectionProperties.h"
#include "analysis/SupportForces.h"
#include "AnalysisFixtures.h"
#include "ForceFrames.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace kestro;
using test::cantileverTipAt;
using test::fixedSupportAt;
using test::jointAt;
using test::JointData;
using test::MemberData;

namespace {

/// The support-force estimate and the propagation, as the first pass runs them.
void runForceStages(FrameJob& job, bool allowEarlyEnd = true)
{
    estimateSupportForces(job);
    propagateEndForces(job, allowEarlyEnd);
}

std::vector<Array1<float> FrameResults::*> floatArrays()
{
    return {&FrameResults::LineLoadV,      &FrameResults::LineLoadH,     &FrameResults::OverturnV,
            &FrameResults::OverturnH,      &FrameResults::LineAxialV,    &FrameResults::LineAreaV,
            &FrameResults::LineAxialH,     &FrameResults::LineAreaH,     &FrameResults::MemberStiffH,
            &FrameResults::MemberStiffV,   &FrameResults::JointAxialH,   &FrameResults::JointAxialV,
            &FrameResults::JointStiffH,    &FrameResults::JointStiffV,   &FrameResults::JointAreaH,
            &FrameResults::JointAreaV,     &FrameResults::SupportAxialV, &FrameResults::SupportAreaV,
            &FrameResults::SupportAxialH,  &FrameResults::SupportAreaH,  &FrameResults::SupportForceV,
            &FrameResults::SupportForceH,  &FrameResults::JointForceV,   &FrameResults::JointForceH,
            &FrameResults::AxialRemainH,   &FrameResults::AreaRemainH,   &FrameResults::StiffRemainH,
            &FrameResults::AxialRemainV,   &FrameResults::AreaRemainV,   &FrameResults::StiffRemainV,
            &FrameResults::IncomingAxialH, &FrameResults::IncomingAreaH, &FrameResults::IncomingStiffH,
            &FrameResults::IncomingAxialV, &FrameResults::IncomingAreaV, &FrameResults::IncomingStiffV,
            &FrameResults::LoadSumH,       &FrameResults::LoadSumV,      &FrameResults::AxialForceN,
            &FrameResults::AxialForceKN,   &FrameResults::TotalDispX,    &FrameResults::TotalDispY,
            &FrameResults::TotalRotation};
}

std::vector<MemberEndArray<float> FrameResults::*> endArrays()
{
    return {&FrameResults::EndForceH,      &FrameResults::EndForceV,      &FrameResults::FinalEndForceH,
            &FrameResults::FinalEndForceV, &FrameResults::StiffShareH,    &FrameResults::StiffShareV,
            &FrameResults::EndMomentKNm,   &FrameResults::MemberEndMoment};
}

std::vector<Array1<std::int16_t> FrameResults::*> markArrays()
{
    return {&FrameResults::ReachedH,     &FrameResults::ReachedV, &FrameResults::MemberDoneH,
            &FrameResults::MemberDoneV,  &FrameResults::AxialEnd, &FrameResults::MomentMarked,
            &FrameResults::ShareMarked};
}

std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

/// Every value the two stages write, compared bit for bit.
void expectSameResults(const FrameJob& a, const FrameJob& b, const std::string& what)
{
    EXPECT_EQ(a.results().PropagationIteration, b.results().PropagationIteration) << what;
    for (long i = 0; i < a.SupportLineX.size(); ++i)
        if (bits(a.SupportLineX[i]) != bits(b.SupportLineX[i]) || bits(a.SupportLineY[i]) != bits(b.SupportLineY[i]))
            ADD_FAILURE() << what << ": support line " << i;
    for (const auto array : floatArrays()) {
        const auto& x = a.results().*array;
        const auto& y = b.results().*array;
        for (long i = 0; i < x.size(); ++i)
            if (bits(x[i]) != bits(y[i]))
                ADD_FAILURE() << what << ": array index " << i << ": " << x[i] << " / " << y[i];
    }
    for (const auto array : endArrays())
        for (long m = 0; m < a.LJ.size(); ++m)
            for (const long j : {static_cast<long>(a.LJ[m]), static_cast<long>(a.RJ[m])})
                if (bits((a.results().*array)(m, j)) != bits((b.results().*array)(m, j)))
                    ADD_FAILURE() << what << ": member " << m << " end " << j;
    for (const auto array : markArrays())
        for (long i = 0; i < (a.results().*array).size(); ++i)
            if ((a.results().*array)[i] != (b.results().*array)[i]) ADD_FAILURE() << what << ": mark index " << i;
    for (long j = 0; j < a.results().DeflectionSignNote.size(); ++j) {
        EXPECT_EQ(a.results().DeflectionSignNote[j], b.results().DeflectionSignNote[j]) << what << ": joint " << j;
        EXPECT_EQ(a.results().RotationSignNote[j], b.results().RotationSignNote[j]) << what << ": joint " << j;
    }
}

void expectAllFinite(const FrameJob& job, const std::string& what)
{
    EXPECT_TRUE(std::isfinite(job.LineCountX) && std::isfinite(job.LineCountY)) << what;
    for (const auto array : floatArrays())
        for (long i = 0; i < (job.results().*array).size(); ++i)
            if (!std::isfinite((job.results().*array)[i])) ADD_FAILURE() << what << ": index " << i;
    for (const auto array : endArrays())
        for (long m = 0; m < job.LJ.size(); ++m)
            for (const long j : {static_cast<long>(job.LJ[m]), static_cast<long>(job.RJ[m])})
                if (!std::isfinite((job.results().*array)(m, j)))
                    ADD_FAILURE() << what << ": member " << m << " end " << j;
}

/// Concrete sections with the displacement stage's modulus, and made-up
/// displacements so that the reported totals carry values.
void prepareRealFrame(FrameJob& job)
{
    test::connectFrame(job);
    for (int m = 1; m <= job.NM; ++m) computeConcreteSection(job, m, 40000);
    for (int j = 1; j <= job.NJ; ++j) {
        job.results().MomentDispX.set(j, 0.1f * static_cast<float>(j));
        job.results().ShareDispY.set(j, -0.03f * static_cast<float>(j));
        job.results().MomentRotation.set(j, 1e-4f * static_cast<float>(j));
    }
}

/// Bays x storeys of 6 m by 3.5 m; beams loaded with w, the left columns with wind.
std::unique_ptr<FrameJob> multiStoreyFrame(int bays, int storeys)
{
    std::vector<JointData> joints;
    std::vector<MemberData> members;
    const auto at = [bays](int level, int line) { return level * (bays + 1) + line + 1; };
    for (int level = 0; level <= storeys; ++level)
        for (int line = 0; line <= bays; ++line)
            joints.push_back({6.0f * static_cast<float>(line), 3.5f * static_cast<float>(level), level == 0 ? 1 : 0});
    for (int level = 1; level <= storeys; ++level) {
        for (int line = 0; line <= bays; ++line) members.push_back({at(level - 1, line), at(level, line)});
        for (int bay = 0; bay < bays; ++bay) members.push_back({at(level, bay), at(level, bay + 1), 25});
    }
    auto job = test::buildFrame(joints, members);
    prepareRealFrame(*job);
    for (int m = 1; m <= job->NM; ++m) {
        const bool leftColumn = job->X[job->LJ[m]] == 0 && job->X[job->RJ[m]] == 0;
        test::loadMember(*job, m, job->W[m], leftColumn ? 4 : 0);
    }
    return job;
}

using FrameMaker = std::function<std::unique_ptr<FrameJob>()>;

std::unique_ptr<FrameJob> loadedPortal()
{
    auto job = test::portal();
    prepareRealFrame(*job);
    test::loadMember(*job, 2, 20);
    test::loadMember(*job, 1, 0, 5);
    return job;
}

/// Random frames on a 3 m grid: supports on the ground with random releases,
/// members between random joints (repeated pairs, zero lengths and cantilevers
/// included), random sections (some without area) and random load terms.
std::unique_ptr<FrameJob> randomFrame(unsigned seed)
{
    std::mt19937 rng(seed);
    const auto pick = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    const auto chance = [&rng](double p) { return std::bernoulli_distribution(p)(rng); };
    const int nj = pick(3, 12);
    std::vector<JointData> joints;
    for (int j = 0; j < nj; ++j) {
        JointData d{3.0f * static_cast<float>(pick(0, 4)), 3.0f * static_cast<float>(pick(0, 3))};
        if (d.y == 0 && chance(0.7)) {
            d.support = 1;
            d.rh = chance(0.2) ? 1.0f : 0.0f;
            d.rv = chance(0.2) ? 1.0f : 0.0f;
        }
        joints.push_back(d);
    }
    std::vector<MemberData> members;
    const int nm = pick(nj - 1, 2 * nj);
    for (int m = 0; m < nm; ++m) members.push_back({pick(1, nj), pick(1, nj)});
    auto job = test::buildFrame(joints, members);
    test::connectFrame(*job);
    for (int m = 1; m <= nm; ++m) {
        job->AREM.set(m, chance(0.1) ? 0.0f : static_cast<float>(pick(5, 200)) * 1000);
        job->KS.set(m, job->AREM[m] * static_cast<float>(pick(1, 30)));
        job->KR.set(m, static_cast<float>(pick(0, 1000)) * 1e9f);
        job->CantileverMember.set(m, chance(0.05) ? 1 : 0);
        test::loadMember(*job, m, pick(0, 40), pick(-5, 5));
    }
    for (int j = 1; j <= nj; ++j) job->results().ShareDispX.set(j, static_cast<float>(pick(-100, 100)) / 7);
    return job;
}

} // namespace

TEST(EndForces, VerticalColumnCarriesTheWholeHorizontalForce)
{
    // A 4 m column fixed at its base, 10 kN to the right at the top (end terms
    // 125 N at the base and 10000 N at the top). The base takes the line load,
    // 10125 N, and keeps it: the column's own force there is part of it. The
    // vertical column's cosine is cos(22/14) = -0.000632: its axial-H stiffness
    // is tiny but not zero and carries the whole force; without axial
    // stiffness the area share does.
    // Top: -10000 (its load terms) + 10125 = 125. N = c * 10125 = -6.40 N.
    for (const float ks : {1e6f, 0.0f}) {
        auto job = test::buildFrame({fixedSupportAt(0, 0), jointAt(0, 4)}, {{1, 2}});
        test::connectFrame(*job, {1e5f, ks, 1e12f});
        job->results().EndLoadForceH.set(1, 1, 125);
        job->results().EndLoadForceH.set(1, 2, 10000);
        runForceStages(*job);

        const double c = std::cos(static_cast<double>(job->AMS[1]));
        EXPECT_NEAR(c, -0.000632, 1e-6);
        EXPECT_NEAR(job->results().JointForceH[1], 10125, 0.01) << ks;
        EXPECT_NEAR(job->results().EndForceH(1, 1), 10125, 0.01) << ks;
        EXPECT_NEAR(job->results().EndForceH(1, 2), 10125, 0.01) << ks;
        EXPECT_NEAR(job->results().JointForceH[2], 125, 0.01) << ks;
        EXPECT_EQ(job->results().ReachedH[2], 1) << ks;
        EXPECT_EQ(job->results().MemberDoneH[1], 1) << ks;
        EXPECT_EQ(job->results().AxialEnd[1], 1) << ks;
        EXPECT_NEAR(job->results().AxialForceN[1], -6.40, 0.01) << ks;
        EXPECT_NEAR(job->results().AxialForceKN[1], -0.00640, 1e-5) << ks;
        EXPECT_EQ(job->results().PropagationIteration, 2);
    }
}

TEST(EndForces, PortalReachesColumnTopsFirstAndRunsTwiceNMIterations)
{
    // Beam terms -48000 at each top, 10 kN wind at the left top. The tops are
    // reached in the first iteration: their incoming sums hold the column once,
    // and the beam, between two reached joints from the second iteration on,
    // passes nothing and is never done. Each base keeps its estimate and passes
    // it to its column: the wind's couple 10 * 4 kNm over 6 m is -/+6666.7 N
    // on the beam's 48000 each, the wind 5000 N each.
    const struct {
        int column;
        double v;
    } columns[] = {{1, -48000 + 20000.0 / 3}, {3, -48000 - 20000.0 / 3}};
    for (const bool early : {true, false}) {
        auto job = test::portal();
        test::connectFrame(*job);
        job->results().EndLoadForceV.set(2, 2, -48000);
        job->results().EndLoadForceV.set(2, 3, -48000);
        job->results().EndLoadForceH.set(1, 2, 10000);
        runForceStages(*job, early);

        EXPECT_EQ(job->results().PropagationIteration, 6) << early;
        for (const int top : {2, 3}) {
            EXPECT_EQ(job->results().ReachedH[top], 1) << early;
            EXPECT_EQ(job->results().ReachedV[top], 1) << early;
        }
        const float columnAxialV = static_cast<float>(std::fabs(std::sin(static_cast<double>(job->AMS[1]))) * 1e6);
        EXPECT_EQ(job->results().IncomingAxialV[2], columnAxialV) << early;
        EXPECT_EQ(job->results().IncomingAxialV[3], columnAxialV) << early;
        for (const auto& [column, v] : columns) {
            EXPECT_EQ(job->results().MemberDoneH[column], 1) << early;
            EXPECT_EQ(job->results().MemberDoneV[column], 1) << early;
            const double c = std::cos(static_cast<double>(job->AMS[column]));
            const double s = std::sin(static_cast<double>(job->AMS[column]));
            const int base = job->LJ[column];
            EXPECT_NEAR(job->results().JointForceV[base], v, 0.1) << early;
            EXPECT_NEAR(job->results().FinalEndForceV(column, base), v, 0.1) << early;
            EXPECT_NEAR(job->results().FinalEndForceH(column, base), 5000, 0.01) << early;
            EXPECT_NEAR(job->results().AxialForceN[column], c * 5000 + s * v, 0.1) << early;
            EXPECT_EQ(job->results().AxialEnd[column], base) << early;
        }
        EXPECT_EQ(job->results().MemberDoneH[2], 0) << early;
        EXPECT_EQ(job->results().MemberDoneV[2], 0) << early;
        // The last iteration left the stiffness shares as end forces.
        for (int m = 1; m <= 3; ++m)
            for (const int j : {static_cast<int>(job->LJ[m]), static_cast<int>(job->RJ[m])}) {
                EXPECT_EQ(job->results().EndForceV(m, j), job->results().StiffShareV(m, j));
                EXPECT_EQ(job->results().FinalEndForceV(m, j), job->results().EndForceV(m, j));
            }
        EXPECT_EQ(job->results().DeflectionSignNote[2], "NEGATIVE MEANS DOWNWARDS");
        EXPECT_EQ(job->results().RotationSignNote[4], "+VE MEANS CLOCKWISE");
    }
}

TEST(EndForces, BeamHeldAtBothEndsStartsFromItsSupports)
{
    // An inclined beam (0,0)-(6,3) between two held supports: each support
    // keeps its estimate, the beam's load term there; the iterations leave the
    // beam its stiffness share of it at the left support (the beam being the
    // joint's only member, the whole of it). At the left support (horizontal
    // force 8000 N set) the axial formula ends the horizontal start without a
    // share; without axial stiffness the area formula applies and the stiffness
    // share is formed.
    for (const float ks : {1e6f, 0.0f}) {
        auto job = test::buildFrame({fixedSupportAt(0, 0), fixedSupportAt(6, 3)}, {{1, 2}});
        test::connectFrame(*job, {1e5f, ks, 1e12f});
        test::loadMember(*job, 1, 10);
        const float loadTerm = job->results().EndLoadForceV(1, 1);
        estimateSupportForces(*job);
        job->results().JointForceH.set(1, 8000);
        propagateEndForces(*job);

        EXPECT_FLOAT_EQ(job->results().JointForceV[1], loadTerm) << ks;
        EXPECT_FLOAT_EQ(job->results().JointForceV[2], loadTerm) << ks;
        EXPECT_FLOAT_EQ(job->results().JointForceH[1], 8000) << ks;
        EXPECT_FLOAT_EQ(job->results().LoadSumV[1], loadTerm) << ks;
        EXPECT_FLOAT_EQ(job->results().EndForceV(1, 1), loadTerm) << ks;
        EXPECT_NEAR(job->results().EndForceH(1, 1), ks == 0 ? 8000 : 0, 0.01) << ks;
        EXPECT_EQ(job->results().EndForceH(1, 2), 0) << ks;
    }
}

TEST(EndForces, CantileverStifferThanItsRootsRemainderGetsNoVerticalShare)
{
    // Column 1-2-3 with a 3 m cantilever 2-4 (-20000 N at its root) and -10000 N
    // on the top of the column. The root is reached in the first iteration; its
    // vertical stiffness left is the upper column's (about KS = 1e6), the
    // cantilever's own is 12 KR / L^2 = 1.33e6 and was never counted at the
    // joint. The cantilever passes its (zero) axial share and is done, but
    // takes no stiffness share; the upper column takes all of the root's force,
    // -10000 (the base's -30000 less the root's load terms).
    auto job = test::buildFrame({fixedSupportAt(0, 0), jointAt(0, 4), jointAt(0, 8), cantileverTipAt(3, 4)},
                                {{1, 2}, {2, 3}, {2, 4}});
    test::connectFrame(*job);
    job->CantileverMember.set(3, 1);
    job->results().EndLoadForceV.set(3, 2, -20000);
    job->results().EndLoadForceV.set(2, 3, -10000);
    runForceStages(*job);

    EXPECT_NEAR(job->results().MemberStiffV[3], 12e12 / 9e6, 1);
    EXPECT_GT(job->results().MemberStiffV[3], job->results().StiffRemainV[2]);
    EXPECT_EQ(job->results().MemberDoneV[3], 1);
    EXPECT_EQ(job->results().StiffShareV(3, 2), 0);
    EXPECT_EQ(job->results().EndForceV(3, 2), 0);
    EXPECT_NEAR(job->results().JointForceV[1], -30000, 0.5);
    EXPECT_NEAR(job->results().JointForceV[2], -10000, 0.5);
    EXPECT_NEAR(job->results().StiffShareV(2, 2), -10000, 0.5);
}

TEST(EndForces, ReachedJointStartsFromTheForcesItsMembersPutOnIt)
{
    // Portal beam, 16 kN/m over 6 m, hogging 36 kNm at its left end only: it
    // puts 48 + 6 kN on the left column top and 48 - 6 kN on the right one. Each
    // base takes its column's share (its estimate) and the column brings it back
    // up, so both tops are left balanced and the columns carry 54 and 42 kN.
    auto job = test::portal();
    test::connectFrame(*job);
    test::setEndTermsV(*job, 2, -48000, -48000);
    test::setEndMoments(*job, 2, -3.6e7f, 0);
    runForceStages(*job);

    EXPECT_NEAR(job->results().LoadSumV[2], -54000, 0.01);
    EXPECT_NEAR(job->results().LoadSumV[3], -42000, 0.01);
    EXPECT_NEAR(job->results().JointForceV[1], -54000, 0.01);
    EXPECT_NEAR(job->results().JointForceV[4], -42000, 0.01);
    EXPECT_NEAR(job->results().JointForceV[2], 0, 0.01);
    EXPECT_NEAR(job->results().JointForceV[3], 0, 0.01);
    EXPECT_NEAR(job->results().AxialForceN[1], -54000, 0.1) << "compression";
    EXPECT_NEAR(job->results().AxialForceN[3], -42000, 0.1) << "compression";
}

TEST(EndForces, CantileverAxialForceIsThatOfItsHeldEnd)
{
    // N = c * H + s * V of the load terms at the held end, compression negative
    // (a reversed member has the same slope).
    const struct {
        const char* what;
        JointData free, held;
        bool heldFirst;
        float v, h, axial;
    } cases[] = {
        {"post carrying 48 kN on its top", {0, 3, 0, 0, 0, 0, 1}, {0, 0, 1}, true, -48000, 0, -48000},
        {"the same post entered from its top", {0, 3, 0, 0, 0, 0, 1}, {0, 0, 1}, false, -48000, 0, -48000},
        {"bracket", {2, 0, 0, 0, 0, 0, 1}, {0, 0, 1}, true, -32000, 0, 0},
        // c = 0.8, s = 0.6: 0.8 * 10000 - 0.6 * 20000
        {"sloping bracket pushed along", {4, 3, 0, 0, 0, 0, 1}, {0, 0, 1}, true, -20000, 10000, -4000},
    };
    for (const auto& c : cases) {
        auto job = c.heldFirst ? test::buildFrame({c.held, c.free}, {{1, 2}}) : test::buildFrame({c.free, c.held}, {{1, 2}});
        test::connectFrame(*job);
        job->CantileverMember.set(1, 1);
        const int held = c.heldFirst ? 1 : 2;
        job->results().EndLoadForceV.set(1, held, c.v);
        job->results().EndLoadForceH.set(1, held, c.h);
        runForceStages(*job);

        EXPECT_EQ(job->results().AxialEnd[1], held) << c.what;
        EXPECT_NEAR(job->results().AxialForceN[1], c.axial, 10) << c.what;
        EXPECT_NEAR(job->results().AxialForceKN[1], c.axial / 1000, 0.01) << c.what;
    }
}

TEST(EndForces, AxialForceIsTakenAtTheEndWithTheLargerProjection)
{
    // Member 2 rises to the right (3-4-5 triangle) between two held supports;
    // with KR = 0 its stiffness shares are exactly the supports' vertical
    // forces, and its horizontal shares are 0. N = s * V at the chosen end;
    // a tie goes to the left joint.
    const struct {
        float forceAtJ1, forceAtJ2;
        int axialEnd;
        float vAtAxialEnd;
    } cases[] = {
        {-1000, -50000, 2, -50000},
        {-50000, -1000, 1, -50000},
        {-3000, 3000, 1, -3000},
        {2000, 0, 1, 2000},
    };
    for (const auto& c : cases) {
        auto job = test::buildFrame({fixedSupportAt(0, 0), fixedSupportAt(3, 4), jointAt(6, 4)}, {{2, 3}, {1, 2}});
        test::connectFrame(*job, {1e5f, 1e6f, 0});
        estimateSupportForces(*job);
        job->results().JointForceV.set(1, c.forceAtJ1);
        job->results().JointForceV.set(2, c.forceAtJ2);
        propagateEndForces(*job);

        const double s = std::sin(static_cast<double>(job->AMS[2]));
        EXPECT_NEAR(s, 0.8, 1e-6);
        EXPECT_EQ(job->results().AxialEnd[2], c.axialEnd) << c.forceAtJ1 << " " << c.forceAtJ2;
        EXPECT_NEAR(job->results().AxialForceN[2], s * c.vAtAxialEnd, 0.01) << c.forceAtJ1 << " " << c.forceAtJ2;
    }
}

TEST(EndForces, EarlyEndLeavesTheSameValuesAsTheFullRun)
{
    const std::vector<std::pair<std::string, FrameMaker>> frames = {
        {"portal", loadedPortal},
        {"3 bays, 4 storeys", [] { return multiStoreyFrame(3, 4); }},
        {"1 bay, 12 storeys", [] { return multiStoreyFrame(1, 12); }},
        {"braced portal",
         [] {
             auto job = test::buildFrame({fixedSupportAt(0, 0), jointAt(0, 4), jointAt(6, 4), fixedSupportAt(6, 0)},
                                         {{1, 2}, {2, 3}, {4, 3}, {1, 3}});
             prepareRealFrame(*job);
             test::loadMember(*job, 2, 20);
             test::loadMember(*job, 1, 0, 6);
             return job;
         }},
        {"portal with a cantilever",
         [] {
             auto job = test::buildFrame(
                 {fixedSupportAt(0, 0), jointAt(0, 4), jointAt(6, 4), fixedSupportAt(6, 0), cantileverTipAt(8, 4)},
                 {{1, 2}, {2, 3}, {4, 3}, {3, 5}});
             prepareRealFrame(*job);
             test::loadMember(*job, 2, 20);
             job->CantileverMember.set(4, 1);
             job->results().EndLoadForceV.set(4, 3, -20000);
             job->results().FixedEndMoment.set(4, 3, -2e7f);
             return job;
         }},
        {"portal and a part touching no support",
         [] {
             auto job = test::buildFrame({fixedSupportAt(0, 0), jointAt(0, 4), jointAt(6, 4), fixedSupportAt(6, 0),
                                          jointAt(10, 2), jointAt(12, 2), jointAt(12, 5)},
                                         {{1, 2}, {5, 6}, {2, 3}, {6, 7}, {4, 3}});
             prepareRealFrame(*job);
             for (int m = 1; m <= job->NM; ++m) test::loadMember(*job, m, 10, 1);
             return job;
         }},
        {"member to a joint beyond the arrays",
         [] {
             auto job =
                 test::buildFrame({fixedSupportAt(0, 0), jointAt(0, 4), jointAt(6, 4)}, {{1, 2}, {2, 3}, {3, 40}});
             prepareRealFrame(*job);
             test::loadMember(*job, 2, 20);
             return job;
         }},
    };
    for (const auto& [what, make] : frames) {
        auto early = make();
        auto full = make();
        runForceStages(*early, /*allowEarlyEnd=*/true);
        runForceStages(*full, /*allowEarlyEnd=*/false);
        expectSameResults(*early, *full, what);
    }
    for (unsigned seed = 1; seed <= 60; ++seed) {
        auto early = randomFrame(seed);
        auto full = randomFrame(seed);
        runForceStages(*early, /*allowEarlyEnd=*/true);
        runForceStages(*full, /*allowEarlyEnd=*/false);
        expectSameResults(*early, *full, "random frame " + std::to_string(seed));
    }
}

TEST(EndForces, GrowingIncomingSumsKeepEveryIterationBusy)
{
    // The roof beam 2-3 has 1 mm^2 of area: at the column top both its vertical
    // axial remainder (the column's, all incoming) and its area remainder (1
    // lost against the column's 1.6e8 mm^2) are 0, so it never passes its
    // vertical force and stays between a reached and an unreached joint. Its
    // stiffness is added to joint 3's incoming sum in iterations 2 to 6. The
    // huge post 3-4 keeps joint 3's remainders from moving with the sums, so
    // the sums are the only values those iterations change: the early end must
    // not take them for unchanged.
    const auto make = [] {
        auto job = test::buildFrame({fixedSupportAt(0, 0), jointAt(0, 4), jointAt(5, 4), jointAt(5, 8)},
                                    {{1, 2}, {2, 3}, {3, 4}});
        test::connectFrame(*job);
        job->AREM.set(2, 1);
        job->AREM.set(3, 1e9f);
        job->KS.set(3, 1e15f);
        test::loadMember(*job, 2, 10);
        return job;
    };
    auto early = make();
    auto full = make();
    runForceStages(*early, /*allowEarlyEnd=*/true);
    runForceStages(*full, /*allowEarlyEnd=*/false);

    EXPECT_EQ(early->results().AxialRemainV[2], 0);
    EXPECT_EQ(early->results().AreaRemainV[2], 0);
    EXPECT_EQ(early->results().MemberDoneV[2], 0);
    EXPECT_EQ(early->results().ReachedV[3], 0);
    const double beamStiffV = 12 * 1e12 / (5000.0 * 5000.0); // 12 KR |c| / L^2 + 0
    EXPECT_FLOAT_EQ(early->results().MemberStiffV[2], static_cast<float>(beamStiffV));
    EXPECT_FLOAT_EQ(early->results().IncomingStiffV[3], static_cast<float>(5 * beamStiffV));
    expectSameResults(*early, *full, "stuck roof beam");
}

TEST(EndForces, AwkwardFramesStoreOnlyFiniteValues)
{
    const std::vector<std::pair<std::string, FrameMaker>> frames = {
        {"zero-length member and a member on one joint",
         [] {
             auto job =
                 test::buildFrame({fixedSupportAt(0, 0), jointAt(0, 0), jointAt(0, 3)}, {{1, 2}, {2, 3}, {3, 3}});
             test::connectFrame(*job);
             for (int m = 1; m <= 3; ++m) test::loadMember(*job, m, 10, 3);
             job->results().EndLoadForceV.set(1, 1, -5000);
             return job;
         }},
        {"all supports released",
         [] {
             auto job = test::portal();
             for (const int j : {1, 4}) {
                 job->RH.set(j, 1);
                 job->RV.set(j, 1);
                 job->RR.set(j, 1);
             }
             test::connectFrame(*job);
             test::loadMember(*job, 2, 20);
             return job;
         }},
        {"joints outside 1..NJ and a support list beyond the arrays",
         [] {
             auto job = test::buildFrame({fixedSupportAt(0, 0), jointAt(0, 4), jointAt(6, 4)},
                                         {{1, 2}, {2, 3}, {0, 3}, {3, 99}, {-4, 1}});
             test::connectFrame(*job);
             for (int m = 1; m <= job->NM; ++m) test::loadMember(*job, m, 10, 2);
             job->NSUPP = 500;
             job->LineCountX = 7; // overwritten by the estimate
             return job;
         }},
        {"loads near the float limit",
         [] {
             auto job = loadedPortal();
             job->results().EndLoadForceV.set(2, 2, -3e38f);
             job->results().EndLoadForceV.set(2, 3, -3e38f);
             job->results().EndLoadForceH.set(1, 2, 3e38f);
             job->KS.set(3, 3e38f);
             return job;
         }},
        {"no members", [] { return test::buildFrame({fixedSupportAt(0, 0)}, {}); }},
    };
    for (const auto& [what, make] : frames) {
        for (const bool early : {true, false}) {
            auto job = make();
            runForceStages(*job, early);
            expectAllFinite(*job, what);
        }
        auto early = make();
        auto full = make();
        runForceStages(*early, true);
        runForceStages(*full, false);
        expectSameResults(*early, *full, what);
    }
}
