#pragma once
// The point-loads form: load P of member M, its value, distance and direction.
#include "input/FormCommon.h"

namespace kestro {

class PointLoadsForm : public FormBase {
public:
    PointLoadsForm(InputForms& forms, FrameJob& job, UserDialogs& dialogs);

    std::string member;     ///< "MEMBER NO."
    std::string pointLoad;  ///< "POINT LOAD NO."
    std::string value;      ///< kN
    std::string distance;   ///< m from the left joint
    std::string direction;  ///< 1 vertical, 2 horizontal; empty while the load has none
    std::string jobName;
    std::string loadCase;   ///< the case whose point loads are shown: its name or number
    ChoiceField directionChoice, caseChoice;

    void show();
    void display();
    void firstPointLoad();
    void nextPointLoad();
    void previousPointLoad();
    void lastPointLoad();
    void firstMember();
    void nextMember();
    void previousMember();
    void lastMember();
    void update();
    void save();
    void print();
    void close();
    void jointInputs();
    void memberInputs();
    void generalData();
    void drawStructure();

private:
    /// The point loads of the member in the case shown: NP for the first case, counted for the others.
    int loadCount(int m) const;
};

} // namespace kestro
