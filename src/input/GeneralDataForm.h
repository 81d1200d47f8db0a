#pragma once
// The general-data form: job name, numbers of members and joints, design
// option and the analysis the job is calculated with.
#include "input/FormCommon.h"

namespace kestro {

class GeneralDataForm : public FormBase {
public:
    using FormBase::FormBase;

    // Fields as typed
    std::string jobName;  ///< "JOBNAME"
    std::string members;  ///< "TOTAL NO. OF MEMBERS"
    std::string joints;   ///< "TOTAL NO OF JOINTS"
    std::string option;   ///< the design option, 1..3
    ChoiceField analysis{"ANALYSIS", {}, "ANALYSIS"}; ///< "MOMENT DISTRIBUTION" or "EXACT"

    /// Fills the fields from the model.
    void show();
    /// Copies the fields into the model; shows or hides the member forms by
    /// the new design option.
    void update();
    /// Stores the model as a new job.
    void save();
    void print();
    void close();
    void memberInputs();
    void pointLoadsInput();
    void jointsInput();
    void loadCasesInput();
    void combinationsInput();
};

} // namespace kestro
