#pragma once
// The in-memory model of the one job being worked on: general data, member,
// joint and point-load arrays in the vocabulary of the job store, and the
// per-run values the stages add. Every run re-creates the arrays with reset().
#include "model/CheckedArray.h"
#include "model/JointLinks.h"
#include "model/SteelSection.h"

#include <array>
#include <vector>
#include <cstdint>
#include <memory>
#include <string>

namespace kestro {

/// Counts are held in the store's 16-bit fields.
constexpr int MaxCount = 32767;
/// Point loads held per member.
constexpr int MaxPointLoads = 10;
/// pi as the whole system takes it.
constexpr double Pi = 22.0 / 7.0;
/// Radians to degrees as the system forms a stored slope: times 7, over 22, times 180.
inline double degreesOf(double radians) { return radians * 7.0 / 22.0 * 180.0; }

/// The steel catalogue in memory, indexed (option 0..4, item 0..27).
struct SteelSectionTable {
    std::array<std::array<SteelSection, SteelItemBound + 1>, SteelOptionBound + 1> cells{};
    void clear() { cells = {}; }
};

class FrameJob {
    /// Every array below enrols here as it is constructed: declared first, so
    /// that it exists by then.
    ArrayRegistry arrays_;

public:
    FrameJob() = default;
    FrameJob(const FrameJob&) = delete;
    FrameJob& operator=(const FrameJob&) = delete;

    /// Re-creates every array, zero-filled, for counts nm and nj (bounds 0..2*nm and
    /// 0..2*nj); the general data keep their values.
    void reset(int nm, int nj);
    /// Bytes held by the arrays, for the memory benchmarks.
    std::size_t arrayBytes() const;

    // General data
    std::int32_t JobCode = 0;   ///< key of the job in the job store (`JOB CODE`)
    std::string Description;    ///< job name shown in the job list
    std::int16_t NM = 0;        ///< number of members
    std::int16_t NJ = 0;        ///< number of joints
    std::int16_t SN = 0;        ///< environment supports as entered; stored, not used
    std::int16_t CONCD = 0;     ///< design option: 1 concrete, 2 steel chosen, 3 steel checked

    // Members, index M = 1..NM (0 unused)
    Array1<std::int16_t> LJ{arrays_, Extent::Members}; ///< left joint (bottom joint of a vertical member)
    Array1<std::int16_t> RJ{arrays_, Extent::Members}; ///< right joint (top joint of a vertical member)
    Array1<float> W{arrays_, Extent::Members}; ///< uniform load, kN/m, down or left-to-right positive
    Array1<std::int16_t> DLW{arrays_, Extent::Members}; ///< uniform load direction: 1 vertical, 2 horizontal
    Array1<float> NP{arrays_, Extent::Members}; ///< number of point loads (a float; rounded half to even as a count)
    Array1<float> HCDA{arrays_, Extent::Members}; ///< overall depth, mm
    Array1<float> BRDA{arrays_, Extent::Members}; ///< rib width, mm
    Array1<float> TFWDA{arrays_, Extent::Members}; ///< top flange width, mm
    Array1<float> TFDDA{arrays_, Extent::Members}; ///< top flange depth, mm
    Array1<float> BFWDA{arrays_, Extent::Members}; ///< bottom flange width, mm
    Array1<float> BFDDA{arrays_, Extent::Members}; ///< bottom flange depth, mm
    Array1<std::int16_t> OPT{arrays_, Extent::Members}; ///< steel table option of the member's section
    Array1<std::int16_t> ITE{arrays_, Extent::Members}; ///< steel table item of the member's section
    Array1<float> LENMM{arrays_, Extent::Members}; ///< length, mm (derived)
    Array1<float> AMS{arrays_, Extent::Members}; ///< slope, radians (derived)
    Array1<float> AMSDEG{arrays_, Extent::Members}; ///< slope, degrees (derived)
    Array1<float> AREM{arrays_, Extent::Members}; ///< section area, mm^2
    Array1<float> KR{arrays_, Extent::Members}; ///< flexural stiffness E*I/L, N*mm
    Array1<float> KS{arrays_, Extent::Members}; ///< axial stiffness E*A/L, N/mm
    Array1<std::int16_t> tfp{arrays_, Extent::Members}; ///< top-flange-present mark: 6 for concrete jobs, else 0

    /// NB(M, J): 1 when joint J of member M was reached by a lower-numbered member first.
    MemberEndArray<std::int16_t> NB{arrays_, LJ, RJ};

    // Point loads, index (M, P), P = 1..10
    Array2<std::int16_t> DLP{arrays_, Extent::Members, MaxPointLoads + 2}; ///< direction: 1 vertical, 2 horizontal (P = 0..11)
    Array2<float> LX{arrays_, Extent::Members, MaxPointLoads + 1}; ///< value, kN (P = 0..10)
    Array2<float> C50{arrays_, Extent::Members, MaxPointLoads + 1}; ///< distance from the left joint, mm (P = 0..10)

    // Joints, index J = 1..NJ
    Array1<float> X{arrays_, Extent::Joints}; ///< X coordinate, m
    Array1<float> Y{arrays_, Extent::Joints}; ///< Y coordinate, m
    Array1<std::int16_t> SC{arrays_, Extent::Joints}; ///< 1 when the joint is an environment support
    Array1<float> RH{arrays_, Extent::Joints}; ///< 1 when the horizontal restraint is removed
    Array1<float> RV{arrays_, Extent::Joints}; ///< 1 when the vertical restraint is removed
    Array1<float> RR{arrays_, Extent::Joints}; ///< 1 when the rotational restraint is removed
    Array1<std::int16_t> CANTFRE{arrays_, Extent::Joints}; ///< 1 when the joint is the free end of a cantilever
    Array1<std::int16_t> JSEEN{arrays_, Extent::Joints}; ///< loader's mark: a member ending here has been processed

    // Support list, k = 1..NSUPP, in the order the member loop meets the supports
    std::int16_t NSUPP = 0;     ///< number of distinct environment supports found
    Array1<float> SUPX{arrays_, Extent::Joints}; ///< X of the k-th support, m
    Array1<float> SUPY{arrays_, Extent::Joints}; ///< Y of the k-th support, m

    // The member's copy of its catalogue section (area is AREM)
    Array1<std::string> SectionName{arrays_, Extent::Members}; ///< designation
    Array1<float> SectionDepth{arrays_, Extent::Members}; ///< mm
    Array1<float> SectionWidth{arrays_, Extent::Members}; ///< mm
    Array1<float> SectionModulus{arrays_, Extent::Members}; ///< mm^3
    Array1<float> SectionThickness{arrays_, Extent::Members}; ///< mm
    Array1<float> SectionRadius{arrays_, Extent::Members}; ///< radius of gyration, mm
    Array1<float> SectionInertia{arrays_, Extent::Members}; ///< mm^4

    /// The steel catalogue, re-created empty by reset() and loaded every run.
    SteelSectionTable Steel;

    // Run state shared by the prompts and the reports
    int CurrentMember = 0;      ///< member loop counter of the running stage (prompt context)
    int CurrentPointLoad = 0;   ///< point-load loop counter of the running stage (prompt context)
    float LoadFactor = 0;       ///< 1.6 for concrete jobs, 1.0 for steel jobs
    int FirstReportMember = 0;  ///< member range of reports and drawings
    int LastReportMember = 0;
    int PlotType = 0;           ///< drawing request
    float DrawScale = 0;        ///< drawing magnification

    // ---- Analysis run state ----
    std::int16_t DesignPass = 0;    ///< 0 in the first analysis pass, 1 after the first design, 2 after the second
    float DistributionCycle = 0;    ///< cycle of the moment distribution, 0..15
    float LineCountX = 0;           ///< number of X support lines (whole)
    float LineCountY = 0;           ///< number of Y support lines (whole)
    double ConcreteModulus = 0;     ///< N/mm^2: 13300 in the section stage, 40000 in the displacement stage
    int PropagationIteration = 0;   ///< iteration counter of the end-force propagation

    // ---- Member loads and connectivity ----
    MemberEndArray<float> FixedEndMoment{arrays_, LJ, RJ}; ///< (M,J) N*mm, fixed-end moment of the member's loads
    MemberEndArray<float> EndLoadForceV{arrays_, LJ, RJ}; ///< (M,J) N, vertical end term of the loads (down negative)
    MemberEndArray<float> EndLoadForceH{arrays_, LJ, RJ}; ///< (M,J) N, horizontal end term of the loads (right positive)
    MemberEndArray<float> InitialFixedEndMoment{arrays_, LJ, RJ}; ///< (M,J) N*mm, first-pass copy before the cantilever conversion
    Array2<float> DistFromRight{arrays_, Extent::Members, MaxPointLoads + 1}; ///< (M,P) mm, L - C50
    JointLinks Links{arrays_}; ///< which member joins two joints (MemberBetween, Connected)
    Array1<float> MembersAtJoint{arrays_, Extent::Joints}; ///< (J) number of members ending at the joint
    Array1<std::int16_t> CantileverMember{arrays_, Extent::Members}; ///< (M) 1 when exactly one end is a cantilever free end

    // ---- Moment distribution ----
    MemberEndArray<float> MemberEndMoment{arrays_, LJ, RJ}; ///< (M,J) N*mm, end moment, clockwise positive
    Array1<float> JointStiffness{arrays_, Extent::Joints}; ///< (J) N*mm, sum of KR of the non-cantilever members
    MemberEndArray<float> DistributionFactor{arrays_, LJ, RJ}; ///< (M,J) -KR/JointStiffness
    Array1<float> UnbalancedMoment{arrays_, Extent::Joints}; ///< (J) N*mm
    MemberEndArray<float> BalancingMoment{arrays_, LJ, RJ}; ///< (M,J) N*mm
    MemberEndArray<float> CarryOverMoment{arrays_, LJ, RJ}; ///< (M,J) N*mm

    // ---- Joint displacements ----
    MemberEndArray<float> EndMomentCopy{arrays_, LJ, RJ}; ///< (M,J) N*mm, MemberEndMoment as of the first pass
    MemberEndArray<float> FixedEndMomentCopy{arrays_, LJ, RJ}; ///< (M,J) N*mm, InitialFixedEndMoment as of the first pass
    Array1<float> JointDispX{arrays_, Extent::Joints}, JointDispY{arrays_, Extent::Joints}, JointRotation{arrays_, Extent::Joints}; ///< (J) mm, mm, rad: load set 1
    Array1<float> JointDispX2{arrays_, Extent::Joints}, JointDispY2{arrays_, Extent::Joints}, JointRotation2{arrays_, Extent::Joints}; ///< (J) mm, mm, rad: load set 2
    Array1<std::int16_t> JointKnown{arrays_, Extent::Joints}, JointKnown2{arrays_, Extent::Joints}; ///< (J) displacements of set 1 / 2 known
    Array1<std::int16_t> MemberMarked{arrays_, Extent::Members}, MemberMarked2{arrays_, Extent::Members}; ///< (M) marks of the sweeps
    std::array<std::array<float, 7>, 7> EndCoefficients{};  ///< rows, columns 1..6
    std::array<std::array<float, 4>, 4> SolveBlock{};       ///< 1..3
    std::array<std::array<float, 4>, 4> SolveInverse{};     ///< 1..3, kept from solve to solve

    // ---- Support force estimate ----
    std::vector<float> HoldingSupportX;          ///< X (m) of the supports holding vertically, in support order
    std::vector<float> HoldingSupportY;          ///< Y (m) of the supports holding horizontally, in support order
    Array1<float> SupportLineX{arrays_, Extent::Joints}, SupportLineY{arrays_, Extent::Joints}; ///< (k) m, distinct, ascending
    Array1<float> LineLoadV{arrays_, Extent::Joints}, LineLoadH{arrays_, Extent::Joints}; ///< (k) N, end terms gathered on each line
    Array1<float> OverturnV{arrays_, Extent::Joints}, OverturnH{arrays_, Extent::Joints}; ///< (k) N, overturning corrections
    Array1<float> LineAxialV{arrays_, Extent::Joints}, LineAreaV{arrays_, Extent::Joints}; ///< (k) sums over the supports on an X line
    Array1<float> LineAxialH{arrays_, Extent::Joints}, LineAreaH{arrays_, Extent::Joints}; ///< (k) sums over the supports on a Y line
    Array1<float> MemberStiffH{arrays_, Extent::Members}, MemberStiffV{arrays_, Extent::Members}; ///< (M) N/mm
    Array1<float> JointAxialH{arrays_, Extent::Joints}, JointAxialV{arrays_, Extent::Joints}; ///< (J) N/mm
    Array1<float> JointStiffH{arrays_, Extent::Joints}, JointStiffV{arrays_, Extent::Joints}; ///< (J) N/mm
    Array1<float> JointAreaH{arrays_, Extent::Joints}, JointAreaV{arrays_, Extent::Joints}; ///< (J) mm^2
    Array1<float> SupportAxialV{arrays_, Extent::Joints}, SupportAreaV{arrays_, Extent::Joints}; ///< (k) copies of the joint sums per support
    Array1<float> SupportAxialH{arrays_, Extent::Joints}, SupportAreaH{arrays_, Extent::Joints}; ///< (k)
    Array1<float> SupportForceV{arrays_, Extent::Joints}, SupportForceH{arrays_, Extent::Joints}; ///< (k) N, force taken by the k-th support
    Array1<float> JointForceV{arrays_, Extent::Joints}, JointForceH{arrays_, Extent::Joints}; ///< (J) N, the same at the support's joint; then propagated

    // ---- Member end forces and axial forces ----
    MemberEndArray<float> EndForceH{arrays_, LJ, RJ}, EndForceV{arrays_, LJ, RJ}; ///< (M,J) N
    MemberEndArray<float> FinalEndForceH{arrays_, LJ, RJ}, FinalEndForceV{arrays_, LJ, RJ}; ///< (M,J) N, as when the axial force was taken
    MemberEndArray<float> StiffShareH{arrays_, LJ, RJ}, StiffShareV{arrays_, LJ, RJ}; ///< (M,J) N, second load set of the displacements
    Array1<std::int16_t> ReachedH{arrays_, Extent::Joints}, ReachedV{arrays_, Extent::Joints}; ///< (J) the propagation has reached the joint
    Array1<std::int16_t> MemberDoneH{arrays_, Extent::Members}, MemberDoneV{arrays_, Extent::Members}; ///< (M) the member's end forces are set
    Array1<float> AxialRemainH{arrays_, Extent::Joints}, AreaRemainH{arrays_, Extent::Joints}, StiffRemainH{arrays_, Extent::Joints}; ///< (J)
    Array1<float> AxialRemainV{arrays_, Extent::Joints}, AreaRemainV{arrays_, Extent::Joints}, StiffRemainV{arrays_, Extent::Joints}; ///< (J)
    Array1<float> IncomingAxialH{arrays_, Extent::Joints}, IncomingAreaH{arrays_, Extent::Joints}, IncomingStiffH{arrays_, Extent::Joints}; ///< (J) parts from reached joints
    Array1<float> IncomingAxialV{arrays_, Extent::Joints}, IncomingAreaV{arrays_, Extent::Joints}, IncomingStiffV{arrays_, Extent::Joints}; ///< (J)
    Array1<float> LoadSumH{arrays_, Extent::Joints}, LoadSumV{arrays_, Extent::Joints}; ///< (J) N, sum of the end load terms at the joint
    Array1<std::int16_t> AxialEnd{arrays_, Extent::Members}; ///< (M) joint number of the larger axial projection
    Array1<float> AxialForceN{arrays_, Extent::Members}; ///< (M) N, signed
    Array1<float> AxialForceKN{arrays_, Extent::Members}; ///< (M) kN
    MemberEndArray<float> EndMomentKNm{arrays_, LJ, RJ}; ///< (M,J) kNm
    Array1<float> TotalDispX{arrays_, Extent::Joints}, TotalDispY{arrays_, Extent::Joints}, TotalRotation{arrays_, Extent::Joints}; ///< (J) mm, mm, rad: reported displacements
    Array1<std::string> DeflectionSignNote{arrays_, Extent::Joints}, RotationSignNote{arrays_, Extent::Joints}; ///< (J)
    Array1<std::string> AxialSignNote{arrays_, Extent::Members}, LeftMomentSignNote{arrays_, Extent::Members}, RightMomentSignNote{arrays_, Extent::Members}; ///< (M)

    // ---- Force diagrams and design actions ----
    MemberEndArray<float> EndShearA{arrays_, LJ, RJ}; ///< (M,J) kN, shear part from the vertical term and the end moments
    MemberEndArray<float> EndShearB{arrays_, LJ, RJ}; ///< (M,J) kN, shear part from the horizontal term and the end moments
    MemberEndArray<float> EndShear{arrays_, LJ, RJ}; ///< (M,J) kN, perpendicular end shear (final stage)
    StationArray StationShear{arrays_}; ///< (M,x) kN at x = 0, 100, 200 ... mm from the left joint
    StationArray StationMoment{arrays_}; ///< (M,x) kNm
    Array1<float> SpanMomentPos{arrays_, Extent::Members}; ///< (M) mm, a multiple of 100
    Array1<float> SpanMoment{arrays_, Extent::Members}; ///< (M) kNm
    Array1<float> DesignMoment{arrays_, Extent::Members}; ///< (M) kNm, signed
    Array1<float> DesignShear{arrays_, Extent::Members}; ///< (M) kN, signed
    /// The station shear last compared by a span-moment walk; the walks share it.
    float LastComparedShear = 0;

    // ---- Concrete design ----
    MemberEndArray<float> TopSteelArea{arrays_, LJ, RJ}; ///< (M,J) mm^2 (left face of a vertical member)
    MemberEndArray<float> BottomSteelArea{arrays_, LJ, RJ}; ///< (M,J) mm^2 (right face of a vertical member)
    Array1<float> SpanTopSteelArea{arrays_, Extent::Members}; ///< (M) mm^2
    Array1<float> SpanBottomSteelArea{arrays_, Extent::Members}; ///< (M) mm^2
    Array1<float> AxialStressRatio{arrays_, Extent::Members}; ///< (M) N/bh, N/mm^2
    Array1<float> MomentStressRatio{arrays_, Extent::Members}; ///< (M) M/bh^2, N/mm^2
    Array1<std::int16_t> Undersize{arrays_, Extent::Members}; ///< (M) 1 when the section is too small
    Array1<float> LinkAreaRequired{arrays_, Extent::Members}; ///< (M) mm^2 of links at 150 mm
    MemberEndArray<std::string> TopBarsText{arrays_, LJ, RJ}; ///< (M,J) bars for TopSteelArea
    MemberEndArray<std::string> BottomBarsText{arrays_, LJ, RJ}; ///< (M,J) bars for BottomSteelArea
    Array1<std::string> SpanTopBarsText{arrays_, Extent::Members}; ///< (M)
    Array1<std::string> SpanBottomBarsText{arrays_, Extent::Members}; ///< (M)
    Array1<std::string> LinksText{arrays_, Extent::Members}; ///< (M)

    // ---- Steel design ----
    Array1<float> AllowableAxialStress{arrays_, Extent::Members}; ///< (M) N/mm^2
    Array1<float> AllowableBendingStress{arrays_, Extent::Members}; ///< (M) N/mm^2
    Array1<float> StressRatio{arrays_, Extent::Members}; ///< (M) combined stress ratio of the last evaluation
    Array1<float> ShearStress{arrays_, Extent::Members}; ///< (M) N/mm^2, signed, of the last evaluation
    Array1<std::int16_t> Inadequate{arrays_, Extent::Members}; ///< (M) 1 when the engineer's section fails
    std::int16_t LoadsBeyondScope = 0;           ///< 1 when a member needs a section beyond the catalogue chain

    // ---- Support reactions ----
    Array1<float> JointReactionSumH{arrays_, Extent::Joints}, JointReactionSumV{arrays_, Extent::Joints}; ///< (J) N
    Array1<float> ReactionH{arrays_, Extent::Joints}, ReactionV{arrays_, Extent::Joints}; ///< (J) kN, signed
    Array1<std::string> ReactionHWord{arrays_, Extent::Joints}, ReactionVWord{arrays_, Extent::Joints}; ///< (J) direction words, supports only
    std::int16_t ShowReactions = 0;                     ///< 6 when the reactions are to be listed

    long memberBound() const { return 2L * NM; }
    long jointBound() const { return 2L * NJ; }
};

/// NP(m) as a count: rounded half to even, and at most the 10 loads a member holds.
int pointLoadCount(const FrameJob& job, int m);

/// Length, slope in radians and slope in degrees of member m from its joints'
/// coordinates; a member with a joint outside the arrays keeps its values.
void computeMemberGeometry(FrameJob& job, int m);

} // namespace kestro
