/*
 * Describes the sidebar's rows as small values: which rows there are, how they map to menu tags,
 * and the texts, icon and icon offset of each. Category rows take their title and subtitle from
 * the model's display elements, while the other kinds are answered here with fixed values or empty
 * ones. The end of the file registers the image resources that the icon names refer to.
 */
#include "ui/shell/AppCategoryGroupType.h"

#include "model/app/DisplayElementTexts.h"

namespace tdl::ui {

using model::DisplayElement;

// Built once, on the first call, and unchanged afterwards, so references to its entries stay valid
// for the whole run. A row's position here is also its row number in the sidebar model: the
// categories come first, then the spacer at 7 and More Apps at 8.
const std::vector<AppCategoryGroupType>& AppCategoryGroupType::allRows()
{
    static const std::vector<AppCategoryGroupType> rows = [] {
        std::vector<AppCategoryGroupType> list;
        for (DisplayElement element : model::allDisplayElements)
            list.push_back(elementType(element));
        list.push_back(topOffset());
        list.push_back(moreApps());
        return list;
    }();
    return rows;
}

AppCategoryGroupType AppCategoryGroupType::fromMenuTag(int tag)
{
    // The category lookup runs first, so tag 8 reaches More Apps only as long as 7 is not a
    // category number.
    if (auto element = model::displayElementFromRawValue(tag - 1))
        return elementType(*element);
    if (tag == 8)
        return moreApps();
    return elementType(DisplayElement::biggestFiles);
}

int AppCategoryGroupType::menuTag() const
{
    // The element is set only for this case, so the case must be tested before it is dereferenced.
    // The 0 given to the spacer does not lead back to it: fromMenuTag(0) answers the biggest
    // files.
    if (m_case == Case::elementType)
        return model::rawValue(*m_element) + 1;
    return m_case == Case::moreApps ? 8 : 0;
}

QString AppCategoryGroupType::title() const
{
    switch (m_case) {
    case Case::elementType: return QString::fromUtf8(model::title(*m_element));
    case Case::moreApps: return QStringLiteral("More Apps");
    default: return {};
    }
}

QString AppCategoryGroupType::subtitle() const
{
    switch (m_case) {
    case Case::elementType: return QString::fromUtf8(model::subtitle(*m_element));
    case Case::moreApps: return QStringLiteral("More tools for your computer");
    default: return {};
    }
}

QString AppCategoryGroupType::iconName() const
{
    if (m_case == Case::moreApps)
        return QStringLiteral("icon_more");
    if (m_case != Case::elementType)
        return {};
    switch (*m_element) {
    case DisplayElement::biggestFiles: return QStringLiteral("icon_biggest_files");
    case DisplayElement::downloads: return QStringLiteral("icon_downloads");
    case DisplayElement::installerPackages: return QStringLiteral("icon_packages");
    case DisplayElement::screenshots: return QStringLiteral("icon_screenshots");
    case DisplayElement::duplicateFiles: return QStringLiteral("icon_duplicates");
    case DisplayElement::sameNameFiles: return QStringLiteral("icon_same_names");
    case DisplayElement::photosessions: return QStringLiteral("icon_photosessions");
    }
    return {};
}

// Read by the row painter relative to 9, the value that leaves an icon vertically centred.
int AppCategoryGroupType::iconTopOffset() const
{
    if (m_case == Case::moreApps)
        return 12;
    if (m_case != Case::elementType)
        return 0;
    switch (*m_element) {
    case DisplayElement::biggestFiles: return 9;
    case DisplayElement::downloads: return 10;
    case DisplayElement::installerPackages: return 8;
    case DisplayElement::screenshots: return 9;
    case DisplayElement::duplicateFiles: return 11;
    case DisplayElement::sameNameFiles: return 9;
    case DisplayElement::photosessions: return 8;
    }
    return 0;
}

QString AppCategoryGroupType::shortTitle(bool isExpanded) const
{
    if (m_case == Case::moreApps)
        return isExpanded ? QStringLiteral("More Apps") : QStringLiteral("More...");
    return title();
}

QString AppCategoryGroupType::toolTip() const
{
    if (m_case == Case::topOffset || m_case == Case::separator)
        return {};
    return title() + QLatin1Char('\n') + subtitle();
}

}  // namespace tdl::ui

// The shell's images live in their own resource file of this static library;
// it is registered on first need.
static void registerShellResources()
{
    // The macro declares a function of its own and can't be used inside a namespace, which is why
    // this helper stands at global scope.
    Q_INIT_RESOURCE(shell);
}

namespace tdl::ui {

void ensureShellResources()
{
    // The initializer of a local static runs once, even with concurrent first calls; the comma
    // expression only gives it a value to store.
    static const bool done = (registerShellResources(), true);
    (void)done;
}

}  // namespace tdl::ui
