// The LOAD CASES and COMBINATIONS forms, and the load case of the member and
// point-load forms: what UPDATE stores in the job's cases, loads and
// combinations, and what it refuses.
#include "dialogs/ScriptedDialogs.h"
#include "input/InputForms.h"
#include "model/CombinationRules.h"
#include "model/FrameJob.h"
#include "store/SampleJobs.h"

#include <gtest/gtest.h>

using namespace kestro;

namespace {

/// The concrete portal of the samples (its loads are the first case's) in the forms.
struct CaseFormsTest : ::testing::Test {
    ScriptedDialogs dialogs;
    std::unique_ptr<FrameJob> job = std::move(sampleJobs()[0]);
    // Members are built in order, so the job and dialogs exist before the forms that hold
    // references to them.
    InputForms forms{*job, dialogs};

    /// Types a case and updates it.
    void typeCase(const std::string& number, const std::string& name, const std::string& kind,
                  const std::string& patterned)
    {
        LoadCasesForm& f = forms.loadCases;
        f.number = number;
        f.name = name;
        f.kind = kind;
        f.patterned = patterned;
        // update() either stores the case under the typed number or shows one message and leaves
        // the cases as they were.
        f.update();
    }
};

} // namespace

TEST_F(CaseFormsTest, LoadCasesAreNamedAddedRefusedAndDeleted)
{
    // GENERAL DATA's load-case input opens the LOAD CASES form.
    forms.generalData.show();
    forms.generalData.loadCasesInput();
    ASSERT_TRUE(forms.visible(FormKind::LoadCases));
    LoadCasesForm& f = forms.loadCases;
    // A job without cases of its own shows its one case.
    EXPECT_EQ(f.number, "1");
    EXPECT_EQ(f.name, "LOADS");
    EXPECT_EQ(f.kind, "other");

    // Typing number 1 replaces the job's one case rather than adding a second.
    typeCase("1", "G", "permanent", "NO");
    typeCase("2", "Q", "imposed", "YES");
    typeCase("3", "W", "wind", "YES"); // only an imposed case is patterned
    ASSERT_EQ(job->Loading.cases.size(), 3u);
    EXPECT_EQ(job->Loading.cases[0], (LoadCase{"G", CaseKind::Permanent, false}));
    EXPECT_EQ(job->Loading.cases[1], (LoadCase{"Q", CaseKind::Imposed, true}));
    EXPECT_FALSE(job->Loading.cases[2].patterned);
    ASSERT_EQ(job->Loading.combinations.size(), 1u) << "the job's one combination came with its first case";
    // A CaseFactor is the case number from 1, the factor and the optional unloaded factor; here
    // case 1 is factored by 1.6 with no unloaded factor.
    EXPECT_EQ(job->Loading.combinations[0].factors, (std::vector<CaseFactor>{{1, 1.6, std::nullopt}}));
    EXPECT_TRUE(forms.unsavedChanges);

    // Refusals: q clashes with the stored Q, an empty name and one of 21 characters fall outside 1
    // to 20, snow is no kind, and number 6 would leave a gap after the three stored cases.
    const struct {
        const char *number, *name, *kind, *message;
    } refused[] = {{"4", "q", "other", "the job has a case named q already"},
                   {"4", "", "other", "NAME must have 1 to 20 characters"},
                   {"4", "A name of twenty-one!", "other", "NAME must have 1 to 20 characters"},
                   {"4", "S", "snow", "KIND is permanent, imposed, wind or other"},
                   {"6", "S", "other", "CASE NO."}};
    for (const auto& r : refused) {
        dialogs.messages.clear();
        typeCase(r.number, r.name, r.kind, "NO");
        // Each refusal shows exactly one message and leaves the three cases.
        ASSERT_EQ(dialogs.messages.size(), 1u) << r.name;
        EXPECT_NE(dialogs.messages[0].find(r.message), std::string::npos) << dialogs.messages[0];
        EXPECT_EQ(job->Loading.cases.size(), 3u);
    }

    // Deleting Q takes its loads and factors, and W moves up.
    job->Loading.loads = {{2, 2, true, 5, 1, 0}, {3, 1, false, 20, 2, 4000}};
    // Factors for cases 1, 2 and 3; deleting case 2 drops the 1.6 and renumbers W's 1.2 to case 2.
    job->Loading.combinations[0].factors = {{1, 1.4, std::nullopt}, {2, 1.6, std::nullopt}, {3, 1.2, std::nullopt}};
    f.number = "2";
    f.first();
    // first() then next() shows case 2, so deleteCase acts on Q.
    f.next();
    // The Yes answers deleteCase's question.
    dialogs.buttons = {Answer::Yes};
    f.deleteCase();
    ASSERT_EQ(job->Loading.cases.size(), 2u);
    EXPECT_EQ(job->Loading.cases[1].name, "W");
    EXPECT_EQ(job->Loading.loads, (std::vector<CaseLoad>{{2, 1, false, 20, 2, 4000}}));
    EXPECT_EQ(job->Loading.combinations[0].factors,
              (std::vector<CaseFactor>{{1, 1.4, std::nullopt}, {2, 1.2, std::nullopt}}));
    f.first();
    f.deleteCase();
    EXPECT_EQ(job->Loading.cases.size(), 2u) << "the first case stays";
}

TEST_F(CaseFormsTest, CombinationsAreTypedWithTheirFactorsAndGenerated)
{
    typeCase("1", "G", "permanent", "NO");
    typeCase("2", "Q", "imposed", "YES");
    forms.show(FormKind::Combinations);
    CombinationsForm& f = forms.combinations;
    // The form opens on the job's one combination, whose factor for case 1 is now shown under the
    // name G.
    EXPECT_EQ(f.factors, "G 1.6");

    f.number = "1";
    f.name = "ULS 1";
    f.pattern = "alternate";
    // The lower-case q is found as case Q, and after update the form shows the factors again with
    // the stored names.
    f.factors = "G 1.4, q 1.6";
    f.unloadedFactors = "G 1";
    f.update();
    ASSERT_EQ(job->Loading.combinations.size(), 1u);
    // The "G 1" typed as unloaded gives case 1 an unloaded factor of 1.0; Q has none.
    EXPECT_EQ(job->Loading.combinations[0],
              (LoadCombination{"ULS 1", LimitState::Ultimate, LoadPattern::Alternate,
                               {{1, 1.4, 1.0}, {2, 1.6, std::nullopt}}}));
    EXPECT_EQ(f.factors, "G 1.4, Q 1.6");
    EXPECT_EQ(f.unloadedFactors, "G 1");

    // Each row types a bad new combination: a case the job lacks, a factor that is no number, a
    // case named twice, no factors, an unloaded factor for a case with no factor, and a name that
    // clashes with ULS 1 regardless of letter case.
    const struct {
        const char *name, *factors, *unloaded, *message;
    } refused[] = {{"SLS", "G 1, W 1", "", "FACTORS: \"W 1\" is not a case of the job"},
                   {"SLS", "G one", "", "FACTORS: \"G one\""},
                   {"SLS", "G 1, G 1", "", "names a case a second time"},
                   {"SLS", "", "", "FACTORS name no case"},
                   {"SLS", "G 1", "Q 0", "UNLOADED FACTORS name a case FACTORS do not"},
                   {"uls 1", "G 1", "", "the job has a combination named uls 1 already"}};
    for (const auto& r : refused) {
        dialogs.messages.clear();
        f.number = "1";
        // last() then next() moves past the one stored combination to a new one, so update would
        // add a second.
        f.last();
        f.next();
        f.name = r.name;
        f.factors = r.factors;
        f.unloadedFactors = r.unloaded;
        f.update();
        ASSERT_EQ(dialogs.messages.size(), 1u) << r.factors;
        EXPECT_NE(dialogs.messages[0].find(r.message), std::string::npos) << dialogs.messages[0];
        EXPECT_EQ(job->Loading.combinations.size(), 1u);
    }
    dialogs.messages.clear();

    // GENERATE asks, then writes the design rules' combinations.
    dialogs.buttons = {Answer::No};
    // No at the question leaves the typed combination in place; Yes replaces the whole list.
    f.generate();
    EXPECT_EQ(job->Loading.combinations.size(), 1u);
    dialogs.buttons = {Answer::Yes};
    f.generate();
    // The stored list equals combinationRules with 1 as its second argument, and the form moves to
    // the first of them.
    EXPECT_EQ(job->Loading.combinations, combinationRules(job->Loading, 1));
    EXPECT_EQ(f.name, job->Loading.combinations[0].name);
}

TEST_F(CaseFormsTest, TheMemberAndPointLoadFormsChangeTheLoadsOfTheCaseShown)
{
    typeCase("1", "G", "permanent", "NO");
    typeCase("2", "Q", "imposed", "NO");
    forms.show(FormKind::ConcreteMembers);
    MemberForm& m = forms.concreteMembers;
    m.next(); // member 2, the beam
    // The member form opens on the first case and offers every case of the job.
    EXPECT_EQ(m.loadCase, "G");
    EXPECT_EQ(m.caseChoice.entries, (std::vector<std::string>{"G", "Q"}));
    const float beamLoad = job->W[2];
    m.loadCase = "Q";
    m.load = "5";
    m.direction = "1";
    // With Q shown, update writes the case load {case 2, member 2, uniform, 5, direction 1, 0}.
    m.update();
    EXPECT_EQ(job->W[2], beamLoad) << "the first case's load stays";
    EXPECT_EQ(job->Loading.loads, (std::vector<CaseLoad>{{2, 2, true, 5, 1, 0}}));
    EXPECT_EQ(m.loadCase, "Q");
    EXPECT_EQ(m.load, "5");
    // Q has no point loads on member 2, so the count shows 0.
    EXPECT_EQ(m.pointLoads, "0");
    m.loadCase = "X";
    dialogs.messages.clear();
    // A case name the job does not have is refused with one message.
    m.update();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("LOAD CASE: X is no case of the job"), std::string::npos);

    // The point-load form shows the case the member form left, and adds its loads one after another.
    forms.show(FormKind::PointLoads);
    PointLoadsForm& p = forms.pointLoads;
    EXPECT_EQ(p.loadCase, "Q");
    EXPECT_EQ(p.value, "") << "Q has no point load on member 2 yet";
    p.value = "20";
    p.distance = "2";
    p.direction = "1";
    // Point load 1 of Q on member 2 is 20 at 2 m, stored with distance 2000.
    p.update();
    p.nextPointLoad();
    // nextPointLoad moves on to number 2, the next after the stored one.
    EXPECT_EQ(p.pointLoad, "2");
    p.pointLoad = "4";
    p.value = "10";
    dialogs.messages.clear();
    // Number 4 with only load 1 stored is refused, so the list keeps just the uniform load and the
    // one point load.
    p.update();
    ASSERT_EQ(dialogs.messages.size(), 1u) << "load 4 would leave a gap";
    EXPECT_EQ(job->Loading.loads.back(), (CaseLoad{2, 2, false, 20, 1, 2000}));
    EXPECT_EQ(job->Loading.loads.size(), 2u);
    EXPECT_EQ(job->LX(2, 1), sampleJobs()[0]->LX(2, 1)) << "the first case's point load stays";
}
