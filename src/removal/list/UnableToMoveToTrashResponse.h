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

// Asked on the model queue, synchronously, with the paths that have no usable
// Trash; the run starts once it answers.
using UnableToMoveToTrashRequest =
    std::function<UnableToMoveToTrashResponse(const std::vector<std::string>& pathsWithoutTrash)>;

}  // namespace tdl::removal
