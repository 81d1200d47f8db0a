#pragma once
// A store in a temporary folder holding one regular frame, and a session on it.
#include "dialogs/ScriptedDialogs.h"
#include "session/ProgramSession.h"
#include "store/JobDatabase.h"
#include "store/SampleJobs.h"

#include <filesystem>

namespace kestro::bench {

struct RegularFrame {
    int bays = 1;
    int storeys = 1;
    int designOption = 1;
    BaseSupport bases = BaseSupport::Fixed;
};

/// 10 storeys and as many bays as make about `members` members: s * (2b + 1).
RegularFrame wideFrame(long members, int designOption = 1, BaseSupport bases = BaseSupport::Fixed);

class FrameStore {
public:
    explicit FrameStore(const RegularFrame& frame);
    ~FrameStore();
    FrameStore(const FrameStore&) = delete;
    FrameStore& operator=(const FrameStore&) = delete;

    /// Deletes member m's row, and calculates all the same from then on, as --force does.
    void dropMember(int m);

    JobDatabase store;
    ScriptedDialogs dialogs;
    ProgramSession session{store, dialogs};
    std::int32_t code = 0;

private:
    std::filesystem::path folder_;
};

} // namespace kestro::bench
