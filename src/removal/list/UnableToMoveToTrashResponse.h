#pragma once
#include <functional>
#include <string>
#include <vector>

namespace tdl::removal {

// The user's answer when some items cannot go to a Trash.
enum class UnableToMoveToTrashResponse {
    useDefault,
    removePermanently
};

// The paths without a usable Trash that the user agreed, before the run, to
// remove for good. The run removes for good only those of them that still
// have no usable Trash when it starts; every other item goes to the Trash.
using PermanentRemovalConsent = std::vector<std::string>;

}  // namespace tdl::removal
