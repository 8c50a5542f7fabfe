#pragma once

#include "model/app/DisplayElement.h"

#include <cstdint>

namespace tdl::displaylists {

// The figures of one category in the sidebar.
struct ModelInfoItemDisplayData {
    std::int64_t size = 0;  // bytes
    bool isScanning = false;
    model::DisplayElement element = model::DisplayElement::biggestFiles;
    bool isScanningEnable = false;

    friend bool operator==(const ModelInfoItemDisplayData&, const ModelInfoItemDisplayData&) = default;
};

}  // namespace tdl::displaylists
