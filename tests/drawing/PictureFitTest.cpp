// Saved pictures: the drawing below its title strip, every value inside the
// picture and clear of the others, on the samples and a generated frame.
#include "DrawingTestSupport.h"

#include "drawing/Annotations.h"
#include "drawing/DrawingSheet.h"
#include "support/GeneratedFrame.h"

#include <gtest/gtest.h>

using namespace kestro;

namespace {

// Each test gets a store and a session of its own. generatedFrame stores a frame through the test
// support and returns its job code for calculateJob.
struct PictureFit : ::testing::Test {
    test::TestStore t;
    ScriptedDialogs dialogs;
    ProgramSession session{t.store, dialogs};

    std::int32_t generatedFrame() { return test::generateThreeStoreysTwoBays(t.store); }
};

} // namespace

TEST_F(PictureFit, EveryValueLiesInsideThePictureBelowItsTitleAndClearOfTheOthers)
{
    session.startRun(0);
    // One run calculates the jobs in turn; each calculation replaces the session's job before its
    // drawings are checked.
    for (const std::int32_t code : {217, 218, 219, 220, generatedFrame()}) {
        session.calculateJob(code, "");
        ASSERT_TRUE(session.calculated()) << "job " << code;
        const int members = session.job().NM;
        // Plots 1, 2, 3, 4 and 7 over all members at magnification 1, each on a freshly closed
        // window.
        for (const int plot : {1, 2, 3, 4, 7}) {
            session.drawing().close();
            session.draw({plot, 1, members, 1});
            const DrawingSurface& surface = session.drawing();
            // placeBelowTitle gives the shift that moves the drawing below the title strip, and
            // the picture's size. The shifted top of the full extent, with values and label texts,
            // must not rise above the strip's bottom.
            const PicturePlacement placed = placeBelowTitle(surface, true);
            const auto& all = surface.annotations();
            ASSERT_FALSE(all.empty()) << "job " << code << " plot " << plot;
            const DrawingExtent extent = drawingExtent(surface, true, true);
            EXPECT_GE(extent.top + placed.shiftY, placed.stripBottom) << "job " << code << " plot " << plot;
            for (std::size_t i = 0; i < all.size(); ++i) {
                const TextBox a = annotationBox(all[i].text);
                // Each value's text box, shifted with the drawing, must fit inside the picture's
                // width, between the strip's bottom and the picture's height.
                const double x = all[i].x + placed.shiftX, y = all[i].y + placed.shiftY;
                EXPECT_TRUE(x >= 0 && x + a.width <= placed.width && y >= placed.stripBottom &&
                            y + a.height <= placed.height)
                    << "job " << code << " plot " << plot << ": " << all[i].text << " outside the picture";
                for (std::size_t k = i + 1; k < all.size(); ++k) {
                    const TextBox b = annotationBox(all[k].text);
                    // The unshifted positions serve here, since the same shift moves every value.
                    // Boxes may touch at an edge but not overlap.
                    const bool apart = all[i].x + a.width <= all[k].x || all[k].x + b.width <= all[i].x ||
                                       all[i].y + a.height <= all[k].y || all[k].y + b.height <= all[i].y;
                    EXPECT_TRUE(apart) << "job " << code << " plot " << plot << ": " << all[i].text << " and "
                                       << all[k].text;
                }
            }
        }
    }
}

TEST_F(PictureFit, TheDetailDrawingsLabelsStandClearOfItsMembersAndOfOneAnother)
{
    session.startRun(0);
    for (const std::int32_t code : {217, generatedFrame()}) {
        session.calculateJob(code, "");
        ASSERT_TRUE(session.calculated()) << "job " << code;
        for (const int first : {1, 2}) {
            session.drawing().close();
            // Plot 5 over two neighbouring members, from member 1 and from member 2.
            session.draw({5, first, first + 1, 1});
            const DrawingSurface& surface = session.drawing();
            struct Box {
                std::string text;
                double x, y, w, h;
            };
            std::vector<Box> boxes;
            // Every placed, non-empty label except the title Label1 becomes a box. The box is
            // sized by the test's own estimate: 100 twips per character plus 40 wide, and 200
            // high.
            for (const auto& [name, placed] : surface.labels())
                if (name != "Label1" && placed.text && !placed.text->empty() && placed.left && placed.top)
                    boxes.push_back({*placed.text, *placed.left, *placed.top,
                                     100.0 * static_cast<double>(placed.text->size()) + 40, 200});
            // At least five labels, so the checks below cannot pass on an empty drawing.
            ASSERT_GE(boxes.size(), 5U) << "job " << code;
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                const Box& a = boxes[i];
                for (const auto& l : surface.lines())
                    for (int k = 0; k <= 40; ++k) {
                        const double x = l.x1 + (l.x2 - l.x1) * k / 40, y = l.y1 + (l.y2 - l.y1) * k / 40;
                        EXPECT_FALSE(x > a.x && x < a.x + a.w && y > a.y && y < a.y + a.h)
                            << "job " << code << " members " << first << ": " << a.text << " on a line";
                    }
                for (std::size_t k = i + 1; k < boxes.size(); ++k) {
                    const Box& b = boxes[k];
                    EXPECT_TRUE(a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y)
                        << "job " << code << ": " << a.text << " and " << b.text;
                }
            }
        }
    }
}
