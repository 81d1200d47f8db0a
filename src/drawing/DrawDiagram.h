#pragma once
// The drawings of a job on the drawing window: structure, loads, bending
// moments, shear forces, detail drawing, bar schedule, deflected and buckled shapes (plot types 1..8),
// from the model and the results of the last calculation.
#include "drawing/DrawingSurface.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestro {

class EnvelopeCurves;
struct MemberGoverning;
class FrameJob;
class UserDialogs;

enum PlotKind : int {
    StructurePlot = 1,
    LoadsPlot = 2,
    MomentPlot = 3,
    ShearPlot = 4,
    DetailPlot = 5,
    BarSchedulePlot = 6,
    DeflectedPlot = 7,
    BuckledPlot = 8,
};

/// What a drawing is asked for: plot type, member range and magnification
/// (twips of window per millimetre of structure).
struct DrawingRequest {
    int plotType = StructurePlot;
    int firstMember = 1;
    int lastMember = 1;
    float scale = 1;
};

/// What the drawings keep while the program runs, beyond one drawing.
struct DrawingState {
    /// The request of the drawing shown: its plot, members and magnification.
    DrawingRequest drawn;
    /// LJ of the first drawn member; the drawing's origin. None when that member does not exist.
    std::optional<int> ReferenceJoint;
    /// The label buttons' counters: 0 at start, never reset by a drawing.
    std::int16_t JointLabelIndex = 0;
    std::int16_t MemberLabelIndex = 0;
    std::int16_t SupportLabelIndex = 0;
    /// The joint survey (index J = 0..NJ): members meeting at J, the first and second of them.
    std::vector<int> JointMemberCount, FirstMemberAtJoint, SecondMemberAtJoint;
    /// Of a job with several sets of loads: the set drawn (the caller makes it
    /// the active one), or none for the envelope of the ultimate sets.
    std::optional<std::size_t> loadSet;
    /// The envelope's curves while a moment or shear envelope is shown.
    std::shared_ptr<const EnvelopeCurves> envelope;
    /// The design that governs each member while the envelope's details are shown.
    std::shared_ptr<const std::vector<MemberGoverning>> governing;
};

/// Counts the members at each joint, in member order, and keeps the first two.
void surveyJointMembers(const FrameJob& job, DrawingState& state);

/// Draws what the request asks for: its plot of its members at its
/// magnification, kept as state.drawn. A failing member asks Yes (try it once
/// more), No (go on) or Cancel (EndProgram is thrown). The model is only read.
void drawRequest(const FrameJob& job, UserDialogs& dialogs, DrawingSurface& surface, DrawingState& state,
                 const DrawingRequest& request);

/// The drawing questions: plot type (unless askPlotType is false: the request's
/// own is kept), start member, end member and magnification. An answer that is
/// not a number is refused and asked again.
DrawingRequest askDrawingRequest(const FrameJob& job, UserDialogs& dialogs, bool askPlotType = true,
                                 int plotType = LoadsPlot);

/// The window point of structure coordinates (m), with the reference joint at
/// (2000, 5000); no value without a valid reference joint.
struct ScreenPoint {
    double x = 0, y = 0;
};
std::optional<ScreenPoint> toScreen(const FrameJob& job, const DrawingState& state, double xMetres,
                                    double yMetres);
/// The window point of joint j; no value when j or the reference joint is not a joint of the job.
std::optional<ScreenPoint> jointOnScreen(const FrameJob& job, const DrawingState& state, int joint);

/// The scale number of the titles: 40 / DrawScale as the titles write it.
std::string scaleText(double numerator, float drawScale);

} // namespace kestro
