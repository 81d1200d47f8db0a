#pragma once
#include <functional>

namespace kestro {

class FrameJob;
class JobDatabase;
class UserDialogs;

/// The flags with which a command starts a run; they keep their values between commands.
struct RunMode {
    bool FromDatabase = false;   ///< values come from the store; off while a new job is asked for
    int FirstPass = 0;           ///< 1 while loading, raised when the analysis starts, 1 again at the end
    bool ViewInput = false;      ///< the run ends by showing the tabular input view
    bool EditInput = false;      ///< the run loads or creates the job for the input forms
    bool SaveAsNew = false;      ///< the next save adds the job with a new code
    bool UnitGeneration = false; ///< the run generates a repeated-unit job
    bool InputViewReady = false; ///< the model holds a whole job loaded for analysis
    int RunCount = 0;            ///< runs started since the program started
};

/// Everything a run works with, and the windows it may hand over to.
struct RunContext {
    FrameJob& job;
    JobDatabase& store;
    RunMode& mode;
    UserDialogs& dialogs;
    std::function<void()> showTabularView; ///< the tabular input view of the model
};

} // namespace kestro
