#pragma once
// Steel members by permissible stresses: sections stepped along the catalogue
// chain (design option 2) or the engineer's sections checked (option 3).
namespace kestro {

class FrameJob;

/// The permissible stresses of a member of slenderness L/r, N/mm^2.
struct AllowableStresses {
    float axial;
    float bending;
};
AllowableStresses allowableStresses(float slenderness);
/// The slenderness steps of allowableStresses: up to 50, to 100, beyond.
constexpr float SlendernessSteps[] = {50, 100};

void selectSteelSections(FrameJob& job);
/// Marks inadequate each option-2 member whose final section fails option 3's
/// check with the forces it was selected for; the selection is left as it is.
void markFailingSelections(FrameJob& job);
void checkSteelSections(FrameJob& job);
/// Option 2's members checked at the sections they hold, as option 3 checks
/// them: the last round of a design whose selection went round in a cycle.
void checkHeldSelections(FrameJob& job);

} // namespace kestro
