#pragma once

// One kind of work in a scan, as the scan-progress model weighs it: the folder
// phase, one category's step, or a step that runs beside the category steps.
//
//     ComputationType::calculation(DisplayElement::downloads).weight()   // 3.449
//     ComputationType::scanDirectories().userDisplayName()               // "Searching for files"

#include "model/app/DisplayElement.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>

namespace tdl::model {

class ComputationType {
public:
    enum class Case : int {
        scanDirectories = 0,
        calculation = 1,
        sameNames = 2,
        searchingDuplicates = 3,
        buildingDuplicates = 4,
    };

    static constexpr ComputationType scanDirectories() { return ComputationType(Case::scanDirectories); }
    static constexpr ComputationType calculation(DisplayElement element)
    {
        return ComputationType(Case::calculation, element);
    }
    static constexpr ComputationType sameNames() { return ComputationType(Case::sameNames); }
    static constexpr ComputationType searchingDuplicates() { return ComputationType(Case::searchingDuplicates); }
    static constexpr ComputationType buildingDuplicates() { return ComputationType(Case::buildingDuplicates); }

    // scanDirectories, sameNames, searchingDuplicates, buildingDuplicates, then
    // calculation of every category in category order.
    static const std::array<ComputationType, 11>& allCases();

    constexpr Case kind() const { return m_case; }
    // The category of a calculation; meaningless for the other cases.
    constexpr DisplayElement element() const { return m_element; }

    double weight() const;
    // "Searching for " and a noun; "Searching for files" for the folder phase.
    std::string userDisplayName() const;

    friend constexpr bool operator==(ComputationType a, ComputationType b)
    {
        return a.m_case == b.m_case && (a.m_case != Case::calculation || a.m_element == b.m_element);
    }

    struct Hash {
        std::size_t operator()(ComputationType type) const noexcept
        {
            const int element = type.m_case == Case::calculation ? static_cast<int>(type.m_element) : 0;
            return std::hash<int>{}(static_cast<int>(type.m_case) * 16 + element);
        }
    };

private:
    constexpr explicit ComputationType(Case c, DisplayElement element = DisplayElement::biggestFiles)
        : m_case(c), m_element(element)
    {}

    Case m_case;
    DisplayElement m_element;
};

}  // namespace tdl::model
