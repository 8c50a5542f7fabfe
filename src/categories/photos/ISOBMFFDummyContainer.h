#pragma once

#include "categories/photos/ISOBMFFReader.h"

#include <string>

namespace tdl::categories {

// One box of a box list: its type and a reader over its payload (the bytes
// after its header, clipped to the enclosing box and the file).
struct ISOBMFFDummyContainer {
    std::string name;
    ISOBMFFReader reader;
};

}  // namespace tdl::categories
