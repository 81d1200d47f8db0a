// The display list as JSON and as a DXF file.
#include "DrawingTestSupport.h"

#include "drawing/DrawingJson.h"
#include "drawing/DxfExport.h"
#include "drawing/LineRuns.h"
#include "support/TestStore.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

using namespace kestro;
using namespace kestro::test;

TEST(DrawingJson, LinesLabelsAndWhatTheyLeftUnset)
{
    Drawing d(buildFrame({fixedSupportAt(0, 0), jointAt(4, 0), jointAt(9, 0)}, {{1, 2, 10}, {2, 3}}));
    d.draw(3, 1, 2, 0.5f);
    // The second argument gives plot, first and last member, scale and the message boxes, all
    // echoed into the JSON.
    const auto json = drawingJsonOf(d.surface, {3, 1, 2, 0.5, {"a box"}});
    EXPECT_EQ(json["plot"], 3);
    EXPECT_EQ(json["first"], 1);
    EXPECT_EQ(json["last"], 2);
    EXPECT_EQ(json["scale"], 0.5);
    ASSERT_EQ(json["lines"].size(), d.surface.lines().size());
    EXPECT_EQ(json["lines"][0]["x1"], 2000.0);
    // Colours are written as RGB arrays.
    EXPECT_EQ(json["lines"][1]["color"], nlohmann::json::array({0, 0, 255}));
    // Label1 only got text, Label2 was only moved.
    EXPECT_TRUE(json["labels"]["Label1"]["left"].is_null());
    EXPECT_TRUE(json["labels"]["Label1"]["text"].is_string());
    EXPECT_TRUE(json["labels"]["Label2"]["text"].is_null());
    EXPECT_EQ(json["labels"]["Label2"]["top"], 5200.0);
    EXPECT_EQ(json["labels"]["Label4"]["text"], "j3");
    EXPECT_FALSE(json["labels"].contains("Label5"));
    EXPECT_EQ(json["messages"], nlohmann::json::array({"a box"}));

    // The plot may be a name, and an unset first or last member becomes null.
    const auto samples = drawingJsonOf(DrawingSurface{}, {"samples", std::nullopt, std::nullopt, 1, {}});
    EXPECT_EQ(samples["plot"], "samples");
    EXPECT_TRUE(samples["first"].is_null());
    EXPECT_TRUE(samples["lines"].empty());
}

TEST(DrawingJson, MarksJointsEscapesAndMessagesAreTheDumpsOwnText)
{
    Drawing d(buildFrame({fixedSupportAt(0, 0), {5, 0, 1, 1, 0}}, {{1, 2, 10}}));
    d.draw(2, 1, 1);
    d.surface.setLabelText("Label9", "a \"quoted\" word\nand a second line, 20\u00b0");
    const auto json = drawingJsonOf(d.surface, {2, 1, 1, 1, {"a box", "tab\there"}});
    bool marks = false, joints = false;
    for (const auto& a : json["annotations"]) marks |= a.contains("marks"), joints |= a.contains("joint");
    EXPECT_TRUE(marks && joints);
    EXPECT_EQ(json["labels"]["Label9"]["text"], "a \"quoted\" word\nand a second line, 20\u00b0");
}

TEST(DrawingJson, ALargeListKeepsEveryNumberAsItWas)
{
    // More than a buffer's worth, with numbers that come again and numbers
    // that share their place in the writer's memory of recent ones.
    DrawingSurface surface;
    for (int i = 0; i < 40000; ++i) {
        // x repeats for each pair of lines and y cycles through 977 values, so numbers recur
        // often. Every third line ends at −0.0.
        const double x = 2000 + 100.0 * (i / 2), y = 5000 - std::sqrt(static_cast<double>(i % 977));
        surface.setColor(i % 2 ? colors::LightBlue : colors::Black);
        surface.line(x, y, x + 100, i % 3 ? y : -0.0);
    }
    surface.setColor(colors::Magenta);
    // The last line carries NaN, a huge value, a tiny negative value and a large odd integer, all
    // in magenta.
    surface.line(std::numeric_limits<double>::quiet_NaN(), 1e300, -1e-300, 4503599627370497.0);
    const auto json = drawingJsonOf(surface, {3, 1, 2, 0.5, {}});
    ASSERT_EQ(json["lines"].size(), surface.lines().size());
    // Stops before the last line because NaN never compares equal; every other coordinate must
    // come back exactly.
    for (std::size_t i = 0; i + 1 < surface.lines().size(); ++i) {
        const DrawnLine& l = surface.lines()[i];
        const auto& written = json["lines"][i];
        ASSERT_TRUE(written["x1"] == l.x1 && written["y1"] == l.y1 && written["x2"] == l.x2 && written["y2"] == l.y2)
            << "line " << i;
    }
    // JSON has no NaN, so it is written as null.
    EXPECT_TRUE(json["lines"].back()["x1"].is_null());
    EXPECT_EQ(json["lines"].back()["y2"], 4503599627370497.0);
}

namespace {

struct DxfCount : DL_CreationAdapter {
    std::map<std::string, int> linesOnLayer;
    std::vector<std::string> texts;
    // Counts LINE entities by the layer the reader reports for each.
    void addLine(const DL_LineData&) override { ++linesOnLayer[getAttributes().getLayer()]; }
    void addText(const DL_TextData& data) override { texts.push_back(data.text); }
};

} // namespace

TEST(DxfExport, EveryLineOnItsColoursLayerAndTheLabelsAsText)
{
    Drawing d(buildFrame({fixedSupportAt(0, 0), {5, 0, 1, 1, 0}}, {{1, 2, 10}}));
    d.draw(2, 1, 1);
    TempFolder folder;
    const std::string path = folder.file("frame.dxf");
    // writeDxf returns an empty string on success and a message otherwise, as the unwritable path
    // below shows.
    ASSERT_EQ(writeDxf(d.surface, path), "");

    DL_Dxf reader;
    DxfCount count;
    ASSERT_TRUE(reader.in(path, &count));
    EXPECT_EQ(count.linesOnLayer["BLACK"], 1);
    EXPECT_EQ(count.linesOnLayer["LIGHT_BLUE"], 1);
    EXPECT_EQ(count.linesOnLayer["LIGHT_GREY"], 1);
    EXPECT_EQ(count.linesOnLayer["MAGENTA"], 2);
    int total = 0;
    for (const auto& [layer, n] : count.linesOnLayer)
        if (layer != "VALUES") total += n;
    EXPECT_EQ(total, static_cast<int>(d.surface.lines().size()));
    // The load's arrows and the supports' symbols lie with the values.
    std::size_t marks = 0;
    for (const auto& a : d.surface.annotations()) marks += a.marks.size();
    EXPECT_GT(marks, 0u);
    // Every mark of every annotation becomes one LINE on VALUES.
    EXPECT_EQ(count.linesOnLayer["VALUES"], static_cast<int>(marks));
    // The title's lines, one TEXT each, and the window's fixed note.
    EXPECT_NE(std::find(count.texts.begin(), count.texts.end(), "Test frame"), count.texts.end());
    EXPECT_NE(std::find(count.texts.begin(), count.texts.end(), "Start member=1 ; End Member=1"), count.texts.end());
    EXPECT_NE(std::find(count.texts.begin(), count.texts.end(), "Note \"F\"=foundation or environmental support"),
              count.texts.end());

    EXPECT_NE(writeDxf(d.surface, folder.file("no/such/folder/x.dxf")), "");
}

namespace {

/// The DXF's lines and polylines as the points of each, in millimetres.
struct DxfShapes : DL_CreationAdapter {
    std::vector<std::vector<LinePoint>> shapes;
    void addLine(const DL_LineData& l) override
    {
        // Marks on VALUES are skipped, so only the drawing's own lines and polylines line up with
        // lineRuns.
        if (getAttributes().getLayer() != "VALUES") shapes.push_back({{l.x1, l.y1}, {l.x2, l.y2}});
    }
    void addPolyline(const DL_PolylineData&) override { shapes.emplace_back(); }
    // Each vertex is appended to the most recent polyline, which relies on the reader reporting a
    // polyline before its vertices.
    void addVertex(const DL_VertexData& v) override { shapes.back().push_back({v.x, v.y}); }
};

} // namespace

using DxfOfTheSamplePortal = CalculatedPortal;

TEST_F(DxfOfTheSamplePortal, TheDiagramsRunsReadBackAtTheirPointsToAThousandthOfAMillimetre)
{
    session.draw({3, 1, session.job().NM, 2});
    const DrawingSurface& surface = session.drawing();
    TempFolder folder;
    const std::string path = folder.file("moments.dxf");
    ASSERT_EQ(writeDxf(surface, path), "");
    DL_Dxf reader;
    DxfShapes read;
    ASSERT_TRUE(reader.in(path, &read));
    // lineRuns joins touching lines into runs; each run is read back as one DXF shape, in the same
    // order.
    const auto runs = lineRuns(surface.lines());
    ASSERT_EQ(read.shapes.size(), runs.size());
    // The diagram's station lines must merge into far fewer shapes than there are lines.
    EXPECT_LT(runs.size(), surface.lines().size() / 10) << "the station lines joined";
    for (std::size_t r = 0; r < runs.size(); ++r) {
        ASSERT_EQ(read.shapes[r].size(), runs[r].points.size()) << "run " << r;
        for (std::size_t i = 0; i < runs[r].points.size(); ++i) {
            const LinePoint& p = runs[r].points[i];
            EXPECT_NEAR(read.shapes[r][i].x, p.x * MillimetresPerTwip, 0.0005) << "run " << r;
            // The surface measures y down from its top, while the DXF measures up, so y is flipped
            // against Height before it is scaled to millimetres.
            EXPECT_NEAR(read.shapes[r][i].y, (DrawingSurface::Height - p.y) * MillimetresPerTwip, 0.0005) << "run " << r;
        }
    }
}
