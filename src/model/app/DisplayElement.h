#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tdl::model {

// The seven categories. The enumerators are listed in the order used
// everywhere inside the model (loops, lists, the first enabled category, the
// order of the category computations); their numbers are the ones that name a
// category outside the model, and differ from that order.
enum class DisplayElement : int {
    biggestFiles = 0,
    downloads = 1,
    installerPackages = 5,
    screenshots = 4,
    duplicateFiles = 2,
    sameNameFiles = 3,
    photosessions = 6,
};

// Every category in declaration order.
inline constexpr std::array<DisplayElement, 7> allDisplayElements = {
    DisplayElement::biggestFiles,  DisplayElement::downloads,      DisplayElement::installerPackages,
    DisplayElement::screenshots,   DisplayElement::duplicateFiles, DisplayElement::sameNameFiles,
    DisplayElement::photosessions,
};

constexpr int rawValue(DisplayElement element)
{
    return static_cast<int>(element);
}

// The category with that number; nothing for any other number.
std::optional<DisplayElement> displayElementFromRawValue(int raw);

// Position in declaration order, 0 to 6: the index of per-category arrays.
std::size_t declarationIndex(DisplayElement element);

// The key of the category's on/off switch in the settings. Stored settings
// depend on these exact strings ("sameNameFileskey" ends in a lower-case k).
std::string_view settingsStoreKey(DisplayElement element);

}  // namespace tdl::model
