/*
 * Builds one regular frame into a store in a temporary folder named by the process id and starts a
 * session on it. The folder is removed when the store is destroyed, and dropMember edits the
 * stored job after construction.
 */
#include "frame_store.h"

#include "store/JobWriter.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <unistd.h>

namespace kestro::bench {

RegularFrame wideFrame(long members, int designOption, BaseSupport bases)
{
    const int storeys = 10;
    // Integer division, unlike frameSize: 10000 members give (1000 - 1) / 2 = 499 bays.
    return {std::max(1, static_cast<int>((members / storeys - 1) / 2)), storeys, designOption, bases};
}

FrameStore::FrameStore(const RegularFrame& frame)
    : folder_(std::filesystem::temp_directory_path() / ("kestro-bench-" + std::to_string(getpid())))
{
    std::filesystem::create_directories(folder_);
    session.startUp((folder_ / "resultlever").string());
    insertJob(store, *regularFrame(frame.bays, frame.storeys, frame.designOption, frame.bases), code);
}

FrameStore::~FrameStore() { std::filesystem::remove_all(folder_); }

void FrameStore::dropMember(int m)
{
    SQLite::Statement drop(store.connection(), "DELETE FROM Members WHERE \"JOB CODE\" = ? AND M = ?");
    drop.bind(1, code);
    drop.bind(2, m);
    drop.exec();
    session.forceCalculation = true;
}

} // namespace kestro::bench
