#include "model/SteelSectionTable.h"

#include "model/FrameJob.h"

namespace kestro {

bool usedSteelPosition(long option, long item)
{
    return option >= 1 && option <= SteelOptionsUsed && item >= 1 && item <= SteelItemsUsed;
}

SteelSection sectionAt(const FrameJob& job, int option, int item)
{
    if (option < 0 || option > SteelOptionBound || item < 0 || item > SteelItemBound) return {};
    return job.Steel.cells[static_cast<std::size_t>(option)][static_cast<std::size_t>(item)];
}

void copySectionToMember(FrameJob& job, int m)
{
    const int option = job.OPT[m], item = job.ITE[m];
    if (!job.OPT.has(m) || !usedSteelPosition(option, item)) return;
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
