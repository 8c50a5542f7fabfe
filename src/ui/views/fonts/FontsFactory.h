#pragma once

#include <QFont>

#include <optional>

namespace tdl::ui {

class FontDatabase;

// Turns a face and a size into a font; never fails. A face that is not
// installed is replaced along a fixed chain that keeps the weight and ends in
// Liberation Sans (metric-compatible with Helvetica) and then the desktop's
// font. Sizes are pixels at scale 1. Nothing is cached. Main thread.
class FontsFactory {
public:
    enum class FontName {
        lucidaGrande = 0,
        helvetica = 1,
        helveticaBold = 2,
        helveticaNeue = 3,
        helveticaNeueBold = 4,
        helveticaNeueMedium = 5,
        helveticaNeueLight = 6,
        helveticaNeueThin = 7,
        system = 8,
        boldSystem = 9,
    };

    FontsFactory() = delete;

    static std::optional<FontName> fontNameFromRawValue(int rawValue);

    static QFont fontWithName(FontName name, qreal size);
    static QFont fontWithName(FontName name, qreal size, const FontDatabase& database);
    // The entry by raw value for older callers; a value outside 0 to 9 gives the system font.
    static QFont fontWithRawName(int rawValue, double size);
};

}  // namespace tdl::ui
