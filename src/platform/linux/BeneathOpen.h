#pragma once

#include <string_view>

namespace tdl::platform {

// Opens `relative` below the folder `folderFd` with `flags` (O_NOFOLLOW is
// always added, so the last component is never followed either):
// - no symbolic link is followed anywhere on the way;
// - nothing outside `folderFd` is reached ("." and ".." and empty components
//   are refused with EINVAL, so is an absolute path);
// - nothing on another device than `folderFd`'s is reached (EXDEV).
// `relative` may be longer than PATH_MAX: it is walked in steps shorter than
// that, each step opened from the descriptor of the one before. An empty
// `relative` opens `folderFd` itself again. Returns the new descriptor, or
// -errno. Thread-safe; allocates nothing for paths below 4 KiB.
int openBeneath(int folderFd, std::string_view relative, int flags);

// The same walk, one openat() per component with the device compared by
// fstat: what openBeneath falls back to where openat2 is missing (kernels
// before 5.6, seccomp filters that refuse it). Exposed so that tests run it.
int openBeneathByComponents(int folderFd, std::string_view relative, int flags);

}  // namespace tdl::platform
