/*
 * Layers optional attributes over one another and turns the result into Qt fonts and character
 * formats.
 */
#include "ui/views/markup/TextAttributes.h"

namespace tdl::ui {

namespace {

template <typename T> void overlay(std::optional<T>& under, const std::optional<T>& over)
{
    if (over)
        under = over;
}

}  // namespace

// Attributes are replaced whole, not blended: a paragraph style in `over` brings its default
// indents along too. A new field needs its own line here, or merging ignores the value in `over`.
TextAttributes TextAttributes::mergedWith(const TextAttributes& over) const
{
    TextAttributes result = *this;
    overlay(result.font, over.font);
    overlay(result.kern, over.kern);
    overlay(result.baselineOffset, over.baselineOffset);
    overlay(result.underlineStyle, over.underlineStyle);
    overlay(result.foregroundColor, over.foregroundColor);
    overlay(result.backgroundColor, over.backgroundColor);
    overlay(result.paragraphStyle, over.paragraphStyle);
    overlay(result.link, over.link);
    overlay(result.cursor, over.cursor);
    return result;
}

QFont TextAttributes::effectiveFont(const QFont& fallback) const
{
    QFont result = font.value_or(fallback);
    if (kern)
        result.setLetterSpacing(QFont::AbsoluteSpacing, static_cast<qreal>(*kern));
    return result;
}

QTextCharFormat TextAttributes::charFormat() const
{
    QTextCharFormat format;
    // With only a kern, the font starts as a default one and FontPropertiesSpecifiedOnly passes on
    // just the letter spacing, so family and size still come from the surrounding text.
    if (font || kern)
        format.setFont(effectiveFont(QFont()),
                       font ? QTextCharFormat::FontPropertiesAll : QTextCharFormat::FontPropertiesSpecifiedOnly);
    // Comes after setFont(), which with all properties also writes the font's own underline
    // setting.
    if (underlineStyle)
        format.setFontUnderline(*underlineStyle != 0);
    if (foregroundColor)
        format.setForeground(*foregroundColor);
    if (backgroundColor)
        format.setBackground(*backgroundColor);
    if (link) {
        format.setAnchor(true);
        format.setAnchorHref(link->toString());
    }
    return format;
}

}  // namespace tdl::ui
