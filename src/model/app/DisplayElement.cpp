/*
 * Maps a category to and from its outside number, its array index and its settings key, the first
 * two by searching allDisplayElements.
 */
#include "model/app/DisplayElement.h"

namespace tdl::model {

std::optional<DisplayElement> displayElementFromRawValue(int raw)
{
    // The number is no array position: 5 matches installerPackages at index 2, while 7 or -1
    // matches nothing.
    for (auto element : allDisplayElements)
        if (rawValue(element) == raw)
            return element;
    return std::nullopt;
}

std::size_t declarationIndex(DisplayElement element)
{
    for (std::size_t i = 0; i < allDisplayElements.size(); ++i)
        if (allDisplayElements[i] == element)
            return i;
    // Reached only by a value missing from the array, which then shares index 0 with biggestFiles.
    return 0;
}

std::string_view settingsStoreKey(DisplayElement element)
{
    switch (element) {
    case DisplayElement::biggestFiles: return "biggestFilesKey";
    case DisplayElement::downloads: return "downloadsKey";
    case DisplayElement::installerPackages: return "installerPackagesKey";
    case DisplayElement::screenshots: return "screenshotsKey";
    case DisplayElement::duplicateFiles: return "duplicateFilesKey";
    case DisplayElement::sameNameFiles: return "sameNameFileskey";
    case DisplayElement::photosessions: return "photosessionsKey";
    }
    return {};
}

}  // namespace tdl::model
