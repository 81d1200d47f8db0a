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
public:
    FrameJob();
    ~FrameJob();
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
    Array1<std::int16_t> LJ;    ///< left joint (bottom joint of a vertical member)
    Array1<std::int16_t> RJ;    ///< right joint (top joint of a vertical member)
    Array1<float> W;            ///< uniform load, kN/m, down or left-to-right positive
    Array1<std::int16_t> DLW;   ///< uniform load direction: 1 vertical, 2 horizontal
    Array1<float> NP;           ///< number of point loads (a float; rounded half to even as a count)
    Array1<float> HCDA;         ///< overall depth, mm
    Array1<float> BRDA;         ///< rib width, mm
    Array1<float> TFWDA;        ///< top flange width, mm
    Array1<float> TFDDA;        ///< top flange depth, mm
    Array1<float> BFWDA;        ///< bottom flange width, mm
    Array1<float> BFDDA;        ///< bottom flange depth, mm
    Array1<std::int16_t> OPT;   ///< steel table option of the member's section
    Array1<std::int16_t> ITE;   ///< steel table item of the member's section
    Array1<float> LENMM;        ///< length, mm (derived)
    Array1<float> AMS;          ///< slope, radians (derived)
    Array1<float> AMSDEG;       ///< slope, degrees (derived)
    Array1<float> AREM;         ///< section area, mm^2
    Array1<float> KR;           ///< flexural stiffness E*I/L, N*mm
    Array1<float> KS;           ///< axial stiffness E*A/L, N/mm
    Array1<std::int16_t> tfp;   ///< top-flange-present mark: 6 for concrete jobs, else 0

    /// NB(M, J): 1 when joint J of member M was reached by a lower-numbered member first.
    MemberEndArray<std::int16_t> NB;

    // Point loads, index (M, P), P = 1..10
    Array2<std::int16_t> DLP;   ///< direction: 1 vertical, 2 horizontal (P = 0..11)
    Array2<float> LX;           ///< value, kN (P = 0..10)
    Array2<float> C50;          ///< distance from the left joint, mm (P = 0..10)

    // Joints, index J = 1..NJ
    Array1<float> X;            ///< X coordinate, m
    Array1<float> Y;            ///< Y coordinate, m
    Array1<std::int16_t> SC;    ///< 1 when the joint is an environment support
    Array1<float> RH;           ///< 1 when the horizontal restraint is removed
    Array1<float> RV;           ///< 1 when the vertical restraint is removed
    Array1<float> RR;           ///< 1 when the rotational restraint is removed
    Array1<std::int16_t> CANTFRE; ///< 1 when the joint is the free end of a cantilever
    Array1<std::int16_t> JSEEN; ///< loader's mark: a member ending here has been processed

    // Support list, k = 1..NSUPP, in the order the member loop meets the supports
    std::int16_t NSUPP = 0;     ///< number of distinct environment supports found
    Array1<float> SUPX;         ///< X of the k-th support, m
    Array1<float> SUPY;         ///< Y of the k-th support, m

    // The member's copy of its catalogue section (area is AREM)
    Array1<std::string> SectionName;     ///< designation
    Array1<float> SectionDepth;          ///< mm
    Array1<float> SectionWidth;          ///< mm
    Array1<float> SectionModulus;        ///< mm^3
    Array1<float> SectionThickness;      ///< mm
    Array1<float> SectionRadius;         ///< radius of gyration, mm
    Array1<float> SectionInertia;        ///< mm^4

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
    MemberEndArray<float> FixedEndMoment;        ///< (M,J) N*mm, fixed-end moment of the member's loads
    MemberEndArray<float> EndLoadForceV;         ///< (M,J) N, vertical end term of the loads (down negative)
    MemberEndArray<float> EndLoadForceH;         ///< (M,J) N, horizontal end term of the loads (right positive)
    MemberEndArray<float> InitialFixedEndMoment; ///< (M,J) N*mm, first-pass copy before the cantilever conversion
    Array2<float> DistFromRight;                 ///< (M,P) mm, L - C50
    JointLinks Links;                            ///< which member joins two joints (MemberBetween, Connected)
    Array1<float> MembersAtJoint;                ///< (J) number of members ending at the joint
    Array1<std::int16_t> CantileverMember;       ///< (M) 1 when exactly one end is a cantilever free end

    // ---- Moment distribution ----
    MemberEndArray<float> MemberEndMoment;       ///< (M,J) N*mm, end moment, clockwise positive
    Array1<float> JointStiffness;                ///< (J) N*mm, sum of KR of the non-cantilever members
    MemberEndArray<float> DistributionFactor;    ///< (M,J) -KR/JointStiffness
    Array1<float> UnbalancedMoment;              ///< (J) N*mm
    MemberEndArray<float> BalancingMoment;       ///< (M,J) N*mm
    MemberEndArray<float> CarryOverMoment;       ///< (M,J) N*mm

    // ---- Joint displacements ----
    MemberEndArray<float> EndMomentCopy;         ///< (M,J) N*mm, MemberEndMoment as of the first pass
    MemberEndArray<float> FixedEndMomentCopy;    ///< (M,J) N*mm, InitialFixedEndMoment as of the first pass
    Array1<float> JointDispX, JointDispY, JointRotation;    ///< (J) mm, mm, rad: load set 1
    Array1<float> JointDispX2, JointDispY2, JointRotation2; ///< (J) mm, mm, rad: load set 2
    Array1<std::int16_t> JointKnown, JointKnown2;           ///< (J) displacements of set 1 / 2 known
    Array1<std::int16_t> MemberMarked, MemberMarked2;       ///< (M) marks of the sweeps
    std::array<std::array<float, 7>, 7> EndCoefficients{};  ///< rows, columns 1..6
    std::array<std::array<float, 4>, 4> SolveBlock{};       ///< 1..3
    std::array<std::array<float, 4>, 4> SolveInverse{};     ///< 1..3, kept from solve to solve

    // ---- Support force estimate ----
    std::vector<float> HoldingSupportX;          ///< X (m) of the supports holding vertically, in support order
    std::vector<float> HoldingSupportY;          ///< Y (m) of the supports holding horizontally, in support order
    Array1<float> SupportLineX, SupportLineY;    ///< (k) m, distinct, ascending
    Array1<float> LineLoadV, LineLoadH;          ///< (k) N, end terms gathered on each line
    Array1<float> OverturnV, OverturnH;          ///< (k) N, overturning corrections
    Array1<float> LineAxialV, LineAreaV;         ///< (k) sums over the supports on an X line
    Array1<float> LineAxialH, LineAreaH;         ///< (k) sums over the supports on a Y line
    Array1<float> MemberStiffH, MemberStiffV;    ///< (M) N/mm
    Array1<float> JointAxialH, JointAxialV;      ///< (J) N/mm
    Array1<float> JointStiffH, JointStiffV;      ///< (J) N/mm
    Array1<float> JointAreaH, JointAreaV;        ///< (J) mm^2
    Array1<float> SupportAxialV, SupportAreaV;   ///< (k) copies of the joint sums per support
    Array1<float> SupportAxialH, SupportAreaH;   ///< (k)
    Array1<float> SupportForceV, SupportForceH;  ///< (k) N, force taken by the k-th support
    Array1<float> JointForceV, JointForceH;      ///< (J) N, the same at the support's joint; then propagated

    // ---- Member end forces and axial forces ----
    MemberEndArray<float> EndForceH, EndForceV;            ///< (M,J) N
    MemberEndArray<float> FinalEndForceH, FinalEndForceV;  ///< (M,J) N, as when the axial force was taken
    MemberEndArray<float> StiffShareH, StiffShareV;        ///< (M,J) N, second load set of the displacements
    Array1<std::int16_t> ReachedH, ReachedV;               ///< (J) the propagation has reached the joint
    Array1<std::int16_t> MemberDoneH, MemberDoneV;         ///< (M) the member's end forces are set
    Array1<float> AxialRemainH, AreaRemainH, StiffRemainH; ///< (J)
    Array1<float> AxialRemainV, AreaRemainV, StiffRemainV; ///< (J)
    Array1<float> IncomingAxialH, IncomingAreaH, IncomingStiffH; ///< (J) parts from reached joints
    Array1<float> IncomingAxialV, IncomingAreaV, IncomingStiffV; ///< (J)
    Array1<float> LoadSumH, LoadSumV;                      ///< (J) N, sum of the end load terms at the joint
    Array1<std::int16_t> AxialEnd;                         ///< (M) joint number of the larger axial projection
    Array1<float> AxialForceN;                             ///< (M) N, signed
    Array1<float> AxialForceKN;                            ///< (M) kN
    MemberEndArray<float> EndMomentKNm;                    ///< (M,J) kNm
    Array1<float> TotalDispX, TotalDispY, TotalRotation;   ///< (J) mm, mm, rad: reported displacements
    Array1<std::string> DeflectionSignNote, RotationSignNote;                   ///< (J)
    Array1<std::string> AxialSignNote, LeftMomentSignNote, RightMomentSignNote; ///< (M)

    // ---- Force diagrams and design actions ----
    MemberEndArray<float> EndShearA;             ///< (M,J) kN, shear part from the vertical term and the end moments
    MemberEndArray<float> EndShearB;             ///< (M,J) kN, shear part from the horizontal term and the end moments
    MemberEndArray<float> EndShear;              ///< (M,J) kN, perpendicular end shear (final stage)
    StationArray StationShear;                   ///< (M,x) kN at x = 0, 100, 200 ... mm from the left joint
    StationArray StationMoment;                  ///< (M,x) kNm
    Array1<float> SpanMomentPos;                 ///< (M) mm, a multiple of 100
    Array1<float> SpanMoment;                    ///< (M) kNm
    Array1<float> DesignMoment;                  ///< (M) kNm, signed
    Array1<float> DesignShear;                   ///< (M) kN, signed
    /// The station shear last compared by a span-moment walk; the walks share it.
    float LastComparedShear = 0;

    // ---- Concrete design ----
    MemberEndArray<float> TopSteelArea;          ///< (M,J) mm^2 (left face of a vertical member)
    MemberEndArray<float> BottomSteelArea;       ///< (M,J) mm^2 (right face of a vertical member)
    Array1<float> SpanTopSteelArea;              ///< (M) mm^2
    Array1<float> SpanBottomSteelArea;           ///< (M) mm^2
    Array1<float> AxialStressRatio;              ///< (M) N/bh, N/mm^2
    Array1<float> MomentStressRatio;             ///< (M) M/bh^2, N/mm^2
    Array1<std::int16_t> Undersize;              ///< (M) 1 when the section is too small
    Array1<float> LinkAreaRequired;              ///< (M) mm^2 of links at 150 mm
    MemberEndArray<std::string> TopBarsText;     ///< (M,J) bars for TopSteelArea
    MemberEndArray<std::string> BottomBarsText;  ///< (M,J) bars for BottomSteelArea
    Array1<std::string> SpanTopBarsText;         ///< (M)
    Array1<std::string> SpanBottomBarsText;      ///< (M)
    Array1<std::string> LinksText;               ///< (M)

    // ---- Steel design ----
    Array1<float> AllowableAxialStress;          ///< (M) N/mm^2
    Array1<float> AllowableBendingStress;        ///< (M) N/mm^2
    Array1<float> StressRatio;                   ///< (M) combined stress ratio of the last evaluation
    Array1<float> ShearStress;                   ///< (M) N/mm^2, signed, of the last evaluation
    Array1<std::int16_t> Inadequate;             ///< (M) 1 when the engineer's section fails
    std::int16_t LoadsBeyondScope = 0;           ///< 1 when a member needs a section beyond the catalogue chain

    // ---- Support reactions ----
    Array1<float> JointReactionSumH, JointReactionSumV; ///< (J) N
    Array1<float> ReactionH, ReactionV;                 ///< (J) kN, signed
    Array1<std::string> ReactionHWord, ReactionVWord;   ///< (J) direction words, supports only
    std::int16_t ShowReactions = 0;                     ///< 6 when the reactions are to be listed

    long memberBound() const { return 2L * NM; }
    long jointBound() const { return 2L * NJ; }

private:
    struct Registry;
    std::unique_ptr<Registry> arrays_; ///< every array, for reset() and arrayBytes()
};

/// NP(m) as a count: rounded half to even, and at most the 10 loads a member holds.
int pointLoadCount(const FrameJob& job, int m);

/// Length, slope in radians and slope in degrees of member m from its joints'
/// coordinates; a member with a joint outside the arrays keeps its values.
void computeMemberGeometry(FrameJob& job, int m);

} // namespace kestro
