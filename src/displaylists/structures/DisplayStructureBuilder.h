#pragma once

#include "displaylists/proxies/DisplayListSnapshot.h"
#include "displaylists/structures/ListStructureDisplayItem.h"

#include <memory>

namespace tdl::displaylists {

// Turns a proxy's snapshot into a structure of display items: rows from the
// proxy's store, sections from a divider made for this build (so "today" is
// the clock's today now) over the rows' contents in the snapshot, same-name
// files gathered by copies; and walks its rows as an outline shows them.
//
// Any thread for every shape but same-name files, whose build marks the
// rows (main thread only). Off the main thread it reads nothing of a row but
// its class: a living row may be refreshed by the main thread meanwhile.
class DisplayStructureBuilder final {
public:
    using Built = BuiltStructure;
    static Built build(const DisplayListSnapshot& snapshot);
    // Whether build() may run off the main thread for this snapshot's shape.
    static bool buildsOffTheMainThread(const DisplayListSnapshot& snapshot)
    {
        return snapshot.shape != ListShape::sameNamesFiles;
    }
};

}  // namespace tdl::displaylists
