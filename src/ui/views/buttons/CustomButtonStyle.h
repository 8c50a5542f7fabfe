#pragma once

#include "ui/views/buttons/ResourceImage.h"
#include "ui/views/markup/ParagraphStyle.h"

#include <QColor>
#include <QFont>

#include <optional>

namespace tdl::ui {

class MarkupStyleBridge;

// The look of one styled button: title font and colours, kerning, baseline
// offset, underline, paragraph layout, images, size rules and the opacity of
// the disabled state. A button owns one; modifiers change it in place and the
// button then pushes it into its two title converters and repaints. Writes
// have no side effect of their own. Main thread.
class CustomButtonStyle {
public:
    std::optional<QFont> font;
    QColor textColor = Qt::black;
    // The title's colour while pressed; none means textColor.
    std::optional<QColor> alternateTextColor;
    float fontBaselineOffset = 0;
    qreal horizontalContentSizeIncrease = 0;
    std::optional<qreal> minContentWidth;
    qreal headIndent = 0;
    // Pixels in from the trailing edge.
    qreal tailIndent = 0;
    TextAlignment alignment = TextAlignment::natural;
    LineBreakMode lineBreakMode = LineBreakMode::byClipping;
    bool allowsDefaultTighteningForTruncation = false;
    qreal alphaValueForDisabledState = 0.5;
    ImagePtr image;
    ImagePtr alternateImage;
    std::optional<float> kern;
    // 0 normal, 1 emphasized: text drawn for a dark cell background.
    int backgroundStyle = 0;
    int underlineStyle = 0;

    // Writes the style into the converters' style for untagged text. Font and
    // kern are written only when given; the alternate converter gets the
    // alternate text colour, or the text colour when there is none.
    void configureBridges(MarkupStyleBridge& normal, MarkupStyleBridge& alternate);

    // The paragraph style of the last configureBridges.
    const ParagraphStyle& paragraphStyle() const { return m_paragraphStyle; }

private:
    ParagraphStyle m_paragraphStyle;
};

}  // namespace tdl::ui
