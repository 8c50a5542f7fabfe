/*
 * Builds the fonts of the row cells, each in a function-local static on its first use. Later calls
 * return a reference to that same object, so measuring and painting work with one font and the
 * lookup is not repeated. The fonts differ in size, letter spacing and, for section titles,
 * weight.
 */
#include "ui/views/cells/CellFonts.h"

#include "ui/views/fonts/FontsFactory.h"

namespace tdl::ui {

namespace {

QFont spaced(FontsFactory::FontName name, qreal size, qreal spacing)
{
    QFont font = FontsFactory::fontWithName(name, size);
    // AbsoluteSpacing adds a fixed number of pixels to the gap after each letter, whatever the
    // font size: 0.3 makes a ten-letter name about 3 px wider.
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

}  // namespace

// One family with the labels around the lists (the label fonts' fallback
// chain), not the desktop's system font beside it.
const QFont& CellFonts::fileName()
{
    static const QFont font = spaced(FontsFactory::FontName::helveticaNeue, 13, 0.3);
    return font;
}

const QFont& CellFonts::fileSize()
{
    static const QFont font = FontsFactory::fontWithName(FontsFactory::FontName::helveticaNeue, 13);
    return font;
}

const QFont& CellFonts::fileDate()
{
    static const QFont font = FontsFactory::fontWithName(FontsFactory::FontName::helveticaNeue, 12);
    return font;
}

const QFont& CellFonts::filePath()
{
    static const QFont font = FontsFactory::fontWithName(FontsFactory::FontName::helveticaNeue, 12);
    return font;
}

const QFont& CellFonts::systemSmall()
{
    static const QFont font = FontsFactory::fontWithName(FontsFactory::FontName::helveticaNeue, 12);
    return font;
}

const QFont& CellFonts::groupTitle()
{
    static const QFont font = spaced(FontsFactory::FontName::helveticaNeue, 13, 0.2);
    return font;
}

const QFont& CellFonts::sectionTitle()
{
    static const QFont font = spaced(FontsFactory::FontName::helveticaNeueMedium, 12, 0.3);
    return font;
}

}  // namespace tdl::ui
