#pragma once

#include <functional>
#include <string>

namespace tdl::testsupport {

// Runs `body` in a child process with a mount namespace of its own, in which
// the existing folder `target` shows the folder `source` (a bind mount): one
// folder, by device and inode, under two paths. Needs no privilege where
// unprivileged user namespaces are allowed; root makes a plain mount
// namespace. Nothing outside the child sees the mount.
class BindMount {
public:
    enum class Outcome {
        passed,
        failed,
        unsupported,  // the namespace or the mount could not be made: skip
    };
    struct Result {
        Outcome outcome = Outcome::unsupported;
        std::string message;  // what `body` reported on failure
    };

    // `body` answers an empty text when every check held, else what failed.
    static Result run(const std::string& source, const std::string& target, const std::function<std::string()>& body);
};

}  // namespace tdl::testsupport
