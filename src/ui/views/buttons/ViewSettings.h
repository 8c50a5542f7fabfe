#pragma once

#include "ui/views/buttons/ImagePosition.h"
#include "ui/views/buttons/ResourceImage.h"
#include "ui/views/markup/ParagraphStyle.h"

#include <QFont>

#include <optional>

namespace tdl::ui {

// What the screen that places a styled button sets on it before the button's
// kind applies its recipe: the recipe starts from these and overrides only
// what it names.
struct ViewSettings {
    // None: the desktop font at 13 px.
    std::optional<QFont> font{};
    TextAlignment alignment = TextAlignment::center;
    ImagePtr image{};
    ImagePtr alternateImage{};
    LineBreakMode lineBreakMode = LineBreakMode::byTruncatingTail;
    // None: the kind's own default (behind the title, or the image alone for icon buttons).
    std::optional<ImagePosition> imagePosition{};
};

}  // namespace tdl::ui
