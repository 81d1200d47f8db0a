// First estimate of the forces the supports take. The supports holding
// vertically are grouped on X lines and those holding horizontally on Y lines;
// the forces the member ends put on their joints are gathered on the lines by
// the lever rule, corrected for overturning when one direction has a single
// line, and each line's load is shared among the supports holding on it by the
// axial stiffness (or area) of the members that reach them.
#include "analysis/SupportForces.h"

#include "model/FrameJob.h"
#include "model/Guards.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace kestro {
namespace {

/// A moment sum in double; a term that is not a finite number is skipped like
/// any failing statement.
void accumulate(double& sum, double term)
{
    if (std::isfinite(sum + term)) sum += term;
}

/// A count limited to the indexes 1..size-1 that an array holds.
long within(long count, long size) { return std::max(0L, std::min(count, size - 1)); }

/// Members whose arrays exist: a member beyond them has no statement that can run.
long memberCount(const FrameJob& job) { return within(job.NM, job.LJ.size()); }

long supportCount(const FrameJob& job) { return within(job.NSUPP, job.SUPX.size()); }

/// A float used as an index, or -1 when it is not a number.
long wholeIndex(float v)
{
    return std::isfinite(v) ? static_cast<long>(std::nearbyint(std::clamp(v, -1.0f, 1e9f))) : -1;
}

/// A line count (a float holding a whole number) limited to the lines the
/// array holds; the statements for lines beyond it cannot run.
long lineCount(float count, const Array1<float>& lines)
{
    return within(wholeIndex(count), lines.size());
}


/// Joints ordered by their coordinates, so that the joints standing at a
/// support are found without scanning every joint for every support.
class JointsByPlace {
public:
    explicit JointsByPlace(const FrameJob& job)
    {
        const long last = std::min<long>(job.NJ, std::min(job.X.size(), job.Y.size()) - 1);
        for (long j = 1; j <= last; ++j) {
            const float x = job.X[j], y = job.Y[j];
            // A coordinate that is not a number equals no support's.
            if (std::isnan(x) || std::isnan(y)) continue;
            joints_.push_back({x, y, static_cast<int>(j)});
        }
        std::sort(joints_.begin(), joints_.end(), before);
    }

    /// Calls f(j) for every joint at (x, y), in increasing joint number.
    template <class F>
    void forEachAt(float x, float y, F f) const
    {
        if (std::isnan(x) || std::isnan(y)) return;
        const Place key{x, y, 0};
        auto at = std::lower_bound(joints_.begin(), joints_.end(), key, samePlaceBefore);
        for (; at != joints_.end() && at->x == x && at->y == y; ++at) f(at->j);
    }

private:
    struct Place {
        float x, y;
        int j;
    };
    static bool samePlaceBefore(const Place& a, const Place& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }
    static bool before(const Place& a, const Place& b)
    {
        return samePlaceBefore(a, b) || (!samePlaceBefore(b, a) && a.j < b.j);
    }
    std::vector<Place> joints_;
};

/// Where a coordinate falls among the lines 1..n (ascending).
struct LinePlace {
    enum Kind { None, OnLine, Between, BeforeFirst, AfterLast } kind = None;
    long k = 0; ///< the line, or the lower of the two neighbours
};

/// Ascending line values read from the array; values that are not a number
/// (none in practice) sort last and are never matched.
class Lines {
public:
    Lines(const Array1<float>& array, long count)
    {
        values_.reserve(static_cast<std::size_t>(count));
        for (long k = 1; k <= count; ++k) values_.push_back(array[k]);
        finite_ = static_cast<long>(std::find_if(values_.begin(), values_.end(),
                                                 [](float v) { return std::isnan(v); }) -
                                    values_.begin());
    }
    long count() const { return static_cast<long>(values_.size()); }
    double at(long k) const { return values_[static_cast<std::size_t>(k - 1)]; }

    LinePlace locate(double x) const
    {
        if (std::isnan(x) || finite_ == 0) return {};
        const auto begin = values_.begin();
        const long i = static_cast<long>(std::lower_bound(begin, begin + finite_, x,
                                                          [](float v, double c) { return v < c; }) -
                                         begin);
        if (i < finite_ && values_[static_cast<std::size_t>(i)] == x) return {LinePlace::OnLine, i + 1};
        if (i == 0) return {LinePlace::BeforeFirst, 1};
        if (i == finite_) return finite_ == count() ? LinePlace{LinePlace::AfterLast, count()} : LinePlace{};
        return {LinePlace::Between, i};
    }

    /// The line holding exactly this value, or 0.
    long find(double x) const
    {
        const LinePlace p = locate(x);
        return p.kind == LinePlace::OnLine ? p.k : 0;
    }

private:
    std::vector<float> values_;
    long finite_ = 0;
};

/// The distinct values of a list, first occurrence kept, sorted ascending.
void storeDistinctSorted(const std::vector<float>& list, Array1<float>& lines, float& count)
{
    std::vector<float> values = list;
    std::stable_sort(values.begin(), values.end(), [](float a, float b) {
        if (std::isnan(a) || std::isnan(b)) return !std::isnan(a) && std::isnan(b);
        return a < b;
    });
    values.erase(std::unique(values.begin(), values.end(), [](float a, float b) { return a == b; }), values.end());
    for (std::size_t i = 0; i < values.size(); ++i) lines.set(static_cast<long>(i) + 1, values[i]);
    count = static_cast<float>(values.size());
}

/// The lever rule: an end term on a line stays there, one between two lines is
/// split by distance; one beyond the outer line is split the same way between
/// the outermost pair (a share comes out negative), or kept by a single line.
void gatherOnLines(const Lines& lines, Array1<float>& lineLoad, double x, double term)
{
    const LinePlace p = lines.locate(x);
    long lower = 0;
    switch (p.kind) {
    case LinePlace::OnLine:
        addTo(lineLoad, p.k, term);
        return;
    case LinePlace::BeforeFirst:
    case LinePlace::AfterLast:
        if (lines.count() < 2) {
            addTo(lineLoad, p.k, term);
            return;
        }
        lower = p.kind == LinePlace::BeforeFirst ? 1 : lines.count() - 1;
        break;
    case LinePlace::Between:
        lower = p.k;
        break;
    case LinePlace::None:
        return;
    }
    const double low = lines.at(lower), high = lines.at(lower + 1);
    addTo(lineLoad, lower, ratio((high - x) * term, high - low));
    addTo(lineLoad, lower + 1, ratio((x - low) * term, high - low));
}

int endJoint(const FrameJob& job, int m, int end) { return end == 1 ? job.LJ[m] : job.RJ[m]; }

/// The shear that balances the member's end moments, at the given end (N):
/// -S/L at J1, +S/L at J2. A cantilever's load terms are already its static end
/// forces; a member without length has none.
double momentShear(const FrameJob& job, int m, int end)
{
    if (job.CantileverMember[m] == 1) return 0;
    const int j1 = job.LJ[m], j2 = job.RJ[m];
    const double sum = static_cast<double>(job.results().MemberEndMoment(m, j1)) + job.results().MemberEndMoment(m, j2);
    const auto q = ratio(sum, job.LENMM[m]);
    if (!q) return 0;
    return end == 1 ? -*q : *q;
}

/// Whether the k-th support holds vertically / horizontally: not when a support
/// joint at its coordinates has that restraint removed.
struct Holding {
    bool v = true, h = true;
};

Holding holdingOf(const FrameJob& job, const JointsByPlace& place, long k)
{
    Holding holds;
    place.forEachAt(job.SUPX[k], job.SUPY[k], [&](int j) {
        if (job.SC[j] != 1) return;
        if (job.RV[j] == 1) holds.v = false;
        if (job.RH[j] == 1) holds.h = false;
    });
    return holds;
}

/// A joint the cantilever conversion made a support (one member reaches it)
/// was not a support when the loader listed them: it joins the list after
/// them. Supports already listed at the joint's coordinates are not repeated,
/// so a second call adds nothing.
void listMadeSupports(FrameJob& job)
{
    std::set<std::pair<float, float>> listed;
    const long supports = supportCount(job);
    for (long k = 1; k <= supports; ++k) listed.insert({job.SUPX[k], job.SUPY[k]});
    const long members = memberCount(job);
    for (long m = 1; m <= members; ++m) {
        for (const int j : {static_cast<int>(job.LJ[m]), static_cast<int>(job.RJ[m])}) {
            if (!job.SC.has(j) || job.SC[j] != 1) continue;
            const float x = job.X[j], y = job.Y[j];
            // A coordinate that is not a number equals no support's.
            if (std::isnan(x) || std::isnan(y) || !listed.insert({x, y}).second) continue;
            const long k = job.NSUPP + 1L;
            if (k > INT16_MAX || !job.SUPX.has(k) || !job.SUPY.has(k)) return;
            job.NSUPP = static_cast<std::int16_t>(k);
            job.SUPX.set(k, x);
            job.SUPY.set(k, y);
        }
    }
}

} // namespace

double endTermV(const FrameJob& job, int m, int end)
{
    const double c = std::cos(static_cast<double>(job.AMS[m]));
    return job.results().EndLoadForceV(m, endJoint(job, m, end)) - momentShear(job, m, end) * c;
}

double endTermH(const FrameJob& job, int m, int end)
{
    const double s = std::sin(static_cast<double>(job.AMS[m]));
    return job.results().EndLoadForceH(m, endJoint(job, m, end)) + momentShear(job, m, end) * s;
}

void listHoldingSupports(FrameJob& job)
{
    listMadeSupports(job);
    job.HoldingSupportX.clear();
    job.HoldingSupportY.clear();
    const JointsByPlace place(job);
    const long supports = supportCount(job);
    for (long k = 1; k <= supports; ++k) {
        const Holding holds = holdingOf(job, place, k);
        if (holds.v) job.HoldingSupportX.push_back(job.SUPX[k]);
        if (holds.h) job.HoldingSupportY.push_back(job.SUPY[k]);
    }
}

void estimateSupportForces(FrameJob& job)
{
    listHoldingSupports(job);
    storeDistinctSorted(job.HoldingSupportX, job.SupportLineX, job.LineCountX);
    storeDistinctSorted(job.HoldingSupportY, job.SupportLineY, job.LineCountY);
    const Lines linesX(job.SupportLineX, lineCount(job.LineCountX, job.SupportLineX));
    const Lines linesY(job.SupportLineY, lineCount(job.LineCountY, job.SupportLineY));
    const long members = memberCount(job);

    // Every member end, wherever it stands, reaches the lines.
    for (long m = 1; m <= members; ++m) {
        const int mm = static_cast<int>(m);
        for (const int end : {1, 2}) {
            const int j = endJoint(job, mm, end);
            gatherOnLines(linesX, job.results().LineLoadV, job.X[j], endTermV(job, mm, end));
            gatherOnLines(linesY, job.results().LineLoadH, job.Y[j], endTermH(job, mm, end));
        }
    }

    correctOverturning(job);
    for (long k = 1; k <= linesY.count(); ++k)
        put(job.results().LineLoadH, k, job.results().LineLoadH[k] - job.results().OverturnH[k]);
    for (long k = 1; k <= linesX.count(); ++k)
        put(job.results().LineLoadV, k, job.results().LineLoadV[k] - job.results().OverturnV[k]);

    for (long m = 1; m <= members; ++m) {
        const double angle = job.AMS[m], c = std::fabs(std::cos(angle)), s = std::fabs(std::sin(angle));
        const double length = job.LENMM[m], kr = job.KR[m], ks = job.KS[m];
        if (const auto bending = ratio(12 * kr * c, length * length))
            put(job.results().MemberStiffV, m, *bending + s * ks);
        if (const auto bending = ratio(12 * kr * s, length * length))
            put(job.results().MemberStiffH, m, *bending + c * ks);
    }

    // Cantilevers hang on their joints and carry nothing into the frame's stiffness.
    for (long m = 1; m <= members; ++m) {
        if (job.CantileverMember[m] == 1) continue;
        const double angle = job.AMS[m], c = std::fabs(std::cos(angle)), s = std::fabs(std::sin(angle));
        const double ks = job.KS[m], area = job.AREM[m];
        for (const int j : {static_cast<int>(job.LJ[m]), static_cast<int>(job.RJ[m])}) {
            addTo(job.results().JointAxialH, j, c * ks);
            addTo(job.results().JointStiffH, j, job.results().MemberStiffH[m]);
            if (s != 0) addTo(job.results().JointAreaH, j, ratio(area, s));
            addTo(job.results().JointAxialV, j, s * ks);
            addTo(job.results().JointStiffV, j, job.results().MemberStiffV[m]);
            if (c != 0) addTo(job.results().JointAreaV, j, ratio(area, c));
        }
    }

    const JointsByPlace place(job);
    const long supports = supportCount(job);
    std::vector<Holding> holding(static_cast<std::size_t>(supports) + 1);
    for (long k = 1; k <= supports; ++k) {
        holding[static_cast<std::size_t>(k)] = holdingOf(job, place, k);
        place.forEachAt(job.SUPX[k], job.SUPY[k], [&](int j) {
            job.results().SupportAxialV.set(k, job.results().JointAxialV[j]);
            job.results().SupportAreaV.set(k, job.results().JointAreaV[j]);
            job.results().SupportAxialH.set(k, job.results().JointAxialH[j]);
            job.results().SupportAreaH.set(k, job.results().JointAreaH[j]);
        });
    }

    // Only the supports holding in a direction take a share of that direction's lines.
    std::vector<long> holdersX(static_cast<std::size_t>(linesX.count()) + 1, 0);
    std::vector<long> holdersY(static_cast<std::size_t>(linesY.count()) + 1, 0);
    for (long k = 1; k <= supports; ++k) {
        if (!holding[static_cast<std::size_t>(k)].h) continue;
        if (const long line = linesY.find(job.SUPY[k])) {
            ++holdersY[static_cast<std::size_t>(line)];
            addTo(job.results().LineAxialH, line, job.results().SupportAxialH[k]);
            addTo(job.results().LineAreaH, line, job.results().SupportAreaH[k]);
        }
    }
    for (long k = 1; k <= supports; ++k) {
        if (!holding[static_cast<std::size_t>(k)].v) continue;
        if (const long line = linesX.find(job.SUPX[k])) {
            ++holdersX[static_cast<std::size_t>(line)];
            addTo(job.results().LineAxialV, line, job.results().SupportAxialV[k]);
            addTo(job.results().LineAreaV, line, job.results().SupportAreaV[k]);
        }
    }

    // The axial stiffness decides the share; the area where a line has none; a
    // line that only cantilevers reach shares its load equally.
    for (long k = 1; k <= supports; ++k) {
        const Holding holds = holding[static_cast<std::size_t>(k)];
        if (const long line = holds.v ? linesX.find(job.SUPX[k]) : 0) {
            const double load = job.results().LineLoadV[line];
            if (job.results().LineAxialV[line] != 0)
                put(job.results().SupportForceV, k,
                    ratio(job.results().SupportAxialV[k] * load, job.results().LineAxialV[line]));
            else if (job.results().LineAreaV[line] != 0)
                put(job.results().SupportForceV, k,
                    ratio(job.results().SupportAreaV[k] * load, job.results().LineAreaV[line]));
            else
                put(job.results().SupportForceV, k,
                    ratio(load, static_cast<double>(holdersX[static_cast<std::size_t>(line)])));
        }
        if (const long line = holds.h ? linesY.find(job.SUPY[k]) : 0) {
            const double load = job.results().LineLoadH[line];
            if (job.results().LineAxialH[line] != 0)
                put(job.results().SupportForceH, k,
                    ratio(job.results().SupportAxialH[k] * load, job.results().LineAxialH[line]));
            else if (job.results().LineAreaH[line] != 0)
                put(job.results().SupportForceH, k,
                    ratio(job.results().SupportAreaH[k] * load, job.results().LineAreaH[line]));
            else
                put(job.results().SupportForceH, k,
                    ratio(load, static_cast<double>(holdersY[static_cast<std::size_t>(line)])));
        }
    }

    for (long k = 1; k <= supports; ++k) {
        place.forEachAt(job.SUPX[k], job.SUPY[k], [&](int j) {
            job.results().JointForceV.set(j, job.results().SupportForceV[k]);
            job.results().JointForceH.set(j, job.results().SupportForceH[k]);
        });
    }
}

void correctOverturning(FrameJob& job)
{
    const long countX = lineCount(job.LineCountX, job.SupportLineX);
    const long countY = lineCount(job.LineCountY, job.SupportLineY);
    const long members = memberCount(job);
    // Gathering onto a single line drops the moment of the terms about it
    // (clockwise positive, N*mm); the lines of the other direction take it
    // back as a couple, linear about their mean.
    const auto spread = [](const Array1<float>& lines, long count, double moment, double sign, Array1<float>& out) {
        double mean = 0;
        for (long k = 1; k <= count; ++k) mean += lines[k];
        mean /= static_cast<double>(count);
        double s = 0;
        for (long k = 1; k <= count; ++k) accumulate(s, ((lines[k] - mean) * 1000) * ((lines[k] - mean) * 1000));
        for (long k = 1; k <= count; ++k) put(out, k, ratio(sign * (lines[k] - mean) * 1000 * moment, s));
    };

    if (job.LineCountY == 1 && job.LineCountX > 1 && countY == 1 && countX > 1) {
        const double level = job.SupportLineY[1];
        double t = 0;
        for (long m = 1; m <= members; ++m)
            for (const int end : {1, 2}) {
                const double y = job.Y[endJoint(job, static_cast<int>(m), end)];
                if (std::isnan(y)) continue;
                accumulate(t, endTermH(job, static_cast<int>(m), end) * (y - level) * 1000);
            }
        spread(job.SupportLineX, countX, t, 1, job.results().OverturnV);
    } else if (job.LineCountX == 1 && job.LineCountY > 1 && countX == 1 && countY > 1) {
        const double line = job.SupportLineX[1];
        double t = 0;
        for (long m = 1; m <= members; ++m)
            for (const int end : {1, 2}) {
                const double x = job.X[endJoint(job, static_cast<int>(m), end)];
                if (std::isnan(x)) continue;
                accumulate(t, -endTermV(job, static_cast<int>(m), end) * (x - line) * 1000);
            }
        spread(job.SupportLineY, countY, t, -1, job.results().OverturnH);
    }
}

} // namespace kestro
