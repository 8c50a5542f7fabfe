#pragma once

#include <cmath>
#include <optional>
#include <string>

namespace tdl::platform {

// One configured value that lives both in the settings store (under
// `prefsKey`) and in the content descriptor (as the element `xmlTag`).
class HTMLDownloaderInitDataValue {
public:
    std::optional<std::string> prefsKey;
    std::optional<std::string> xmlTag;

    bool isValid() const { return prefsKey && xmlTag; }
    bool isValidOrNotSet() const { return isValid() || (!prefsKey && !xmlTag); }
};

// A number whose built-in value belongs to the content built into the
// application.
class HTMLDownloaderInitDataNumberValue : public HTMLDownloaderInitDataValue {
public:
    double embeddedValue = 0;

    int embeddedIntValue() const { return static_cast<int>(std::trunc(embeddedValue)); }
    void setEmbeddedIntValue(int value) { embeddedValue = value; }
};

class HTMLDownloaderInitDataStringValue : public HTMLDownloaderInitDataValue {
public:
    std::optional<std::string> embeddedValue;
};

}  // namespace tdl::platform
