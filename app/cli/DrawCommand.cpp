// draw: a job drawn as Draw Structure draws it, after its calculation, on a
// fresh drawing window; or the unit samples. The display list as JSON, the
// picture as PNG, SVG, PDF or DXF. Every failure box is answered No.
#include "CliCommand.h"
#include "PaintingApplication.h"

#include "dialogs/ScriptedDialogs.h"
#include "drawing/DrawingJson.h"
#include "drawing/DxfExport.h"
#include "model/FrameJob.h"
#include "session/ProgramSession.h"

#ifdef KESTRO_CLI_PICTURES
#include "drawing/DrawingSheet.h"
#include "drawing/qt/DrawingSheet.h"
#include "drawing/qt/PictureExport.h"

#include <QDate>
#endif

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>

namespace kestro::cli {
namespace {

// Runs the draw subcommand: the options pick either the unit samples or a job with a plot kind,
// and at least one output. run opens the session read-only, then either shows the unit samples or
// finds the job, checks the scale and the member range, calculates it, and draws the chosen plot
// over the chosen members and load set; a job that is not calculated ends with exit 1 and nothing
// drawn. JSON and DXF can be written in any build, while PNG, SVG and the PDF sheet need
// KESTRO_CLI_PICTURES. The dialogs' messages are carried in the JSON summary.
class DrawCommand : public CliCommand {
public:
    CLI::App* declare(CLI::App& app) override
    {
        auto* draw = app.add_subcommand("draw", "draw a job as Draw Structure does, or the unit samples");
        job_.declare(*draw);
        analysis_.declare(*draw);
        auto* plot = draw->add_option("--plot", plot_,
                                      "1 structure, 2 structure and loads, 3 bending moments, 4 shear forces, "
                                      "5 detail drawing, 6 bar schedule, 7 deflected shape, 8 buckled shape");
        plot->check(CLI::Range(1, 8));
        draw->add_option("--from", from_, "first member (default 1)");
        draw->add_option("--to", to_, "last member (default the job's last)");
        draw->add_option("--scale", scale_, "magnification: twips of drawing per mm of structure (default 1)")
            ->check(CLI::Range(-3.4e38, 3.4e38));
        auto* samples = draw->add_flag("--samples", samples_, "draw the three repeated-unit samples");
        samples->excludes(plot);
        draw->add_option("--combination", combination_,
                         "of a job of several combinations: the one drawn, or 'envelope' (the default; plots 3 "
                         "and 4 draw the largest and smallest values, plot 8 the combination of the smallest critical "
                         "load factor)");
        draw->add_option("--json", json_, "write the display list as JSON ('-' for the output)");
        draw->add_option("--png", png_, "write the picture as PNG");
        draw->add_option("--svg", svg_, "write the picture as SVG");
        draw->add_option("--pdf", pdf_, "write the drawing on an A4 landscape sheet with its title block as PDF");
        draw->add_option("--dxf", dxf_, "write the picture as DXF (lines on a layer per colour, millimetres)");
        draw->add_flag("--no-values", noValues_,
                       "leave the values (numbers, loads, end moments and shears) out of the pictures");
        draw->callback([this] {
            if (samples_ && job_.given()) throw CLI::ValidationError("draw", "--samples draws no job");
            if (!samples_ && (!job_.given() || plot_ == 0))
                throw CLI::ValidationError("draw", "give --job NAME or --code N with --plot P, or --samples");
            if (json_.empty() && png_.empty() && svg_.empty() && pdf_.empty() && dxf_.empty())
                throw CLI::ValidationError("draw", "give at least one of --json, --png, --svg, --pdf, --dxf");
        });
        return draw;
    }

    int run(CliContext& context) override
    {
        ScriptedDialogs dialogs;
        ProgramSession session(context.store, dialogs);
        if (auto error = session.startUp(context.dbPath, OpenMode::ReadOnly)) throw CannotOpen(context.dbPath, *error);

        DrawingSummary summary;
        if (samples_) {
            session.showUnitSamples();
            summary.plot = "samples";
            summary.scale = 1;
        } else {
            const auto job = job_.find(context.store);
            if (!(scale_ > 0) || !std::isfinite(scale_))
                throw BadArguments("--scale must be a positive number (the magnification)");
            checkMemberRange(context.store, job.code, from_, to_);
            session.analysisOverride = analysis_.chosen();
            session.calculateJob(job.code, job.description);
            printCheckNotes(session.lastCheck(), session.job());
            if (!session.calculated()) {
                for (const auto& message : dialogs.messages) std::cerr << "kestro-cli: " << message << '\n';
                std::cerr << "kestro-cli: job " << job.code << " was not calculated, so nothing is drawn\n";
                return ExitFailure;
            }
            session.report().append("JOB NAME" + session.job().Description);
            const int last = to_ ? static_cast<int>(*to_) : session.job().NM;
            session.drawingState().loadSet = chosenLoadSet(session.job(), combination_);
            session.draw({plot_, static_cast<int>(from_.value_or(1)), last, static_cast<float>(scale_)});
            summary.plot = plot_;
            summary.first = session.drawingState().drawn.firstMember;
            summary.last = session.drawingState().drawn.lastMember;
            summary.scale = scale_;
        }
        summary.messages = dialogs.messages;

        const DrawingSurface& surface = session.drawing();
        if (!json_.empty())
            writeStream(json_, [&](std::ostream& out) { writeDrawingJson(out, surface, summary); });
        if (!dxf_.empty())
            if (const auto error = writeDxf(surface, dxf_, !noValues_); !error.empty()) throw std::runtime_error(error);
        writePictures(surface, session.job(), session.drawingState());
        return ExitSuccess;
    }

    std::vector<std::string> outputPaths() const override { return {json_, png_, svg_, pdf_, dxf_}; }

private:
    void writePictures(const DrawingSurface& surface, const FrameJob& job, const DrawingState& state) const
    {
        if (png_.empty() && svg_.empty() && pdf_.empty()) return;
#ifdef KESTRO_CLI_PICTURES
        PaintingApplication painting;
        for (const auto& [path, format] : {std::pair{png_, "png"}, std::pair{svg_, "svg"}}) {
            if (path.empty()) continue;
            const QString error = savePicture(surface, QString::fromStdString(path), format, !noValues_);
            if (!error.isEmpty()) throw std::runtime_error(error.toStdString());
        }
        if (!pdf_.empty()) {
            const DrawingSheetTitle title =
                drawingSheetTitle(job, state, surface, QDate::currentDate().toString(Qt::ISODate).toStdString());
            const QString error = writeDrawingSheetPdf(surface, title, QString::fromStdString(pdf_), !noValues_);
            if (!error.isEmpty()) throw std::runtime_error(error.toStdString());
        }
#else
        (void)surface;
        (void)job;
        (void)state;
        throw std::runtime_error("this kestro-cli was built without Qt: only --json and --dxf can be written");
#endif
    }

    JobChoice job_;
    AnalysisChoice analysis_;
    int plot_ = 0;
    bool noValues_ = false;
    std::optional<long> from_, to_;
    double scale_ = 1;
    bool samples_ = false;
    std::string json_, png_, svg_, pdf_, dxf_;
    std::string combination_;
};

} // namespace

std::unique_ptr<CliCommand> makeDrawCommand() { return std::make_unique<DrawCommand>(); }

} // namespace kestro::cli
