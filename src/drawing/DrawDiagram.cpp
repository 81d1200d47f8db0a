/*
 * Draws one requested plot of a frame job onto a drawing surface and asks the user for that
 * request. drawRequest stores the request in the drawing state and, when the job has several load
 * sets and none is chosen, builds envelope curves or governing designs. It then records which
 * members meet at each joint and fixes the reference joint from the first member's left joint
 * before drawKind dispatches on the plot type to a per-member drawing function. Drawer holds the
 * job, dialogs, surface and state; it checks subscripts and finite coordinates and throws drawing
 * failures, which guarded turns into a Yes/No/Cancel retry. askDrawingRequest prompts for plot
 * type, member range and magnification.
 */
#include "drawing/DrawDiagram.h"

#include "analysis/Envelope.h"
#include "analysis/exact/CriticalLoad.h"
#include "design/GoverningDesign.h"

#include "dialogs/PromptedInput.h"
#include "dialogs/UserDialogs.h"
#include "drawing/Annotations.h"
#include "drawing/DeflectedShape.h"
#include "drawing/DrawingFailure.h"
#include "model/FrameJob.h"
#include "model/Guards.h"
#include "model/MemberLoadWalk.h"
#include "model/NumberText.h"

#include <cmath>

namespace kestro {

// Maps frame metres to window units about the reference joint: the offset is turned into
// millimetres, multiplied by the scale, and y is flipped so that up in the frame is up on screen.
// The reference joint lands at (2000, 5000). Example: at scale 0.5, a point 2 m right of and 1 m
// above the reference joint maps to x = 2000·0.5 + 2000 = 3000 and y = 5000 − 1000·0.5 = 4500.
std::optional<ScreenPoint> toScreen(const FrameJob& job, const DrawingState& state, double xMetres, double yMetres)
{
    const auto r = state.ReferenceJoint;
    // With no reference joint, or one outside 1..NJ, there is no mapping and callers get no point.
    if (!r || *r < 1 || *r > job.NJ) return std::nullopt;
    const double s = state.drawn.scale;
    const ScreenPoint p{(xMetres - job.X[*r]) * 1000.0 * s + 2000.0, 5000.0 - (yMetres - job.Y[*r]) * 1000.0 * s};
    // Huge or NaN coordinates yield no point rather than an unusable one.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
    return p;
}

// The joint number is checked before X and Y are indexed, so a bad joint gives no point instead of
// a read out of range.
std::optional<ScreenPoint> jointOnScreen(const FrameJob& job, const DrawingState& state, int joint)
{
    if (joint < 1 || joint > job.NJ) return std::nullopt;
    return toScreen(job, state, job.X[joint], job.Y[joint]);
}

// Title scale text for numerator over the draw scale; empty when the ratio or its float conversion
// yields no value, which the caller treats as overflow.
std::string scaleText(double numerator, float drawScale)
{
    const auto quotient = ratio(numerator, drawScale);
    if (!quotient) return {};
    const auto single = asFloat(*quotient);
    return single ? formatNumber(*single) : std::string();
}

// Fills three arrays indexed by joint, with slot 0 unused: how many member ends meet at each
// joint, and the first and second members met in member order. The arrays are sized NJ+1, or 1
// when NJ is negative.
void surveyJointMembers(const FrameJob& job, DrawingState& state)
{
    const auto joints = static_cast<std::size_t>(std::max<int>(job.NJ, 0)) + 1;
    state.JointMemberCount.assign(joints, 0);
    state.FirstMemberAtJoint.assign(joints, 0);
    state.SecondMemberAtJoint.assign(joints, 0);
    // One pass in member order visits each joint's members in the same order
    // as a loop over every joint and every member would.
    const auto count = [&](int j, int m) {
        // An end naming a joint outside 1..NJ is not counted.
        if (j < 1 || j > job.NJ) return;
        const auto at = static_cast<std::size_t>(j);
        // A third or later member only raises the count. Example: if joint 3 is the right end of
        // member 2 and the left end of member 5, its count is 2, its first member 2 and its second
        // 5.
        const int n = ++state.JointMemberCount[at];
        if (n == 1) state.FirstMemberAtJoint[at] = m;
        if (n == 2) state.SecondMemberAtJoint[at] = m;
    };
    for (int m = 1; m <= job.NM; ++m) {
        count(job.LJ[m], m);
        count(job.RJ[m], m);
    }
}

namespace {

using P = ScreenPoint;

/// One drawing: the request's values and the guarded primitives its kinds draw with.
class Drawer {
public:
    // s is the request's scale read once at construction; every later drawing step uses this copy.
    Drawer(const FrameJob& job, UserDialogs& dialogs, DrawingSurface& surface, DrawingState& state)
        : job(job), dialogs(dialogs), surface(surface), state(state), s(state.drawn.scale)
    {
    }

    const FrameJob& job;
    UserDialogs& dialogs;
    DrawingSurface& surface;
    DrawingState& state;
    const double s;
    /// The detail drawing's labels, moved clear of its lines once it is drawn.
    std::vector<LabelPlace> detailLabels;

    // Checks a member number against 1..NM and throws SubscriptOutOfRange otherwise, so the step
    // fails under guarded.
    int member(int m) const
    {
        if (m < 1 || m > job.NM) throw drawing::SubscriptOutOfRange;
        return m;
    }
    // Checks a joint number against 1..NJ in the same way.
    int joint(int j) const
    {
        if (j < 1 || j > job.NJ) throw drawing::SubscriptOutOfRange;
        return j;
    }
    int leftJoint(int m) const { return joint(job.LJ[member(m)]); }
    int rightJoint(int m) const { return joint(job.RJ[member(m)]); }
    // Throws SubscriptOutOfRange before a reference joint exists, and Overflow when the joint
    // cannot be mapped to the window.
    P at(int j) const
    {
        joint(j);
        if (!state.ReferenceJoint) throw drawing::SubscriptOutOfRange;
        const auto p = jointOnScreen(job, state, j);
        if (!p) throw drawing::Overflow;
        return *p;
    }
    /// Cosine of the x direction (from the slope in degrees, pi as 22/7) and
    /// sine of the y direction (from the slope in radians).
    double cosX(int m) const { return std::cos(job.AMSDEG[member(m)] * Pi / 180.0); }
    double sinY(int m) const { return std::sin(job.AMS[member(m)]); }
    /// The window point t mm along member m from its left joint, at p1.
    P along(int m, P p1, double t) const { return {p1.x + t * cosX(m) * s, p1.y - t * sinY(m) * s}; }
    /// The bars of member m as drawn: the active set's, or of the envelope the
    /// governing set's for each.
    struct Bars {
        std::string topLeft, topRight, bottomLeft, bottomRight, spanTop, spanBottom, links;
    };
    // When there is no governing table, or m lies beyond it, all seven texts come from the active
    // results. Otherwise each text comes from the load set that governs that particular item, so
    // one member can mix sets.
    Bars bars(int m) const
    {
        const int j1 = job.LJ[m], j2 = job.RJ[m];
        if (!state.governing || static_cast<std::size_t>(m) >= state.governing->size()) {
            const FrameResults& r = job.results();
            return {r.TopBarsText(m, j1),    r.TopBarsText(m, j2),    r.BottomBarsText(m, j1),
                    r.BottomBarsText(m, j2), r.SpanTopBarsText[m],    r.SpanBottomBarsText[m],
                    r.LinksText[m]};
        }
        const MemberGoverning& g = (*state.governing)[static_cast<std::size_t>(m)];
        const auto from = [&](const Governed& q) -> const FrameResults& { return job.resultsOf(q.set); };
        return {from(g.topLeft).TopBarsText(m, j1),       from(g.topRight).TopBarsText(m, j2),
                from(g.bottomLeft).BottomBarsText(m, j1), from(g.bottomRight).BottomBarsText(m, j2),
                from(g.spanTop).SpanTopBarsText[m],       from(g.spanBottom).SpanBottomBarsText[m],
                from(g.links).LinksText[m]};
    }

    /// The moment or shear curves drawn: the active set's, or the envelope's two.
    std::vector<const StationArray*> curves(PlotKind kind) const
    {
        // The envelope gives two curves, high and low, both drawn over the same member; without an
        // envelope only the active set's curve is drawn.
        const bool moments = kind == MomentPlot;
        if (const auto& e = state.envelope)
            return moments ? std::vector<const StationArray*>{&e->HighMoment, &e->LowMoment}
                           : std::vector<const StationArray*>{&e->HighShear, &e->LowShear};
        return {moments ? &job.results().StationMoment : &job.results().StationShear};
    }
    float station(const StationArray& values, int m, long x) const
    {
        // A station the array does not hold for member m throws, failing only the current member.
        if (!values.has(member(m), x)) throw drawing::SubscriptOutOfRange;
        return values(m, x);
    }

    void line(P a, P b, Rgb color)
    {
        // A non-finite end throws Overflow before anything is drawn, so the surface never receives
        // a NaN line.
        if (!finite(a) || !finite(b)) throw drawing::Overflow;
        surface.setColor(color);
        surface.line(a.x, a.y, b.x, b.y);
    }
    void place(const std::string& name, P at)
    {
        if (!finite(at)) throw drawing::Overflow;
        surface.moveLabel(name, at.x, at.y);
    }
    /// numerator / the magnification as the titles write it.
    std::string scale(double numerator) const
    {
        // A zero scale throws before division. Example: with magnification 2, scale(40) gives the
        // text of 20.
        if (s == 0) throw drawing::DivisionByZero;
        const std::string text = scaleText(numerator, static_cast<float>(s));
        if (text.empty()) throw drawing::Overflow;
        return text;
    }
    void title(const std::string& text)
    {
        // Label1 holds the job description, then the plot's text, the analysis words and, for jobs
        // with several sets, which loads are shown.
        surface.setLabelText("Label1", job.Description + "\n" + text + "; " + analysisWords(job.Analysis) + loadsDrawn());
    }
    /// Of a job with several sets of loads, which the drawing shows.
    std::string loadsDrawn() const
    {
        // A job with one set of loads adds nothing to the title.
        if (!job.severalLoadSets()) return {};
        if (state.loadSet && job.activeLoadSet()) return "; combination " + job.activeLoadSet()->name;
        return "; envelope of the ultimate combinations";
    }

    /// The drawing's failure rule for one step (a member, a title).
    template <class Step>
    void guarded(Step step)
    {
        // The mark lets a retry erase the lines the failed attempt already drew.
        const auto mark = surface.mark();
        try {
            step();
            return;
        } catch (const DrawingFailure& failure) {
            const Answer answer = dialogs.messageBox(
                "ERROR ENCOUNTERED.Do you want to try again?\n\nClick Yes to retry, No to continue or Cancel to stop "
                "this command.",
                Buttons::YesNoCancel, {});
            // No skips this step only. Cancel, or any answer other than Yes, ends the program by
            // throwing EndProgram out of the drawing.
            if (answer == Answer::No) return;
            if (answer != Answer::Yes) throw EndProgram{};
            // On Yes the failure's number and text go into the report before the retry.
            dialogs.report().append("ENCOUNTERED ERROR  " + std::to_string(failure.number) + "  " +
                                    failure.description);
        }
        // Once more from the step's start; a second failure goes on as No would.
        surface.rollBack(mark);
        // A second failure is swallowed and its partial lines stay on the surface, so drawing goes
        // on with the next step.
        try {
            step();
        } catch (const DrawingFailure&) {
        }
    }

private:
    static bool finite(P p) { return std::isfinite(p.x) && std::isfinite(p.y); }
};

// Draws the member as a black line from its left joint, running LENMM mm along its slope. When
// loads are requested, each of its loads and the supports at its ends are added as short coloured
// marks.
void drawStructureMember(Drawer& d, int m, bool withLoads)
{
    const FrameJob& job = d.job;
    const double s = d.s;
    const int j1 = d.leftJoint(m), j2 = d.rightJoint(m);
    const double length = job.LENMM[m];
    const P p1 = d.at(j1);
    // The right end is reached by walking the member's length from the left joint, not by mapping
    // the right joint's coordinates.
    const P p2 = d.along(m, p1, length);
    d.line(p1, p2, colors::Black);
    if (!withLoads) return;

    forEachLoad(job, m, [&](const MemberLoad& load) {
        if (load.uniform) {
            if (load.value == 0) return;
            // A uniform load is shown as a copy of the member offset by 100 mm: to the left when
            // |cos| ≤ 0.1 (within about 5.7° of vertical), above otherwise.
            const bool nearVertical = std::fabs(d.cosX(m)) <= 0.1;
            const P shift = nearVertical ? P{-100 * s, 0} : P{0, -100 * s};
            d.line({p1.x + shift.x, p1.y + shift.y}, {p2.x + shift.x, p2.y + shift.y}, colors::LightBlue);
            return;
        }
        const double c = load.distance;
        // A point load placed outside 0..length mm is not drawn.
        if (c < 0 || c > length) return;
        const P q = d.along(m, p1, c);
        // Direction 1 is drawn as a 300 mm tick rising from the load point and direction 2 as one
        // reaching left; other directions draw nothing.
        if (load.direction == 1) d.line(q, {q.x, q.y - 300 * s}, colors::LightBlue);
        if (load.direction == 2) d.line(q, {q.x - 300 * s, q.y}, colors::LightBlue);
    });
    // At each end whose joint has SC = 1, a free horizontal restraint (RH = 0) gets a grey tick
    // from the left and a free vertical one (RV = 0) a magenta tick from below.
    for (const auto& [j, pj] : {std::pair{j1, p1}, std::pair{j2, p2}}) {
        if (job.SC[j] != 1) continue;
        if (job.RH[j] == 0) d.line({pj.x - 300 * s, pj.y}, pj, colors::LightGrey);
        if (job.RV[j] == 0) d.line({pj.x, pj.y + 300 * s}, pj, colors::Magenta);
    }
}

// Draws the member axis and its moment or shear curve in 100 mm steps. Each value is plotted 6·s
// window units per unit value off the axis at its station.
void drawForceMember(Drawer& d, int m, PlotKind kind)
{
    const FrameJob& job = d.job;
    const double s = d.s;
    const int j1 = d.leftJoint(m), j2 = d.rightJoint(m);
    const double length = job.LENMM[m];
    const P p1 = d.at(j1);
    // The member's direction once, not at every station: the same numbers as d.along.
    const double cosX = d.cosX(m), sinY = d.sinY(m);
    const auto along = [&](double t) { return P{p1.x + t * cosX * s, p1.y - t * sinY * s}; };
    const bool nearVertical = std::fabs(cosX) <= 0.1;
    // Positive values plot below a beam and to the right of a column.
    const auto ordinate = [&](double t, double v) {
        const P p = along(t);
        // Example: a value of 10 at scale 1 sits 60 units right of a column's axis or 60 units
        // below a beam's axis in window terms.
        return nearVertical ? P{p.x + 6 * s * v, p.y} : P{p.x, p.y + 6 * s * v};
    };

    if (kind == MomentPlot) {
        // A length that does not fit a 16-bit integer throws Overflow and fails this member only.
        const auto whole = toInt16(length);
        if (!whole) throw drawing::Overflow;
        // The axis step after the last whole station is drawn too, so the axis can pass the
        // member's end. Example: for length 450 mm, st runs 0 to 400 and the axis reaches 500,
        // while curve segments are drawn from st 0 to 400 using stations up to 500.
        for (long st = 0; st <= *whole; st += 100) {
            d.line(along(static_cast<double>(st)), along(static_cast<double>(st + 100)), colors::Black);
            if (st < length)
                for (const StationArray* curve : d.curves(kind))
                    d.line(ordinate(static_cast<double>(st), d.station(*curve, m, st)),
                           ordinate(static_cast<double>(st + 100), d.station(*curve, m, st + 100)), colors::LightBlue);
        }
    } else {
        const auto limit = static_cast<float>(length);
        for (float t = 0; t <= limit; t += 100) {
            // A step starting exactly at the length draws nothing. Example: for 400 mm, steps
            // start at t = 0 to 300.
            if (!(t < limit)) continue;
            const long st = static_cast<long>(t);
            d.line(along(t), along(t + 100.0), colors::Black);
            for (const StationArray* curve : d.curves(kind))
                d.line(ordinate(t, d.station(*curve, m, st)), ordinate(t + 100.0, d.station(*curve, m, st + 100)),
                       colors::LightBlue);
        }
    }

    // Only the first two members of the range get labels: the first member's two joints, and the
    // second member's right joint with its number.
    const int first = d.state.drawn.firstMember;
    if (m == first) {
        const P a = d.at(j1), b = d.at(j2);
        d.place("Label2", {a.x, a.y + 200});
        d.place("Label3", {b.x, b.y + 200});
    } else if (m == first + 1) {
        const P b = d.at(j2);
        d.place("Label4", {b.x, b.y + (kind == MomentPlot ? 200 : 0)});
        d.surface.setLabelText("Label4", "j" + std::to_string(j2));
    }
}

/// The member straight, and bent through its ends' movements enlarged by factor.
void drawDeflectedMember(Drawer& d, int m, double factor, const JointMovements& movements)
{
    // The straight chord is drawn in grey first, and the bent shape in light blue over it.
    const int j1 = d.leftJoint(m), j2 = d.rightJoint(m);
    d.line(d.at(j1), d.at(j2), colors::LightGrey);
    // A factor of zero, below zero or NaN draws only the chord, as when nothing moves or no
    // critical load is found.
    if (!(factor > 0)) return;
    const auto points = deflectedMember(d.job, m, factor, movements);
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Each bent point is mapped like a joint, and a point that cannot be mapped fails the
        // member with Overflow.
        const auto a = toScreen(d.job, d.state, points[i - 1].x, points[i - 1].y);
        const auto b = toScreen(d.job, d.state, points[i].x, points[i].y);
        if (!a || !b) throw drawing::Overflow;
        d.line(*a, *b, colors::LightBlue);
    }
}

// Draws the member as a section outline: a bottom edge half a depth on one side of the axis and a
// top edge 1.5 depths on the other, perpendicular to the slope. Concrete members use HCDA and add
// bar lines and bar labels; other members use SectionDepth and show the section name and joint
// numbers.
void drawDetailMember(Drawer& d, int m, bool firstOfTwo)
{
    const FrameJob& job = d.job;
    const double s = d.s;
    const bool concrete = job.designOption() == DesignOption::Concrete;
    const int j1 = d.leftJoint(m), j2 = d.rightJoint(m);
    const double depth = concrete ? job.HCDA[m] : job.SectionDepth[m];
    const double sn = d.sinY(m), cs = d.cosX(m);
    const P p1 = d.at(j1), p2 = d.at(j2);

    // Example: for a horizontal member (sn = 0, cs = 1), the bottom edge sits depth·s/2 below the
    // axis in window y and the top edge 1.5·depth·s above it.
    const auto bottom = [&](P p) { return P{p.x + depth * sn * s / 2, p.y + depth * cs * s / 2}; };
    const auto top = [&](P p) { return P{p.x - 1.5 * depth * sn * s, p.y - 1.5 * depth * cs * s}; };
    const P b1 = bottom(p1), b2 = bottom(p2), t1 = top(p1), t2 = top(p2);
    d.line(b1, b2, colors::Black);
    d.line(t1, t2, colors::Black);
    if (concrete) {
        // The bar lines lie 50 mm inside each edge, and the line across the middle stands for the
        // links.
        const P in{50 * s * sn, 50 * s * cs};
        d.line({b1.x - in.x, b1.y - in.y}, {b2.x - in.x, b2.y - in.y}, colors::LightBlue);
        d.line({t1.x + in.x, t1.y + in.y}, {t2.x + in.x, t2.y + in.y}, colors::LightBlue);
    }
    const auto mid = [](P a, P b) { return P{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
    const P mb = mid(b1, b2), mt = mid(t1, t2), mc = mid(mb, mt);
    if (concrete) d.line(mb, mt, colors::LightBlue);

    // A label set below its place is pushed further down when it must be, one above up, the links' to the right.
    enum Push { Down, Up, Right };
    // Each label is stored with the direction it may be pushed to clear the lines: (0,1) for Down,
    // (0,−1) for Up, (1,0) for Right.
    const auto put = [&](const std::string& name, P at, std::string text, Push push) {
        d.place(name, at);
        d.surface.setLabelText(name, std::move(text));
        d.detailLabels.push_back({name, at.x, at.y, push == Right ? 1.0 : 0.0, push == Down ? 1.0 : push == Up ? -1.0 : 0.0});
    };
    // Example: joint 4 with bar text B gives "j4(B)".
    const auto jointBars = [&](int j, const std::string& bars) { return "j" + std::to_string(j) + "(" + bars + ")"; };
    const Drawer::Bars bars = concrete ? d.bars(m) : Drawer::Bars{};
    // The two members use different label names so their texts do not overwrite each other. The
    // second concrete member shows only its left-end top bars, its span bars and its links.
    if (concrete && firstOfTwo) {
        put("Label2", {b1.x, b1.y + 200}, jointBars(j1, bars.bottomLeft), Down);
        put("Label3", {t1.x, t1.y - 620}, jointBars(j1, bars.topLeft), Up);
        put("Label4", {b2.x, b2.y + 200}, jointBars(j2, bars.bottomRight), Down);
        put("Label6", {mt.x, mt.y - 620}, bars.spanTop, Up);
        put("Label7", {mb.x, mb.y + 200}, bars.spanBottom, Down);
        put("Label8", {mc.x + 100, mc.y - 150}, bars.links, Right);
    } else if (concrete) {
        put("Label5", {t1.x, t1.y - 620}, jointBars(j1, bars.topLeft), Up);
        put("Label9", {mt.x - 200, mt.y - 200}, bars.spanTop, Up);
        put("Label10", {mb.x, mb.y + 200}, bars.spanBottom, Down);
        put("Label11", {mc.x + 100, mc.y - 150}, bars.links, Right);
    } else if (firstOfTwo) {
        put("Label2", {mb.x, mb.y + 200}, job.SectionName[m], Down);
        put("Label4", {b1.x, b1.y + 200}, "j" + std::to_string(j1), Down);
        put("Label5", {b2.x, b2.y + 200}, "j" + std::to_string(j2), Down);
    } else {
        put("Label3", {mb.x, mb.y + 200}, job.SectionName[m], Down);
        put("Label6", {b2.x, b2.y + 200}, "j" + std::to_string(j2), Down);
    }
}

/// The anchorage leg of a bar row at joint j of member m, based at b: along
/// the neighbouring member, a quarter of its length; horizontal at a joint of
/// member m alone.
P anchorageEnd(Drawer& d, int m, int j, P b, bool leftRow)
{
    // Picks the end of a bar row's anchorage leg at joint j. The neighbour o is the first member
    // met at the joint, or the second when the first is m itself. The leg runs a quarter of o's
    // length along o, and minus points against o's left-to-right direction.
    const FrameJob& job = d.job;
    const double s = d.s;
    const auto at = static_cast<std::size_t>(j);
    // A joint outside the survey arrays counts as having a single member.
    const int count = at < d.state.JointMemberCount.size() ? d.state.JointMemberCount[at] : 0;
    if (count <= 1) {
        // Alone at the joint: a quarter of the member's own length.
        const double h = job.LENMM[m] * s / 4;
        return leftRow ? P{b.x - h, b.y} : P{b.x + h, b.y};
    }
    const int firstAt = d.state.FirstMemberAtJoint[at], secondAt = d.state.SecondMemberAtJoint[at];
    int o = firstAt;
    if (firstAt == m) o = secondAt;
    const int oLeft = d.joint(job.LJ[d.member(o)]), oRight = d.joint(job.RJ[o]);
    const double quarter = job.LENMM[o] * s / 4;
    const P dv{std::cos(job.AMS[o]) * quarter, -std::sin(job.AMS[o]) * quarter};
    const P plus{b.x + dv.x, b.y + dv.y}, minus{b.x - dv.x, b.y - dv.y};
    const double xj = job.X[j], xl = job.X[oLeft], xr = job.X[oRight];
    P e = minus;
    // Later tests override earlier ones. For the left row the neighbour's right-joint x decides
    // when it differs from xj, then its left-joint x, and otherwise the leg goes minus. Example:
    // xl < xj < xr gives plus.
    if (leftRow) {
        if (xl < xj) e = minus;
        if (xl > xj) e = plus;
        if (xr < xj) e = minus;
        if (xr > xj) e = plus;
        if (xl == xj && xr == xj) e = minus;
    } else {
        // For the right row the order is reversed: the left-joint x decides first, then the
        // right-joint x.
        if (xr > xj) e = plus;
        if (xr < xj) e = minus;
        if (xl > xj) e = plus;
        if (xl < xj) e = minus;
        // A vertical neighbour: down along it, as at the left joint.
        if (xl == xj && xr == xj) e = minus;
    }
    return e;
}

// Draws member m's schedule: a 1000-unit scale bar labelled in mm, the left-support bar row at p1
// and the right-support row 3000 units above it, each with its anchorage leg. It also draws the
// span bar line offset 5000 right and 3000 up, and a link rectangle whose sides are 50 mm less
// than BRDA by HCDA.
void drawBarScheduleMember(Drawer& d, int m)
{
    const FrameJob& job = d.job;
    const double s = d.s;
    const int j1 = d.leftJoint(m), j2 = d.rightJoint(m);
    const double length = job.LENMM[m];
    const P p1 = d.at(j1), p2 = d.at(j2);
    // The leg's x component uses the slope less 0.11 rad, while its y component uses the unchanged
    // slope. Each is a quarter of the member's length.
    const double alpha = job.AMSDEG[m] * Pi / 180.0 - 0.11;
    const P bar{std::cos(alpha) * length * s / 4, -std::sin(job.AMS[m]) * length * s / 4};

    d.line({4000, 6000}, {5000, 6000}, colors::Black);
    d.place("Label5", {5000, 6000});
    d.surface.setLabelText("Label5", d.scale(1000) + "(mm)" + "....bars may need adjustment " + "\n" +
                                         " for depth change and anchorage");

    d.line(p1, {p1.x + bar.x, p1.y + bar.y}, colors::Black);
    d.line(anchorageEnd(d, m, j1, p1, /*leftRow=*/true), p1, colors::Black);

    const P q{p1.x, p1.y - 3000};
    d.line(q, {q.x + bar.x, q.y + bar.y}, colors::Black);
    d.line(anchorageEnd(d, m, j2, q, /*leftRow=*/false), q, colors::Black);

    d.line({p1.x + 5000, p1.y - 3000}, {p2.x + 5000, p2.y - 3000}, colors::Black);

    const double w = (job.BRDA[m] - 50) * s, h = (job.HCDA[m] - 50) * s;
    d.line({4000, 4000}, {4000 + w, 4000}, colors::Black);
    d.line({4000 + w, 4000}, {4000 + w, 4000 + h}, colors::Black);
    d.line({4000 + w, 4000 + h}, {4000, 4000 + h}, colors::Black);
    d.line({4000, 4000 + h}, {4000, 4000}, colors::Black);
    d.place("Label6", {4000, 4000 + h + 100});
    const Drawer::Bars bars = d.bars(m);
    d.surface.setLabelText("Label6", "M(" + std::to_string(m) + ")(" + bars.links + ") ");

    d.place("Label4", p1);
    d.place("Label3", {q.x, q.y + 200});
    d.place("Label2", {p1.x + 5000, p1.y - 2800});
    // Labels get bar texts only for members flatter than 45° or steeper than +45°. Others,
    // including exactly ±45° and anything below −45°, are placed but their text is not set here.
    const double a = job.AMSDEG[m];
    const bool along = std::fabs(a) < 45;
    const bool steep = std::fabs(a) > 45 && a > 0;
    if (!along && !steep) return;
    const auto text = [&](const std::string& bottom, const char* bottomWord, const std::string& top,
                          const char* topWord) {
        return "M(" + std::to_string(m) + ")" + bottom + bottomWord + "\n" + top + topWord;
    };
    d.surface.setLabelText("Label4", text(bars.bottomLeft, along ? "Left.support.bot" : "Bottom-support-right face",
                                          bars.topLeft, along ? "Left.support.top" : "bottom-support-leftface"));
    d.surface.setLabelText("Label3", text(bars.bottomRight, along ? "Right-support-bottom" : "top-support-right face",
                                          bars.topRight, along ? "Right-support-top" : "top-support-leftface"));
    d.surface.setLabelText("Label2", text(bars.spanBottom, along ? "SPAN-Bottom" : "SPAN-rightface", bars.spanTop,
                                          along ? "SPAN-Top" : "SPAN-left face"));
}

/// The members of the range, each under the failure rule.
template <class DrawMember>
void eachMember(Drawer& d, DrawMember drawMember)
{
    // Each member runs under guarded, so one member's failure does not stop the rest. Progress is
    // reported at the 2000th, 4000th and later members of the range.
    const long first = d.state.drawn.firstMember, last = d.state.drawn.lastMember;
    for (long m = first; m <= last; ++m) {
        if ((m - first) % 2000 == 1999)
            d.dialogs.progress("Drawing member " + std::to_string(m) + " of " + std::to_string(last));
        d.guarded([&] { drawMember(static_cast<int>(m)); });
    }
}

/// Room for the lines of a diagram drawn station by station: two a station of
/// each member of the range, and a station's more for its end.
void reserveStationLines(Drawer& d)
{
    // Clamps the range to 1..NM. Members of length ≤ 0 or ≥ 40000 mm reserve nothing. Example: 450
    // mm adds 6.5 stations, so 13 lines. This only reserves room; it draws nothing.
    const FrameJob& job = d.job;
    const long first = std::max<long>(d.state.drawn.firstMember, 1);
    const long last = std::min<long>(d.state.drawn.lastMember, job.NM);
    double stations = 0;
    for (long m = first; m <= last; ++m)
        if (const double length = job.LENMM[static_cast<int>(m)]; length > 0 && length < 40000)
            stations += length / 100 + 2;
    d.surface.reserveLines(static_cast<std::size_t>(2 * stations));
}

/// The set whose buckled shape is drawn: the one chosen, or of the envelope the one
/// with the smallest critical load factor.
std::optional<std::size_t> buckledSet(const FrameJob& job, const DrawingState& state)
{
    // A single-set job, or one with a set chosen, draws the active results; otherwise
    // governingCriticalLoad picks the set.
    if (!job.severalLoadSets() || state.loadSet) return std::nullopt;
    return governingCriticalLoad(job);
}

/// What the buckled shape's title says beyond its scale.
std::string buckledWords(const FrameJob& job, const FrameResults& r, std::optional<std::size_t> set,
                         const DeflectionScale& scale)
{
    // NotSought and None end the title with a reason. Found gives the factor, the set's name when
    // taken from the envelope, then either the tenth-of-frame note when something is drawn or the
    // member that buckles alone.
    switch (r.CriticalLoad) {
    case FrameResults::CriticalLoadState::NotSought:
        return ";none: the exact and second-order analyses find the buckled shape";
    case FrameResults::CriticalLoadState::None: return ";none: " + r.CriticalLoadNote;
    case FrameResults::CriticalLoadState::Found: break;
    }
    std::string words = ";elastic critical load factor " + criticalLoadValue(r.CriticalLoadFactor);
    if (set) words += " (combination " + job.loadSetName(*set) + ", the smallest)";
    if (scale.factor > 0) return words + ";largest movement drawn as a tenth of the frame";
    if (r.CriticalLoadMember > 0)
        return words + ";member " + std::to_string(r.CriticalLoadMember) + " buckles alone between its joints";
    return words;
}

/// Returns whether the member-range line follows the title.
bool drawKind(Drawer& d)
{
    // Returns false only when the detail drawing or bar schedule does not apply to the design
    // option. The beyond-scope message still returns true.
    const FrameJob& job = d.job;
    DrawingRequest& drawn = d.state.drawn;
    switch (drawn.plotType) {
    case StructurePlot:
    case LoadsPlot: {
        const bool loads = drawn.plotType == LoadsPlot;
        d.guarded([&] {
            d.title(loads ? "Structure and Loads Diagram ;length scale =1:" + d.scale(40)
                          : "in case of approx. discrepancy between graphics and numerical results,use the latter\n"
                            "Structure Diagram;length scale =1:" +
                                d.scale(40));
        });
        eachMember(d, [&](int m) { drawStructureMember(d, m, loads); });
        return true;
    }
    case MomentPlot:
    case ShearPlot: {
        const auto kind = static_cast<PlotKind>(drawn.plotType);
        // Diagrams are widened to the screen before the title and members are drawn.
        d.surface.widenToScreen();
        d.guarded([&] {
            // The side of the diagram shows the sense of a moment; its values are magnitudes.
            d.title((kind == MomentPlot ? "Bending Moment Diagram length scale=1:"
                                        : "Shear Force Diagram length scale= 1: ") +
                    d.scale(40) + (kind == MomentPlot ? " (drawn on the tension side; values are magnitudes)" : ""));
        });
        reserveStationLines(d);
        eachMember(d, [&](int m) { drawForceMember(d, m, kind); });
        return true;
    }
    case DetailPlot: {
        if (job.designOption() == DesignOption::SteelChosen && job.LoadsBeyondScope == 1) {
            d.dialogs.messageBox("THE JOB IS BEYOND THE SCOPEOF THIS SOFTWARE\nREDUCE FRAME SPACING TO REDUCE LOADING ON "
                                 "FRAME",
                                 Buttons::OkOnly, {});
            return true;
        }
        d.dialogs.messageBox("only the first two requested members are drawn due to space limitation ",
                             Buttons::OkOnly, {});
        // The space message above is shown even when this check then draws nothing.
        if (job.designOption() != DesignOption::Concrete && job.designOption() != DesignOption::SteelChosen) return false;
        d.guarded([&] {
            d.title("Detail Drawing" + std::string("MEMBER LENGTH SCALE=1:") + d.scale(40) + "DEPTH SCALE=1:" +
                    d.scale(20));
        });
        d.surface.widenToScreen();
        const int first = drawn.firstMember;
        // drawn refers to the state's request, so the range line later reports first and first+1.
        drawn.lastMember = first + 1;
        d.guarded([&] { drawDetailMember(d, first, /*firstOfTwo=*/true); });
        // The second member of a job's last member does not exist: nothing to draw.
        if (first + 1 <= job.NM) d.guarded([&] { drawDetailMember(d, first + 1, /*firstOfTwo=*/false); });
        return true;
    }
    case DeflectedPlot: {
        // One scale over the whole range and the active set, so every member is enlarged by the
        // same factor.
        const DeflectionScale scale = deflectionScale(job, drawn.firstMember, drawn.lastMember);
        d.guarded([&] {
            d.title("Deflected Shape;length scale =1:" + d.scale(40) +
                    (scale.factor > 0 ? ";movements enlarged " + formatNumber(std::round(scale.factor)) + " times"
                                      : ";no joint moves"));
        });
        eachMember(d, [&](int m) { drawDeflectedMember(d, m, scale.factor, deflectionsOf(job)); });
        return true;
    }
    case BuckledPlot: {
        const std::optional<std::size_t> set = buckledSet(job, d.state);
        // The set chosen for buckling supplies both the title's words and the shape drawn.
        const FrameResults& r = set ? job.resultsOf(*set) : job.results();
        const JointMovements buckled{r, true};
        const bool found = r.CriticalLoad == FrameResults::CriticalLoadState::Found;
        // Without a found critical load the factor stays 0, so only straight chords are drawn.
        const DeflectionScale scale = found ? deflectionScale(job, drawn.firstMember, drawn.lastMember, buckled)
                                            : DeflectionScale{};
        d.guarded([&] { d.title("Buckled Shape;length scale =1:" + d.scale(40) + buckledWords(job, r, set, scale)); });
        eachMember(d, [&](int m) { drawDeflectedMember(d, m, scale.factor, buckled); });
        return true;
    }
    case BarSchedulePlot:
        d.dialogs.messageBox("only the first one member requested is scheduled due to space limitation",
                             Buttons::OkOnly, {});
        if (job.designOption() != DesignOption::Concrete) return false;
        // This title is set outside guarded.
        d.title("bar schedule drg");
        d.surface.widenToScreen();
        // Only the first member of the range is scheduled.
        d.guarded([&] { drawBarScheduleMember(d, drawn.firstMember); });
        return true;
    // Any other plot type draws nothing but still gets the range line.
    default: return true;
    }
}

} // namespace

void drawRequest(const FrameJob& job, UserDialogs& dialogs, DrawingSurface& surface, DrawingState& state,
                 const DrawingRequest& request)
{
    // Envelope and governing data from an earlier request are cleared, so only this request's type
    // rebuilds them.
    state.drawn = request;
    state.envelope.reset();
    state.governing.reset();
    // Moment and shear envelopes are built only when several sets exist and none is chosen.
    if (job.severalLoadSets() && !state.loadSet && (request.plotType == MomentPlot || request.plotType == ShearPlot))
        state.envelope = std::make_shared<const EnvelopeCurves>(job);
    if (job.severalLoadSets() && !state.loadSet &&
        (request.plotType == DetailPlot || request.plotType == BarSchedulePlot))
        state.governing = std::make_shared<const std::vector<MemberGoverning>>(governingDesign(job));
    surface.show();
    surface.setColor(colors::Black);
    // Must run before any drawing step, because anchorageEnd reads these arrays.
    surveyJointMembers(job, state);
    Drawer d(job, dialogs, surface, state);

    // If the first member's left joint fails and the user answers No, the reference joint stays
    // empty, and every later call to at() throws.
    state.ReferenceJoint.reset();
    d.guarded([&] { state.ReferenceJoint = d.leftJoint(state.drawn.firstMember); });

    const bool drawn = drawKind(d);
    // Detail labels are moved clear only after all lines exist.
    if (!d.detailLabels.empty()) placeLabelsClear(surface, d.detailLabels);
    // Annotations are set even when drawKind returns false.
    surface.setAnnotations(annotateDrawing(job, state, surface.lines()));
    if (!drawn) return;
    surface.setLabelText("Label1", surface.labelText("Label1") + "\nStart member=" +
                                       std::to_string(state.drawn.firstMember) +
                                       " ; End Member=" + std::to_string(state.drawn.lastMember));
}

namespace {

/// Asks until the answer converts; an answer that does not is refused with the drawing's message.
template <class Parse>
auto askNumber(UserDialogs& dialogs, const std::string& prompt, Parse parse,
               const std::string& defaultAnswer = "0")
{
    // Loops until parse gives a value; each refusal shows the same message and asks again with the
    // same default.
    PromptOptions options;
    options.defaultAnswer = defaultAnswer;
    for (;;) {
        const std::string answer = promptValue(dialogs, 0, 0, prompt, options);
        if (const auto value = parse(answer)) return *value;
        dialogs.messageBox("You have input a letter or a space where a number is required.", Buttons::OkOnly, {});
    }
}

/// As askNumber, asked again with `refusal` shown while the value is not one `allowed` takes.
template <class Parse, class Allowed>
auto askAllowedNumber(UserDialogs& dialogs, const std::string& prompt, Parse parse,
                      const std::string& defaultAnswer, Allowed allowed, const std::string& refusal)
{
    // Parsing and range are checked separately, so a malformed answer and an out-of-range one get
    // different messages.
    for (;;) {
        const auto value = askNumber(dialogs, prompt, parse, defaultAnswer);
        if (allowed(value)) return value;
        dialogs.messageBox(refusal, Buttons::OkOnly, {});
    }
}

} // namespace

// Prompts for the plot type only when askPlotType is set, otherwise keeping the given one, then
// for the member range and the magnification.
DrawingRequest askDrawingRequest(const FrameJob& job, UserDialogs& dialogs, bool askPlotType, int plotType)
{
    DrawingRequest request;
    request.plotType = plotType;
    // An answer that parses but does not fit 32 bits counts as not a number.
    const auto whole32 = [](const std::string& text) -> std::optional<std::int32_t> {
        const auto v = parseNumber(text);
        return v ? toInt32(*v) : std::nullopt;
    };
    const auto whole16 = [](const std::string& text) { return parseInt16(text); };
    const auto real = [](const std::string& text) { return parseFloat(text); };
    // A drawing of another type or of no size would draw nothing, or only fail.
    if (askPlotType)
        request.plotType = askAllowedNumber(
            dialogs,
            "input plottype,l if structure only,2 if structure and loads,3 if moments,4 if "
            "shear forces\n5 for design detail drawing  ,6 for bar schedules,r.c, 7 for the deflected shape, 8 for the "
            "buckled shape (1 to 8)",
            whole32, "1", [](std::int32_t type) { return type >= StructurePlot && type <= BuckledPlot; },
            "The plot type is 1 to 8: 1 structure, 2 structure and loads, 3 bending moments, 4 shear forces, "
            "5 detail drawing, 6 bar schedule, 7 deflected shape, 8 buckled shape.");
    // The range defaults to every member, the magnification to the drawing's own scale.
    request.firstMember = askNumber(dialogs, "INPUT START MEMBER", whole16, "1");
    // The default end is NM, or 1 for a job with no members.
    request.lastMember = askNumber(dialogs, "INPUT END MEMBER", whole16, std::to_string(std::max<int>(job.NM, 1)));
    // The scale starts at 1 and is multiplied by the magnification.
    float scale = 1;
    // The magnification must be finite and above zero, so a zero or negative scale never reaches
    // the drawing; 0.5 draws at half size.
    scale *= askAllowedNumber(
        dialogs, " INPUT MAGNIFICATION,2,OR3,OR5,OR 0.5,OR0.3 OR0.1 ", real, "1",
        [](float magnification) { return magnification > 0 && std::isfinite(magnification); },
        "The magnification must be a number above 0: 1 draws at the drawing's own scale, 2 twice as large, 0.5 half.");
    request.scale = scale;
    return request;
}

} // namespace kestro
