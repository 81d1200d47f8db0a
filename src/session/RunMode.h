#pragma once
#include <functional>

namespace kestro {

class FrameJob;
class JobDatabase;
class UserDialogs;

/// The flags with which a command starts a run; they keep their values between
/// commands. Each command sets them in one of the functions below.
struct RunMode {
    bool FromDatabase = false;   ///< values come from the store; off while a new job is asked for
    bool ViewInput = false;      ///< the run ends by showing the tabular input view
    bool EditInput = false;      ///< the run loads or creates the job for the input forms
    bool SaveAsNew = false;      ///< the next save adds the job with a new code
    bool UnitGeneration = false; ///< the run generates a repeated-unit job
    bool InputViewReady = false; ///< the model holds a whole job loaded for analysis
    int RunCount = 0;            ///< runs started since the program started

    /// Calculate: the stored job is read, analysed and designed.
    void forCalculation()
    {
        FromDatabase = true;
        ViewInput = false;
        EditInput = false;
        SaveAsNew = false;
    }
    /// VIEW INPUT: the stored job is read and shown in the tabular view.
    void forInputView()
    {
        FromDatabase = true;
        ViewInput = true;
    }
    /// MODIFY INPUT: the stored job is read for the input forms; a save adds it anew.
    void forEditing()
    {
        FromDatabase = true;
        ViewInput = false;
        EditInput = true;
        SaveAsNew = true;
    }
    /// NEWJOB INPUT: a new job is asked for and goes to the input forms; a save adds it.
    void forNewJob()
    {
        FromDatabase = false;
        EditInput = true;
        SaveAsNew = true;
    }
    /// After an input run: the forms edit the model; later runs read the store again.
    void afterInputRun() { EditInput = false; }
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
