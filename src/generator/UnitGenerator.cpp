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
    // The number of units follows from the dimensions; the answer is not used.
    promptValue(dialogs, 0, 0, "INPUT NUMBER OF UNITS");
    switch (p.UnitType) {
    case 1:
        p.TotalHeight = answerAsFloat(dialogs, "INPUT TOTAL HEIGHT OF STRUCTURE(M)");
        p.UnitHeight = answerAsFloat(dialogs, "INPUT HEIGHT OF SINGLE UNIT(m)");
        p.UnitWidth = answerAsFloat(dialogs, "INPUT WIDTH OF UNIT(m)");
        break;
    case 2:
        p.TotalHeight = answerAsFloat(dialogs, "INPUT TOTAL HEIGHT OF STRUCTURE(M)");
        p.UnitHeight = answerAsFloat(dialogs, "INPUT HEIGHT OF SINGLE UNIT(m)");
        p.LeftBayWidth = answerAsFloat(dialogs, "INPUT WIDTH OF  LEFT BAY(m)");
        p.RightBayWidth = answerAsFloat(dialogs, "INPUT WIDTH OF RIGHT BAY(m)");
        break;
    case 3:
        p.TotalHeight = answerAsFloat(dialogs, "INPUT TOTAL LENGTH OF STRUCTURE(M)");
        p.UnitHeight = answerAsFloat(dialogs, "INPUT HEIGHT OF SINGLE UNIT(m)");
        p.UnitWidth = answerAsFloat(dialogs, "INPUT WIDTH OF UNIT(m)");
        break;
    default: break;
    }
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
    if (size.UnitCount == 0)
        dialogs.messageBox("No whole unit fits into the total " + std::string(p.UnitType == 3 ? "length" : "height") +
                               ": the job is saved without units.",
                           Buttons::OkOnly, {});
    if (!saveJob(store, job, dialogs, /*asNew=*/true, code)) return false;
    // Not an error: the engineer gives the frame its supports and loads in the forms.
    dialogs.messageBox("The frame is saved as job " + std::to_string(code) +
                           " without supports or loads: give it them in the forms before it is calculated.",
                       Buttons::OkOnly, {});
    return true;
}

} // namespace kestro
