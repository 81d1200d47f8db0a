#include "generator/UnitGenerator.h"

#include "dialogs/PromptedInput.h"
#include "model/FrameJob.h"
#include "model/NumberText.h"
#include "store/JobSaver.h"

#include <cmath>
#include <limits>

namespace kestro {
namespace {


/// Whole units that fit: the quotient in double precision, rounded down;
/// none when it cannot be formed.
long unitsThatFit(float total, float unit)
{
    if (unit == 0) return 0;
    const double q = std::floor(static_cast<double>(total) / static_cast<double>(unit));
    if (!std::isfinite(q) || q < 0) return 0;
    return q > MaxCount ? long{MaxCount} + 1 : static_cast<long>(q);
}

float answerAsFloat(UserDialogs& dialogs, const std::string& prompt)
{
    const auto v = parseNumber(promptValue(dialogs, 0, 0, prompt));
    if (!v) return 0;
    return toFloat(*v).value_or(0.0f);
}

/// A size or load offered as `preset`; an answer that is no number, or a size
/// not above 0, keeps it.
float answerOr(UserDialogs& dialogs, const std::string& prompt, float preset, bool positive)
{
    const auto v = parseNumber(promptValue(dialogs, 0, 0, prompt, PromptOptions{{}, formatNumber(preset)}));
    const auto f = v ? toFloat(*v) : std::nullopt;
    if (!f || !std::isfinite(*f) || (positive && !(*f > 0))) return preset;
    return *f;
}

void placeJoint(FrameJob& job, long j, double x, double y)
{
    job.X.set(j, static_cast<float>(x));
    job.Y.set(j, static_cast<float>(y));
}

void placeMember(FrameJob& job, long m, long lj, long rj)
{
    job.LJ.set(m, static_cast<std::int16_t>(lj));
    job.RJ.set(m, static_cast<std::int16_t>(rj));
}

} // namespace

UnitSizing sizeUnitFrame(const UnitParameters& p)
{
    UnitFrameSize size;
    switch (p.UnitType) {
    case 1:
        size.UnitCount = unitsThatFit(p.TotalHeight, p.UnitHeight);
        size.NM = 4 * size.UnitCount;
        size.NJ = 2 * size.UnitCount + 2;
        break;
    case 2:
        size.UnitCount = unitsThatFit(p.TotalHeight, p.UnitHeight);
        size.NM = 5 * size.UnitCount;
        size.NJ = 3 * size.UnitCount + 3;
        break;
    case 3:
        size.UnitCount = unitsThatFit(p.TotalHeight, p.UnitWidth);
        size.NM = 4 * size.UnitCount + 1;
        size.NJ = 2 * size.UnitCount + 2;
        break;
    default:
        return {{}, "Unit type " + formatNumber(p.UnitType) +
                        " is not known: type 1 is a braced vertical unit, 2 a two-bay vertical unit, 3 a braced "
                        "horizontal unit. Nothing was generated."};
    }
    if (size.NM > MaxCount || size.NJ > MaxCount)
        return {{}, "So many units would give more than " + formatNumber(MaxCount) +
                        " members or joints, more than a job holds. Nothing was generated."};
    return {size, {}};
}

UnitParameters askUnitParameters(UserDialogs& dialogs)
{
    UnitParameters p;
    const auto type = parseNumber(promptValue(
        dialogs, 0, 0, "INPUT UNIT TYPE,1 FOR BRACED VERTICAL ,2 FOR 2BAY VERTICAL,3 FOR BRACED HORIZONTAL UNITS"));
    if (type)
        if (const auto whole = toInt16(*type)) p.UnitType = *whole;
    // A whole number of units gives the total from the unit's size, which is then not asked.
    const auto units = parseNumber(promptValue(dialogs, 0, 0, "INPUT NUMBER OF UNITS"));
    const bool counted = units && *units >= 1 && *units <= MaxCount && std::floor(*units) == *units;
    const auto total = [&](const char* prompt) { return counted ? 0.0f : answerAsFloat(dialogs, prompt); };
    switch (p.UnitType) {
    case 1:
        p.TotalHeight = total("INPUT TOTAL HEIGHT OF STRUCTURE(M)");
        p.UnitHeight = answerAsFloat(dialogs, "INPUT HEIGHT OF SINGLE UNIT(m)");
        p.UnitWidth = answerAsFloat(dialogs, "INPUT WIDTH OF UNIT(m)");
        break;
    case 2:
        p.TotalHeight = total("INPUT TOTAL HEIGHT OF STRUCTURE(M)");
        p.UnitHeight = answerAsFloat(dialogs, "INPUT HEIGHT OF SINGLE UNIT(m)");
        p.LeftBayWidth = answerAsFloat(dialogs, "INPUT WIDTH OF  LEFT BAY(m)");
        p.RightBayWidth = answerAsFloat(dialogs, "INPUT WIDTH OF RIGHT BAY(m)");
        break;
    case 3:
        p.TotalHeight = total("INPUT TOTAL LENGTH OF STRUCTURE(M)");
        p.UnitHeight = answerAsFloat(dialogs, "INPUT HEIGHT OF SINGLE UNIT(m)");
        p.UnitWidth = answerAsFloat(dialogs, "INPUT WIDTH OF UNIT(m)");
        break;
    default: return p;
    }
    if (counted)
        p.TotalHeight = static_cast<float>(*units * (p.UnitType == 3 ? p.UnitWidth : p.UnitHeight));
    p.ColumnDepth = answerOr(dialogs, "INPUT DEPTH OF COLUMNS AND BRACES(mm)", p.ColumnDepth, true);
    p.ColumnWidth = answerOr(dialogs, "INPUT WIDTH OF COLUMNS AND BRACES(mm)", p.ColumnWidth, true);
    p.BeamDepth = answerOr(dialogs, "INPUT DEPTH OF BEAMS(mm)", p.BeamDepth, true);
    p.BeamWidth = answerOr(dialogs, "INPUT WIDTH OF BEAMS(mm)", p.BeamWidth, true);
    const std::string fixed = promptValue(dialogs, 0, 0, "ARE THE LOWEST JOINTS FIXED SUPPORTS (YES OR NO)",
                                          PromptOptions{{}, std::string("YES")});
    p.FixedBase = !(fixed == "NO" || fixed == "no" || fixed == "N" || fixed == "n" || fixed == "No");
    p.BeamLoad = answerOr(dialogs, "INPUT UNIFORM LOAD ON THE BEAMS(KN/M) DOWNWARDS, 0 FOR NONE", p.BeamLoad, false);
    return p;
}

void buildUnitFrame(FrameJob& job, const UnitParameters& p, const UnitFrameSize& size)
{
    const double h = p.UnitHeight, b = p.UnitWidth, bl = p.LeftBayWidth, br = p.RightBayWidth;
    const long n = size.UnitCount;
    for (long k = 1; k <= n; ++k) {
        // A unit that would reach beyond the total is not generated.
        const float reach = static_cast<float>(k) * (p.UnitType == 3 ? p.UnitWidth : p.UnitHeight);
        if (reach > p.TotalHeight) break;
        const double top = h * static_cast<double>(k), bottom = h * static_cast<double>(k - 1);
        switch (p.UnitType) {
        case 1:
            placeJoint(job, 2 * k - 1, 0, bottom);
            placeJoint(job, 2 * k + 1, 0, top);
            placeJoint(job, 2 * k, b, bottom);
            placeJoint(job, 2 * k + 2, b, top);
            placeMember(job, 4 * k - 3, 2 * k - 1, 2 * k + 1);
            placeMember(job, 4 * k - 2, 2 * k + 1, 2 * k);
            placeMember(job, 4 * k - 1, 2 * k, 2 * k + 2);
            placeMember(job, 4 * k, 2 * k + 1, 2 * k + 2);
            for (long m = 4 * k - 3; m <= 4 * k; ++m) computeMemberGeometry(job, static_cast<int>(m));
            break;
        case 2:
            placeJoint(job, 3 * k - 2, 0, bottom);
            placeJoint(job, 3 * k + 1, 0, top);
            placeJoint(job, 3 * k - 1, bl, bottom);
            placeJoint(job, 3 * k + 2, bl, top);
            placeJoint(job, 3 * k, bl + br, bottom);
            placeJoint(job, 3 * k + 3, bl + br, top);
            placeMember(job, 5 * k - 4, 3 * k - 2, 3 * k + 1);
            placeMember(job, 5 * k - 3, 3 * k + 1, 3 * k + 2);
            placeMember(job, 5 * k - 2, 3 * k - 1, 3 * k + 2);
            placeMember(job, 5 * k - 1, 3 * k + 2, 3 * k + 3);
            placeMember(job, 5 * k, 3 * k, 3 * k + 3);
            for (long m = 5 * k - 4; m <= 5 * k; ++m) computeMemberGeometry(job, static_cast<int>(m));
            break;
        case 3: {
            const double left = b * static_cast<double>(k - 1), right = b * static_cast<double>(k);
            placeJoint(job, 2 * k - 1, left, 0);
            placeJoint(job, 2 * k + 1, right, 0);
            placeJoint(job, 2 * k, left, h);
            placeJoint(job, 2 * k + 2, right, h);
            placeMember(job, 4 * k - 3, 2 * k - 1, 2 * k + 1);
            placeMember(job, 4 * k - 2, 2 * k - 1, 2 * k + 2);
            placeMember(job, 4 * k - 1, 2 * k, 2 * k + 2);
            placeMember(job, 4 * k, 2 * k + 1, 2 * k + 2);
            for (long m = 4 * k - 3; m <= 4 * k; ++m) computeMemberGeometry(job, static_cast<int>(m));
            break;
        }
        default: return;
        }
    }
    if (p.UnitType == 3) {
        // The vertical that closes the left end of the girder.
        placeJoint(job, 1, 0, 0);
        placeJoint(job, 2, 0, h);
        placeMember(job, size.NM, 1, 2);
        computeMemberGeometry(job, static_cast<int>(size.NM));
    }
}

void dressUnitFrame(FrameJob& job, const UnitParameters& p)
{
    double lowest = 0, left = 0, right = 0;
    for (int j = 1; j <= job.NJ; ++j) {
        if (j == 1 || job.Y[j] < lowest) lowest = job.Y[j];
        if (j == 1 || job.X[j] < left) left = job.X[j];
        if (j == 1 || job.X[j] > right) right = job.X[j];
    }
    std::int16_t supports = 0;
    for (int j = 1; j <= job.NJ && p.FixedBase; ++j) {
        // A horizontal row stands on its two ends; a stack on every joint at its foot.
        const bool foot = job.Y[j] == lowest && (p.UnitType != 3 || job.X[j] == left || job.X[j] == right);
        if (!foot) continue;
        job.SC.set(j, 1);
        ++supports;
    }
    job.SN = supports;
    for (int m = 1; m <= job.NM; ++m) {
        if (job.LJ[m] == 0 && job.RJ[m] == 0) continue;
        const bool level = job.Y[job.LJ[m]] == job.Y[job.RJ[m]];
        job.HCDA.set(m, level ? p.BeamDepth : p.ColumnDepth);
        job.BRDA.set(m, level ? p.BeamWidth : p.ColumnWidth);
        job.DLW.set(m, 1);
        if (level) job.W.set(m, p.BeamLoad);
    }
}

bool generateUnits(JobDatabase& store, FrameJob& job, UserDialogs& dialogs, const UnitParameters& p,
                   std::int32_t& code)
{
    const auto sizing = sizeUnitFrame(p);
    if (!sizing.size) {
        dialogs.messageBox(sizing.refusal, Buttons::OkOnly, {});
        return false;
    }
    const auto& size = *sizing.size;
    job.NM = static_cast<std::int16_t>(size.NM);
    job.NJ = static_cast<std::int16_t>(size.NJ);
    job.SN = 0;
    job.reset(job.NM, job.NJ);
    job.CONCD = 1;
    job.Analysis = AnalysisKind::Method;
    job.Loading = {};
    buildUnitFrame(job, p, size);
    dressUnitFrame(job, p);
    if (size.UnitCount == 0)
        dialogs.messageBox("No whole unit fits into the total " + std::string(p.UnitType == 3 ? "length" : "height") +
                               ": the job is saved without units.",
                           Buttons::OkOnly, {});
    if (!saveJob(store, job, dialogs, /*asNew=*/true, code)) return false;
    if (job.SN > 0 && size.UnitCount > 0)
        dialogs.messageBox("The frame is saved as job " + std::to_string(code) + " on fixed supports at " +
                               (p.UnitType == 3 ? "its two ends" : "its lowest joints") +
                               (p.BeamLoad != 0 ? ", " + formatNumber(p.BeamLoad) + " kN/m on its beams" : "") +
                               ": it can be calculated at once.",
                           Buttons::OkOnly, {});
    else
        // Not an error: the engineer gives the frame its supports in the forms.
        dialogs.messageBox("The frame is saved as job " + std::to_string(code) +
                               " without supports: give it them in the forms before it is calculated.",
                           Buttons::OkOnly, {});
    return true;
}

} // namespace kestro
