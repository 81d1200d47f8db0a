#include "support/TestStore.h"

#include "support/FrameBuilder.h"

#include <SQLiteCpp/SQLiteCpp.h>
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

long analysisRows(JobDatabase& store, std::int32_t code)
{
    SQLite::Statement count(store.connection(), R"sql(SELECT count(*) FROM "Job Analysis" WHERE "JOB CODE" = ?;)sql");
    count.bind(1, code);
    count.executeStep();
    return count.getColumn(0).getInt64();
}

std::unique_ptr<FrameJob> fixtureJob(const std::string& name)
{
    auto job = buildFrame({fixedSupportAt(0, 0), jointAt(4, 0), pinnedSupportAt(9, 0)},
                          {{1, 2, 10, 1, 400, 250}, {2, 3, 20, 1, 400, 250}});
    job->Description = name;
    job->SN = 2;
    job->NP.set(2, 1);
    job->LX.set(2, 1, 25);
    job->C50.set(2, 1, 2500);
    job->DLP.set(2, 1, 1);
    return job;
}

} // namespace kestro::test
