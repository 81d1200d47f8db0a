#pragma once
// The joints form: one joint at a time, its coordinates, support and releases.
#include "input/FormCommon.h"

namespace kestro {

class JointsForm : public FormBase {
public:
    JointsForm(InputForms& forms, FrameJob& job, UserDialogs& dialogs);

    std::string number;             ///< "JOINT NO."
    std::string foundation;         ///< YES or NO (Y, N, any case, when typed)
    std::string horizontalRemoved;  ///< YES or NO; shown for a foundation only
    std::string verticalRemoved;
    std::string rotationalRemoved;
    std::string x;                  ///< m
    std::string y;                  ///< m
    std::string cantilever;         ///< YES or NO
    ChoiceField foundationChoice, horizontalChoice, verticalChoice, rotationalChoice, cantileverChoice;

    /// Fills the lists and empties the fields; no joint is shown yet.
    void show();
    /// Shows the current joint.
    void display();
    void first();
    void next();
    void previous();
    void last();
    void update();
    void save();
    void print();
    void close();
    void generalData();
    void memberInputs();
    void pointLoadsInputs();
    void drawStructure();

private:
    void clearFields();
};

} // namespace kestro
