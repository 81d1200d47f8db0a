#pragma once
// The load-cases form: one case at a time, its name, kind and whether an
// imposed case is patterned. The first case's loads are those of the member
// and point-load tables; a number one beyond the last adds a case.
#include "input/FormCommon.h"

namespace kestro {

class LoadCasesForm : public FormBase {
public:
    LoadCasesForm(InputForms& forms, FrameJob& job, UserDialogs& dialogs);

    std::string number;    ///< "CASE NO."
    std::string name;      ///< "NAME"
    std::string kind;      ///< permanent, imposed, wind, other
    std::string patterned; ///< YES or NO
    ChoiceField kindChoice, patternedChoice;

    void show();
    void display();
    void first();
    void next();
    void previous();
    void last();
    void update();
    /// Removes the case shown (never the first) with its loads and factors.
    void deleteCase();
    void save();
    void print();
    void close();
    void combinations();
    void generalData();

private:
    int current_ = 1;
};

} // namespace kestro
