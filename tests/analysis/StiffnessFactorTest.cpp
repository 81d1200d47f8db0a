// The stiffness factor formed again after sections change: bit for bit Eigen's
// factor of the changed frame, whichever rows it forms again and however.
#include "analysis/exact/ExactStiffness.h"
#include "model/FrameJob.h"
#include "store/SampleJobs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

using namespace kestro;
using exact::StiffnessFactor;
using Matrix = Eigen::SparseMatrix<double>;

namespace {

/// Empty when both factors hold the same bits, else what differs first.
std::string difference(const StiffnessFactor& f, const Eigen::SimplicialLDLT<Matrix>& eigen)
{
    if (f.info() != eigen.info()) return "info";
    if (f.permutationP().indices() != eigen.permutationP().indices()) return "ordering";
    const Matrix &l = f.matrixL().nestedExpression(), &e = eigen.matrixL().nestedExpression();
    const auto bytes = [](const auto* a, const auto* b, Eigen::Index count) {
        return std::memcmp(a, b, static_cast<std::size_t>(count) * sizeof(*a)) == 0;
    };
    if (l.nonZeros() != e.nonZeros() || !bytes(l.outerIndexPtr(), e.outerIndexPtr(), l.cols() + 1) ||
        !bytes(l.innerIndexPtr(), e.innerIndexPtr(), l.nonZeros()))
        return "pattern of L";
    if (!bytes(l.valuePtr(), e.valuePtr(), l.nonZeros())) return "values of L";
    const Eigen::VectorXd d = f.vectorD(), de = eigen.vectorD();
    if (!bytes(d.data(), de.data(), d.size())) return "D";
    // Solving is Eigen's own: the same bits give the same displacements.
    const Eigen::VectorXd load = Eigen::VectorXd::LinSpaced(l.cols(), -1e4, 3e4);
    const Eigen::VectorXd x = f.solve(load), xe = eigen.solve(load);
    if (!bytes(x.data(), xe.data(), x.size())) return "solution";
    return "";
}

/// The lower triangle of a regular concrete frame's stiffness, after `change`.
Matrix stiffnessOf(int bays, int storeys, const std::function<void(FrameJob&)>& change = {})
{
    auto job = regularFrame(bays, storeys, 1);
    if (change) change(*job);
    return assembleStiffness(*gatherStiffness(*job));
}

/// The concrete design widens a rib by a tenth.
std::function<void(FrameJob&)> widen(std::vector<int> members)
{
    return [members](FrameJob& job) {
        for (int m : members) job.BRDA.set(m, job.BRDA[m] * 1.1f);
    };
}

/// The member whose joint the ordering puts last: its columns are the tree's root.
int memberAtRoot(int bays, int storeys)
{
    auto job = regularFrame(bays, storeys, 1);
    const auto frame = gatherStiffness(*job);
    StiffnessFactor f;
    f.factorise(assembleStiffness(*frame));
    const auto& order = f.permutationP().indices();
    int root = 0;
    for (int k = 0; k < order.size(); ++k)
        if (order[k] == order.size() - 1) root = k;
    const int joint = frame->dofJoint[static_cast<std::size_t>(root)].first;
    for (const auto& e : frame->members)
        if (e.j1 == joint || e.j2 == joint) return e.m;
    return 1;
}

enum class Handover { Copied, InPlace, TakenOver };

} // namespace

TEST(StiffnessFactor, FormedAgainAfterSectionsChangeIsEigensFactorBitForBit)
{
    constexpr int bays = 6, storeys = 5; // 30 columns, then 30 beams
    struct Case {
        std::string name;
        std::function<void(FrameJob&)> change;
        bool some; ///< fewer rows than all are formed again
    };
    const std::vector<Case> cases = {
        {"a base column", widen({1}), true},
        {"a few beams here and there", widen({31, 38, 47, 60}), true},
        {"the member at the root", widen({memberAtRoot(bays, storeys)}), true},
        {"every member", [](FrameJob& job) { for (int m = 1; m <= job.NM; ++m) job.BRDA.set(m, job.BRDA[m] * 1.1f); }, false},
        {"only loads", [](FrameJob& job) { job.W.set(31, 2 * job.W[31]); }, true},
    };
    const Matrix before = stiffnessOf(bays, storeys);
    for (const Case& c : cases)
        for (Handover handover : {Handover::Copied, Handover::InPlace, Handover::TakenOver}) {
            const std::string name = c.name + " (handover " + std::to_string(static_cast<int>(handover)) + ")";
            const Matrix after = stiffnessOf(bays, storeys, c.change);
            StiffnessFactor earlier, f;
            earlier.factorise(before);
            StiffnessFactor& formed = handover == Handover::InPlace ? earlier : f;
            if (handover == Handover::Copied) f.factorise(after, &earlier);
            else if (handover == Handover::InPlace) earlier.factorise(after, &earlier);
            else f.factorise(after, std::move(earlier));
            EXPECT_EQ(difference(formed, Eigen::SimplicialLDLT<Matrix>(after)), "") << name;
            EXPECT_EQ(formed.rowsFormed() < after.cols(), c.some) << name << ": " << formed.rowsFormed() << " rows";
            if (handover == Handover::Copied) {
                EXPECT_EQ(difference(earlier, Eigen::SimplicialLDLT<Matrix>(before)), "") << name << ": the earlier factor is kept";
            }
        }
}

TEST(StiffnessFactor, ChangesFollowEachOtherAsTheDesignMakesThem)
{
    // Each factor is formed from the one before, as the exact run's solves follow each other.
    const std::vector<std::vector<int>> passes = {{3, 40, 41}, {40, 52}, {1, 2, 3, 60}};
    std::vector<int> widened;
    StiffnessFactor f;
    f.factorise(stiffnessOf(6, 5));
    for (const auto& pass : passes) {
        widened.insert(widened.end(), pass.begin(), pass.end());
        const Matrix now = stiffnessOf(6, 5, widen(widened));
        f.factorise(now, &f);
        EXPECT_LT(f.rowsFormed(), now.cols());
        EXPECT_EQ(difference(f, Eigen::SimplicialLDLT<Matrix>(now)), "");
    }
}

TEST(StiffnessFactor, StartsAfreshWhereNoEarlierFactorServes)
{
    const Matrix frame = stiffnessOf(4, 3);
    StiffnessFactor none;
    none.factorise(frame);
    EXPECT_EQ(none.rowsFormed(), frame.cols());
    EXPECT_EQ(difference(none, Eigen::SimplicialLDLT<Matrix>(frame)), "");

    // Another pattern: a bay more, or a base released to turn.
    const Matrix wider = stiffnessOf(5, 3);
    StiffnessFactor f;
    f.factorise(wider, &none);
    EXPECT_EQ(f.rowsFormed(), wider.cols());
    EXPECT_EQ(difference(f, Eigen::SimplicialLDLT<Matrix>(wider)), "");
    auto job = regularFrame(4, 3, 1);
    job->RR.set(1, 1);
    const Matrix released = assembleStiffness(*gatherStiffness(*job));
    f.factorise(released, std::move(none));
    EXPECT_EQ(f.rowsFormed(), released.cols());
    EXPECT_EQ(difference(f, Eigen::SimplicialLDLT<Matrix>(released)), "");
}

TEST(StiffnessFactor, ZeroPivotFailsAsEigenDoesAndIsNotBuiltOn)
{
    // Coupling equal to both diagonals leaves the second pivot exactly zero, in either order.
    const auto matrix = [](double coupling) {
        Matrix m(2, 2);
        m.insert(0, 0) = 3;
        m.insert(1, 0) = coupling;
        m.insert(1, 1) = 3;
        m.makeCompressed();
        return m;
    };
    StiffnessFactor f;
    f.factorise(matrix(1));
    ASSERT_EQ(f.info(), Eigen::Success);
    f.factorise(matrix(3), &f);
    ASSERT_EQ(Eigen::SimplicialLDLT<Matrix>(matrix(3)).info(), Eigen::NumericalIssue);
    EXPECT_EQ(f.info(), Eigen::NumericalIssue);

    StiffnessFactor after;
    after.factorise(matrix(1), &f);
    EXPECT_EQ(after.rowsFormed(), 2);
    EXPECT_EQ(difference(after, Eigen::SimplicialLDLT<Matrix>(matrix(1))), "");
}

TEST(StiffnessFactor, TwoThreadsFormTheSameBits)
{
    // Large enough that the second thread takes subtrees of its own.
    const Matrix frame = stiffnessOf(40, 40);
    StiffnessFactor f;
    f.factorise(frame, nullptr, 2);
    EXPECT_EQ(f.threadsUsed(), 2);
    const Eigen::SimplicialLDLT<Matrix> eigen(frame);
    EXPECT_EQ(difference(f, eigen), "");

    const Matrix widened = stiffnessOf(40, 40, widen({5, 900, 1700, 2500, 3100}));
    f.factorise(widened, &f, 2);
    EXPECT_LT(f.rowsFormed(), widened.cols());
    EXPECT_EQ(difference(f, Eigen::SimplicialLDLT<Matrix>(widened)), "");
}

TEST(StiffnessFactor, ExactRunSolvesMatchAFreshFactorisation)
{
    // The factor taken over from the solve before gives the same analysis as one made alone.
    auto job = regularFrame(6, 5, 1);
    std::shared_ptr<const ExactStiffness> factor;
    analyseExactly(*job, factor, 2);
    for (int m : {3, 31, 44}) job->BRDA.set(m, job->BRDA[m] * 1.1f);
    const ExactAnalysis followed = analyseExactly(*job, factor, 2);
    const ExactAnalysis alone = analyseExactly(*job);
    ASSERT_TRUE(followed.solved) << followed.failure;
    ASSERT_EQ(followed.joints.size(), alone.joints.size());
    const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (std::size_t i = 0; i < alone.joints.size(); ++i) {
        const ExactJoint &a = followed.joints[i], &b = alone.joints[i];
        EXPECT_TRUE(same(a.dispX, b.dispX) && same(a.dispY, b.dispY) && same(a.rotation, b.rotation)) << "joint " << b.j;
    }
    for (std::size_t i = 0; i < alone.members.size(); ++i)
        EXPECT_EQ(followed.members[i].endMomentKNm, alone.members[i].endMomentKNm) << "member " << i + 1;
}
