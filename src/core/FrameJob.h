#pragma once
// The in-memory model of the one job being worked on: general data, member,
// joint and point-load arrays in the vocabulary of the job store, and the
// per-run values the stages add. Every run re-creates the arrays with reset().
#include "core/CheckedArray.h"
#include "design/steel/SteelSection.h"

#include <array>
#include <cstdint>
#include <string>

namespace kestro {

/// Counts are held in the store's 16-bit fields.
constexpr int MaxCount = 32767;
/// Point loads held per member.
constexpr int MaxPointLoads = 10;
/// pi as the whole system takes it.
constexpr double Pi = 22.0 / 7.0;
constexpr double PiDecimal = 3.142857142857143;

/// The steel catalogue in memory, indexed (option 0..4, item 0..27).
struct SteelSectionTable {
    std::array<std::array<SteelSection, SteelItemBound + 1>, SteelOptionBound + 1> cells{};
    void clear() { cells = {}; }
};

class FrameJob {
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

    long memberBound() const { return 2L * NM; }
    long jointBound() const { return 2L * NJ; }
};

/// Length, slope in radians and slope in degrees of member m from its joints'
/// coordinates; a member with a joint outside the arrays keeps its values.
void computeMemberGeometry(FrameJob& job, int m);

} // namespace kestro
