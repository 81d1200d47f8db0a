#include "drawing/DxfExport.h"

#include "drawing/DrawingSurface.h"
#include "drawing/LabelLayout.h"
#include "drawing/LineRuns.h"

#include <dl_dxf.h>

#include "model/OutputFile.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

namespace kestro {
namespace fs = std::filesystem;

std::string dxfLayerName(int r, int g, int b)
{
    const Rgb c{r, g, b};
    if (c == colors::Black) return "BLACK";
    if (c == colors::Magenta) return "MAGENTA";
    if (c == colors::LightGrey) return "LIGHT_GREY";
    if (c == colors::LightBlue) return "LIGHT_BLUE";
    return "RGB_" + std::to_string(r) + "_" + std::to_string(g) + "_" + std::to_string(b);
}

namespace {

/// The nearest colour of the DXF palette: black draws as colour 7 (black or white by background).
int aciColour(const Rgb& c)
{
    if (c == colors::Magenta) return 6;
    if (c == colors::LightGrey) return 9;
    if (c == colors::LightBlue) return 5;
    return 7;
}

constexpr double TextHeight = 2.5; ///< mm
constexpr double ValueHeight = 2.0; ///< mm

double mmX(double twips) { return twips * MillimetresPerTwip; }
double mmY(double twips) { return (DrawingSurface::Height - twips) * MillimetresPerTwip; }

} // namespace

namespace {

/// The writer keeps its stream to itself, and a stream that failed writes
/// nothing more: a file that ends with the EOF entity was written whole.
bool endsWithEof(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::string end = "\nEOF\n";
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    if (size < static_cast<std::streamoff>(end.size())) return false;
    std::string tail(end.size(), '\0');
    in.seekg(size - static_cast<std::streamoff>(end.size()));
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    return in && tail == end;
}

std::string writeDxfInto(const DrawingSurface& surface, const std::string& path, bool withValues)
{
    DL_Dxf dxf;
    std::unique_ptr<DL_WriterA> dw(dxf.out(path.c_str(), DL_Codes::AC1009));
    if (!dw || dw->openFailed()) return "the file " + path + " could not be written";

    std::vector<std::pair<std::string, int>> layers{{"0", 7}, {"LABELS", 7}};
    std::set<std::string> seen{"0", "LABELS"};
    if (withValues) layers.emplace_back("VALUES", 1);
    for (const auto& l : surface.lines()) {
        const std::string name = dxfLayerName(l.color.r, l.color.g, l.color.b);
        if (seen.insert(name).second) layers.emplace_back(name, aciColour(l.color));
    }

    dxf.writeHeader(*dw);
    dw->sectionEnd();
    dw->sectionTables();
    dxf.writeVPort(*dw);
    dw->tableLinetypes(1);
    dxf.writeLinetype(*dw, DL_LinetypeData("CONTINUOUS", "Continuous", 0, 0, 0.0));
    dw->tableEnd();
    dw->tableLayers(static_cast<int>(layers.size()));
    for (const auto& [name, colour] : layers)
        dxf.writeLayer(*dw, DL_LayerData(name, 0), DL_Attributes(std::string(), colour, 100, "CONTINUOUS", 1.0));
    dw->tableEnd();
    dw->tableStyle(1);
    dxf.writeStyle(*dw, DL_StyleData("STANDARD", 0, 0.0, 1.0, 0.0, 0, TextHeight, "txt", ""));
    dw->tableEnd();
    dxf.writeView(*dw);
    dxf.writeUcs(*dw);
    dw->tableAppid(1);
    dxf.writeAppid(*dw, "ACAD");
    dw->tableEnd();
    dw->sectionEnd();

    dw->sectionEntities();
    for (const auto& run : lineRuns(surface.lines())) {
        const DL_Attributes attributes(dxfLayerName(run.color.r, run.color.g, run.color.b), 256, -1, "BYLAYER", 1.0);
        const auto& p = run.points;
        if (p.size() == 2) {
            dxf.writeLine(*dw, DL_LineData(mmX(p[0].x), mmY(p[0].y), 0, mmX(p[1].x), mmY(p[1].y), 0), attributes);
            continue;
        }
        dxf.writePolyline(*dw, DL_PolylineData(static_cast<int>(p.size()), 0, 0, 0), attributes);
        for (const auto& point : p) dxf.writeVertex(*dw, DL_VertexData(mmX(point.x), mmY(point.y), 0, 0));
        dxf.writePolylineEnd(*dw);
    }
    for (const auto& label : shownLabels(surface)) {
        std::istringstream lines(label.text);
        std::string text;
        int row = 0;
        while (std::getline(lines, text)) {
            if (!text.empty()) {
                const double x = mmX(label.left);
                const double y = mmY(label.top) - TextHeight * (1 + 1.5 * row);
                dxf.writeText(*dw, DL_TextData(x, y, 0, x, y, 0, TextHeight, 1.0, 0, 0, 0, text, "STANDARD", 0.0),
                              DL_Attributes("LABELS", 256, -1, "BYLAYER", 1.0));
            }
            ++row;
        }
    }
    if (withValues)
        for (const auto& a : surface.annotations()) {
            const double x = mmX(a.x), y = mmY(a.y) - ValueHeight;
            dxf.writeText(*dw, DL_TextData(x, y, 0, x, y, 0, ValueHeight, 1.0, 0, 0, 0, a.text, "STANDARD", 0.0),
                          DL_Attributes("VALUES", 256, -1, "BYLAYER", 1.0));
            for (const auto& m : a.marks)
                dxf.writeLine(*dw, DL_LineData(mmX(m.x1), mmY(m.y1), 0, mmX(m.x2), mmY(m.y2), 0),
                              DL_Attributes("VALUES", 256, -1, "BYLAYER", 1.0));
        }
    dw->sectionEnd();
    dw->dxfEOF();
    dw->close();
    dw.reset();
    // A device takes the bytes as they come; there is nothing to read back.
    std::error_code ec;
    if (fs::is_regular_file(path, ec) && !endsWithEof(path)) return "the file " + path + " could not be written whole";
    return {};
}

} // namespace

std::string writeDxf(const DrawingSurface& surface, const std::string& path, bool withValues)
{
    return writeOutputFile(path, [&](const std::string& temporary) {
        std::string failure = writeDxfInto(surface, temporary, withValues);
        // The message names the engineer's file, not the temporary one.
        if (const auto at = failure.find(temporary); at != std::string::npos) failure.replace(at, temporary.size(), path);
        return failure;
    });
}

} // namespace kestro
