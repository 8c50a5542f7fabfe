#pragma once

#include <cstdint>

namespace tdl::categories {

// One extent of an 'iloc' item: byte offset and length (from the item's base
// offset) and, in versions 1 and 2, an index.
struct ISOBMFFilocItemExtentBox {
    std::uint64_t index = 0;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

}  // namespace tdl::categories
