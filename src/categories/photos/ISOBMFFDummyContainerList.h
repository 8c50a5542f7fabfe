#pragma once

#include "categories/photos/ISOBMFFDummyContainer.h"

#include <functional>
#include <optional>
#include <string_view>

namespace tdl::categories {

// The boxes of one level, walked from their headers each time they are
// visited (nothing is kept per box, so a list of millions of tiny boxes costs
// no memory). The walk ends at the end of the window, at a header that does
// not fit in it, at a size below its own header, and at a size of 0 except at
// the top level of the file, where it means "to the end of the file". A box
// that claims more than is left is clipped to what is left, which ends the
// walk after it.
class ISOBMFFDummyContainerList {
public:
    enum class Level : bool {
        nested,
        top,
    };

    // The boxes from the reader's cursor to the end of its window; the
    // reader's cursor moves to that end.
    static ISOBMFFDummyContainerList readFromReader(ISOBMFFReader& reader, Level level = Level::nested);

    // The first box named `name`.
    std::optional<ISOBMFFDummyContainer> firstContainerNamed(std::string_view name) const;
    // Calls `visit` with every box in order until it answers false.
    void forEach(const std::function<bool(const ISOBMFFDummyContainer&)>& visit) const;

private:
    ISOBMFFDummyContainerList(ISOBMFFReader boxes, Level level) : m_boxes(boxes), m_level(level) {}

    ISOBMFFReader m_boxes;
    Level m_level;
};

}  // namespace tdl::categories
