#pragma once

#include "model/app/DisplayElement.h"

#include <QString>

#include <optional>
#include <vector>

namespace tdl::ui {

// Registers the shell's images (sidebar icons, home folder); idempotent.
void ensureShellResources();

// The kind of a sidebar row: a category, the spacer, a separator (never in
// the list) or the page of other tools. Equal when the same case and, for a
// category, the same category.
class AppCategoryGroupType {
public:
    enum class Case {
        elementType,
        topOffset,
        separator,
        moreApps
    };

    static AppCategoryGroupType elementType(model::DisplayElement element) { return {Case::elementType, element}; }
    static AppCategoryGroupType topOffset() { return {Case::topOffset, {}}; }
    static AppCategoryGroupType separator() { return {Case::separator, {}}; }
    static AppCategoryGroupType moreApps() { return {Case::moreApps, {}}; }

    // The sidebar's nine rows: the seven categories in declaration order, the
    // spacer, then More Apps.
    static const std::vector<AppCategoryGroupType>& allRows();
    // The row a main-menu category item names by its tag: tag - 1 read as a
    // category number, 8 More Apps, anything else the biggest files.
    static AppCategoryGroupType fromMenuTag(int tag);
    // The menu tag of the row (category number + 1, More Apps 8; 0 for the others).
    int menuTag() const;

    Case kind() const { return m_case; }
    std::optional<model::DisplayElement> element() const { return m_element; }
    QString title() const;
    QString subtitle() const;
    // The resource name of the row's icon; empty for rows without one.
    QString iconName() const;
    int iconTopOffset() const;
    QString shortTitle(bool isExpanded) const;
    // The title, a line break and the subtitle; empty for the spacer and the separator.
    QString toolTip() const;

    friend bool operator==(const AppCategoryGroupType& a, const AppCategoryGroupType& b)
    {
        return a.m_case == b.m_case && (a.m_case != Case::elementType || a.m_element == b.m_element);
    }

private:
    AppCategoryGroupType(Case c, std::optional<model::DisplayElement> element) : m_case(c), m_element(element) {}

    Case m_case;
    std::optional<model::DisplayElement> m_element;
};

}  // namespace tdl::ui
