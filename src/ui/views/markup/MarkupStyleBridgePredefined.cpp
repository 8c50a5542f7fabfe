/*
 * Builds a shared bridge from the palette and the font factory and hands it out by reference, so
 * changes made through it are seen by later callers.
 */
#include "ui/views/markup/MarkupStyleBridgePredefined.h"

#include "ui/views/colors/Palette.h"
#include "ui/views/fonts/FontsFactory.h"

namespace tdl::ui {

ParagraphStyle MarkupStyleBridgePredefined::defaultParagraph()
{
    ParagraphStyle style;
    style.allowsDefaultTighteningForTruncation = false;
    return style;
}

MarkupStyleBridge& MarkupStyleBridgePredefined::grandAccessMarkupStyleBridge()
{
    // The lambda runs once, on the first call. Setting another bridge later assigns to this same
    // object, so references already held stay valid and show the new styles.
    static MarkupStyleBridge bridge = [] {
        ParagraphStyle paragraph = defaultParagraph();
        paragraph.alignment = TextAlignment::center;
        paragraph.lineBreakMode = LineBreakMode::byTruncatingTail;
        MarkupStyleBridge made;
        const QString tag = MarkupStyleBridge::defaultTag();
        made.setParagraphStyle(paragraph, tag);
        made.setForegroundColor(Palette::welcomeTextColor(), tag);
        made.setFont(FontsFactory::fontWithName(FontsFactory::FontName::system, 18), tag);
        // Only the font is given for "b"; colour and paragraph style come from the default style
        // beneath it.
        made.setFont(FontsFactory::fontWithName(FontsFactory::FontName::boldSystem, 18), QStringLiteral("b"));
        return made;
    }();
    return bridge;
}

void MarkupStyleBridgePredefined::setGrandAccessMarkupStyleBridge(const MarkupStyleBridge& bridge)
{
    grandAccessMarkupStyleBridge() = bridge;
}

}  // namespace tdl::ui
