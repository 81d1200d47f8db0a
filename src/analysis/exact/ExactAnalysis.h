#pragma once
// A linear-elastic direct-stiffness analysis of the calculated frame: three
// degrees of freedom per joint, members with bending and axial stiffness, the
// final sections and the factored loads. It stands beside the hand method of
// the calculation as its exact check; results are in the calculation's own
// conventions.
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kestro {

class FrameJob;

/// The end actions of one member, as the calculation reports them.
struct ExactMember {
    int m = 0;
    bool analysed = false;                  ///< false for a member of no length or without joints
    std::array<double, 2> endMomentKNm{};   ///< at LJ, RJ: clockwise positive
    std::array<double, 2> endShearKN{};     ///< at LJ, RJ: across the member, as EndShear
    std::array<double, 2> axialKN{};        ///< at LJ, RJ: tension positive, compression negative
    double meanAxialKN = 0;                 ///< along the member, EA times its elongation over its length: tension positive
    /// Solved under axial force: its compression (N) and EI (N*mm^2) in the solve, and its ends'
    /// movements across it (mm) and turns (rad, anticlockwise) in its own axes: v1, rotation1, v2, rotation2.
    bool underAxialForce = false;
    double compression = 0, ei = 0;
    std::array<double, 4> ends{};
    /// Solved under axial force: the pair of forces across the member (N, of the joint on its second end;
    /// the first takes the opposite) that sets its end forces' moment in its lengthened or shortened
    /// shape, for the next solve. Its shear's lever is its length as moved, not as drawn.
    double leverShear = 0;
    /// at LJ, RJ: the force of the member on its joint, kN, to the right and upwards positive
    std::array<double, 2> forceXKN{}, forceYKN{};
};

/// The displacement of a joint reached by a member.
struct ExactJoint {
    int j = 0;
    double dispX = 0;    ///< mm, to the right positive
    double dispY = 0;    ///< mm, negative means downwards
    double rotation = 0; ///< rad, clockwise positive
};

/// The forces of a support, signed as ReactionH and ReactionV.
struct ExactSupport {
    int j = 0;
    double reactionH = 0; ///< kN, positive towards the left
    double reactionV = 0; ///< kN, negative upwards
    double reactionM = 0; ///< kNm, the support's moment on the frame, clockwise positive
};

struct ExactAnalysis {
    bool solved = false;
    std::string failure;               ///< why there are no results (a mechanism names its joint and direction)
    std::vector<ExactMember> members;  ///< one per member 1..NM, in order
    std::vector<ExactJoint> joints;    ///< joints reached by a member, ascending
    std::vector<ExactSupport> supports; ///< support joints reached by a member, ascending
    double sumH = 0;                   ///< kN, horizontal reactions plus loads (zero when balanced)
    double sumV = 0;                   ///< kN, vertical reactions plus loads
    double residual = 0;               ///< largest unbalanced force or moment, per kN of the total load
    double totalLoad = 0;              ///< kN, the factored loads' magnitudes summed
    int largestMoveJoint = 0;          ///< the joint that moves furthest
    double largestMoveMm = 0;          ///< its translation, mm
    double largestChordMomentKNm = 0;  ///< largest 6EI·(end drift across the member)/L² of any member, kNm
};

/// The frame's members, joints and supports with the stiffness they make.
struct ExactStiffness;

/// The stiffness of the frame as the job stands now, in a copy of its own: the
/// job is read here only, so factoriseStiffness may run beside whatever changes it next.
std::shared_ptr<ExactStiffness> gatherStiffness(const FrameJob& job);
/// Factorise the gathered stiffness (the long part of the analysis); a frame
/// that is a mechanism keeps the joint and direction it is free in. `earlier`,
/// a factorised frame of the same members and joints, lends what serves of its
/// factor where only sections differ. `threads` is 1, or 2 where the caller only waits.
void factoriseStiffness(ExactStiffness& stiffness, const ExactStiffness* earlier = nullptr, int threads = 1);
/// As above, taking the earlier factor's storage over: `earlier` is left unfactorised.
void factoriseStiffness(ExactStiffness& stiffness, ExactStiffness&& earlier, int threads = 1);

/// The frame as the calculation leaves it: joints, members, final sections
/// (concrete E = 13300 N/mm², steel 200000 N/mm²), factored uniform and point
/// loads, supports held unless released. A factorised stiffness gathered earlier
/// is used when the frame is still the same, bit for bit; otherwise it is made again.
ExactAnalysis analyseExactly(const FrameJob& job, const ExactStiffness* early = nullptr);
/// As analyseExactly; `factor` is the factor of an earlier solve, used when the
/// frame has not changed since, and is left holding the factor this solve used.
/// When only sections changed the new factor keeps what serves of the earlier one,
/// taking its storage over when nothing else holds it; `threads` (1 or 2) form it.
ExactAnalysis analyseExactly(const FrameJob& job, std::shared_ptr<const ExactStiffness>& factor, int threads = 1);

/// As analyseExactly, each member carrying the axial compression given (N,
/// member m at index m - 1; a tension negative): its stiffness and its loads'
/// held-end forces those of a beam-column under that force. One solve of a
/// second-order analysis; `earlier`, a factor of the same members and joints,
/// lends its ordering.
/// `leverShear`, when given, adds to each member the forces across it that the solve before
/// found (ExactMember::leverShear), so that settled solves balance in the moved shape.
ExactAnalysis analyseUnderAxialForces(const FrameJob& job, const std::vector<double>& compression,
                                      std::shared_ptr<const ExactStiffness>& earlier, int threads = 1,
                                      const std::vector<double>* leverShear = nullptr);

} // namespace kestro
