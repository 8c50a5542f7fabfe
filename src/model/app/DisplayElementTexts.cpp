/*
 * Keeps the wording of the categories in one switch, from which three accessors each pick a field;
 * searchingTitle builds on title, so a renamed category changes there too.
 */
#include "model/app/DisplayElementTexts.h"

namespace tdl::model {

namespace {

// The views point at string literals, so one taken from a temporary Texts outlives it; std::string
// fields would leave the accessors returning dangling views.
struct Texts {
    std::string_view title;
    std::string_view filesTitle;
    std::string_view subtitle;
};

Texts textsOf(DisplayElement element)
{
    switch (element) {
    case DisplayElement::biggestFiles: return {"Largest Files", "Large Files", "Find and delete large files"};
    case DisplayElement::downloads: return {"Downloads", "Download Files", "Delete unneeded downloads"};
    case DisplayElement::installerPackages:
        return {"Installer Packages", "Installer Packages", "Delete installation files"};
    case DisplayElement::screenshots: return {"Screenshots", "Screenshot Files", "Delete screen capture files"};
    case DisplayElement::duplicateFiles: return {"Duplicate Files", "Duplicate Files", "Delete duplicate files"};
    case DisplayElement::sameNameFiles: return {"Same Name Files", "Same Name Files", "Find files with similar names"};
    case DisplayElement::photosessions: return {"Photo Series", "Photo Series Files", "Delete unneeded similar photos"};
    }
    // Reached only by a value that is no enumerator; its three texts are empty.
    return {};
}

}  // namespace

std::string_view title(DisplayElement element)
{
    return textsOf(element).title;
}

std::string_view filesTitle(DisplayElement element)
{
    return textsOf(element).filesTitle;
}

std::string_view subtitle(DisplayElement element)
{
    return textsOf(element).subtitle;
}

std::string searchingTitle(DisplayElement element)
{
    // For photosessions, 'P' and 'S' are lowered and the space is kept, giving "Searching for
    // photo series".
    std::string text = "Searching for ";
    // The titles are ASCII: lower-casing byte by byte is exact.
    for (char c : title(element))
        text.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    return text;
}

}  // namespace tdl::model
