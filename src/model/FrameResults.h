#pragma once
// What one set of loads does to the frame: the load terms, the working values
// of the stages that follow the loads, the forces, diagrams, displacements,
// design and reactions. The frame itself (members, joints, sections) is the
// job's; a job can hold several of these, one for each set of loads.
#include "model/CheckedArray.h"

#include <array>
#include <cstdint>
#include <string>

namespace kestro {

class FrameResults {
    /// Every array below enrols here as it is constructed: declared first.
    ArrayRegistry arrays_;
    const ArrayPlace PerMember{arrays_, Extent::Members};
    const ArrayPlace PerJoint{arrays_, Extent::Joints};
    /// Member-end arrays find a member's ends through the job's LJ and RJ.
    const MemberEndPlace PerMemberEnd;

public:
    FrameResults(const Array1<std::int16_t>& leftJoint, const Array1<std::int16_t>& rightJoint)
        : PerMemberEnd{arrays_, leftJoint, rightJoint}
    {
    }
    FrameResults(const FrameResults&) = delete;
    FrameResults& operator=(const FrameResults&) = delete;

    /// Re-creates every array, zero-filled, with the given number of cells.
    void reset(long memberCells, long jointCells);
    std::size_t arrayBytes() const { return arrays_.bytes() + sizeof(*this); }

    // ---- Load terms of the set ----
    MemberEndArray<float> FixedEndMoment{PerMemberEnd}; ///< (M,J) N*mm, fixed-end moment of the member's loads
    MemberEndArray<float> EndLoadForceV{PerMemberEnd}; ///< (M,J) N, vertical end term of the loads (down negative)
    MemberEndArray<float> EndLoadForceH{PerMemberEnd}; ///< (M,J) N, horizontal end term of the loads (right positive)
    /// (M,J) N*mm, first-pass copy before the cantilever conversion
    MemberEndArray<float> InitialFixedEndMoment{PerMemberEnd};

    // ---- Moment distribution ----
    MemberEndArray<float> MemberEndMoment{PerMemberEnd}; ///< (M,J) N*mm, end moment, clockwise positive
    Array1<float> UnbalancedMoment{PerJoint};       ///< (J) N*mm
    MemberEndArray<float> BalancingMoment{PerMemberEnd}; ///< (M,J) N*mm
    MemberEndArray<float> CarryOverMoment{PerMemberEnd}; ///< (M,J) N*mm

    // ---- Joint displacements ----
    MemberEndArray<float> EndMomentCopy{PerMemberEnd}; ///< (M,J) N*mm, MemberEndMoment as of the first pass
    MemberEndArray<float> FixedEndMomentCopy{PerMemberEnd}; ///< (M,J) N*mm, InitialFixedEndMoment as of the first pass
    // The sweeps find the displacements in two parts, added at the end: the
    // moment part, from the distributed end moments less the fixed-end ones,
    // and the share part, from the end forces' stiffness shares.
    /// (J) mm, mm, rad: the moment part
    Array1<float> MomentDispX{PerJoint}, MomentDispY{PerJoint}, MomentRotation{PerJoint};
    /// (J) mm, mm, rad: the share part
    Array1<float> ShareDispX{PerJoint}, ShareDispY{PerJoint}, ShareRotation{PerJoint};
    Array1<std::int16_t> MomentKnown{PerJoint}, ShareKnown{PerJoint}; ///< (J) the part's displacements known
    Array1<std::int16_t> MomentMarked{PerMember}, ShareMarked{PerMember}; ///< (M) marks of the sweeps, by part
    std::array<std::array<float, 7>, 7> EndCoefficients{};  ///< rows, columns 1..6
    std::array<std::array<float, 4>, 4> SolveBlock{};       ///< 1..3
    std::array<std::array<float, 4>, 4> SolveInverse{};     ///< 1..3, kept from solve to solve

    // ---- Support force estimate ----
    Array1<float> LineLoadV{PerJoint}, LineLoadH{PerJoint}; ///< (k) N, end terms gathered on each line
    Array1<float> OverturnV{PerJoint}, OverturnH{PerJoint}; ///< (k) N, overturning corrections
    Array1<float> LineAxialV{PerJoint}, LineAreaV{PerJoint}; ///< (k) sums over the supports on an X line
    Array1<float> LineAxialH{PerJoint}, LineAreaH{PerJoint}; ///< (k) sums over the supports on a Y line
    Array1<float> MemberStiffH{PerMember}, MemberStiffV{PerMember}; ///< (M) N/mm
    Array1<float> JointAxialH{PerJoint}, JointAxialV{PerJoint}; ///< (J) N/mm
    Array1<float> JointStiffH{PerJoint}, JointStiffV{PerJoint}; ///< (J) N/mm
    Array1<float> JointAreaH{PerJoint}, JointAreaV{PerJoint}; ///< (J) mm^2
    Array1<float> SupportAxialV{PerJoint}, SupportAreaV{PerJoint}; ///< (k) copies of the joint sums per support
    Array1<float> SupportAxialH{PerJoint}, SupportAreaH{PerJoint}; ///< (k)
    Array1<float> SupportForceV{PerJoint}, SupportForceH{PerJoint}; ///< (k) N, force taken by the k-th support
    /// (J) N, the same at the support's joint; then propagated
    Array1<float> JointForceV{PerJoint}, JointForceH{PerJoint};

    // ---- Member end forces and axial forces ----
    int PropagationIteration = 0;   ///< iteration counter of the end-force propagation
    MemberEndArray<float> EndForceH{PerMemberEnd}, EndForceV{PerMemberEnd}; ///< (M,J) N
    /// (M,J) N, as when the axial force was taken
    MemberEndArray<float> FinalEndForceH{PerMemberEnd}, FinalEndForceV{PerMemberEnd};
    /// (M,J) N, the end forces' stiffness shares: the loads of the displacements' share part
    MemberEndArray<float> StiffShareH{PerMemberEnd}, StiffShareV{PerMemberEnd};
    Array1<std::int16_t> ReachedH{PerJoint}, ReachedV{PerJoint}; ///< (J) the propagation has reached the joint
    Array1<std::int16_t> MemberDoneH{PerMember}, MemberDoneV{PerMember}; ///< (M) the member's end forces are set
    Array1<float> AxialRemainH{PerJoint}, AreaRemainH{PerJoint}, StiffRemainH{PerJoint}; ///< (J)
    Array1<float> AxialRemainV{PerJoint}, AreaRemainV{PerJoint}, StiffRemainV{PerJoint}; ///< (J)
    /// (J) parts from reached joints
    Array1<float> IncomingAxialH{PerJoint}, IncomingAreaH{PerJoint}, IncomingStiffH{PerJoint};
    Array1<float> IncomingAxialV{PerJoint}, IncomingAreaV{PerJoint}, IncomingStiffV{PerJoint}; ///< (J)
    Array1<float> LoadSumH{PerJoint}, LoadSumV{PerJoint}; ///< (J) N, sum of the end load terms at the joint
    Array1<std::int16_t> AxialEnd{PerMember};       ///< (M) joint number of the larger axial projection
    Array1<float> AxialForceN{PerMember};           ///< (M) N, signed
    Array1<float> AxialForceKN{PerMember};          ///< (M) kN
    MemberEndArray<float> EndMomentKNm{PerMemberEnd}; ///< (M,J) kNm
    /// (J) mm, mm, rad: reported displacements
    Array1<float> TotalDispX{PerJoint}, TotalDispY{PerJoint}, TotalRotation{PerJoint};
    Array1<std::string> DeflectionSignNote{PerJoint}, RotationSignNote{PerJoint}; ///< (J)
    /// (M)
    Array1<std::string> AxialSignNote{PerMember}, LeftMomentSignNote{PerMember}, RightMomentSignNote{PerMember};

    // ---- Force diagrams and design actions ----
    MemberEndArray<float> EndShearA{PerMemberEnd};  ///< (M,J) kN, shear part from the vertical term and the end moments
    /// (M,J) kN, shear part from the horizontal term and the end moments
    MemberEndArray<float> EndShearB{PerMemberEnd};
    MemberEndArray<float> EndShear{PerMemberEnd};   ///< (M,J) kN, perpendicular end shear (final stage)
    /// (M,J) kN, the end shear of the direct-stiffness solve; an exact run's force diagrams start from it
    MemberEndArray<float> SolvedEndShear{PerMemberEnd};
    StationArray StationShear{PerMember};           ///< (M,x) kN at x = 0, 100, 200 ... mm from the left joint
    StationArray StationMoment{PerMember};          ///< (M,x) kNm
    /// (M) of a second-order run, the member as its last solve left it: its axial compression
    /// (N; a tension negative) and its EI (N*mm^2), nought in any other run; its ends' movements
    /// across it (mm) and turns (rad, anticlockwise) in its own axes. Its stations' moments are its bow's.
    Array1<double> BowCompression{PerMember}, BowStiffness{PerMember};
    Array1<double> BowStartAcross{PerMember}, BowStartTurn{PerMember}, BowEndAcross{PerMember}, BowEndTurn{PerMember};
    Array1<float> SpanMomentPos{PerMember};         ///< (M) mm, a multiple of 100
    Array1<float> SpanMoment{PerMember};            ///< (M) kNm
    Array1<float> DesignMoment{PerMember};          ///< (M) kNm, signed
    Array1<float> DesignShear{PerMember};           ///< (M) kN, signed
    /// The station shear last compared by a span-moment walk; the walks share it.
    float LastComparedShear = 0;

    // ---- Concrete design ----
    MemberEndArray<float> TopSteelArea{PerMemberEnd}; ///< (M,J) mm^2 (left face of a vertical member)
    MemberEndArray<float> BottomSteelArea{PerMemberEnd}; ///< (M,J) mm^2 (right face of a vertical member)
    Array1<float> SpanTopSteelArea{PerMember};      ///< (M) mm^2
    Array1<float> SpanBottomSteelArea{PerMember};   ///< (M) mm^2
    Array1<float> AxialStressRatio{PerMember};      ///< (M) N/bh, N/mm^2
    Array1<float> MomentStressRatio{PerMember};     ///< (M) M/bh^2, N/mm^2
    Array1<std::int16_t> Undersize{PerMember};      ///< (M) 1 when the section is too small
    Array1<float> LinkAreaRequired{PerMember};      ///< (M) mm^2 of links at 150 mm
    MemberEndArray<std::string> TopBarsText{PerMemberEnd}; ///< (M,J) bars for TopSteelArea
    MemberEndArray<std::string> BottomBarsText{PerMemberEnd}; ///< (M,J) bars for BottomSteelArea
    Array1<std::string> SpanTopBarsText{PerMember}; ///< (M)
    Array1<std::string> SpanBottomBarsText{PerMember}; ///< (M)
    Array1<std::string> LinksText{PerMember};       ///< (M)

    // ---- Steel design ----
    Array1<float> AllowableAxialStress{PerMember};  ///< (M) N/mm^2
    Array1<float> AllowableBendingStress{PerMember}; ///< (M) N/mm^2
    Array1<float> StressRatio{PerMember};           ///< (M) combined stress ratio of the last evaluation
    Array1<float> ShearStress{PerMember};           ///< (M) N/mm^2, signed, of the last evaluation
    Array1<std::int16_t> Inadequate{PerMember};     ///< (M) 1 when the engineer's section fails
    Array1<std::string> MissingSection{PerMember};  ///< (M) why the member has no section to design with, or empty

    // ---- Elastic critical load factor (a run by stiffness) ----
    /// Sought only by the exact and second-order runs: a frame with no member in compression has none.
    enum class CriticalLoadState : std::int8_t { NotSought, Found, None };
    CriticalLoadState CriticalLoad = CriticalLoadState::NotSought;
    double CriticalLoadFactor = 0;    ///< α_cr on the set's factored loads
    int CriticalLoadMember = 0;       ///< the member whose own buckling between its joints gives it, or 0
    std::string CriticalLoadNote;     ///< why there is none
    /// (J) the buckled shape, its largest translation +1: mm per mm of it, and rad per mm, clockwise positive
    Array1<double> BucklingX{PerJoint}, BucklingY{PerJoint}, BucklingRotation{PerJoint};

    // ---- Support reactions ----
    Array1<float> JointReactionSumH{PerJoint}, JointReactionSumV{PerJoint}; ///< (J) N
    Array1<float> ReactionH{PerJoint}, ReactionV{PerJoint}; ///< (J) kN, signed
    /// (J) kNm, the support's moment on the frame, clockwise positive; 0 where the rotation is free
    Array1<float> ReactionM{PerJoint};
    Array1<std::string> ReactionHWord{PerJoint}, ReactionVWord{PerJoint}; ///< (J) direction words, supports only
};

} // namespace kestro
