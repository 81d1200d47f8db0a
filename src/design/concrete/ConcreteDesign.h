#pragma once
// Flexural and axial design of the concrete members, and their shear links.
namespace kestro {

class FrameJob;
class FrameResults;

void designConcreteMembers(FrameJob& job);
/// The design of every set of loads, each from the ribs as they stood before;
/// a rib the design widens for any set is kept at its widest.
void designConcreteForEveryLoadSet(FrameJob& job);

/// Concrete cube strength, N/mm^2.
constexpr double CubeStrength = 25;
/// What the design takes besides (N/mm^2, mm), as the sheet's design basis states it.
constexpr double SteelDesignStress = 369.75;    ///< 0.87 fy, fy = 425
constexpr double TensionCover = 65;             ///< from the face to the tension steel
constexpr double CompressionSteelDepth = 25;    ///< d'
constexpr double LimitingFactor = 0.156;        ///< K'
constexpr double ConcreteShearStress = 0.35;    ///< vc
constexpr double LinkSpacing = 150;             ///< of the links
/// Whether member m is designed from the axial-force table. The method's forces
/// send every member with an axial force there; an exact run sends only those
/// whose force reaches 0.1·fcu·b·h, as the design codes let a member with less
/// be designed as a beam (every portal beam carries some thrust in an exact analysis).
bool designedAsAxiallyLoaded(const FrameJob& job, long m);
/// The same for the forces of one set of loads' results.
bool designedAsAxiallyLoaded(const FrameJob& job, const FrameResults& results, long m);

} // namespace kestro
