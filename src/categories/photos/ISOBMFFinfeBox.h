#pragma once

#include "categories/photos/ISOBMFFDummyContainer.h"
#include "categories/photos/ISOBMFFfullBox.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tdl::categories {

// One item-information entry, read up to its item type (the form the date
// lookup needs). Versions 0 and 1 carry no item type; versions above 3 no item ID.
class ISOBMFFinfeBox {
public:
    static std::optional<ISOBMFFinfeBox> initWithSource(const ISOBMFFDummyContainer& source);

    const ISOBMFFfullBox& fullBoxData() const { return m_fullBoxData; }
    std::uint32_t itemID() const { return m_itemID; }
    std::uint16_t itemProtectionIndex() const { return m_itemProtectionIndex; }
    // Empty for versions 0 and 1.
    const std::string& itemType() const { return m_itemType; }

private:
    ISOBMFFinfeBox() = default;

    ISOBMFFfullBox m_fullBoxData;
    std::uint32_t m_itemID = 0;
    std::uint16_t m_itemProtectionIndex = 0;
    std::string m_itemType;
};

}  // namespace tdl::categories
