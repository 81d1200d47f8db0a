#include "store/SteelTableLoader.h"

#include "model/FrameJob.h"
#include "model/NumberText.h"
#include "model/SteelSectionTable.h"
#include "store/JobDatabase.h"

namespace kestro {
namespace {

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
        if (!usedSteelPosition(o, i)) return;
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

} // namespace kestro
