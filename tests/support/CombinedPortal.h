#pragma once
// A concrete portal of three load cases and four combinations, calculated: the
// job the outputs of several sets of loads are tried on.
#include "support/CalculatedJob.h"
#include "support/FrameBuilder.h"
#include "support/TestStore.h"

#include <memory>

namespace kestro::test {

/// 4 m columns, a 6 m beam; G 15 kN/m on the beam; Q 10 kN/m and 50 kN at
/// mid-span; W 20 kN across the left knee. ULS 1 = 1.4G + 1.6Q, ULS 2 =
/// 1.2(G + Q + W), ULS 3 = 1.0G + 1.4W, SLS 1 = G + Q.
inline std::unique_ptr<FrameJob> portalUnderGQW()
{
    auto frame = buildFrame({fixedSupportAt(0, 0), jointAt(0, 4), jointAt(6, 4), fixedSupportAt(6, 0)},
                            {{1, 2, 0, 1, 300, 300}, {2, 3, 15, 1, 500, 300}, {3, 4, 0, 1, 300, 300}});
    frame->Description = "Portal G Q W";
    frame->Loading.cases = {{"G", CaseKind::Permanent, false}, {"Q", CaseKind::Imposed, false},
                            {"W", CaseKind::Wind, false}};
    frame->Loading.loads = {{2, 2, true, 10, 1, 0}, {2, 2, false, 50, 1, 3000}, {3, 1, false, 20, 2, 4000}};
    frame->Loading.combinations = {
        {"ULS 1", LimitState::Ultimate, LoadPattern::None, {{1, 1.4, std::nullopt}, {2, 1.6, std::nullopt}}},
        {"ULS 2", LimitState::Ultimate, LoadPattern::None,
         {{1, 1.2, std::nullopt}, {2, 1.2, std::nullopt}, {3, 1.2, std::nullopt}}},
        {"ULS 3", LimitState::Ultimate, LoadPattern::None, {{1, 1.0, std::nullopt}, {3, 1.4, std::nullopt}}},
        {"SLS 1", LimitState::Serviceability, LoadPattern::None, {{1, 1.0, std::nullopt}, {2, 1.0, std::nullopt}}}};
    return frame;
}

/// The portal stored and calculated in the analysis given.
struct CombinedPortalRun {
    TestStore t;
    std::unique_ptr<FrameJob> made = portalUnderGQW();
    CalculatedJob run;
    explicit CombinedPortalRun(AnalysisKind analysis) : run(t.store, *made, analysis) {}
};

} // namespace kestro::test
