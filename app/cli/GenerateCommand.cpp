// generate: a repeated-unit frame saved as a new job, as "new repeated unit
// structure" does, from options in place of its questions; prints the new code.
#include "CliCommand.h"

#include "dialogs/ScriptedDialogs.h"
#include "generator/UnitGenerator.h"
#include "model/FrameJob.h"
#include "model/NumberText.h"

#include <cmath>

#include <iostream>

namespace kestro::cli {
namespace {

class GenerateCommand : public CliCommand {
public:
    CLI::App* declare(CLI::App& app) override
    {
        auto* generate = app.add_subcommand("generate", "save a repeated-unit frame as a new job");
        generate->add_option("--type", type_, "1 braced vertical, 2 two-bay vertical, 3 braced horizontal units")
            ->required()
            ->check(CLI::Range(1, 3));
        generate->add_option("--total", total_, "total height (types 1, 2) or length (type 3), m")->required();
        generate->add_option("--unit-height", unitHeight_, "height of one unit, m")->required();
        width_ = generate->add_option("--unit-width", unitWidth_, "width of one unit, m (types 1, 3)");
        left_ = generate->add_option("--left", left_value_, "width of the left bay, m (type 2)");
        right_ = generate->add_option("--right", right_value_, "width of the right bay, m (type 2)");
        generate->add_option("--name", name_, "name of the new job")->required();
        generate->add_option("--column", column_, "depth x width of columns and braces, mm (default 300x300)");
        generate->add_option("--beam", beam_, "depth x width of the level members, mm (default 500x250)");
        generate->add_option("--fixed-base", fixedBase_, "the lowest joints fixed supports: yes (default) or no")
            ->check(CLI::IsMember({"yes", "no"}));
        generate->add_option("--beam-load", beamLoad_, "uniform load on the level members, kN/m downwards (default 0)");
        generate->callback([this] {
            if (type_ == 2 && (!*left_ || !*right_ || *width_))
                throw CLI::ValidationError("generate", "type 2 takes --left BL and --right BR");
            if (type_ != 2 && (!*width_ || *left_ || *right_))
                throw CLI::ValidationError("generate", "types 1 and 3 take --unit-width B");
            if (name_.empty()) throw CLI::ValidationError("generate", "--name must not be empty");
        });
        return generate;
    }

    int run(CliContext& context) override
    {
        openExistingStore(context);
        if (auto error = context.store.open(context.dbPath)) throw CannotOpen(context.dbPath, *error);
        UnitParameters p;
        p.UnitType = type_;
        p.TotalHeight = total_;
        p.UnitHeight = unitHeight_;
        p.UnitWidth = unitWidth_;
        p.LeftBayWidth = left_value_;
        p.RightBayWidth = right_value_;
        sectionOf(column_, "--column", p.ColumnDepth, p.ColumnWidth);
        sectionOf(beam_, "--beam", p.BeamDepth, p.BeamWidth);
        p.FixedBase = fixedBase_ == "yes";
        if (!std::isfinite(beamLoad_) || std::fabs(beamLoad_) > 1e6) throw BadArguments("--beam-load must be a load in kN/m");
        p.BeamLoad = beamLoad_;
        refuseUnfitSizes(p);
        const auto sizing = sizeUnitFrame(p);
        if (!sizing.size) throw BadArguments(sizing.refusal);
        if (sizing.size->UnitCount == 0)
            throw BadArguments(std::string("no whole unit fits into the total ") + (type_ == 3 ? "length" : "height") +
                               ": nothing was generated");

        ScriptedDialogs dialogs;
        dialogs.responder = [this](const InputRequest&) { return std::optional<std::string>(name_); };
        FrameJob job;
        std::int32_t code = 0;
        // Kept only when the frame reads as stored; only its supports and loads may be still to come.
        StoreSavepoint trial(context.store);
        const bool saved = generateUnits(context.store, job, dialogs, p, code);
        if (!saved) {
            for (const auto& message : dialogs.messages) std::cerr << "kestro-cli: " << message << '\n';
            return ExitFailure;
        }
        if (const TrialOutcome outcome =
                keepJobThatPassesItsCheck(context.store, trial, code, true, "", "nothing was generated");
            !outcome.kept)
            return outcome.status;
        for (const auto& message : dialogs.messages) std::cerr << "kestro-cli: " << message << '\n';
        std::cout << code << '\n';
        return ExitSuccess;
    }

private:
    /// "500x250": depth and width in mm, each above 0 and at most 5000.
    static void sectionOf(const std::string& text, const char* option, float& depth, float& width)
    {
        if (text.empty()) return;
        const auto x = text.find_first_of("xX");
        const auto d = x == std::string::npos ? std::nullopt : parseNumber(std::string_view(text).substr(0, x));
        const auto w = x == std::string::npos ? std::nullopt : parseNumber(std::string_view(text).substr(x + 1));
        if (!d || !w || !(*d > 0 && *d <= 5000) || !(*w > 0 && *w <= 5000))
            throw BadArguments(std::string(option) + " is depth x width in mm, as 500x250");
        depth = static_cast<float>(*d);
        width = static_cast<float>(*w);
    }

    /// Units of no size, or of a size no frame has, make no frame to calculate.
    void refuseUnfitSizes(const UnitParameters& p) const
    {
        constexpr float Largest = 1000; // m
        const auto fit = [&](float value, const char* option) {
            if (!(value > 0) || !(value <= Largest))
                throw BadArguments(std::string(option) + " must be above 0 and at most 1000 m");
        };
        fit(p.UnitHeight, "--unit-height");
        if (type_ == 2) {
            fit(p.LeftBayWidth, "--left");
            fit(p.RightBayWidth, "--right");
        } else {
            fit(p.UnitWidth, "--unit-width");
        }
        if (!(p.TotalHeight > 0) || !std::isfinite(p.TotalHeight)) throw BadArguments("--total must be above 0");
    }

    int type_ = 0;
    float total_ = 0, unitHeight_ = 0, unitWidth_ = 0, left_value_ = 0, right_value_ = 0;
    std::string name_;
    std::string column_, beam_, fixedBase_ = "yes";
    float beamLoad_ = 0;
    CLI::Option* width_ = nullptr;
    CLI::Option* left_ = nullptr;
    CLI::Option* right_ = nullptr;
};

} // namespace

std::unique_ptr<CliCommand> makeGenerateCommand() { return std::make_unique<GenerateCommand>(); }

} // namespace kestro::cli
