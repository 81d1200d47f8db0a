#include "support/TestStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <unistd.h>

namespace kestro::test {

TempFolder::TempFolder()
{
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("kestro-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TestStore::TestStore()
{
    auto error = store.open(folder.file("resultlever"));
    EXPECT_FALSE(error) << (error ? error->message() : "");
}

std::unique_ptr<FrameJob> fixtureJob(const std::string& name)
{
    auto job = std::make_unique<FrameJob>();
    job->Description = name;
    job->NM = 2;
    job->NJ = 3;
    job->SN = 2;
    job->CONCD = 1;
    job->reset(2, 3);
    const float xs[] = {0, 0, 4, 9};
    for (int j = 1; j <= 3; ++j) {
        job->X.set(j, xs[j]);
        job->Y.set(j, 0);
    }
    job->SC.set(1, 1);
    job->SC.set(3, 1);
    job->RR.set(3, 1);
    job->LJ.set(1, 1);
    job->RJ.set(1, 2);
    job->LJ.set(2, 2);
    job->RJ.set(2, 3);
    for (int m = 1; m <= 2; ++m) {
        job->W.set(m, 10.0f * static_cast<float>(m));
        job->DLW.set(m, 1);
        job->HCDA.set(m, 400);
        job->BRDA.set(m, 250);
        computeMemberGeometry(*job, m);
    }
    job->NP.set(2, 1);
    job->LX.set(2, 1, 25);
    job->C50.set(2, 1, 2500);
    job->DLP.set(2, 1, 1);
    return job;
}

} // namespace kestro::test
