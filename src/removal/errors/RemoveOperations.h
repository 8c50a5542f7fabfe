#pragma once

#include <cstdint>
#include <string>

namespace tdl::removal {

// The namespace of the kind of operation whose failure is explained.
class RemoveOperations {
public:
    RemoveOperations() = delete;

    struct Option {
        enum class Kind : std::uint8_t {
            moveToFolder = 0,
            removePermanently = 1,
            moveToTrash = 2,
        };
        Kind kind = Kind::removePermanently;
        // moveToFolder only: the destination folder's path.
        std::string destination;

        static Option moveToFolder(std::string folder) { return {Kind::moveToFolder, std::move(folder)}; }
        static Option removePermanently() { return {Kind::removePermanently, {}}; }
        static Option moveToTrash() { return {Kind::moveToTrash, {}}; }
        bool operator==(const Option&) const = default;
    };
};

}  // namespace tdl::removal
