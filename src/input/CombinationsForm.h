#pragma once
// The combinations form: one combination at a time, its name, limit state,
// pattern, and the factors of its cases ("G 1.4, Q 1.6") with the factors on
// unloaded spans; GENERATE writes the combinations the design rules give for
// the job's cases. A number one beyond the last adds a combination.
#include "input/FormCommon.h"

namespace kestro {

class CombinationsForm : public FormBase {
public:
    CombinationsForm(InputForms& forms, FrameJob& job, UserDialogs& dialogs);

    std::string number;          ///< "COMBINATION NO."
    std::string name;            ///< "NAME"
    std::string limitState;      ///< ultimate or serviceability
    std::string pattern;         ///< none, alternate or adjacent
    std::string factors;         ///< "G 1.4, Q 1.6"
    std::string unloadedFactors; ///< "G 1.0": on the spans an arrangement leaves unloaded
    ChoiceField limitStateChoice, patternChoice;

    void show();
    void display();
    void first();
    void next();
    void previous();
    void last();
    void update();
    void deleteCombination();
    /// Replaces the combinations by those of the design rules, after asking.
    void generate();
    void save();
    void print();
    void close();
    void loadCases();
    void generalData();

private:
    int current_ = 1;
};

} // namespace kestro
