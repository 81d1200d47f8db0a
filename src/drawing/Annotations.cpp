#include "drawing/Annotations.h"

#include "analysis/Envelope.h"

#include "analysis/ForceDiagrams.h"
#include "drawing/DeflectedShape.h"
#include "model/FrameJob.h"
#include "model/MemberLoadWalk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <unordered_map>
#include <utility>

namespace kestro {
namespace {

using P = ScreenPoint;

/// Keeps values clear of one another: a box that overlaps one already placed
/// is moved further out, step by step; the boxes are found through a grid.
class Placer {
public:
    explicit Placer(std::vector<Annotation>& out) : out_(out) {}

    /// The drawing's own lines, which a value should not cross where it can help it.
    void avoid(const std::vector<DrawnLine>& lines)
    {
        lines_ = &lines;
        const auto eachCellOf = [](const DrawnLine& l, auto visit) {
            eachCell({std::min(l.x1, l.x2), std::min(l.y1, l.y2)}, {std::fabs(l.x2 - l.x1), std::fabs(l.y2 - l.y1)},
                     visit);
        };
        // The cells the lines pass are numbered straight from their place where
        // they make a grid of modest size, as a drawing's do; else, and for a
        // cell rounding puts beyond the lines' extent, through a map.
        double left = 0, right = -1, top = 0, bottom = -1;
        if (!lines.empty()) left = right = lines[0].x1, top = bottom = lines[0].y1;
        for (const DrawnLine& l : lines) {
            left = std::min({left, l.x1, l.x2}), right = std::max({right, l.x1, l.x2});
            top = std::min({top, l.y1, l.y2}), bottom = std::max({bottom, l.y1, l.y2});
        }
        const double fx0 = std::floor(left / Cell), fx1 = std::floor(right / Cell);
        const double fy0 = std::floor(top / Cell), fy1 = std::floor(bottom / Cell);
        const double cells = (fx1 - fx0 + 1) * (fy1 - fy0 + 1);
        if (!lines.empty() && cells <= std::max(static_cast<double>(lines.size()), 1048576.0)) {
            const long x0 = static_cast<long>(fx0), y0 = static_cast<long>(fy0);
            grid_ = {x0, y0, static_cast<long>(fx1) - x0 + 1, static_cast<long>(fy1) - y0 + 1};
            cellStart_.assign(static_cast<std::size_t>(cells), 0);
            boxHead_.assign(static_cast<std::size_t>(cells), NoBox);
        }
        // Each cell's lines together in one list: counted first, then filled.
        std::vector<std::uint32_t> cellOfEntry, lineOfEntry;
        cellOfEntry.reserve(lines.size() + lines.size() / 4);
        lineOfEntry.reserve(lines.size() + lines.size() / 4);
        for (std::size_t i = 0; i < lines.size(); ++i)
            eachCellOf(lines[i], [&](long cx, long cy) {
                std::uint32_t cell;
                if (const auto dense = grid_.number(cx, cy)) {
                    cell = *dense;
                } else {
                    const auto [it, added] =
                        lineCell_.try_emplace(cellKey(cx, cy), static_cast<std::uint32_t>(cellStart_.size()));
                    if (added) cellStart_.push_back(0);
                    cell = it->second;
                }
                cellOfEntry.push_back(cell);
                lineOfEntry.push_back(static_cast<std::uint32_t>(i));
                ++cellStart_[cell];
            });
        // Counts to starts, then each line's index at its cell's next free place.
        std::uint32_t start = 0;
        for (auto& count : cellStart_) start += std::exchange(count, start);
        cellStart_.push_back(start);
        cellLines_.resize(start);
        std::vector<std::uint32_t> next(cellStart_.begin(), cellStart_.end() - 1);
        for (std::size_t entry = 0; entry < cellOfEntry.size(); ++entry)
            cellLines_[next[cellOfEntry[entry]]++] = lineOfEntry[entry];
    }

    /// Keeps the box clear of the values placed after it (a support's symbol).
    void reserve(P at, const TextBox& box) { keep(at, box); }

    /// A value near `at`, pushed out along (dx, dy) until it is clear.
    void place(Annotation a, P at, double dx, double dy)
    {
        // A moment or shear already written at the same joint (the ends of
        // two members there) is written once.
        if ((a.kind == "moment" || a.kind == "shear") && a.joint != 0) {
            auto& here = written_[a.joint];
            for (const Written& w : here)
                if (w.kind == a.kind && w.text == a.text) return;
            here.push_back({a.kind, a.text});
        }
        const TextBox box = annotationBox(a.text);
        // The box sits beyond the point in the push direction, centred across it.
        const auto corner = [&](double out) {
            const double cx = at.x + dx * (out + box.width / 2), cy = at.y + dy * (out + box.height / 2);
            return P{cx - box.width / 2, cy - box.height / 2};
        };
        // Clear of the other values and the lines; else clear of the values; else the first place.
        P chosen = corner(Gap);
        std::optional<P> clearOfValues;
        for (int step = 0; step < Steps; ++step) {
            const P c = corner(Gap + step * box.height);
            if (overlaps(c, box)) continue;
            if (!clearOfValues) clearOfValues = c;
            if (!crossesLine(c, box)) {
                clearOfValues = c;
                break;
            }
        }
        if (clearOfValues) chosen = *clearOfValues;
        if (!std::isfinite(chosen.x) || !std::isfinite(chosen.y)) return;
        a.x = chosen.x;
        a.y = chosen.y;
        keep(chosen, box);
        out_.push_back(std::move(a));
    }

    /// The first of the places clear of the values and the lines, else the
    /// first clear of the values; kept for the boxes after it.
    std::optional<P> firstClear(const std::vector<P>& places, const TextBox& box)
    {
        std::optional<P> clearOfValues;
        for (const P& c : places) {
            if (!std::isfinite(c.x) || !std::isfinite(c.y) || overlaps(c, box)) continue;
            if (!crossesLine(c, box)) {
                clearOfValues = c;
                break;
            }
            if (!clearOfValues) clearOfValues = c;
        }
        if (clearOfValues) keep(*clearOfValues, box);
        return clearOfValues;
    }

private:
    static constexpr double Gap = 60, Cell = 1000;
    struct Written {
        std::string kind, text;
    };
    /// The moments and shears written at each joint.
    std::unordered_map<int, std::vector<Written>> written_;
    static constexpr int Steps = 6;
    struct Box {
        double x, y, w, h;
    };

    static long long cellKey(long cx, long cy)
    {
        return static_cast<long long>((static_cast<unsigned long long>(cx) << 32) ^ (static_cast<unsigned long long>(cy) & 0xffffffff));
    }
    /// The cells of the lines' extent, numbered column by column.
    struct Grid {
        long x0 = 0, y0 = 0, width = 0, height = 0;
        std::optional<std::uint32_t> number(long cx, long cy) const
        {
            if (cx < x0 || cy < y0 || cx >= x0 + width || cy >= y0 + height) return std::nullopt;
            return static_cast<std::uint32_t>((cx - x0) * height + (cy - y0));
        }
    };
    static constexpr std::uint32_t NoBox = 0xffffffff;

    template <class Visit>
    static void eachCell(P at, const TextBox& box, Visit visit)
    {
        // A box far off or of absurd size would visit cells without end: it is judged by one cell alone.
        const double fx0 = std::floor(at.x / Cell), fx1 = std::floor((at.x + box.width) / Cell);
        const double fy0 = std::floor(at.y / Cell), fy1 = std::floor((at.y + box.height) / Cell);
        constexpr double Far = 1e9;
        if (!(std::fabs(fx0) < Far && std::fabs(fx1) < Far && std::fabs(fy0) < Far && std::fabs(fy1) < Far))
            return visit(0L, 0L);
        const long x0 = static_cast<long>(fx0), x1 = static_cast<long>(fx1);
        const long y0 = static_cast<long>(fy0), y1 = static_cast<long>(fy1);
        if (x1 - x0 > 64 || y1 - y0 > 64) return visit(x0, y0);
        for (long cx = x0; cx <= x1; ++cx)
            for (long cy = y0; cy <= y1; ++cy) visit(cx, cy);
    }

    bool overlaps(P at, const TextBox& box) const
    {
        bool hit = false;
        const auto test = [&](std::size_t i) {
            const Box& b = boxes_[i];
            if (at.x < b.x + b.w && b.x < at.x + box.width && at.y < b.y + b.h && b.y < at.y + box.height) hit = true;
        };
        eachCell(at, box, [&](long cx, long cy) {
            if (const auto dense = grid_.number(cx, cy)) {
                for (std::uint32_t k = boxHead_[*dense]; k != NoBox; k = boxLinks_[k].next) test(boxLinks_[k].box);
                return;
            }
            const auto found = cells_.find(cellKey(cx, cy));
            if (found == cells_.end()) return;
            for (const std::size_t i : found->second) test(i);
        });
        return hit;
    }

    /// Whether a line of the drawing passes through the box (Liang-Barsky clipping).
    bool crossesLine(P at, const TextBox& box) const
    {
        if (!lines_) return false;
        bool hit = false;
        eachCell(at, box, [&](long cx, long cy) {
            if (hit) return;
            std::uint32_t cell;
            if (const auto dense = grid_.number(cx, cy)) {
                cell = *dense;
            } else {
                const auto found = lineCell_.find(cellKey(cx, cy));
                if (found == lineCell_.end()) return;
                cell = found->second;
            }
            for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k)
                if (segmentInBox((*lines_)[cellLines_[k]], at, box)) {
                    hit = true;
                    return;
                }
        });
        return hit;
    }

    static bool segmentInBox(const DrawnLine& l, P at, const TextBox& box)
    {
        // Most lines of a cell lie clear of the box: judged by their extent
        // first, with a margin so that any line rounding could bring to an
        // edge is still clipped as before.
        const double margin = 1e-6 + 1e-12 * (std::fabs(at.x) + std::fabs(at.y) + box.width + box.height);
        if (std::max(l.x1, l.x2) < at.x - margin || std::min(l.x1, l.x2) > at.x + box.width + margin ||
            std::max(l.y1, l.y2) < at.y - margin || std::min(l.y1, l.y2) > at.y + box.height + margin)
            return false;
        double t0 = 0, t1 = 1;
        const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {l.x1 - at.x, at.x + box.width - l.x1, l.y1 - at.y, at.y + box.height - l.y1};
        for (int k = 0; k < 4; ++k) {
            if (p[k] == 0) {
                if (q[k] < 0) return false;
                continue;
            }
            const double r = q[k] / p[k];
            if (p[k] < 0) t0 = std::max(t0, r);
            else t1 = std::min(t1, r);
            if (t0 > t1) return false;
        }
        return true;
    }

    void keep(P at, const TextBox& box)
    {
        boxes_.push_back({at.x, at.y, box.width, box.height});
        const auto kept = static_cast<std::uint32_t>(boxes_.size() - 1);
        eachCell(at, box, [&](long cx, long cy) {
            if (const auto dense = grid_.number(cx, cy)) {
                boxLinks_.push_back({kept, boxHead_[*dense]});
                boxHead_[*dense] = static_cast<std::uint32_t>(boxLinks_.size() - 1);
            } else {
                cells_[cellKey(cx, cy)].push_back(kept);
            }
        });
    }

    std::vector<Annotation>& out_;
    std::vector<Box> boxes_;
    /// The boxes of each cell: in the lines' grid as lists linked from a
    /// head a cell, beyond it through a map.
    struct BoxLink {
        std::uint32_t box, next;
    };
    Grid grid_;
    std::vector<std::uint32_t> boxHead_;
    std::vector<BoxLink> boxLinks_;
    std::unordered_map<long long, std::vector<std::size_t>> cells_;
    const std::vector<DrawnLine>* lines_ = nullptr;
    /// The lines' cells: a cell's number from the grid or by its key, and its
    /// lines at cellLines_[cellStart_[n]] up to cellStart_[n + 1], in drawing order.
    std::unordered_map<long long, std::uint32_t> lineCell_;
    std::vector<std::uint32_t> cellStart_, cellLines_;
};

/// A member as its drawing lays it out on the window.
struct MemberOnScreen {
    P start;
    double cosX, sinY, s;
    bool nearVertical;

    P along(double t) const { return {start.x + t * cosX * s, start.y - t * sinY * s}; }
    /// The diagram's ordinate of value v at t: below a beam, right of a column for positive values.
    P ordinate(double t, double v) const
    {
        const P p = along(t);
        return nearVertical ? P{p.x + 6 * s * v, p.y} : P{p.x, p.y + 6 * s * v};
    }
    /// The unit push away from the member for a value of this sign.
    P outward(double v) const
    {
        const double sign = v < 0 ? -1 : 1;
        return nearVertical ? P{sign, 0} : P{0, sign};
    }
};

std::optional<MemberOnScreen> onScreen(const FrameJob& job, const DrawingState& state, int m)
{
    if (m < 1 || m > job.NM) return std::nullopt;
    const auto start = jointOnScreen(job, state, job.LJ[m]);
    if (!start) return std::nullopt;
    const double cosX = std::cos(job.AMSDEG[m] * Pi / 180.0);
    return MemberOnScreen{*start, cosX, std::sin(job.AMS[m]), state.drawn.scale, std::fabs(cosX) <= 0.1};
}

Annotation value(const char* kind, std::string text, int m, int j = 0)
{
    return Annotation{kind, std::move(text), 0, 0, m, j, {}};
}

/// An arrowhead at `tip`, pointing along the unit (dx, dy).
void arrowhead(std::vector<MarkLine>& marks, P tip, double dx, double dy, double size)
{
    for (const double side : {-1.0, 1.0}) {
        const double bx = tip.x - dx * size + side * -dy * size * 0.45, by = tip.y - dy * size + side * dx * size * 0.45;
        marks.push_back({tip.x, tip.y, bx, by});
    }
}

/// A load's arrow along its direction (down or to the right when positive),
/// its head at the member or, for a negative load, at its tail.
void loadArrow(std::vector<MarkLine>& marks, P at, bool horizontal, double value, double shaft, double head,
               bool withShaft)
{
    const double dx = horizontal ? 1 : 0, dy = horizontal ? 0 : 1;
    const P tail{at.x - dx * shaft, at.y - dy * shaft};
    if (withShaft) marks.push_back({tail.x, tail.y, at.x, at.y});
    if (value >= 0) arrowhead(marks, at, dx, dy, head);
    else arrowhead(marks, tail, -dx, -dy, head);
}

/// A support's symbol below its joint (beside it where it holds the joint
/// only horizontally): the ground, hatched; a triangle for a pin; a triangle
/// on rollers for a roller. Returns how far it reaches from the joint.
double supportSymbol(std::vector<MarkLine>& marks, P joint, const std::string& kind, double s, bool sideways)
{
    // u runs away from the joint into the ground, v along it.
    const auto put = [&](double u1, double v1, double u2, double v2) {
        if (sideways) marks.push_back({joint.x - u1, joint.y + v1, joint.x - u2, joint.y + v2});
        else marks.push_back({joint.x + v1, joint.y + u1, joint.x + v2, joint.y + u2});
    };
    const double half = 160 * s;
    double ground = 0;
    if (kind != "fixed") {
        const double h = 130 * s, w = 90 * s;
        put(0, 0, h, -w);
        put(0, 0, h, w);
        put(h, -w, h, w);
        ground = h;
        if (kind == "roller") {
            // Two wheels, as octagons.
            const double r = 22 * s;
            for (const double c : {-w / 2, w / 2})
                for (int k = 0; k < 8; ++k) {
                    constexpr double Turn = 6.283185307179586;
                    const double a1 = k * Turn / 8, a2 = (k + 1) * Turn / 8;
                    put(h + r + r * std::cos(a1), c + r * std::sin(a1), h + r + r * std::cos(a2), c + r * std::sin(a2));
                }
            ground = h + 2 * r;
        }
    }
    put(ground, -half, ground, half);
    const double hatch = 70 * s;
    for (int k = 0; k < 6; ++k) {
        const double v = -half + (2 * half) * (k + 0.5) / 6;
        put(ground, v, ground + hatch, v - hatch);
    }
    return ground + hatch;
}

/// The end values of one curve of the envelope and its peak between them
/// (the largest of the high curve, the smallest of the low one).
void annotateEnvelopeCurve(const StationArray& stations, bool high, const MemberOnScreen& at, int m, bool moments,
                           long end, int left, int right, Placer& placer)
{
    const char* unit = moments ? "kNm" : "kN";
    const char* kind = moments ? "moment" : "shear";
    const auto put = [&](double t, double v, int joint) {
        const P o = at.outward(v);
        placer.place(value(kind, valueText(moments ? std::fabs(v) : v, unit), m, joint), at.ordinate(t, v), o.x, o.y);
    };
    put(0, stations(m, 0), left);
    if (end > 0) put(static_cast<double>(end), stations(m, end), right);
    long peak = -1;
    for (long x = StationArray::Spacing; x < end; x += StationArray::Spacing) {
        const float v = stations(m, x);
        const bool beyondEnds = high ? v > std::max(stations(m, 0), stations(m, end))
                                     : v < std::min(stations(m, 0), stations(m, end));
        if (beyondEnds && (peak < 0 || (high ? v > stations(m, peak) : v < stations(m, peak)))) peak = x;
    }
    if (peak > 0) put(static_cast<double>(peak), stations(m, peak), 0);
}

void annotateForces(const FrameJob& job, const DrawingState& state, const MemberOnScreen& at, int m, bool moments,
                    Placer& placer)
{
    const long last = lastStation(job, m);
    if (last < 0) return;
    const long end = last - last % StationArray::Spacing;
    if (const auto& e = state.envelope) {
        annotateEnvelopeCurve(moments ? e->HighMoment : e->HighShear, true, at, m, moments, end, job.LJ[m], job.RJ[m],
                              placer);
        annotateEnvelopeCurve(moments ? e->LowMoment : e->LowShear, false, at, m, moments, end, job.LJ[m], job.RJ[m],
                              placer);
        return;
    }
    const StationArray& stations = moments ? job.results().StationMoment : job.results().StationShear;
    const char* unit = moments ? "kNm" : "kN";
    const auto put = [&](const char* kind, double t, double v, std::string text, int joint) {
        const P o = at.outward(v);
        placer.place(value(kind, std::move(text), m, joint), at.ordinate(t, v), o.x, o.y);
    };
    const double first = stations(m, 0), final = stations(m, end);
    // A moment is written as its magnitude: the side it is drawn on (the tension side) shows its sense.
    const auto shownValue = [&](double v) { return valueText(moments ? std::fabs(v) : v, unit); };
    put(moments ? "moment" : "shear", 0, first, shownValue(first), job.LJ[m]);
    if (end > 0) put(moments ? "moment" : "shear", static_cast<double>(end), final, shownValue(final), job.RJ[m]);
    if (moments) {
        const double position = job.results().SpanMomentPos[m];
        if (position > 0 && position < end)
            put("moment", position, job.results().SpanMoment[m], shownValue(job.results().SpanMoment[m]), 0);
        return;
    }
    // Where the shear changes sign, between two stations, found on the straight line between them.
    for (long x = StationArray::Spacing; x <= end; x += StationArray::Spacing) {
        const double a = stations(m, x - StationArray::Spacing), b = stations(m, x);
        if (!((a > 0 && b < 0) || (a < 0 && b > 0))) continue;
        const double t = static_cast<double>(x - StationArray::Spacing) + StationArray::Spacing * a / (a - b);
        char text[48];
        std::snprintf(text, sizeof text, "V=0 at %.2f m", t / 1000);
        placer.place(value("shearZero", text, m), at.along(t), at.nearVertical ? 1 : 0, at.nearVertical ? 0 : 1);
    }
}

/// The support symbols and words at member m's supported ends, each joint once.
void annotateSupports(const FrameJob& job, const DrawingState& state, int m, double s, Placer& placer,
                      std::vector<char>& jointDone)
{
    for (const int j : {static_cast<int>(job.LJ[m]), static_cast<int>(job.RJ[m])}) {
        if (j < 1 || j > job.NJ || job.SC[j] != 1 || jointDone[static_cast<std::size_t>(j)]) continue;
        jointDone[static_cast<std::size_t>(j)] = 1;
        const bool h = job.RH[j] == 0, v = job.RV[j] == 0, r = job.RR[j] == 0;
        const char* kind = h && v && r ? "fixed" : h && v ? "pinned" : v || h ? "roller" : "free";
        const auto p = jointOnScreen(job, state, j);
        if (!p) continue;
        Annotation support = value("support", kind, 0, j);
        // A roller held only across a vertical line stands beside its joint, on the wall.
        const bool sideways = h && !v;
        double reach = 0;
        if (std::string(kind) != "free") reach = supportSymbol(support.marks, *p, kind, s, sideways);
        placer.reserve(sideways ? P{p->x - reach, p->y - 160 * s} : P{p->x - 160 * s, p->y},
                       sideways ? TextBox{reach, 320 * s} : TextBox{320 * s, reach});
        // Its word beside the symbol, clear of the support's own lines, which run left and down from the joint.
        const P beside = sideways ? P{p->x - reach / 2, p->y + 160 * s} : P{p->x + 160 * s, p->y + reach / 2};
        placer.place(std::move(support), beside, sideways ? 0 : 1, sideways ? 1 : 0);
    }
}

void annotateStructure(const FrameJob& job, const DrawingState& state, int m, bool loads, Placer& placer,
                       std::vector<char>& jointDone, std::vector<char>& supportDone)
{
    const auto at = onScreen(job, state, m);
    if (!at) return;
    const double length = job.LENMM[m];
    const P middle = at->along(length / 2);
    // Across the member, above a beam and left of a column.
    const P across = at->nearVertical ? P{-1, 0} : P{0, -1};
    if (!loads) {
        placer.place(value("member", "M" + std::to_string(m), m), middle, -across.x, -across.y);
        for (const int j : {static_cast<int>(job.LJ[m]), static_cast<int>(job.RJ[m])}) {
            if (j < 1 || j > job.NJ || jointDone[static_cast<std::size_t>(j)]) continue;
            jointDone[static_cast<std::size_t>(j)] = 1;
            if (const auto p = jointOnScreen(job, state, j)) placer.place(value("joint", "J" + std::to_string(j), 0, j), *p, 0.7, -0.7);
        }
        // The supports as the loads drawing shows them.
        annotateSupports(job, state, m, at->s, placer, supportDone);
        return;
    }
    const double s = at->s;
    if (job.W[m] != 0) {
        const std::string direction = job.DLW[m] == 2 ? " horizontal" : "";
        Annotation load = value("load", valueText(job.W[m], "kN/m") + direction, m);
        // Arrows about every metre of the member, as the uniform load's line stands off it.
        const int arrows = std::clamp(static_cast<int>(length / 1000) + 1, 3, 41);
        for (int k = 0; k < arrows; ++k)
            loadArrow(load.marks, at->along(length * k / (arrows - 1)), job.DLW[m] == 2, job.W[m], 100 * s, 40 * s,
                      /*withShaft=*/true);
        // Beyond the load's own line, which stands 100 twips off the member, at the
        // middle or a quarter point, where no point load's line runs through it.
        const double halfWidth = annotationBox(load.text).width / 2 + 100;
        double where = length / 2;
        for (const double t : {length / 2, length / 4, length * 3 / 4}) {
            bool clear = true;
            forEachLoad(job, m, [&](const MemberLoad& point) {
                if (!point.uniform && point.value != 0 && std::fabs(point.distance - t) * std::fabs(s) < halfWidth)
                    clear = false;
            });
            if (clear) {
                where = t;
                break;
            }
        }
        const P base = at->along(where);
        placer.place(std::move(load), P{base.x + across.x * 100 * s, base.y + across.y * 100 * s}, across.x, across.y);
    }
    forEachLoad(job, m, [&](const MemberLoad& point) {
        const double c = point.distance;
        if (point.uniform || c < 0 || c > length || point.value == 0) return;
        const P q = at->along(c);
        // The load's line runs 300 twips up or left of its point; the value sits at its far end.
        const bool horizontal = point.direction == 2;
        const P tail = horizontal ? P{q.x - 300 * at->s, q.y} : P{q.x, q.y - 300 * at->s};
        Annotation load = value("load", valueText(point.value, "kN"), m);
        // The line itself is the drawing's; the arrowhead is the value's.
        loadArrow(load.marks, q, horizontal, point.value, 300 * s, 80 * s, /*withShaft=*/false);
        placer.place(std::move(load), tail, horizontal ? -1 : 0, horizontal ? 0 : -1);
    });
    annotateSupports(job, state, m, s, placer, supportDone);
}

} // namespace

std::string valueText(double value, const char* unit)
{
    char text[64];
    const double shown = std::fabs(value) < 0.05 ? 0.0 : value;
    std::snprintf(text, sizeof text, std::fabs(shown) >= 1000 ? "%.0f %s" : "%.1f %s", shown, unit);
    return text;
}

void placeLabelsClear(DrawingSurface& surface, const std::vector<LabelPlace>& labels)
{
    std::vector<Annotation> none;
    Placer placer(none);
    placer.avoid(surface.lines());
    for (const LabelPlace& label : labels) {
        const std::string text = surface.labelText(label.name);
        if (text.empty()) continue;
        // The labels' font takes about 100 twips a character.
        const TextBox box{100.0 * static_cast<double>(text.size()) + 40, 200};
        std::vector<P> places;
        constexpr double Step = 120;
        constexpr int Steps = 7;
        for (int k = 0; k < Steps; ++k) places.push_back({label.x + label.dx * Step * k, label.y + label.dy * Step * k});
        // Then further aside, step by step: right, then left, of a label pushed up or down, and so on.
        constexpr double Aside = 250;
        for (int j = 1; j <= 8; ++j)
            for (const double sign : {1.0, -1.0})
                for (int k = 0; k < Steps; ++k)
                    places.push_back({label.x + label.dx * Step * k - label.dy * Aside * j * sign,
                                      label.y + label.dy * Step * k + label.dx * Aside * j * sign});
        if (const auto at = placer.firstClear(places, box)) surface.moveLabel(label.name, at->x, at->y);
    }
}

TextBox annotationBox(const std::string& text) { return {90.0 * static_cast<double>(text.size()) + 40, 200}; }

std::vector<Annotation> annotateDrawing(const FrameJob& job, const DrawingState& state,
                                        const std::vector<DrawnLine>& lines)
{
    std::vector<Annotation> out;
    const int plot = state.drawn.plotType;
    Placer placer(out);
    placer.avoid(lines);
    if (plot == DeflectedPlot) {
        const DeflectionScale scale = deflectionScale(job, state.drawn.firstMember, state.drawn.lastMember);
        if (scale.member == 0) return out;
        const auto at = toScreen(job, state, scale.x, scale.y);
        if (!at) return out;
        char text[80];
        std::snprintf(text, sizeof text, "largest movement %.2f mm (member %d)", scale.largestMm, scale.member);
        placer.place(value("deflection", text, scale.member), *at, 0, -1);
        return out;
    }
    if (plot < StructurePlot || plot > ShearPlot) return out;
    std::vector<char> jointDone(static_cast<std::size_t>(std::max<int>(job.NJ, 0)) + 1, 0);
    std::vector<char> supportDone(jointDone.size(), 0);
    const long first = std::max<long>(state.drawn.firstMember, 1), last = std::min<long>(state.drawn.lastMember, job.NM);
    for (long m = first; m <= last; ++m) {
        const int member = static_cast<int>(m);
        if (plot == StructurePlot || plot == LoadsPlot) {
            annotateStructure(job, state, member, plot == LoadsPlot, placer, jointDone, supportDone);
            continue;
        }
        if (const auto at = onScreen(job, state, member)) annotateForces(job, state, *at, member, plot == MomentPlot, placer);
    }
    return out;
}

} // namespace kestro
