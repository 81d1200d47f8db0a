#pragma once
// A job store in a temporary folder of its own, removed with the test.
#include "model/FrameJob.h"
#include "store/JobDatabase.h"

#include <filesystem>
#include <memory>
#include <string>

namespace kestro::test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::filesystem::path path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

/// A new store, seeded as the program seeds it, in a temporary folder.
struct TestStore {
    TempFolder folder;
    JobDatabase store;
    TestStore();
};

/// Rows of the table "Job Analysis" held for the job.
long analysisRows(JobDatabase& store, std::int32_t code);

/// A small concrete job: two members on three joints, joint 1 and 3 supports,
/// a point load on member 2.
std::unique_ptr<FrameJob> fixtureJob(const std::string& name = "Fixture beam");

} // namespace kestro::test
