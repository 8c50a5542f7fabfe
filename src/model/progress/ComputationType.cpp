/*
 * Holds the fixed tables behind the kinds of scan work: the full list, the weight of each and the
 * text shown for it. The weight and the text are chosen by kind first and, for a calculation, by
 * category. A new kind or category has to be added to each table by hand.
 */
#include "model/progress/ComputationType.h"

namespace tdl::model {

const std::array<ComputationType, 11>& ComputationType::allCases()
{
    // Built once on the first call, so the returned reference stays valid. The size is part of the
    // type in the header and must change together with the entries.
    static const std::array<ComputationType, 11> cases = {
        scanDirectories(),
        sameNames(),
        searchingDuplicates(),
        buildingDuplicates(),
        calculation(DisplayElement::biggestFiles),
        calculation(DisplayElement::downloads),
        calculation(DisplayElement::installerPackages),
        calculation(DisplayElement::screenshots),
        calculation(DisplayElement::duplicateFiles),
        calculation(DisplayElement::sameNameFiles),
        calculation(DisplayElement::photosessions),
    };
    return cases;
}

// The weights are relative: over allCases() they add up to 121.961, not 100. CalculationItem also
// uses a tenth of the weight as its half-way time in seconds, 1.4978 s for the biggest files.
double ComputationType::weight() const
{
    switch (m_case) {
    case Case::scanDirectories: return 22.182;
    case Case::sameNames: return 5.734;
    case Case::searchingDuplicates: return 20.0;
    case Case::buildingDuplicates: return 20.893;
    case Case::calculation:
        switch (m_element) {
        case DisplayElement::biggestFiles: return 14.978;
        case DisplayElement::downloads: return 3.449;
        case DisplayElement::installerPackages: return 4.935;
        case DisplayElement::screenshots: return 16.144;
        // Almost no weight, so the approach curve is about 99 % done at the first 0.1 s tick: 0.1
        // / (0.1 + 0.001).
        case DisplayElement::duplicateFiles: return 0.01;
        case DisplayElement::sameNameFiles: return 5.734;
        case DisplayElement::photosessions: return 7.902;
        }
    }
    return 0.0;
}

std::string ComputationType::userDisplayName() const
{
    const char* noun = "";
    switch (m_case) {
    case Case::scanDirectories: return "Searching for files";
    case Case::sameNames: noun = "same name files"; break;
    // Both duplicate phases and the duplicates category share one text, so the name cannot
    // identify a computation.
    case Case::searchingDuplicates:
    case Case::buildingDuplicates: noun = "duplicate files"; break;
    case Case::calculation:
        switch (m_element) {
        case DisplayElement::biggestFiles: noun = "large files"; break;
        case DisplayElement::downloads: noun = "download files"; break;
        case DisplayElement::installerPackages: noun = "installer packages"; break;
        case DisplayElement::screenshots: noun = "screenshot files"; break;
        case DisplayElement::duplicateFiles: noun = "duplicate files"; break;
        case DisplayElement::sameNameFiles: noun = "same name files"; break;
        case DisplayElement::photosessions: noun = "photo series files"; break;
        }
        break;
    }
    return std::string("Searching for ") + noun;
}

}  // namespace tdl::model
