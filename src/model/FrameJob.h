#pragma once
// The in-memory model of the one job being worked on: general data, member,
// joint and point-load arrays in the vocabulary of the job store, the
// per-run values of the frame, and the results of its loads. Every run re-creates the arrays with reset().
#include "model/CheckedArray.h"
#include "model/FrameResults.h"
#include "model/JointLinks.h"
#include "model/LoadCases.h"
#include "model/LoadSet.h"
#include "model/SteelSection.h"

#include <array>
#include <vector>
#include <cstdint>
#include <memory>
#include <string>

namespace kestro {

/// How a job's forces and displacements are found: moment distribution (the
/// program's method), the direct-stiffness solution of the frame, or that
/// solution under the members' axial forces (second order: P-Delta and P-delta).
enum class AnalysisKind : std::int8_t { Method, Exact, SecondOrder };

/// Whether the frame is solved by direct stiffness (first or second order).
inline bool byStiffness(AnalysisKind kind) { return kind != AnalysisKind::Method; }

/// The design of a job, as CONCD holds it.
enum class DesignOption : std::int16_t { Concrete = 1, SteelChosen = 2, SteelChecked = 3 };

/// The analysis as the outputs name it: "moment distribution", "exact analysis" or "second-order analysis".
inline const char* analysisWords(AnalysisKind kind)
{
    return kind == AnalysisKind::Exact         ? "exact analysis"
           : kind == AnalysisKind::SecondOrder ? "second-order analysis"
                                               : "moment distribution";
}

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
    /// that it exists by then. The places say which count sizes an array.
    ArrayRegistry arrays_;
    const ArrayPlace PerMember{arrays_, Extent::Members};
    const ArrayPlace PerJoint{arrays_, Extent::Joints};
    /// Sets of results, each for one set of loads; reset() leaves one.
    std::vector<std::unique_ptr<FrameResults>> resultSets_;
    FrameResults* active_ = nullptr;
    std::size_t activeSet_ = 0;
    long memberCells_ = 0, jointCells_ = 0; ///< the arrays' sizes as reset() made them
    std::vector<LoadSet> loadSets_;

public:
    FrameJob();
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
    DesignOption designOption() const { return static_cast<DesignOption>(CONCD); }
    /// Kept in the program's own table "Job Analysis"; moment distribution where it has no row.
    AnalysisKind Analysis = AnalysisKind::Method;
    /// The load cases and combinations the job keeps beside its tables; empty for one set of loads.
    JobLoading Loading;

    // Members, index M = 1..NM (0 unused)
    Array1<std::int16_t> LJ{PerMember};             ///< left joint (bottom joint of a vertical member)
    Array1<std::int16_t> RJ{PerMember};             ///< right joint (top joint of a vertical member)
    Array1<float> W{PerMember};                     ///< uniform load, kN/m, down or left-to-right positive
    Array1<std::int16_t> DLW{PerMember};            ///< uniform load direction: 1 vertical, 2 horizontal
    Array1<float> NP{PerMember}; ///< number of point loads (a float; rounded half to even as a count)
    Array1<float> HCDA{PerMember};                  ///< overall depth, mm
    Array1<float> BRDA{PerMember};                  ///< rib width, mm
    Array1<float> TFWDA{PerMember};                 ///< top flange width, mm
    Array1<float> TFDDA{PerMember};                 ///< top flange depth, mm
    Array1<float> BFWDA{PerMember};                 ///< bottom flange width, mm
    Array1<float> BFDDA{PerMember};                 ///< bottom flange depth, mm
    Array1<std::int16_t> OPT{PerMember};            ///< steel table option of the member's section
    Array1<std::int16_t> ITE{PerMember};            ///< steel table item of the member's section
    Array1<float> LENMM{PerMember};                 ///< length, mm (derived)
    Array1<float> AMS{PerMember};                   ///< slope, radians (derived)
    Array1<float> AMSDEG{PerMember};                ///< slope, degrees (derived)
    Array1<float> AREM{PerMember};                  ///< section area, mm^2
    Array1<float> KR{PerMember};                    ///< flexural stiffness E*I/L, N*mm
    Array1<float> KS{PerMember};                    ///< axial stiffness E*A/L, N/mm
    Array1<std::int16_t> tfp{PerMember};            ///< top-flange-present mark: 6 for concrete jobs, else 0

private:
    /// Member-end arrays find a member's ends through LJ and RJ, declared above.
    const MemberEndPlace PerMemberEnd{arrays_, LJ, RJ};

public:

    /// NB(M, J): 1 when joint J of member M was reached by a lower-numbered member first.
    MemberEndArray<std::int16_t> NB{PerMemberEnd};

    // Point loads, index (M, P), P = 1..10
    Array2<std::int16_t> DLP{PerMember, MaxPointLoads + 2}; ///< direction: 1 vertical, 2 horizontal (P = 0..11)
    Array2<float> LX{PerMember, MaxPointLoads + 1}; ///< value, kN (P = 0..10)
    Array2<float> C50{PerMember, MaxPointLoads + 1}; ///< distance from the left joint, mm (P = 0..10)

    // Joints, index J = 1..NJ
    Array1<float> X{PerJoint};                      ///< X coordinate, m
    Array1<float> Y{PerJoint};                      ///< Y coordinate, m
    Array1<std::int16_t> SC{PerJoint};              ///< 1 when the joint is an environment support
    Array1<float> RH{PerJoint};                     ///< 1 when the horizontal restraint is removed
    Array1<float> RV{PerJoint};                     ///< 1 when the vertical restraint is removed
    Array1<float> RR{PerJoint};                     ///< 1 when the rotational restraint is removed
    Array1<std::int16_t> CANTFRE{PerJoint};         ///< 1 when the joint is the free end of a cantilever
    Array1<std::int16_t> JSEEN{PerJoint};           ///< loader's mark: a member ending here has been processed

    // Support list, k = 1..NSUPP, in the order the member loop meets the supports
    std::int16_t NSUPP = 0;     ///< number of distinct environment supports found
    Array1<float> SUPX{PerJoint};                   ///< X of the k-th support, m
    Array1<float> SUPY{PerJoint};                   ///< Y of the k-th support, m

    // The member's copy of its catalogue section (area is AREM)
    Array1<std::string> SectionName{PerMember};     ///< designation
    Array1<float> SectionDepth{PerMember};          ///< mm
    Array1<float> SectionWidth{PerMember};          ///< mm
    Array1<float> SectionModulus{PerMember};        ///< mm^3
    Array1<float> SectionThickness{PerMember};      ///< mm
    Array1<float> SectionRadius{PerMember};         ///< radius of gyration, mm
    Array1<float> SectionInertia{PerMember};        ///< mm^4

    /// The steel catalogue, re-created empty by reset() and loaded every run.
    SteelSectionTable Steel;

    // Run state shared by the prompts and the reports
    int CurrentMember = 0;      ///< member loop counter of the running stage (prompt context)
    int CurrentPointLoad = 0;   ///< point-load loop counter of the running stage (prompt context)
    int CurrentJoint = 0;       ///< joint shown by the joints form
    float LoadFactor = 0;       ///< 1.6 for concrete jobs, 1.0 for steel jobs

    // ---- Analysis run state ----
    std::int16_t DesignPass = 0;    ///< 0 in the first analysis pass, 1 after the first design, 2 after the second
    float DistributionCycle = 0;    ///< cycle of the moment distribution, 0..15
    float LineCountX = 0;           ///< number of X support lines (whole)
    float LineCountY = 0;           ///< number of Y support lines (whole)
    double ConcreteModulus = 0;     ///< N/mm^2: 13300 in the section stage, 40000 in the displacement stage

    // ---- Member loads and connectivity ----
    JointLinks Links{PerJoint};                     ///< which member joins two joints (MemberBetween, Connected)
    Array1<float> MembersAtJoint{PerJoint};         ///< (J) number of members ending at the joint
    /// (J) the member that alone meets a joint stored neither support nor free end,
    /// which the calculation holds fixed as an environment support; 0 elsewhere
    Array1<std::int16_t> HeldAlone{PerJoint};
    Array1<std::int16_t> CantileverMember{PerMember}; ///< (M) 1 when exactly one end is a cantilever free end
    Array1<std::int16_t> CantileverFreeJoint{PerMember}; ///< (M) that free end's joint, 0 for other members

    // ---- Moment distribution ----
    Array1<float> JointStiffness{PerJoint};         ///< (J) N*mm, sum of KR of the non-cantilever members
    MemberEndArray<float> DistributionFactor{PerMemberEnd}; ///< (M,J) -KR/JointStiffness

    // ---- Support lines ----
    std::vector<float> HoldingSupportX;          ///< X (m) of the supports holding vertically, in support order
    std::vector<float> HoldingSupportY;          ///< Y (m) of the supports holding horizontally, in support order
    Array1<float> SupportLineX{PerJoint}, SupportLineY{PerJoint}; ///< (k) m, distinct, ascending

    /// 1 when option 2's selection needs a section beyond the catalogue chain
    std::int16_t LoadsBeyondScope = 0;

    // ---- Settling of an exact run's design ----
    /// Solves of the final stage until the design kept its sections (0 in a moment-distribution run).
    std::int16_t DesignRounds = 0;
    bool DesignSettled = true;                      ///< false when sections still changed after the last round
    Array1<std::int16_t> StillChanging{PerMember};  ///< (M) 1 when the last round changed the member's section

    /// The results of the set of loads being analysed: what the stages write and
    /// the outputs read.
    FrameResults& results() { return *active_; }
    const FrameResults& results() const { return *active_; }

    /// The sets of loads to analyse, each with results of its own (fresh, sized
    /// as the last reset() sized the arrays); the first becomes the active one.
    void useLoadSets(std::vector<LoadSet> sets);
    std::size_t loadSetCount() const { return loadSets_.size(); }
    /// Makes set i and its results the active ones.
    void selectLoadSet(std::size_t i);
    std::size_t activeLoadSetIndex() const { return activeSet_; }
    /// The active set of loads; none before the loader has formed them (the
    /// member tables' loads times LoadFactor then).
    const LoadSet* activeLoadSet() const { return activeSet_ < loadSets_.size() ? &loadSets_[activeSet_] : nullptr; }
    const std::vector<LoadSet>& loadSets() const { return loadSets_; }
    /// Set i's name ("ULS 1 [spans 1, 3]"); empty when there is no such set.
    std::string loadSetName(std::size_t i) const { return i < loadSets_.size() ? loadSets_[i].name : std::string(); }
    /// More than one set of loads: outputs then show a combination or the envelope.
    bool severalLoadSets() const { return loadSets_.size() > 1; }
    /// The results of set i (the active set's when there is no such set).
    const FrameResults& resultsOf(std::size_t i) const { return i < resultSets_.size() ? *resultSets_[i] : *active_; }
    /// The loads of the cases after the first, by member (built with the load sets).
    CaseLoadIndex CaseLoadsByMember;

    long memberBound() const { return 2L * NM; }
    long jointBound() const { return 2L * NJ; }
};

/// "joint 5 is met by member 4 only and is neither a support nor a free end: it
/// is held fixed, as an environment support"
std::string heldAloneNote(long joint, long member);
/// The notes of the joints the calculation held fixed as environment supports.
std::vector<std::string> heldAloneNotes(const FrameJob& job);

/// The members whose sections the last round of an unsettled exact design still changed.
std::vector<int> stillChangingMembers(const FrameJob& job);

/// NP(m) as a count: rounded half to even, and at most the 10 loads a member holds.
int pointLoadCount(const FrameJob& job, int m);

/// Length, slope in radians and slope in degrees of member m from its joints'
/// coordinates; a member with a joint outside the arrays keeps its values.
void computeMemberGeometry(FrameJob& job, int m);

} // namespace kestro
