#pragma once

#include "displaylists/items/BaseListDisplayItem.h"

namespace tdl::displaylists {

// The empty row handed to a view that asks past the end of a structure.
class UnknownBaseListDisplayItem final : public BaseListDisplayItem {};

}  // namespace tdl::displaylists
