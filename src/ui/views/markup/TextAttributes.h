#pragma once

#include "ui/views/markup/ParagraphStyle.h"

#include <QColor>
#include <QFont>
#include <QTextCharFormat>
#include <QUrl>

#include <optional>

namespace tdl::ui {

// One set of text attributes; an attribute that is not given leaves what lies
// under it. Values are copied, so a set never changes behind its holder's back.
struct TextAttributes {
    std::optional<QFont> font{};
    std::optional<float> kern{};
    // Pixels the glyphs are raised above the baseline.
    std::optional<float> baselineOffset{};
    // 0 none, 1 single.
    std::optional<int> underlineStyle{};
    std::optional<QColor> foregroundColor{};
    std::optional<QColor> backgroundColor{};
    std::optional<ParagraphStyle> paragraphStyle{};
    std::optional<QUrl> link{};
    std::optional<Qt::CursorShape> cursor{};

    bool operator==(const TextAttributes&) const = default;

    // These attributes with every attribute that `over` gives replaced by its value.
    TextAttributes mergedWith(const TextAttributes& over) const;
    // The character format for Qt's text engines; the baseline offset and the
    // paragraph style are not part of it (the drawing code places those).
    QTextCharFormat charFormat() const;
    // The font with kerning applied, or `fallback` when none is given.
    QFont effectiveFont(const QFont& fallback) const;
};

}  // namespace tdl::ui
