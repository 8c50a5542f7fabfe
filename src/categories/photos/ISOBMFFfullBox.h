#pragma once

#include "categories/photos/ISOBMFFReader.h"

#include <cstdint>
#include <optional>

namespace tdl::categories {

// The 4-byte full-box header: version (the top byte) and flags (the low 24 bits).
struct ISOBMFFfullBox {
    std::uint8_t version = 0;
    std::uint32_t flags = 0;

    // Reads it at the reader's cursor; nothing when the 4 bytes do not fit.
    static std::optional<ISOBMFFfullBox> initWithReader(ISOBMFFReader& reader)
    {
        std::uint32_t value = reader.readBigEndianUInt32();
        if (reader.failed())
            return std::nullopt;
        return ISOBMFFfullBox{static_cast<std::uint8_t>(value >> 24), value & 0x00FFFFFFu};
    }
};

}  // namespace tdl::categories
