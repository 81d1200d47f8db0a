// The output writer's clean-up of a killed writer's temporaries: only files
// this program made and nobody holds are removed, never a store, a link or a
// second name that merely carries a temporary's name.
#include "model/OutputFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace kestro;

namespace {

// The extended attribute a writer puts on its temporary, holding its process id as text; marked()
// sets it by hand in these tests.
const char* const Mark = "user.kestro.output-temporary";

class OutputFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A folder named after this process keeps runs of the suite in separate processes apart,
        // and anything an earlier run left there is removed first.
        folder_ = fs::temp_directory_path() / ("kestro-output-test-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        target_ = (folder_ / "out.json").string();
    }
    void TearDown() override { fs::remove_all(folder_); }

    static void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    static std::string read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Returns false where the file system cannot hold extended attributes, which the tests take as
    // a reason to skip.
    static bool marked(const fs::path& path, const std::string& pid)
    {
        return ::setxattr(path.c_str(), Mark, pid.data(), pid.size(), 0) == 0;
    }
    // writeOutputFile hands the callback a temporary path to fill, and the callback's empty string
    // means no error. The call's own result is the error text, empty on success.
    std::string writeTarget(const std::string& text)
    {
        return writeOutputFile(target_, [&](const std::string& temporary) {
            write(temporary, text);
            return std::string();
        });
    }

    fs::path folder_;
    std::string target_;
};

TEST_F(OutputFileTest, KilledWritersMarkedTemporaryIsRemovedOnTheNextWrite)
{
    // Named as a temporary of the target with a process id in its suffix, and marked with that
    // same id.
    const fs::path stale = target_ + ".part999999999";
    write(stale, "half a file");
    if (!marked(stale, "999999999")) GTEST_SKIP() << "this file system keeps no extended attributes";
    EXPECT_EQ(writeTarget("whole"), "");
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_EQ(read(target_), "whole");
    // The finished output no longer carries the temporary's mark.
    EXPECT_LT(::getxattr(target_.c_str(), Mark, nullptr, 0), 0);
}

TEST_F(OutputFileTest, FilesNamedLikeATemporaryThatThisProgramDidNotLeaveAreKept)
{
    const fs::path store = folder_ / "jobs.db";
    // The length argument keeps the NUL that ends SQLite's 16-byte header; without it the string
    // would stop at "SQLite format 3".
    write(store, std::string("SQLite format 3\0 the store", 26));
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const std::vector<Case> cases = {
        {"an unmarked file (another program's, or the store itself)", [](const fs::path& p) { write(p, "kept"); }},
        {"a file marked with another process id", [](const fs::path& p) {
             write(p, "kept");
             marked(p, "12");
         }},
        {"a marked SQLite store", [](const fs::path& p) {
             write(p, std::string("SQLite format 3\0kept", 20));
             // The extension is ".part999999998"; dropping its five characters ".part" leaves
             // "999999998", so the mark matches the id in the name.
             marked(p, p.extension().string().substr(5));
         }},
        {"a link to the store", [&](const fs::path& p) { fs::create_symlink(store, p); }},
        {"a second name of a marked file", [&](const fs::path& p) {
             write(folder_ / "other", "kept");
             marked(folder_ / "other", p.extension().string().substr(5));
             fs::create_hard_link(folder_ / "other", p);
         }},
    };
    for (const auto& c : cases) {
        // Every case uses the same name, and it is removed at the end of each pass together with
        // "other", so no case sees another's file.
        const fs::path candidate = target_ + ".part999999998";
        c.make(candidate);
        const std::string before = read(candidate);
        EXPECT_EQ(writeTarget("whole"), "") << c.what;
        // symlink_status looks at the name itself, so a kept link counts as present whatever it
        // points to.
        EXPECT_TRUE(fs::exists(fs::symlink_status(candidate))) << c.what;
        EXPECT_EQ(read(candidate), before) << c.what;
        fs::remove(candidate);
        fs::remove(folder_ / "other");
    }
    EXPECT_EQ(read(store), std::string("SQLite format 3\0 the store", 26));
}

TEST_F(OutputFileTest, MarkedTemporaryStillLockedByItsWriterIsKept)
{
    const fs::path busy = target_ + ".part999999997";
    write(busy, "being written");
    if (!marked(busy, "999999997")) GTEST_SKIP() << "this file system keeps no extended attributes";
    // The file is held under an exclusive flock as its writer would hold it, and the clean-up must
    // leave a locked temporary alone.
    const int writer = ::open(busy.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);
    EXPECT_EQ(writeTarget("whole"), "");
    EXPECT_EQ(read(busy), "being written");
    ::close(writer);
}

TEST_F(OutputFileTest, AForeignFileUnderThisProcessTemporaryNameIsNeitherWrittenNorRemoved)
{
    write(target_, "earlier");
    // This process's own temporary name for the target, the name the next write goes to.
    const fs::path ours = temporaryOutputPath(target_, getpid());
    write(ours, std::string("SQLite format 3\0 a store", 24));
    const std::string error = writeTarget("new");
    // The write ends with an error rather than overwrite a file it did not mark, and the earlier
    // target stays as it was.
    EXPECT_NE(error.find("not made by this program"), std::string::npos) << error;
    EXPECT_EQ(read(ours), std::string("SQLite format 3\0 a store", 24));
    EXPECT_EQ(read(target_), "earlier");
}

} // namespace
