#include "CliCommand.h"

#include <fstream>
#include <iostream>

namespace kestro::cli {

CannotOpen::CannotOpen(const std::string& path, const DbError& error)
    : std::runtime_error("cannot open the job database " + path + ": " + error.description + " (error " +
                         std::to_string(error.number) + ")")
{
}

void JobChoice::declare(CLI::App& command)
{
    byName = command.add_option("--job", name, "name of the job (the last job of that name)");
    byCode = command.add_option("--code", code, "JOB CODE of the job");
    byName->excludes(byCode);
    byCode->excludes(byName);
}

bool JobChoice::given() const { return (byName && *byName) || (byCode && *byCode); }

JobListEntry JobChoice::find(JobDatabase& store) const
{
    if (byName && *byName) {
        if (auto found = store.findJobByName(name)) return *found;
        throw BadArguments("no job is named \"" + name + "\"");
    }
    JobListEntry found;
    bool any = false;
    for (const auto& job : store.listJobs())
        if (job.code == code) {
            found = job;
            any = true;
        }
    if (!any) throw BadArguments("no job has the code " + std::to_string(code));
    return found;
}

void writeText(const std::string& path, const std::string& text)
{
    if (path == "-") {
        std::cout << text;
        return;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
}

} // namespace kestro::cli
