/*
 * Turns hex strings and numeric components into sRGB colours and remembers the parsed strings. A
 * cached lookup takes the lock, searches by the exact string and on a miss calls the parser, which
 * picks a form by length and reads each component separately. Colours from numbers and from
 * strings all end in the same srgb helper. The cache is created by the first lookup of a non-null
 * string and is never freed.
 */
#include "ui/views/colors/Palette.h"

#include <QHash>

#include <mutex>

namespace tdl::ui {

namespace {

// Process-wide: parsed once per distinct string as written by the caller.
// Nothing is ever removed; the strings come from the code's own literals, so
// the set stays small.
struct HexCache {
    std::mutex mutex;
    QHash<QString, QColor> colors;
};

std::once_flag g_hexCacheOnce;
HexCache* g_hexCache = nullptr;

HexCache& hexCache()
{
    // Threads that arrive together wait for one allocation. As the object is never deleted,
    // lookups during static destruction still find it.
    std::call_once(g_hexCacheOnce, [] { g_hexCache = new HexCache; });
    return *g_hexCache;
}

QColor srgb(double red, double green, double blue, double alpha)
{
    return QColor::fromRgbF(static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue),
                            static_cast<float>(alpha));
}

}  // namespace

QColor Palette::properColorWithRedGreenBlueAlpha(float red, float green, float blue, float alpha)
{
    return srgb(static_cast<double>(red), static_cast<double>(green), static_cast<double>(blue),
                static_cast<double>(alpha));
}

QColor Palette::components(int red, int green, int blue)
{
    // The divisor is a double on purpose: integer division would turn every byte below 255 into 0.
    return srgb(red / 255.0, green / 255.0, blue / 255.0, 1.0);
}

// Gives the same colour as components, since srgb narrows its values to float anyway.
QColor Palette::floatComponents(int red, int green, int blue)
{
    return properColorWithRedGreenBlueAlpha(static_cast<float>(red / 255.0), static_cast<float>(green / 255.0),
                                            static_cast<float>(blue / 255.0), 1.0f);
}

double Palette::colorComponentFrom(const QString& text, qsizetype start, qsizetype length)
{
    QString part = text.mid(start, length);
    // Doubling a single digit spreads it over the full range: "F" becomes FF, or 1.0, and "8"
    // becomes 88, which is 136 / 255, about 0.533.
    if (length == 1)
        part += part;
    bool ok = false;
    const uint value = part.toUInt(&ok, 16);
    return ok ? value / 255.0 : 0.0;
}

std::optional<QColor> Palette::colorWithHexStringNotCacheable(const QString& hex)
{
    const QString digits = QString(hex).remove(QLatin1Char('#')).toUpper();
    double alpha = 1.0, red = 0, green = 0, blue = 0;
    // Only the length decides the form. "#80FF0000" leaves eight digits, so alpha is 128 / 255,
    // about 0.502, and red is 1.0. "GG0000" has a valid length, and its unreadable red part counts
    // as 0, giving opaque black.
    switch (digits.size()) {
    case 3:
        red = colorComponentFrom(digits, 0, 1);
        green = colorComponentFrom(digits, 1, 1);
        blue = colorComponentFrom(digits, 2, 1);
        break;
    case 4:
        alpha = colorComponentFrom(digits, 0, 1);
        red = colorComponentFrom(digits, 1, 1);
        green = colorComponentFrom(digits, 2, 1);
        blue = colorComponentFrom(digits, 3, 1);
        break;
    case 6:
        red = colorComponentFrom(digits, 0, 2);
        green = colorComponentFrom(digits, 2, 2);
        blue = colorComponentFrom(digits, 4, 2);
        break;
    case 8:
        alpha = colorComponentFrom(digits, 0, 2);
        red = colorComponentFrom(digits, 2, 2);
        green = colorComponentFrom(digits, 4, 2);
        blue = colorComponentFrom(digits, 6, 2);
        break;
    default:
        // Not a colour of any form: the caller gets no colour rather than a
        // failure it cannot catch.
        return std::nullopt;
    }
    return srgb(red, green, blue, alpha);
}

std::optional<QColor> Palette::colorWithHexString(const QString& hex)
{
    // Tested before hexCache is called, so a null string does not even create the cache.
    if (hex.isNull())
        return std::nullopt;
    HexCache& cache = hexCache();
    // Held while parsing too, so two threads asking for the same new string parse it once. The
    // parser must not call back into the cached lookup, as this mutex is not recursive.
    std::lock_guard lock(cache.mutex);
    if (auto found = cache.colors.constFind(hex); found != cache.colors.cend())
        return *found;
    auto color = colorWithHexStringNotCacheable(hex);
    // Failures are not stored and are parsed again each time. "#FFF" and "fff" take two entries
    // for one colour.
    if (color)
        cache.colors.insert(hex, *color);
    return color;
}

bool Palette::hexCacheExists()
{
    return g_hexCache != nullptr;
}

std::size_t Palette::hexCacheSize()
{
    // Reads the pointer directly, because hexCache would create the very cache being asked about.
    if (!g_hexCache)
        return 0;
    std::lock_guard lock(g_hexCache->mutex);
    return static_cast<std::size_t>(g_hexCache->colors.size());
}

}  // namespace tdl::ui
