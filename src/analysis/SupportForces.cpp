// First estimate of the forces the supports take. The supports holding
// vertically are grouped on X lines and those holding horizontally on Y lines;
// the member-end load terms are gathered on the lines by the lever rule,
// corrected for overturning when one direction has a single line, and each
// line's load is shared among its supports by the axial stiffness (or area)
// of the members that reach them.
#include "analysis/SupportForces.h"

#include "model/FrameJob.h"
#include "model/Guards.h"

#include <algorithm>
#include <cmath>
#include <optional>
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
/// split by distance, one beyond the outer lines goes to the nearest.
void gatherOnLines(const Lines& lines, Array1<float>& lineLoad, double x, double term)
{
    const LinePlace p = lines.locate(x);
    switch (p.kind) {
    case LinePlace::OnLine:
    case LinePlace::BeforeFirst:
    case LinePlace::AfterLast:
        addTo(lineLoad, p.k, term);
        break;
    case LinePlace::Between: {
        const double lower = lines.at(p.k), upper = lines.at(p.k + 1);
        addTo(lineLoad, p.k, ratio((upper - x) * term, upper - lower));
        addTo(lineLoad, p.k + 1, ratio((x - lower) * term, upper - lower));
        break;
    }
    case LinePlace::None:
        break;
    }
}

} // namespace

void listHoldingSupports(FrameJob& job)
{
    job.HoldingSupportX.clear();
    job.HoldingSupportY.clear();
    const JointsByPlace place(job);
    const long supports = supportCount(job);
    for (long k = 1; k <= supports; ++k) {
        bool holdsV = true, holdsH = true;
        place.forEachAt(job.SUPX[k], job.SUPY[k], [&](int j) {
            if (job.SC[j] != 1) return;
            if (job.RV[j] == 1) holdsV = false;
            if (job.RH[j] == 1) holdsH = false;
        });
        if (holdsV) job.HoldingSupportX.push_back(job.SUPX[k]);
        if (holdsH) job.HoldingSupportY.push_back(job.SUPY[k]);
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

    const auto heldBothEnds = [&job](int j1, int j2, const Array1<float>& released) {
        return job.SC[j1] == 1 && released[j1] == 0 && job.SC[j2] == 1 && released[j2] == 0;
    };
    // A member between two held supports takes its load straight into them.
    for (long m = 1; m <= members; ++m) {
        const int j1 = job.LJ[m], j2 = job.RJ[m];
        if (heldBothEnds(j1, j2, job.RV)) continue;
        for (const int j : {j1, j2}) gatherOnLines(linesX, job.LineLoadV, job.X[j], job.EndLoadForceV(m, j));
    }
    for (long m = 1; m <= members; ++m) {
        const int j1 = job.LJ[m], j2 = job.RJ[m];
        if (heldBothEnds(j1, j2, job.RH)) continue;
        for (const int j : {j1, j2}) gatherOnLines(linesY, job.LineLoadH, job.Y[j], job.EndLoadForceH(m, j));
    }

    correctOverturning(job);
    for (long k = 1; k <= linesY.count(); ++k) put(job.LineLoadH, k, job.LineLoadH[k] - job.OverturnH[k]);
    for (long k = 1; k <= linesX.count(); ++k) put(job.LineLoadV, k, job.LineLoadV[k] - job.OverturnV[k]);

    for (long m = 1; m <= members; ++m) {
        const double angle = job.AMS[m], c = std::fabs(std::cos(angle)), s = std::fabs(std::sin(angle));
        const double length = job.LENMM[m], kr = job.KR[m], ks = job.KS[m];
        if (const auto bending = ratio(12 * kr * c, length * length)) put(job.MemberStiffV, m, *bending + s * ks);
        if (const auto bending = ratio(12 * kr * s, length * length)) put(job.MemberStiffH, m, *bending + c * ks);
    }

    // Cantilevers hang on their joints and carry nothing into the frame's stiffness.
    for (long m = 1; m <= members; ++m) {
        if (job.CantileverMember[m] == 1) continue;
        const double angle = job.AMS[m], c = std::fabs(std::cos(angle)), s = std::fabs(std::sin(angle));
        const double ks = job.KS[m], area = job.AREM[m];
        for (const int j : {static_cast<int>(job.LJ[m]), static_cast<int>(job.RJ[m])}) {
            addTo(job.JointAxialH, j, c * ks);
            addTo(job.JointStiffH, j, job.MemberStiffH[m]);
            if (s != 0) addTo(job.JointAreaH, j, ratio(area, s));
            addTo(job.JointAxialV, j, s * ks);
            addTo(job.JointStiffV, j, job.MemberStiffV[m]);
            if (c != 0) addTo(job.JointAreaV, j, ratio(area, c));
        }
    }

    const JointsByPlace place(job);
    const long supports = supportCount(job);
    for (long k = 1; k <= supports; ++k) {
        place.forEachAt(job.SUPX[k], job.SUPY[k], [&](int j) {
            job.SupportAxialV.set(k, job.JointAxialV[j]);
            job.SupportAreaV.set(k, job.JointAreaV[j]);
            job.SupportAxialH.set(k, job.JointAxialH[j]);
            job.SupportAreaH.set(k, job.JointAreaH[j]);
        });
    }

    // Every support on a line counts, held or released, as it stands at the line.
    for (long k = 1; k <= supports; ++k) {
        if (const long line = linesY.find(job.SUPY[k])) {
            addTo(job.LineAxialH, line, job.SupportAxialH[k]);
            addTo(job.LineAreaH, line, job.SupportAreaH[k]);
        }
    }
    for (long k = 1; k <= supports; ++k) {
        if (const long line = linesX.find(job.SUPX[k])) {
            addTo(job.LineAxialV, line, job.SupportAxialV[k]);
            addTo(job.LineAreaV, line, job.SupportAreaV[k]);
        }
    }

    // The axial stiffness decides the share; the area only where a line has none.
    for (long k = 1; k <= supports; ++k) {
        if (const long line = linesX.find(job.SUPX[k])) {
            const double load = job.LineLoadV[line];
            if (job.LineAxialV[line] != 0)
                put(job.SupportForceV, k, ratio(job.SupportAxialV[k] * load, job.LineAxialV[line]));
            else if (job.LineAreaV[line] != 0)
                put(job.SupportForceV, k, ratio(job.SupportAreaV[k] * load, job.LineAreaV[line]));
        }
        if (const long line = linesY.find(job.SUPY[k])) {
            const double load = job.LineLoadH[line];
            if (job.LineAxialH[line] != 0)
                put(job.SupportForceH, k, ratio(job.SupportAxialH[k] * load, job.LineAxialH[line]));
            else if (job.LineAreaH[line] != 0)
                put(job.SupportForceH, k, ratio(job.SupportAreaH[k] * load, job.LineAreaH[line]));
        }
    }

    for (long k = 1; k <= supports; ++k) {
        place.forEachAt(job.SUPX[k], job.SUPY[k], [&](int j) {
            job.JointForceV.set(j, job.SupportForceV[k]);
            job.JointForceH.set(j, job.SupportForceH[k]);
        });
    }
}

void correctOverturning(FrameJob& job)
{
    const long countX = lineCount(job.LineCountX, job.SupportLineX);
    const long countY = lineCount(job.LineCountY, job.SupportLineY);
    const double firstX = job.SupportLineX[1], firstY = job.SupportLineY[1];
    // Half the distance between the outer lines, whatever the first line's coordinate.
    double cX = 0, cY = 0;
    if (const long last = wholeIndex(job.LineCountX); job.SupportLineX.has(last))
        cX = (job.SupportLineX[last] - firstX) / 2;
    if (const long last = wholeIndex(job.LineCountY); job.SupportLineY.has(last))
        cY = (job.SupportLineY[last] - firstY) / 2;
    double t = 0, s = 0;
    const long members = memberCount(job);

    if (job.LineCountY == 1 && job.LineCountX > 1) {
        // The moment of the horizontal loads about the one horizontal support level
        // (without the load factor), with that of the gathered vertical loads about cX.
        for (long m = 1; m <= members; ++m) {
            const int j1 = job.LJ[m], j2 = job.RJ[m];
            const double sine = std::sin(static_cast<double>(job.AMS[m])), y1 = job.Y[j1];
            if (job.DLW[m] == 2)
                accumulate(t, job.W[m] * static_cast<double>(job.LENMM[m]) * sine *
                                  ((job.Y[j2] - y1) / 2 + (y1 - firstY)) * 1000);
            const int loads = pointLoadCount(job, m);
            for (int p = 1; p <= loads; ++p)
                if (job.DLP(m, p) == 2)
                    accumulate(t, job.LX(m, p) * 1000.0 * ((y1 * 1000 + job.C50(m, p) * sine) - firstY * 1000));
        }
        for (long k = 1; k <= countX; ++k) accumulate(t, (job.SupportLineX[k] - cX) * job.LineLoadV[k] * 1000);
        for (long k = 1; k <= countX; ++k) {
            const double arm = std::fabs(job.SupportLineX[k] - cX);
            accumulate(s, arm * (arm * 1000) * 1000);
        }
        for (long k = 1; k <= countX; ++k) put(job.OverturnV, k, ratio((job.SupportLineX[k] - cX) * 1000 * t, s));
    } else if (job.LineCountX == 1 && job.LineCountY > 1) {
        for (long m = 1; m <= members; ++m) {
            const int j1 = job.LJ[m], j2 = job.RJ[m];
            const double cosine = std::cos(static_cast<double>(job.AMS[m])), x1 = job.X[j1];
            if (job.DLW[m] == 1)
                accumulate(t, job.W[m] * static_cast<double>(job.LENMM[m]) * cosine *
                                  ((job.X[j2] - x1) / 2 + (x1 - firstX)) * 1000);
            const int loads = pointLoadCount(job, m);
            for (int p = 1; p <= loads; ++p)
                if (job.DLP(m, p) == 1)
                    accumulate(t, job.LX(m, p) * 1000.0 * ((x1 * 1000 + job.C50(m, p) * cosine) - firstX * 1000));
        }
        for (long k = 1; k <= countX; ++k) accumulate(t, (job.SupportLineX[k] - cX) * job.LineLoadV[k] * 1000);
        for (long k = 1; k <= countY; ++k) accumulate(t, (job.SupportLineY[k] - cY) * job.LineLoadH[k] * 1000);
        // Every level takes the same lever, half the height between the outer levels.
        const double lever = countY >= 1 ? std::fabs(job.SupportLineY[countY] - firstY) * 1000 / 2 : 0.0;
        for (long k = 1; k <= countY; ++k) accumulate(s, std::fabs(job.SupportLineY[k] - cY) * lever * 1000);
        for (long k = 1; k <= countY; ++k) put(job.OverturnH, k, ratio((job.SupportLineY[k] - cY) * 1000 * t, s));
    }
}

} // namespace kestro
