#include "store/SampleJobs.h"

namespace kestro {
namespace {

struct JointSpec {
    float x, y;
    bool support;
    bool freeH, freeV, freeR;
};
struct SectionSpec {
    float depth, rib, topFlangeWidth = 0, topFlangeDepth = 0;
};
struct MemberSpec {
    int lj, rj;
    float w;
    int direction;
    SectionSpec section;
    int option = 0, item = 0;
};
struct PointLoadSpec {
    int member;
    float kN;
    float metres;
    int direction;
};

std::unique_ptr<FrameJob> makeJob(const char* name, int designOption, const std::vector<JointSpec>& joints,
                                  const std::vector<MemberSpec>& members, const std::vector<PointLoadSpec>& loads)
{
    auto job = std::make_unique<FrameJob>();
    job->Description = name;
    job->NM = static_cast<std::int16_t>(members.size());
    job->NJ = static_cast<std::int16_t>(joints.size());
    job->CONCD = static_cast<std::int16_t>(designOption);
    job->reset(job->NM, job->NJ);

    int supports = 0;
    for (std::size_t i = 0; i < joints.size(); ++i) {
        const long j = static_cast<long>(i) + 1;
        const auto& spec = joints[i];
        job->X.set(j, spec.x);
        job->Y.set(j, spec.y);
        job->SC.set(j, spec.support ? 1 : 0);
        job->RH.set(j, spec.freeH ? 1.0f : 0.0f);
        job->RV.set(j, spec.freeV ? 1.0f : 0.0f);
        job->RR.set(j, spec.freeR ? 1.0f : 0.0f);
        supports += spec.support ? 1 : 0;
    }
    job->SN = static_cast<std::int16_t>(supports);

    for (std::size_t i = 0; i < members.size(); ++i) {
        const int m = static_cast<int>(i) + 1;
        const auto& spec = members[i];
        job->LJ.set(m, static_cast<std::int16_t>(spec.lj));
        job->RJ.set(m, static_cast<std::int16_t>(spec.rj));
        job->W.set(m, spec.w);
        job->DLW.set(m, static_cast<std::int16_t>(spec.direction));
        job->HCDA.set(m, spec.section.depth);
        job->BRDA.set(m, spec.section.rib);
        job->TFWDA.set(m, spec.section.topFlangeWidth);
        job->TFDDA.set(m, spec.section.topFlangeDepth);
        job->OPT.set(m, static_cast<std::int16_t>(spec.option));
        job->ITE.set(m, static_cast<std::int16_t>(spec.item));
        job->tfp.set(m, designOption == 1 ? 6 : 0);
        computeMemberGeometry(*job, m);
    }
    // Joints met by a lower-numbered member first, as the loader marks them.
    Array1<std::int16_t> seen(job->jointBound() + 1);
    for (int m = 1; m <= job->NM; ++m) {
        for (int j : {static_cast<int>(job->LJ[m]), static_cast<int>(job->RJ[m])})
            if (seen[j] == 1) job->NB.set(m, j, 1);
        seen.set(job->LJ[m], 1);
        seen.set(job->RJ[m], 1);
    }

    for (const auto& load : loads) {
        const int p = static_cast<int>(job->NP[load.member]) + 1;
        job->NP.set(load.member, static_cast<float>(p));
        job->LX.set(load.member, p, load.kN);
        job->C50.set(load.member, p, load.metres * 1000.0f);
        job->DLP.set(load.member, p, static_cast<std::int16_t>(load.direction));
    }
    return job;
}

} // namespace

std::vector<std::unique_ptr<FrameJob>> sampleJobs()
{
    constexpr int Vertical = 1, Horizontal = 2;
    std::vector<std::unique_ptr<FrameJob>> jobs;

    // Reinforced concrete portal, 6 m span, 4 m high, fixed bases; T-beam with a 1200 x 150 flange.
    jobs.push_back(makeJob("Concrete portal frame, fixed bases", 1,
                           {{0, 0, true, false, false, false},
                            {0, 4, false, false, false, false},
                            {6, 4, false, false, false, false},
                            {6, 0, true, false, false, false}},
                           {{1, 2, 0, Vertical, {300, 300}},
                            {2, 3, 25, Vertical, {500, 300, 1200, 150}},
                            {4, 3, 0, Vertical, {300, 300}}},
                           {{2, 50, 3, Vertical}, {1, 20, 4, Horizontal}}));

    // Reinforced concrete beam continuous over three 5 m spans on simple supports.
    jobs.push_back(makeJob("Three-span continuous concrete beam", 1,
                           {{0, 0, true, false, false, true},
                            {5, 0, true, true, false, true},
                            {10, 0, true, true, false, true},
                            {15, 0, true, true, false, true}},
                           {{1, 2, 30, Vertical, {450, 250}},
                            {2, 3, 30, Vertical, {450, 250}},
                            {3, 4, 30, Vertical, {450, 250}}},
                           {{2, 60, 2.5f, Vertical}}));

    // Steel portal, 8 m span, 5 m high, pinned bases; sections chosen by the program.
    jobs.push_back(makeJob("Steel portal frame, sections chosen", 2,
                           {{0, 0, true, false, false, true},
                            {0, 5, false, false, false, false},
                            {8, 5, false, false, false, false},
                            {8, 0, true, false, false, true}},
                           {{1, 2, 0, Horizontal, {}, 1, 7},
                            {2, 3, 15, Vertical, {}, 1, 7},
                            {4, 3, 0, Horizontal, {}, 1, 7}},
                           {{1, 10, 5, Horizontal}}));

    // Braced steel frame, 6 m by 4 m, with a diagonal brace; sections chosen by the engineer
    // (universal columns, a universal beam and a square hollow section brace) and checked.
    jobs.push_back(makeJob("Braced steel frame, sections checked", 3,
                           {{0, 0, true, false, false, true},
                            {6, 0, true, false, false, true},
                            {0, 4, false, false, false, false},
                            {6, 4, false, false, false, false}},
                           {{1, 3, 3, Horizontal, {}, 2, 6},
                            {2, 4, 0, Horizontal, {}, 2, 6},
                            {3, 4, 20, Vertical, {}, 1, 14},
                            {1, 4, 0, Vertical, {}, 3, 12}},
                           {{3, 30, 3, Vertical}}));
    return jobs;
}

std::unique_ptr<FrameJob> regularFrame(int bays, int storeys, int designOption, BaseSupport bases)
{
    constexpr int Vertical = 1;
    const bool pinned = bases == BaseSupport::Pinned;
    std::vector<JointSpec> joints;
    for (int level = 0; level <= storeys; ++level)
        for (int column = 0; column <= bays; ++column) {
            const bool base = level == 0;
            joints.push_back({6.0f * static_cast<float>(column), 3.5f * static_cast<float>(level), base, false, false,
                              base && pinned});
        }
    auto joint = [&](int column, int level) { return level * (bays + 1) + column + 1; };
    const bool steel = designOption != 1;
    std::vector<MemberSpec> members;
    std::vector<PointLoadSpec> loads;
    for (int level = 0; level < storeys; ++level)
        for (int column = 0; column <= bays; ++column)
            members.push_back({joint(column, level), joint(column, level + 1), 0, Vertical, {400, 400}, steel ? 2 : 0,
                               steel ? 10 : 0});
    for (int level = 1; level <= storeys; ++level)
        for (int column = 0; column < bays; ++column) {
            members.push_back({joint(column, level), joint(column + 1, level), 20, Vertical, {500, 300, 1000, 150},
                               steel ? 1 : 0, steel ? 12 : 0});
            loads.push_back({static_cast<int>(members.size()), 30, 3, Vertical});
        }
    const std::string name = "Regular frame " + std::to_string(bays) + " bays x " + std::to_string(storeys) +
                             " storeys";
    return makeJob(name.c_str(), designOption, joints, members, loads);
}

} // namespace kestro
