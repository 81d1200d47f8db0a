// calc: one job calculated as Calculate Selected Job does; its RESULT text,
// its results as JSON, or a one-line summary.
#include "CliCommand.h"
#include "PaintingApplication.h"

#include "dialogs/ScriptedDialogs.h"
#include "model/FrameJob.h"
#include "report/CalcSheet.h"
#include "report/ExactCheckReport.h"
#include "report/ResultsJson.h"
#include "session/ProgramSession.h"

#include <algorithm>
#include <cctype>
#include <future>
#include <iostream>
#include <memory>

#ifdef KESTRO_CLI_PICTURES
#include "dialogs/qt/ReportPrinter.h"
#include "drawing/qt/DrawingSheet.h"
#include "report/qt/SheetPrinter.h"

#include <QDate>

#endif

namespace kestro::cli {
namespace {

// Runs the calc subcommand: the options name one job and its outputs, and run opens the store
// read-only and calculates the job through a ProgramSession whose dialogs are scripted. It then
// writes whichever of the RESULT text (with an optional PDF), the results JSON and the calculation
// sheet were asked for, or a one-line summary when none was. The exact check starts with the
// calculation and is waited for only when its lines are needed, so it runs beside the outputs.
// Messages, check notes and the calculation's lines go to standard error; a job that is not
// calculated ends with exit 1.
const char* designName(int option)
{
    switch (option) {
    case 2: return "steel, sections chosen";
    case 3: return "steel, sections checked";
    default: return "reinforced concrete";
    }
}

// Parsed option values live in the fields below; declare binds them and run reads them, so the
// object must outlive both the parse and the run.
class CalcCommand : public CliCommand {
public:
    // The callback runs after parsing and turns clashing options into CLI11 validation errors
    // before run is called; checks that need the store, such as the member range, wait for run.
    CLI::App* declare(CLI::App& app) override
    {
        auto* calc = app.add_subcommand("calc", "calculate one job as Calculate Selected Job does");
        job_.declare(*calc);
        analysis_.declare(*calc);
        json_ = calc->add_option("--json", jsonPath_, "write the results as JSON to this file ('-' for the output)");
        calc->add_flag("--report", report_, "print the text the RESULT command writes");
        calc->add_option("--pdf", pdfPath_, "with --report: write that text as printed pages to this PDF file");
        // The option pointers are kept because first_ and last_ have defaults: only *from_ and
        // *to_ tell whether the user gave a bound.
        from_ = calc->add_option("--from", first_, "first member of the report (default 1)");
        to_ = calc->add_option("--to", last_, "last member of the report (default the last)");
        calc->add_option("--reactions", reactions_, "list the support reactions (yes or no, default yes)")
            ->check(CLI::IsMember({"yes", "no"}));
        calc->add_option("--combination", combination_,
                         "of a job of several combinations: the one --report lists and --json writes, or "
                         "'envelope' (the default: the envelope and the design that governs)");
        calc->add_flag("--force", force_, "calculate a job that fails its checks all the same");
        calc->add_option("--sheet", sheetPath_,
                         "write the calculation sheet (input, results, design, exact check) to this PDF file");
        calc->add_option("--paper", paper_, "the sheet's paper: A4 (default) or A3")->check(CLI::IsMember({"A4", "A3"}));
        calc->add_option("--project", project_, "the project named in the sheet's title block");
        calc->add_option("--engineer", engineer_, "the engineer named in the sheet's title block");
        calc->add_option("--checker", checker_, "the checker named in the sheet's title block");
        calc->callback([this] {
            if (!job_.given()) throw CLI::ValidationError("calc", "give --job NAME or --code N");
            if (!pdfPath_.empty() && !report_) throw CLI::ValidationError("calc", "--pdf needs --report");
            if (report_ && jsonPath_ == "-")
                throw CLI::ValidationError("calc", "--report and --json - would both print to the output");
        });
        return calc;
    }

    int run(CliContext& context) override
    {
        // Refuses a missing path, a folder or a file without the job tables with exit 2 before the
        // session opens it.
        openExistingStore(context);
        ScriptedDialogs dialogs;
        ProgramSession session(context.store, dialogs);
        if (auto error = session.startUp(context.dbPath, OpenMode::ReadOnly)) throw CannotOpen(context.dbPath, *error);
        const auto job = job_.find(context.store);
        // Checked before calculating, so a bad --from or --to fails with exit 2 without a
        // calculation; an absent bound is passed as nullopt.
        checkMemberRange(context.store, job.code, *from_ ? std::optional<long>(first_) : std::nullopt,
                         *to_ ? std::optional<long>(last_) : std::nullopt);
        session.forceCalculation = force_;
        // The exact check runs while the results are written; it only reads the model.
        session.deferExactCheck = true;
        session.analysisOverride = analysis_.chosen();
        session.calculateJob(job.code, job.description);
        // What the program shows in message boxes; the check's notes are in the report's lines.
        for (const auto& message : dialogs.messages) std::cerr << "kestro-cli: " << message << '\n';
        // After a failed calculation nothing is written; the --force hint is added only when the
        // check listed problems and its counts were readable.
        if (!session.calculated()) {
            printCheckNotes(session.lastCheck(), session.job());
            std::cerr << "kestro-cli: job " << job.code << " was not calculated"
                      << (session.lastCheck().problems.empty() || session.lastCheck().countsUnreadable
                              ? ""
                              : " (--force calculates it all the same)")
                      << '\n';
            return ExitFailure;
        }
        // Resolved after the calculation because the load sets come from the calculated job; an
        // empty --combination gives none, the envelope, and an unknown name is exit 2.
        const std::optional<std::size_t> loadSet = chosenLoadSet(session.job(), combination_);
        std::string calculation; // the report as the window shows it above RESULT
        if (report_) {
            // Waiting here, before printResults measures the report, puts the exact check's lines
            // into calculation and keeps them out of the RESULT text taken after it.
            session.exactCheck(); // its lines end the report
            calculation = session.report().text();
            const std::string text = printResults(session, loadSet);
            // The PDF holds only the RESULT text, titled with the job's name.
            if (!pdfPath_.empty()) writePdf(text, job.description);
        }
        if (!jsonPath_.empty())
            writeStream(jsonPath_, [&](std::ostream& out) {
                // The exact check is passed as a function, so the JSON writer waits for it only
                // when it asks.
                writeResultsJson(out, session.job(), [&session] { return &session.exactCheck(); }, loadSet);
            });
        if (!sheetPath_.empty()) writeSheet(session, job.code);
        // The summary is printed only when none of --report, --json and --sheet was given.
        if (!report_ && jsonPath_.empty() && sheetPath_.empty()) printSummary(session.job(), job);
        if (!report_) {
            // Waited for after the outputs, which it runs beside.
            session.exactCheck();
            calculation = session.report().text();
        }
        // Reached on every successful run, after the exact check has been waited for on one branch
        // or the other, so its lines are complete.
        printCalculationLines(session.job(), calculation);
        return ExitSuccess;
    }

    // Empty paths and "-" stand for no file, so unset options add nothing to the check against the
    // store's path.
    std::vector<std::string> outputPaths() const override { return {jsonPath_, pdfPath_, sheetPath_}; }

private:
    /// The analysis that ran and the calculation's lines (notes, EXACT CHECK,
    /// WARNING) on standard error; the first line is the job's name.
    static void printCalculationLines(const FrameJob& model, const std::string& text)
    {
        // The method-analysis line comes first, and only for a moment-distribution run.
        if (model.Analysis == AnalysisKind::Method) std::cerr << "kestro-cli: " << MethodAnalysisLine << '\n';
        // Starting at the first newline skips the job's name line; a text with no newline prints
        // nothing. E.g. "JOB A\nNOTE x\n   \nWARNING y" prints NOTE x and WARNING y, the blank
        // line dropped.
        std::size_t from = text.find('\n');
        while (from != std::string::npos) {
            const std::size_t end = text.find('\n', from + 1);
            // When no newline follows, npos as the length takes the rest of the text.
            const std::string line = text.substr(from + 1, end == std::string::npos ? end : end - from - 1);
            if (line.find_first_not_of(' ') != std::string::npos) std::cerr << "kestro-cli: " << escapedText(line) << '\n';
            from = end;
        }
    }

    static void printSummary(const FrameJob& model, const JobListEntry& job)
    {
        int inadequate = 0;
        // Members are numbered 1 to NM, so Inadequate is read from index 1.
        for (int m = 1; m <= model.NM; ++m)
            if (model.results().Inadequate[m] != 0) ++inadequate;
        std::cout << job.code << '\t' << escapedText(job.description) << ": calculated, " << model.NM << " members, "
                  << model.NJ << " joints, " << designName(model.CONCD);
        // A steel check always shows the count, even zero; other designs show it only when some
        // member is inadequate.
        if (model.designOption() == DesignOption::SteelChecked || inadequate > 0)
            std::cout << ", " << inadequate << " inadequate";
        if (model.designOption() == DesignOption::SteelChosen && model.LoadsBeyondScope)
            std::cout << ", loads beyond the catalogue";
        std::cout << '\n';
    }

    /// The RESULT command with its questions answered from the options.
    std::string printResults(ProgramSession& session, std::optional<std::size_t> loadSet) const
    {
        // Unset bounds cover every member, 1 to NM; the same range is given for both ranges of the
        // request.
        const int first = *from_ ? first_ : 1;
        const int last = *to_ ? last_ : session.job().NM;
        // The text from this length on is what showResults appends to the report.
        const std::size_t before = session.report().text().size();
        session.showResults(ResultRequest{{first, last}, {first, last}, reactions_ == "yes", loadSet});
        std::string added = session.report().text().substr(before);
        // One leading newline, which separates it from the earlier report text, is dropped so the
        // printed text starts with its first line.
        if (!added.empty() && added.front() == '\n') added.erase(0, 1);
        std::cout << added << '\n';
        return added;
    }

    /// The calculation sheet of the job as calculated.
    void writeSheet(ProgramSession& session, std::int32_t code) const
    {
#ifdef KESTRO_CLI_PICTURES
        PaintingApplication painting;
        // The title block's date is today's, in ISO form.
        const SheetHeading heading{std::string("KESTRO-7QX ") + KESTRO_VERSION, std::to_string(code),
                                   session.job().Description, project_, engineer_, checker_,
                                   QDate::currentDate().toString(Qt::ISODate).toStdString()};
        // The figures' drawings only read the job: they are made while the sheet's tables are.
        auto drawn = std::async(std::launch::async, [&session] { return std::make_unique<FramePictures>(session.job()); });
        // The sheet's tables are built on this thread while the pictures are drawn on the other,
        // and calcSheet waits for the exact check.
        const CalcSheet sheet = calcSheet(session.job(), &session.exactCheck(), heading);
        // get waits for the drawing and rethrows any exception thrown while drawing.
        const std::unique_ptr<FramePictures> pictures = drawn.get();
        // Any paper value but A3 gives A4; the option check allows only these two.
        const std::string error = writeCalcSheetPdf(sheetPath_, sheet, paper_ == "A3" ? QPageSize::A3 : QPageSize::A4,
                                                    SheetFigures::of(*pictures));
        // The writer reports failure as a message; an empty message means the PDF was written.
        if (!error.empty()) throw std::runtime_error(error);
#else
        (void)session;
        (void)code;
        throw std::runtime_error("this kestro-cli was built without Qt: --sheet cannot be written");
#endif
    }

    /// The RESULT text on pages, as PRINT gives them.
    void writePdf(const std::string& text, const std::string& name) const
    {
#ifdef KESTRO_CLI_PICTURES
        PaintingApplication painting;
        if (!writeUtf8ReportPdf(QString::fromStdString(pdfPath_), text,
                                {QString::fromStdString(name), {}}))
            throw std::runtime_error("cannot write " + pdfPath_);
#else
        (void)text;
        (void)name;
        throw std::runtime_error("this kestro-cli was built without Qt: --pdf cannot be written");
#endif
    }

    JobChoice job_;
    AnalysisChoice analysis_;
    std::string jsonPath_;
    std::string pdfPath_;
    std::string sheetPath_, paper_ = "A4", project_, engineer_, checker_;
    bool report_ = false;
    bool force_ = false;
    // Defaults used only when the matching option was not given; without --to, printResults uses
    // the job's NM instead of last_.
    int first_ = 1;
    int last_ = MaxCount;
    CLI::Option* json_ = nullptr;
    CLI::Option* from_ = nullptr;
    CLI::Option* to_ = nullptr;
    // Restricted to yes or no by the option check; only "yes" lists the reactions.
    std::string reactions_ = "yes";
    // Empty when --combination is not given, which chosenLoadSet turns into no load set, the
    // envelope.
    std::string combination_;
};

} // namespace

std::unique_ptr<CliCommand> makeCalcCommand() { return std::make_unique<CalcCommand>(); }

} // namespace kestro::cli
