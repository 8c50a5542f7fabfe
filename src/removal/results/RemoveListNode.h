#pragma once
#include <memory>
#include <vector>

namespace tdl::removal {

// One entry of an arranged remove list: a file row, a folder, or a result
// header. Built and read on one thread.
class RemoveListNode {
public:
    virtual ~RemoveListNode() = default;
};

using RemoveListNodes = std::vector<std::shared_ptr<RemoveListNode>>;

}  // namespace tdl::removal
