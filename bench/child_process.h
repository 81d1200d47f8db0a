#pragma once
// One run of another program, timed and with its peak memory, as a user's
// shell would start it.
#include <functional>
#include <string>
#include <vector>

namespace kestro::bench {

struct ChildRun {
    int exitCode = -1;         ///< the exit status; -1 when ended by a signal or not started
    int signal = 0;            ///< the signal that ended it, if one did
    double seconds = 0;        ///< wall time from start to its end
    long peakResidentKiB = 0;  ///< its own peak resident memory (wait4's ru_maxrss)
};

/// Runs work in a forked copy of this process and gives back the text it
/// returns; throws with its message when it throws. Memory the work takes
/// stays out of this process, whose peak a child started later would report
/// as its own (exec keeps the high-water mark of the memory it replaces).
std::string runApart(const std::function<std::string()>& work);

/// Runs program with args (args[0] is the program's name), its output and
/// errors written to logPath, and waits for it. Throws when it cannot start.
ChildRun runChild(const std::string& program, const std::vector<std::string>& args, const std::string& logPath);

} // namespace kestro::bench
