#include "drawing/DxfExport.h"

#include "drawing/ChunkedText.h"
#include "drawing/DrawingSheet.h"
#include "drawing/DrawingSurface.h"
#include "drawing/LabelLayout.h"
#include "drawing/LineRuns.h"

#include "model/OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

namespace kestro {

std::string dxfLayerName(int r, int g, int b)
{
    const auto is = [&](const Rgb& c) { return r == c.r && g == c.g && b == c.b; };
    if (is(colors::Black)) return "BLACK";
    if (is(colors::Magenta)) return "MAGENTA";
    if (is(colors::LightGrey)) return "LIGHT_GREY";
    if (is(colors::LightBlue)) return "LIGHT_BLUE";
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
/// Coordinates to a thousandth of a millimetre, well inside a twip (0.018 mm).
constexpr int Places = 3;

double mmX(double twips) { return twips * MillimetresPerTwip; }
double mmY(double twips) { return (DrawingSurface::Height - twips) * MillimetresPerTwip; }

/// The header and the tables before the layers, as R12 readers expect them.
constexpr std::string_view Head = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n"
                                  "  0\nSECTION\n  2\nTABLES\n"
                                  "  0\nTABLE\n  2\nVPORT\n 70\n1\n"
                                  "  0\nVPORT\n  2\n*Active\n 70\n0\n 10\n0.0\n 20\n0.0\n 11\n1.0\n 21\n1.0\n"
                                  " 12\n286.3055555555554861\n 22\n148.5\n 13\n0.0\n 23\n0.0\n 14\n10.0\n 24\n10.0\n"
                                  " 15\n10.0\n 25\n10.0\n 16\n0.0\n 26\n0.0\n 36\n1.0\n 17\n0.0\n 27\n0.0\n 37\n0.0\n"
                                  " 40\n297.0\n 41\n1.92798353909465\n 42\n50.0\n 43\n0.0\n 44\n0.0\n 50\n0.0\n 51\n0.0\n"
                                  " 71\n0\n 72\n100\n 73\n1\n 74\n3\n 75\n1\n 76\n1\n 77\n0\n 78\n0\n"
                                  "  0\nENDTAB\n"
                                  "  0\nTABLE\n  2\nLTYPE\n 70\n1\n"
                                  "  0\nLTYPE\n  2\nCONTINUOUS\n 70\n0\n  3\nSolid line\n 72\n65\n 73\n0\n 40\n0.0\n"
                                  "  0\nENDTAB\n";

/// The tables after the layers, and the start of the entities.
constexpr std::string_view AfterLayers = "  0\nENDTAB\n"
                                         "  0\nTABLE\n  2\nSTYLE\n 70\n1\n"
                                         "  0\nSTYLE\n  2\nSTANDARD\n 70\n0\n 40\n0.0\n 41\n1.0\n 50\n0.0\n 71\n0\n"
                                         " 42\n2.5\n  3\ntxt\n  4\n\n"
                                         "  0\nENDTAB\n"
                                         "  0\nTABLE\n  2\nVIEW\n 70\n0\n  0\nENDTAB\n"
                                         "  0\nTABLE\n  2\nUCS\n 70\n0\n  0\nENDTAB\n"
                                         "  0\nTABLE\n  2\nAPPID\n 70\n1\n  0\nAPPID\n  2\nACAD\n 70\n0\n  0\nENDTAB\n"
                                         "  0\nENDSEC\n"
                                         "  0\nSECTION\n  2\nENTITIES\n";

/// The entities, each with only the group codes that differ from their defaults.
class DxfEntities {
public:
    explicit DxfEntities(ChunkedText& out) : out_(out) {}

    void point(int code, double x, double y)
    {
        out_ << (code == 10 ? " 10\n" : " 11\n");
        out_.decimal(mmX(x), Places);
        out_ << (code == 10 ? "\n 20\n" : "\n 21\n");
        out_.decimal(mmY(y), Places);
        out_ << '\n';
    }
    void line(std::string_view layer, double x1, double y1, double x2, double y2)
    {
        out_ << "  0\nLINE\n  8\n" << layer << '\n';
        point(10, x1, y1);
        point(11, x2, y2);
    }
    void polyline(std::string_view layer, const std::vector<LinePoint>& points)
    {
        if (points.size() == 2) {
            line(layer, points[0].x, points[0].y, points[1].x, points[1].y);
            return;
        }
        out_ << "  0\nPOLYLINE\n  8\n" << layer << "\n 66\n1\n 10\n0\n 20\n0\n 30\n0\n";
        for (const auto& p : points) {
            out_ << "  0\nVERTEX\n  8\n" << layer << '\n';
            point(10, p.x, p.y);
        }
        out_ << "  0\nSEQEND\n";
    }
    void text(std::string_view layer, double xMm, double yMm, double height, const std::string& text)
    {
        out_ << "  0\nTEXT\n  8\n" << layer << "\n 10\n";
        out_.decimal(xMm, Places);
        out_ << "\n 20\n";
        out_.decimal(yMm, Places);
        out_ << "\n 40\n";
        out_.decimal(height, Places);
        out_ << "\n  1\n" << text << "\n  7\nSTANDARD\n";
    }

private:
    ChunkedText& out_;
};

std::string writeDxfInto(const DrawingSurface& surface, const std::string& path, bool withValues)
{
    const std::string cannot = "the file " + path + " could not be written";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) return cannot + ": " + std::strerror(errno);
    int failure = 0;
    ChunkedText out([&](std::string_view piece) {
        if (std::fwrite(piece.data(), 1, piece.size(), file.get()) == piece.size()) return true;
        failure = errno;
        return false;
    });

    // A layer for each colour drawn, named once.
    std::vector<std::pair<Rgb, std::string>> colourLayers;
    const auto layerOf = [&](const Rgb& colour) -> const std::string& {
        for (const auto& [c, name] : colourLayers)
            if (c == colour) return name;
        return colourLayers.emplace_back(colour, dxfLayerName(colour.r, colour.g, colour.b)).second;
    };
    for (const auto& l : surface.lines()) layerOf(l.color);
    std::vector<std::pair<std::string, int>> layers{{"0", 7}, {"LABELS", 7}};
    if (withValues) layers.emplace_back("VALUES", 1);
    for (const auto& [colour, name] : colourLayers) layers.emplace_back(name, aciColour(colour));

    out << Head << "  0\nTABLE\n  2\nLAYER\n 70\n" << static_cast<int>(layers.size()) << '\n';
    for (const auto& [name, colour] : layers)
        out << "  0\nLAYER\n  2\n" << name << "\n 70\n0\n 62\n" << colour << "\n  6\nCONTINUOUS\n";
    out << AfterLayers;

    DxfEntities entities(out);
    eachLineRun(surface.lines(), [&](const LineRun& run) { entities.polyline(layerOf(run.color), run.points); });
    // The drawing keeps its place; the title strip is set above it, as a saved picture shows it.
    const PicturePlacement placed = placeBelowTitle(surface, withValues);
    for (auto label : shownLabels(surface)) {
        if (inTitleStrip(label.name)) label.left -= placed.shiftX, label.top -= placed.shiftY;
        std::istringstream lines(label.text);
        std::string text;
        int row = 0;
        while (std::getline(lines, text)) {
            if (!text.empty())
                entities.text("LABELS", mmX(label.left), mmY(label.top) - TextHeight * (1 + 1.5 * row), TextHeight,
                              text);
            ++row;
        }
    }
    if (withValues)
        for (const auto& a : surface.annotations()) {
            entities.text("VALUES", mmX(a.x), mmY(a.y) - ValueHeight, ValueHeight, a.text);
            for (const auto& m : a.marks) entities.line("VALUES", m.x1, m.y1, m.x2, m.y2);
        }
    out << "  0\nENDSEC\n  0\nEOF\n";
    const bool written = out.finish();
    const bool flushed = std::fflush(file.get()) == 0;
    if (!flushed && failure == 0) failure = errno;
    const bool closed = std::fclose(file.release()) == 0;
    if (!closed && failure == 0) failure = errno;
    if (!written || !flushed || !closed)
        return cannot + (failure != 0 ? std::string(": ") + std::strerror(failure) : std::string());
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
