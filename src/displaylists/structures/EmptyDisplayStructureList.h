#pragma once

#include "displaylists/structures/LinearDisplayStructureList.h"

namespace tdl::displaylists {

// The structure of a list with nothing in it.
class EmptyDisplayStructureList final : public LinearDisplayStructureList {
public:
    EmptyDisplayStructureList() : LinearDisplayStructureList({}) {}
};

}  // namespace tdl::displaylists
