/*
 * Finds a usable font for a font name and a pixel size. The exact face is tried first, then its
 * replacements in order, and a lookup answers nothing when the family is not installed, which
 * moves the search on. The system faces always answer, so a search ends with a font. Raw numbers
 * are checked first, and unknown ones get the system font.
 */
#include "ui/views/fonts/FontsFactory.h"

#include "ui/views/fonts/QtFontDatabase.h"

#include <QString>

#include <array>
#include <initializer_list>
#include <vector>

namespace tdl::ui {

namespace {

// One step of a lookup: an installed face (family and weight), or the end of
// a chain, the desktop's font in regular or bold weight.
struct Face {
    enum class Kind {
        named,
        system,
        boldSystem
    } kind = Kind::named;
    // Null for the two system kinds; lookUp returns before reading it there.
    const char* family = nullptr;
    QFont::Weight weight = QFont::Normal;
};

constexpr Face named(const char* family, QFont::Weight weight)
{
    return {Face::Kind::named, family, weight};
}
constexpr Face kSystem{Face::Kind::system, nullptr, QFont::Normal};
constexpr Face kBoldSystem{Face::Kind::boldSystem, nullptr, QFont::Bold};

constexpr Face kLucidaGrande = named("Lucida Grande", QFont::Normal);
constexpr Face kHelvetica = named("Helvetica", QFont::Normal);
constexpr Face kHelveticaBold = named("Helvetica", QFont::Bold);
constexpr Face kHelveticaNeue = named("Helvetica Neue", QFont::Normal);
constexpr Face kLiberationSans = named("Liberation Sans", QFont::Normal);
constexpr Face kLiberationSansBold = named("Liberation Sans", QFont::Bold);

Face faceOf(FontsFactory::FontName name)
{
    using F = FontsFactory::FontName;
    switch (name) {
    case F::lucidaGrande: return kLucidaGrande;
    case F::helvetica: return kHelvetica;
    case F::helveticaBold: return kHelveticaBold;
    case F::helveticaNeue: return kHelveticaNeue;
    case F::helveticaNeueBold: return named("Helvetica Neue", QFont::Bold);
    case F::helveticaNeueMedium: return named("Helvetica Neue", QFont::Medium);
    case F::helveticaNeueLight: return named("Helvetica Neue", QFont::Light);
    case F::helveticaNeueThin: return named("Helvetica Neue", QFont::Thin);
    case F::system: return kSystem;
    case F::boldSystem: return kBoldSystem;
    }
    // Reached only by a value outside the listed names. With no default case, compilers can warn
    // when a new name is not handled.
    return kSystem;
}

// The replacements, in order, when the face itself is missing. Regular,
// light and thin faces end in the regular font, bold and medium in the bold one.
std::vector<Face> chainOf(FontsFactory::FontName name)
{
    using F = FontsFactory::FontName;
    switch (name) {
    case F::lucidaGrande:
    case F::helveticaNeue: return {kHelvetica, kLiberationSans, kSystem};
    case F::helvetica: return {kLiberationSans, kSystem};
    case F::helveticaBold: return {kLiberationSansBold, kBoldSystem};
    case F::helveticaNeueBold:
    case F::helveticaNeueMedium: return {kHelveticaBold, kLiberationSansBold, kBoldSystem};
    // With only Liberation Sans installed, the light face, Helvetica Neue and Helvetica all fail,
    // and Liberation Sans is used in normal weight, so the lightness is lost.
    case F::helveticaNeueLight:
    case F::helveticaNeueThin: return {kHelveticaNeue, kHelvetica, kLiberationSans, kSystem};
    // No replacements are needed, as looking up a system face cannot fail.
    case F::system:
    case F::boldSystem: return {};
    }
    return {};
}

QFont sized(QFont font, qreal size)
{
    // Qt accepts only pixel sizes above zero, hence the lower bound: 12.5 gives 13, and 0.3 rounds
    // to 0 and is raised to 1.
    font.setPixelSize(qMax(1, qRound(size)));
    return font;
}

std::optional<QFont> lookUp(const Face& face, qreal size, const FontDatabase& database)
{
    switch (face.kind) {
    case Face::Kind::system: return sized(database.systemFont(), size);
    case Face::Kind::boldSystem: {
        QFont font = sized(database.systemFont(), size);
        // Only the weight changes; the family stays that of the desktop's font.
        font.setWeight(QFont::Bold);
        return font;
    }
    case Face::Kind::named: break;
    }
    const QString family = QString::fromLatin1(face.family);
    // QFont would silently substitute a missing family, so it has to be ruled out here for the
    // chain to go on. Only the family is tested: if it is installed without the wanted weight, the
    // search still stops here and Qt picks the closest weight.
    if (!database.hasFamily(family))
        return std::nullopt;
    QFont font(family);
    font.setWeight(face.weight);
    return sized(font, size);
}

}  // namespace

std::optional<FontsFactory::FontName> FontsFactory::fontNameFromRawValue(int rawValue)
{
    // Checked before the cast, so that no number outside the names becomes a FontName: 9 passes,
    // 10 and -1 give none. The upper bound has to grow with the enumeration.
    if (rawValue < 0 || rawValue > 9)
        return std::nullopt;
    return static_cast<FontName>(rawValue);
}

QFont FontsFactory::fontWithName(FontName name, qreal size)
{
    return fontWithName(name, size, QtFontDatabase::shared());
}

QFont FontsFactory::fontWithName(FontName name, qreal size, const FontDatabase& database)
{
    // The requested face comes before its chain, which lists only the replacements.
    if (auto font = lookUp(faceOf(name), size, database))
        return *font;
    for (const Face& face : chainOf(name)) {
        if (auto font = lookUp(face, size, database))
            return *font;
    }
    // Every chain ends in the desktop's font, which always answers.
    return sized(database.systemFont(), size);
}

QFont FontsFactory::fontWithRawName(int rawValue, double size)
{
    return fontWithName(fontNameFromRawValue(rawValue).value_or(FontName::system), size);
}

}  // namespace tdl::ui
