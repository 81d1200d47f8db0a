#include "design/steel/SteelSectionTable.h"

#include "core/FrameJob.h"
#include "core/JobDatabase.h"
#include "core/NumberText.h"

namespace kestro {
namespace {

bool usedPosition(long option, long item)
{
    return option >= 1 && option <= SteelOptionsUsed && item >= 1 && item <= SteelItemsUsed;
}

void storeFloat(const std::optional<DbValue>& value, float& cell)
{
    // An empty or non-numeric cell is skipped; the rest of the row still loads.
    if (!value || std::holds_alternative<std::monostate>(*value)) return;
    const auto number = numberOf(*value);
    if (!number) return;
    if (const auto f = toFloat(*number)) cell = *f;
}

} // namespace

void loadSteelTable(FrameJob& job, JobDatabase& store)
{
    static const std::vector<std::string> fields = {"opt",      "ite",       "areasec", "depsec",     "widsec",
                                                    "modsec",   "thicksec",  "radiussec", "namesec", "minertiasec"};
    store.forEachRow(Table::SteelSections, fields, [&](const std::vector<std::optional<DbValue>>& row) {
        if (!row[0] || !row[1]) return;
        const auto option = numberOf(*row[0]);
        const auto item = numberOf(*row[1]);
        if (!option || !item || *option != static_cast<long>(*option) || *item != static_cast<long>(*item)) return;
        const long o = static_cast<long>(*option), i = static_cast<long>(*item);
        if (!usedPosition(o, i)) return;
        auto& section = job.Steel.cells[static_cast<std::size_t>(o)][static_cast<std::size_t>(i)];
        storeFloat(row[2], section.area);
        storeFloat(row[3], section.depth);
        storeFloat(row[4], section.width);
        storeFloat(row[5], section.modulus);
        storeFloat(row[6], section.thickness);
        storeFloat(row[7], section.radius);
        if (row[8]) section.name = textOf(*row[8]);
        storeFloat(row[9], section.inertia);
    });
}

SteelSection sectionAt(const FrameJob& job, int option, int item)
{
    if (option < 0 || option > SteelOptionBound || item < 0 || item > SteelItemBound) return {};
    return job.Steel.cells[static_cast<std::size_t>(option)][static_cast<std::size_t>(item)];
}

void copySectionToMember(FrameJob& job, int m)
{
    const int option = job.OPT[m], item = job.ITE[m];
    if (!job.OPT.has(m) || !usedPosition(option, item)) return;
    const SteelSection& s = job.Steel.cells[static_cast<std::size_t>(option)][static_cast<std::size_t>(item)];
    job.SectionName.set(m, s.name);
    job.SectionRadius.set(m, s.radius);
    job.SectionModulus.set(m, s.modulus);
    job.SectionInertia.set(m, s.inertia);
    job.SectionDepth.set(m, s.depth);
    job.SectionWidth.set(m, s.width);
    job.SectionThickness.set(m, s.thickness);
    job.AREM.set(m, s.area);
}

std::pair<int, int> findSectionByName(const FrameJob& job, const std::string& name)
{
    std::pair<int, int> found{0, 0};
    for (int option = 1; option <= SteelOptionsUsed; ++option)
        for (int item = 1; item <= SteelItemsUsed; ++item)
            if (job.Steel.cells[static_cast<std::size_t>(option)][static_cast<std::size_t>(item)].name == name)
                found = {option, item};
    return found;
}

std::vector<std::string> sectionNames(const FrameJob& job)
{
    std::vector<std::string> names;
    names.reserve(SteelOptionsUsed * SteelItemsUsed);
    for (int option = 1; option <= SteelOptionsUsed; ++option)
        for (int item = 1; item <= SteelItemsUsed; ++item)
            names.push_back(job.Steel.cells[static_cast<std::size_t>(option)][static_cast<std::size_t>(item)].name);
    return names;
}

} // namespace kestro
