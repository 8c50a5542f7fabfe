#pragma once

#include <cstddef>
#include <functional>

namespace tdl::testsupport {

// Runs `body` on a new thread whose stack is only `stackBytes` (64 KiB by
// default) and waits for it. Code that recurses once per tree level
// overflows such a stack a few hundred levels down and crashes the test, so a
// walk that passes here on a deep tree is iterative. Keep test assertions
// out of `body` where they are heavy: compute there, check afterwards.
// False (and a test failure) when the thread could not be made.
bool runOnSmallStack(const std::function<void()>& body, std::size_t stackBytes = 64 * 1024);

}  // namespace tdl::testsupport
