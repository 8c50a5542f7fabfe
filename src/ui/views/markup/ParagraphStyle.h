#pragma once

#include <Qt>
#include <QtGlobal>

namespace tdl::ui {

enum class TextAlignment {
    left = 0,
    right = 1,
    center = 2,
    justified = 3,
    natural = 4,
};

enum class LineBreakMode {
    byWordWrapping = 0,
    byCharWrapping = 1,
    byClipping = 2,
    byTruncatingHead = 3,
    byTruncatingTail = 4,
    byTruncatingMiddle = 5,
};

// The paragraph layout of a styled text. Indents are pixels; a negative
// tail indent is measured in from the trailing edge, 0 means none.
struct ParagraphStyle {
    TextAlignment alignment = TextAlignment::natural;
    qreal headIndent = 0;
    qreal firstLineHeadIndent = 0;
    qreal tailIndent = 0;
    LineBreakMode lineBreakMode = LineBreakMode::byWordWrapping;
    bool allowsDefaultTighteningForTruncation = false;

    bool operator==(const ParagraphStyle&) const = default;

    // Word and character wrapping break lines; the clipping and truncating modes keep one line.
    bool wraps() const
    {
        return lineBreakMode == LineBreakMode::byWordWrapping || lineBreakMode == LineBreakMode::byCharWrapping;
    }
    Qt::Alignment qtAlignment() const
    {
        switch (alignment) {
        case TextAlignment::left: return Qt::AlignLeft;
        case TextAlignment::right: return Qt::AlignRight;
        case TextAlignment::center: return Qt::AlignHCenter;
        case TextAlignment::justified: return Qt::AlignJustify;
        case TextAlignment::natural: return Qt::AlignLeading;
        }
        return Qt::AlignLeading;
    }
};

}  // namespace tdl::ui
