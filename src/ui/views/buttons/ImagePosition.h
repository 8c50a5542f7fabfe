#pragma once

namespace tdl::ui {

// Where a button draws its image relative to its title.
enum class ImagePosition {
    noImage = 0,
    imageOnly = 1,
    imageLeft = 2,
    imageRight = 3,
    imageBelow = 4,
    imageAbove = 5,
    // The image fills the button behind the title: the 9-slice backgrounds.
    imageOverlaps = 6,
    imageLeading = 7,
    imageTrailing = 8,
};

}  // namespace tdl::ui
