#include "analysis/SectionProperties.h"

#include "model/FrameJob.h"
#include "model/SteelSectionTable.h"

namespace kestro {
namespace {

void applyMinimumDimensions(FrameJob& job, int m)
{
    const float length = job.LENMM[m];
    if (static_cast<float>(length / 20.0) > job.HCDA[m]) job.HCDA.set(m, static_cast<float>(length / 20.0));
    if (job.BRDA[m] < 200) job.BRDA.set(m, 200);
    widenFlangesToRib(job, m);
}

void assignSteelSection(FrameJob& job, int m)
{
    const SteelSection s = sectionAt(job, job.OPT[m], job.ITE[m]);
    job.AREM.set(m, s.area);
    job.SectionInertia.set(m, s.inertia);
    job.SectionRadius.set(m, s.radius);
    const double length = job.LENMM[m];
    // A zero length leaves the member's stiffness terms as they were.
    if (length != 0) {
        job.KS.set(m, static_cast<float>(static_cast<double>(s.area) * SteelModulus / length));
        job.KR.set(m, static_cast<float>(static_cast<double>(s.inertia) * SteelModulus / length));
    }
    copySectionToMember(job, m);
}

} // namespace

void widenFlangesToRib(FrameJob& job, int m)
{
    if (job.TFWDA[m] == 0) job.TFWDA.set(m, job.BRDA[m]);
    if (job.BFWDA[m] == 0) job.BFWDA.set(m, job.BRDA[m]);
    if (job.TFWDA[m] < job.BRDA[m]) job.TFWDA.set(m, job.BRDA[m]);
    if (job.BFWDA[m] < job.BRDA[m]) job.BFWDA.set(m, job.BRDA[m]);
}

void computeConcreteSection(FrameJob& job, int m, double e)
{
    const double h = job.HCDA[m], b = job.BRDA[m], bt = job.TFWDA[m], ht = job.TFDDA[m], bb = job.BFWDA[m],
                 hb = job.BFDDA[m];
    const float yt = static_cast<float>(h / 2 - ht / 2);
    const float yb = static_cast<float>(h / 2 - hb / 2);
    // About mid-depth, not about the true centroid. Each part is formed in double
    // precision and held in single precision before the two are added.
    const float topPart = static_cast<float>(b * h * h * h / 12 + (bt - b) * ht * ht * ht / 12 +
                                             (bt - b) * ht * static_cast<double>(yt) * yt);
    const float bottomPart =
        static_cast<float>((bb - b) * hb * hb * hb / 12 + (bb - b) * hb * static_cast<double>(yb) * yb);
    const float inertia = topPart + bottomPart;
    job.AREM.set(m, static_cast<float>(h * b + (bt - b) * ht + (bb - b) * hb));
    const double length = job.LENMM[m];
    if (length != 0) {
        job.KR.set(m, static_cast<float>(e * inertia / length));
        job.KS.set(m, static_cast<float>(e * job.AREM[m] / length));
    }
}

void formSectionProperties(FrameJob& job, int m, double concreteModulus)
{
    if (job.designOption() == DesignOption::SteelChosen || job.designOption() == DesignOption::SteelChecked) {
        assignSteelSection(job, m);
    } else if (job.designOption() == DesignOption::Concrete) {
        job.ConcreteModulus = concreteModulus;
        applyMinimumDimensions(job, m);
        computeConcreteSection(job, m, job.ConcreteModulus);
    }
}

void assignInitialSections(FrameJob& job, bool fromDatabase)
{
    for (int m = 1; m <= job.NM; ++m) {
        if (job.designOption() == DesignOption::SteelChecked && fromDatabase) {
            if (job.ITE[m] == 0) job.ITE.set(m, 8);
            if (job.OPT[m] == 0) job.OPT.set(m, 1);
        }
        if (job.designOption() == DesignOption::SteelChosen) {
            job.OPT.set(m, 1);
            job.ITE.set(m, 7);
        }
        formSectionProperties(job, m, SectionConcreteModulus);
    }
}

} // namespace kestro
