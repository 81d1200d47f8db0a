// Areas and stiffness terms from the members' current sections, so that the
// next analysis pass sees what the design changed. Steel: the catalogue entry's
// area, inertia and radius only; concrete: widths raised to the rib, no minimum depth.
#include "analysis/SectionProperties.h"
#include "design/RefreshSections.h"
#include "model/FrameJob.h"
#include "model/Guards.h"
#include "model/SteelSectionTable.h"

namespace kestro {

void refreshSections(FrameJob& job)
{
    for (int m = 1; m <= job.NM; ++m) {
        if (job.designOption() == DesignOption::SteelChosen || job.designOption() == DesignOption::SteelChecked) {
            const SteelSection section = sectionAt(job, job.OPT[m], job.ITE[m]);
            job.AREM.set(m, section.area);
            job.SectionInertia.set(m, section.inertia);
            job.SectionRadius.set(m, section.radius);
            put(job.KS, m, ratio(static_cast<double>(job.AREM[m]) * SteelModulus, job.LENMM[m]));
            put(job.KR, m, ratio(static_cast<double>(section.inertia) * SteelModulus, job.LENMM[m]));
        } else if (job.designOption() == DesignOption::Concrete) {
            job.ConcreteModulus = SectionConcreteModulus;
            // A rib narrower than 200 mm stays; only a missing one is set.
            if (job.BRDA[m] == 0) job.BRDA.set(m, 200);
            widenFlangesToRib(job, m);
            computeConcreteSection(job, m, job.ConcreteModulus);
        }
    }
}

} // namespace kestro
