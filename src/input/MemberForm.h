#pragma once
// The member forms, one family: the concrete form, the steel form whose
// sections the program chooses, and the steel form whose sections the
// engineer chooses to be checked.
#include "input/FormCommon.h"

namespace kestro {

class MemberForm : public FormBase {
public:
    enum class Kind { Concrete, SteelBySystem, SteelByUser };
    MemberForm(InputForms& forms, FrameJob& job, UserDialogs& dialogs, Kind kind);

    Kind kind() const { return kind_; }
    FormKind formKind() const;

    std::string jobName;         ///< shown
    std::string number;          ///< "MEMBER NO."
    std::string length;          ///< m, not editable
    std::string slope;           ///< degrees, not editable
    std::string leftJoint;       ///< joint number; empty while the member has none
    std::string rightJoint;
    std::string depth;           ///< whole mm (concrete)
    std::string ribWidth;        ///< whole mm (concrete)
    std::string topFlangeWidth;  ///< whole mm (concrete)
    std::string topFlangeDepth;  ///< whole mm (concrete)
    std::string load;            ///< kN/m
    std::string direction;       ///< 1 vertical, 2 horizontal; empty while the member has none
    std::string pointLoads;      ///< number of point loads
    std::string existingSection; ///< shown (steel chosen by the engineer)
    std::string loadCase;        ///< the case whose loads the load fields show: its name or number
    ChoiceField leftChoice, rightChoice, depthChoice, ribChoice, directionChoice, sectionChoice, caseChoice;

    /// Empties the fields, fills the lists and shows the current member.
    void show();
    void display();
    void first();
    void next();
    void previous();
    void last();
    void update();
    void save();
    void print();
    void close();
    void pointLoadsForm();
    void jointsForm();
    void generalData();
    void drawStructure();
    /// The steel forms' button that hands the members to the other steel form.
    void changeOption();

private:
    int member();
    /// The load fields of a case after the first: its uniform load and the count of its point loads.
    void showCaseLoads(int m);
    Kind kind_;
};

} // namespace kestro
