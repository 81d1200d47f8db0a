// The display list as JSON and as a DXF file.
#include "DrawingTestSupport.h"

#include "drawing/DrawingJson.h"
#include "drawing/DxfExport.h"
#include "support/TestStore.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>
#include <gtest/gtest.h>

#include <map>

using namespace kestro;
using namespace kestro::test;

TEST(DrawingJson, LinesLabelsAndWhatTheyLeftUnset)
{
    Drawing d(buildFrame({fixedSupportAt(0, 0), jointAt(4, 0), jointAt(9, 0)}, {{1, 2, 10}, {2, 3}}));
    d.draw(3, 1, 2, 0.5f);
    const auto json = drawingJsonOf(d.surface, {3, 1, 2, 0.5, {"a box"}});
    EXPECT_EQ(json["plot"], 3);
    EXPECT_EQ(json["first"], 1);
    EXPECT_EQ(json["last"], 2);
    EXPECT_EQ(json["scale"], 0.5);
    ASSERT_EQ(json["lines"].size(), d.surface.lines().size());
    EXPECT_EQ(json["lines"][0]["x1"], 2000.0);
    EXPECT_EQ(json["lines"][1]["color"], nlohmann::json::array({0, 0, 255}));
    // Label1 only got text, Label2 was only moved.
    EXPECT_TRUE(json["labels"]["Label1"]["left"].is_null());
    EXPECT_TRUE(json["labels"]["Label1"]["text"].is_string());
    EXPECT_TRUE(json["labels"]["Label2"]["text"].is_null());
    EXPECT_EQ(json["labels"]["Label2"]["top"], 5200.0);
    EXPECT_EQ(json["labels"]["Label4"]["text"], "j3");
    EXPECT_FALSE(json["labels"].contains("Label5"));
    EXPECT_EQ(json["messages"], nlohmann::json::array({"a box"}));

    const auto samples = drawingJsonOf(DrawingSurface{}, {"samples", std::nullopt, std::nullopt, 1, {}});
    EXPECT_EQ(samples["plot"], "samples");
    EXPECT_TRUE(samples["first"].is_null());
    EXPECT_TRUE(samples["lines"].empty());
}

namespace {

struct DxfCount : DL_CreationAdapter {
    std::map<std::string, int> linesOnLayer;
    std::vector<std::string> texts;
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
    EXPECT_EQ(count.linesOnLayer["VALUES"], static_cast<int>(marks));
    // The title's lines, one TEXT each, and the window's fixed note.
    EXPECT_NE(std::find(count.texts.begin(), count.texts.end(), "Test frame"), count.texts.end());
    EXPECT_NE(std::find(count.texts.begin(), count.texts.end(), "Start member=1 ; End Member=1"), count.texts.end());
    EXPECT_NE(std::find(count.texts.begin(), count.texts.end(), "Note \"F\"=foundation or environmental support"),
              count.texts.end());

    EXPECT_NE(writeDxf(d.surface, folder.file("no/such/folder/x.dxf")), "");
}
