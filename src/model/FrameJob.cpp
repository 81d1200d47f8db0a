#include "model/FrameJob.h"

#include <cmath>

namespace kestro {

/// Every array of the model by its kind and bound, so that reset() re-creates
/// them all and none is forgotten.
struct FrameJob::Registry {
    std::vector<Array1<float>*> memberFloats, jointFloats;
    std::vector<Array1<std::int16_t>*> memberInts, jointInts;
    std::vector<Array1<std::string>*> memberTexts, jointTexts;
    std::vector<MemberEndArray<float>*> endFloats;
    std::vector<MemberEndArray<std::int16_t>*> endInts;
    std::vector<MemberEndArray<std::string>*> endTexts;
    std::vector<StationArray*> stations;
};

FrameJob::FrameJob() : arrays_(std::make_unique<Registry>())
{
    auto& r = *arrays_;
    r.memberInts = {&LJ, &RJ, &DLW, &OPT, &ITE, &tfp, &CantileverMember, &MemberMarked, &MemberMarked2,
                    &MemberDoneH, &MemberDoneV, &AxialEnd, &Undersize, &Inadequate};
    r.memberFloats = {&W, &NP, &HCDA, &BRDA, &TFWDA, &TFDDA, &BFWDA, &BFDDA, &LENMM, &AMS, &AMSDEG, &AREM, &KR,
                      &KS, &SectionDepth, &SectionWidth, &SectionModulus, &SectionThickness, &SectionRadius,
                      &SectionInertia, &MemberStiffH, &MemberStiffV, &AxialForceN, &AxialForceKN, &SpanMomentPos,
                      &SpanMoment, &DesignMoment, &DesignShear, &SpanTopSteelArea, &SpanBottomSteelArea,
                      &AxialStressRatio, &MomentStressRatio, &LinkAreaRequired, &AllowableAxialStress,
                      &AllowableBendingStress, &StressRatio, &ShearStress};
    r.memberTexts = {&SectionName, &AxialSignNote, &LeftMomentSignNote, &RightMomentSignNote, &SpanTopBarsText,
                     &SpanBottomBarsText, &LinksText};
    r.jointFloats = {&X, &Y, &RH, &RV, &RR, &SUPX, &SUPY, &MembersAtJoint, &JointStiffness, &UnbalancedMoment,
                     &JointDispX, &JointDispY, &JointRotation, &JointDispX2, &JointDispY2, &JointRotation2,
                     &SupportLineX, &SupportLineY, &LineLoadV, &LineLoadH, &OverturnV, &OverturnH, &LineAxialV,
                     &LineAreaV, &LineAxialH, &LineAreaH, &JointAxialH, &JointAxialV, &JointStiffH, &JointStiffV,
                     &JointAreaH, &JointAreaV, &SupportAxialV, &SupportAreaV, &SupportAxialH, &SupportAreaH,
                     &SupportForceV, &SupportForceH, &JointForceV, &JointForceH, &AxialRemainH, &AreaRemainH,
                     &StiffRemainH, &AxialRemainV, &AreaRemainV, &StiffRemainV, &IncomingAxialH, &IncomingAreaH,
                     &IncomingStiffH, &IncomingAxialV, &IncomingAreaV, &IncomingStiffV, &LoadSumH, &LoadSumV,
                     &TotalDispX, &TotalDispY, &TotalRotation, &JointReactionSumH, &JointReactionSumV, &ReactionH,
                     &ReactionV};
    r.jointInts = {&SC, &CANTFRE, &JSEEN, &JointKnown, &JointKnown2, &ReachedH, &ReachedV};
    r.jointTexts = {&DeflectionSignNote, &RotationSignNote, &ReactionHWord, &ReactionVWord};
    r.endFloats = {&FixedEndMoment, &EndLoadForceV, &EndLoadForceH, &InitialFixedEndMoment, &MemberEndMoment,
                   &DistributionFactor, &BalancingMoment, &CarryOverMoment, &EndMomentCopy, &FixedEndMomentCopy,
                   &EndForceH, &EndForceV, &FinalEndForceH, &FinalEndForceV, &StiffShareH, &StiffShareV,
                   &EndMomentKNm, &EndShearA, &EndShearB, &EndShear, &TopSteelArea, &BottomSteelArea};
    r.endInts = {&NB};
    r.endTexts = {&TopBarsText, &BottomBarsText};
    r.stations = {&StationShear, &StationMoment};
    for (auto* a : r.endTexts) a->bind(LJ, RJ);
    for (auto* a : r.endFloats) a->bind(LJ, RJ);
    for (auto* a : r.endInts) a->bind(LJ, RJ);
}

FrameJob::~FrameJob() = default;

void FrameJob::reset(int nm, int nj)
{
    const long members = 2L * (nm > 0 ? nm : 0) + 1;
    const long joints = 2L * (nj > 0 ? nj : 0) + 1;
    auto& r = *arrays_;
    for (auto* a : r.memberFloats) a->reset(members);
    for (auto* a : r.memberInts) a->reset(members);
    for (auto* a : r.memberTexts) a->reset(members);
    for (auto* a : r.jointFloats) a->reset(joints);
    for (auto* a : r.jointInts) a->reset(joints);
    for (auto* a : r.jointTexts) a->reset(joints);
    for (auto* a : r.endFloats) a->reset(members, joints);
    for (auto* a : r.endInts) a->reset(members, joints);
    for (auto* a : r.endTexts) a->reset(members, joints);
    for (auto* a : r.stations) a->reset(members);

    DLP.reset(members, MaxPointLoads + 2);
    LX.reset(members, MaxPointLoads + 1);
    C50.reset(members, MaxPointLoads + 1);
    DistFromRight.reset(members, MaxPointLoads + 1);
    Links.reset(joints);
    NSUPP = 0;
    Steel.clear();

    DesignPass = 0;
    DistributionCycle = 0;
    LineCountX = LineCountY = 0;
    ConcreteModulus = 0;
    PropagationIteration = 0;
    EndCoefficients = {};
    SolveBlock = {};
    SolveInverse = {};
    LastComparedShear = 0;
    LoadsBeyondScope = 0;
    ShowReactions = 0;
    HoldingSupportX.clear();
    HoldingSupportY.clear();
}

std::size_t FrameJob::arrayBytes() const
{
    const auto& r = *arrays_;
    std::size_t total = DLP.bytes() + LX.bytes() + C50.bytes() + DistFromRight.bytes() + Links.bytes() + sizeof(*this);
    for (auto* a : r.memberFloats) total += a->bytes();
    for (auto* a : r.memberInts) total += a->bytes();
    for (auto* a : r.jointFloats) total += a->bytes();
    for (auto* a : r.jointInts) total += a->bytes();
    for (auto* a : r.endFloats) total += a->bytes();
    for (auto* a : r.endInts) total += a->bytes();
    for (auto* a : r.endTexts) total += a->bytes();
    for (auto* a : r.stations) total += a->bytes();
    for (auto* list : {&r.memberTexts, &r.jointTexts})
        for (auto* a : *list) {
            total += a->bytes();
            for (long i = 0; i < a->size(); ++i)
                if (a->at(i).capacity() > 15) total += a->at(i).capacity();
        }
    return total;
}

int pointLoadCount(const FrameJob& job, int m)
{
    const double rounded = std::nearbyint(static_cast<double>(job.NP[m]));
    if (!(rounded > 0)) return 0;
    return rounded > MaxPointLoads ? MaxPointLoads : static_cast<int>(rounded);
}

void computeMemberGeometry(FrameJob& job, int m)
{
    const int j1 = job.LJ[m];
    const int j2 = job.RJ[m];
    if (!job.X.has(j1) || !job.X.has(j2) || !job.LENMM.has(m)) return;

    const double x1 = job.X[j1], y1 = job.Y[j1], x2 = job.X[j2], y2 = job.Y[j2];
    job.LENMM.set(m, static_cast<float>(std::fabs(std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2))) * 1000.0));
    // The arctangent of the ratio, not of the two differences: a reversed member
    // has the same slope. A vertical member takes the right angle as pi/2.
    if (x2 - x1 != 0)
        job.AMS.set(m, static_cast<float>(std::atan((y2 - y1) / (x2 - x1))));
    else
        job.AMS.set(m, static_cast<float>(Pi / 2));
    job.AMSDEG.set(m, static_cast<float>(degreesOf(job.AMS[m])));
}

} // namespace kestro
