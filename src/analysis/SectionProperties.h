#pragma once
// Section area and the stiffness terms E*A/L and E*I/L of every member.
#include <cstdint>

namespace kestro {

class FrameJob;

constexpr double SteelModulus = 200000;      ///< N/mm^2
constexpr double SectionConcreteModulus = 13300; ///< N/mm^2, in the section properties

/// Initial sections of all members for the job's design option: concrete from
/// the flanged dimensions after the minimum dimensions, steel option 2 from
/// catalogue position (1, 7), steel option 3 from each member's stored position
/// (the loader reads it first; an empty one becomes (1, 8)).
void assignInitialSections(FrameJob& job, bool fromDatabase);

/// A missing flange width becomes the rib width; a narrower one is widened to it.
void widenFlangesToRib(FrameJob& job, int m);

/// Area, KR = e*I/L and KS = e*A/L of concrete member m from its flanged
/// dimensions, I taken about mid-depth; a zero length keeps the stiffness terms.
void computeConcreteSection(FrameJob& job, int m, double e);

/// The section properties of member m for the job's design option, from its
/// current dimensions or catalogue position, as every refresh forms them:
/// concrete (CONCD 1) after the minimum dimensions with job.ConcreteModulus set
/// to concreteModulus; steel (CONCD 2, 3) from the catalogue with E = 200000.
void formSectionProperties(FrameJob& job, int m, double concreteModulus);

} // namespace kestro
