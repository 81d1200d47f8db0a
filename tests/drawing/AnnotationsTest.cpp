// The values beside the drawings of the concrete portal: numbers, loads and
// supports, end and span moments, end shears and where the shear is nil.
#include "dialogs/ScriptedDialogs.h"
#include "drawing/Annotations.h"
#include "session/ProgramSession.h"
#include "support/TestStore.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kestro;

namespace {

struct AnnotationsTest : ::testing::Test {
    test::TestStore t;
    ScriptedDialogs dialogs;
    ProgramSession session{t.store, dialogs};

    AnnotationsTest()
    {
        session.startRun(0);
        session.calculateJob(217, "");
        EXPECT_TRUE(session.calculated());
    }

    std::vector<std::string> texts(int plot, const char* kind = nullptr)
    {
        session.draw({plot, 1, 3, 1});
        std::vector<std::string> out;
        for (const auto& a : session.drawing().annotations())
            if (!kind || a.kind == kind) out.push_back(a.text);
        return out;
    }
};

} // namespace

TEST_F(AnnotationsTest, EachDrawingCarriesTheValuesAnEngineerReadsOffIt)
{
    const struct {
        int plot;
        const char* kind;
        std::vector<std::string> expected;
    } cases[] = {
        {1, "joint", {"J1", "J2", "J3", "J4"}},
        {1, "member", {"M1", "M2", "M3"}},
        {2, "load", {"20.0 kN", "25.0 kN/m", "50.0 kN"}},
        {2, "support", {"fixed", "fixed"}},
        // Base, knee; knee, knee and span; knee, base.
        {3, "moment", {"-19.1 kNm", "-38.1 kNm", "-39.6 kNm", "-39.6 kNm", "19.0 kNm", "261.2 kNm", "38.1 kNm"}},
        {4, "shearZero", {"V=0 at 3.05 m"}},
        {5, nullptr, {}},
    };
    for (const auto& c : cases) {
        auto got = texts(c.plot, c.kind);
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.expected) << "plot " << c.plot << " " << (c.kind ? c.kind : "");
    }
}

TEST_F(AnnotationsTest, ValuesStandClearOfOneAnother)
{
    for (const int plot : {1, 2, 3, 4}) {
        session.draw({plot, 1, 3, 1});
        const auto& all = session.drawing().annotations();
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t k = i + 1; k < all.size(); ++k) {
                const TextBox a = annotationBox(all[i].text), b = annotationBox(all[k].text);
                const bool apart = all[i].x + a.width <= all[k].x || all[k].x + b.width <= all[i].x ||
                                   all[i].y + a.height <= all[k].y || all[k].y + b.height <= all[i].y;
                EXPECT_TRUE(apart) << "plot " << plot << ": " << all[i].text << " and " << all[k].text;
            }
    }
}
