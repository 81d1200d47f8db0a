// Random and degenerate stored jobs: every calculation must end, without a
// crash, a sanitizer report or a value that is not a number in the results.
#include "dialogs/ScriptedDialogs.h"
#include "model/FrameJob.h"
#include "session/ProgramSession.h"
#include "store/JobWriter.h"
#include "support/TestStore.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace kestro;

namespace {

// Job counts start at zero, and member ends range from -1 to NJ+2, so some ends name joints that
// do not exist. Coordinates lie on a grid of 4 x values by 3 y values. With up to 10 joints,
// positions often repeat.
std::unique_ptr<FrameJob> randomJob(std::mt19937& random, int index)
{
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto real = [&](double low, double high) {
        return static_cast<float>(std::uniform_real_distribution<double>(low, high)(random));
    };
    auto job = std::make_unique<FrameJob>();
    job->Description = "random " + std::to_string(index);
    job->NM = static_cast<std::int16_t>(pick(0, 12));
    job->NJ = static_cast<std::int16_t>(pick(0, 10));
    job->CONCD = static_cast<std::int16_t>(pick(0, 4));
    // reset sizes the arrays for these counts before anything is set in them.
    job->reset(job->NM, job->NJ);
    for (int j = 1; j <= job->NJ; ++j) {
        // Coarse coordinates so that joints coincide and members have zero length.
        job->X.set(j, static_cast<float>(pick(0, 3) * 3));
        job->Y.set(j, static_cast<float>(pick(0, 2) * 3));
        job->SC.set(j, static_cast<std::int16_t>(pick(0, 1)));
        job->RH.set(j, static_cast<float>(pick(0, 1)));
        job->RV.set(j, static_cast<float>(pick(0, 1)));
        job->RR.set(j, static_cast<float>(pick(0, 1)));
        // pick(0, 4) == 0 makes a joint a cantilever free end with a chance of one in five.
        job->CANTFRE.set(j, static_cast<std::int16_t>(pick(0, 4) == 0));
    }
    for (int m = 1; m <= job->NM; ++m) {
        job->LJ.set(m, static_cast<std::int16_t>(pick(-1, job->NJ + 2)));
        job->RJ.set(m, static_cast<std::int16_t>(pick(-1, job->NJ + 2)));
        job->W.set(m, real(-50, 50));
        job->DLW.set(m, static_cast<std::int16_t>(pick(0, 3)));
        job->HCDA.set(m, real(0, 900));
        job->BRDA.set(m, real(0, 500));
        job->TFWDA.set(m, real(0, 1500));
        job->TFDDA.set(m, real(0, 200));
        // OPT, ITE and NP each start one below zero, so out-of-range codes are drawn too.
        job->OPT.set(m, static_cast<std::int16_t>(pick(-1, 4)));
        job->ITE.set(m, static_cast<std::int16_t>(pick(-1, 27)));
        job->NP.set(m, static_cast<float>(pick(-1, 14)));
        for (int p = 1; p <= MaxPointLoads; ++p) {
            job->LX.set(m, p, real(-100, 100));
            job->C50.set(m, p, real(-1000, 12000));
            job->DLP.set(m, p, static_cast<std::int16_t>(pick(0, 3)));
        }
        // Member geometry is computed after its ends and dimensions are set, so zero lengths come
        // from coincident or missing joints.
        computeMemberGeometry(*job, m);
    }
    return job;
}

// An ASSERT in a void helper leaves only the helper. The first value that is not finite stops the
// checks for that job, and the failure is recorded for the test.
void expectFinite(const FrameJob& job, int index)
{
    for (int m = 1; m <= job.NM; ++m) {
        ASSERT_TRUE(std::isfinite(job.results().AxialForceKN[m])) << "job " << index << " member " << m;
        ASSERT_TRUE(std::isfinite(job.results().EndMomentKNm(m, job.LJ[m]))) << "job " << index << " member " << m;
        ASSERT_TRUE(std::isfinite(job.KR[m])) << "job " << index << " member " << m;
    }
    for (int j = 1; j <= job.NJ; ++j) {
        ASSERT_TRUE(std::isfinite(job.results().TotalDispX[j])) << "job " << index << " joint " << j;
        ASSERT_TRUE(std::isfinite(job.results().TotalRotation[j])) << "job " << index << " joint " << j;
    }
}

} // namespace

TEST(CalculationRobustness, RandomAndDegenerateStoredJobsCalculate)
{
    test::TestStore t;
    // The fixed seed makes every run build the same 300 jobs.
    std::mt19937 random(20261213);
    auto& db = t.store.connection();
    for (int i = 0; i < 300; ++i) {
        std::int32_t code = 0;
        // A true return fails the test. code receives the stored job's code, which the SQL below
        // edits.
        ASSERT_FALSE(insertJob(t.store, *randomJob(random, i), code));
        const std::string c = std::to_string(code);
        // Case 1 deletes the even-numbered members and leaves gaps, and case 2 deletes every
        // joint. Case 3 fixes every joint in all three restraints. Case 4 sets NP to 40, beyond
        // the generator's top of 14, and joins each member's left end to its right end. Cases 0
        // and 5 keep the job as generated.
        switch (i % 6) {
        case 1: db.exec("DELETE FROM Members WHERE \"JOB CODE\"=" + c + " AND M % 2 = 0;"); break;
        case 2: db.exec("DELETE FROM Joints WHERE \"JOB CODE\"=" + c + ";"); break;
        case 3: db.exec("UPDATE Joints SET \"RH(J)\"=1, \"RV(J)\"=1, \"RR(J)\"=1 WHERE \"JOB CODE\"=" + c + ";"); break;
        case 4: db.exec("UPDATE Members SET \"NP(M)\"=40, \"LJ(M)\"=\"RJ(M)\" WHERE \"JOB CODE\"=" + c + ";"); break;
        default: break;
        }
        // From job 150 on, the steel section table is empty for every remaining job.
        if (i == 150) db.exec("DELETE FROM steelsec;");

        // Each job gets a fresh session and dialogs, so no state carries over from the previous
        // calculation.
        ScriptedDialogs dialogs;
        JobDatabase& store = t.store;
        ProgramSession session(store, dialogs);
        session.mode().RunCount = 1;
        session.calculateJob(code, "random");
        // Only finiteness is asserted. An end without a crash or sanitizer report is what the run
        // itself shows.
        expectFinite(session.job(), i);
    }
}
