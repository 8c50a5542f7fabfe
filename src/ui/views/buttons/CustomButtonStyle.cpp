/*
 * Translates a style into settings for the two markup bridges, all under the default tag. One
 * ParagraphStyle is built, kept for paragraphStyle() and given to both; only the text colour can
 * differ between them.
 */
#include "ui/views/buttons/CustomButtonStyle.h"

#include "ui/views/markup/MarkupStyleBridge.h"

namespace tdl::ui {

void CustomButtonStyle::configureBridges(MarkupStyleBridge& normal, MarkupStyleBridge& alternate)
{
    // Starts afresh so that no field survives from an earlier call.
    m_paragraphStyle = ParagraphStyle();
    m_paragraphStyle.alignment = alignment;
    m_paragraphStyle.headIndent = headIndent;
    m_paragraphStyle.firstLineHeadIndent = headIndent;
    // The style counts this inwards as a positive number, the paragraph as a negative one: 20
    // becomes -20.
    m_paragraphStyle.tailIndent = -tailIndent;
    m_paragraphStyle.lineBreakMode = lineBreakMode;
    m_paragraphStyle.allowsDefaultTighteningForTruncation = allowsDefaultTighteningForTruncation;

    const QString tag = MarkupStyleBridge::defaultTag();
    for (MarkupStyleBridge* bridge : {&normal, &alternate}) {
        // Nothing is written for an unset font or kern, so this call does not clear one set
        // earlier.
        if (font)
            bridge->setFont(*font, tag);
        if (kern)
            bridge->setKern(*kern, tag);
    }
    normal.setForegroundColor(textColor, tag);
    alternate.setForegroundColor(alternateTextColor.value_or(textColor), tag);
    for (MarkupStyleBridge* bridge : {&normal, &alternate}) {
        bridge->setBaselineOffset(fontBaselineOffset, tag);
        bridge->setUnderlineStyle(underlineStyle, tag);
        bridge->setParagraphStyle(m_paragraphStyle, tag);
    }
}

}  // namespace tdl::ui
