/*
 * Forks a child that enters a mount namespace of its own, binds the source folder over the target
 * and calls the body, while the parent collects the body's text through a pipe. The child's exit
 * code carries the verdict: 0 for an empty text, 1 for any other, 77 when the namespace or the
 * mount could not be made. The parent reads to the end of the pipe before it waits, then turns the
 * code into an outcome.
 */
#include "support/BindMount.h"

#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <string_view>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tdl::testsupport {

namespace {

constexpr int kUnsupported = 77;

bool writeText(const char* path, const std::string& text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// In the child: a mount namespace of its own, as root of a new user
// namespace when not root already.
bool enterPrivateMountNamespace()
{
    if (::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0)
        return true;
    // Taken before unshare: in a new user namespace without a map these calls no longer give the
    // caller's own ids.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    // The kernel lets an unprivileged process write gid_map only once setgroups is denied.
    writeText("/proc/self/setgroups", "deny");
    // Maps id 0 inside to the caller's id outside, for a range of one: uid 1000 gives "0 1000 1".
    return writeText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
        writeText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

}  // namespace

BindMount::Result BindMount::run(const std::string& source, const std::string& target,
                                 const std::function<std::string()>& body)
{
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return {Outcome::unsupported, "no pipe"};
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return {Outcome::unsupported, "no fork"};
    }
    if (child == 0) {
        ::close(pipeFds[0]);
        // Private propagation first, so the bind mount cannot reach the parent's namespace.
        if (!enterPrivateMountNamespace() || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0)
            ::_exit(kUnsupported);
        const std::string message = body();
        std::string_view rest = message;
        while (!rest.empty()) {
            const ssize_t n = ::write(pipeFds[1], rest.data(), rest.size());
            if (n <= 0)
                break;
            rest.remove_prefix(static_cast<std::size_t>(n));
        }
        ::_exit(message.empty() ? 0 : 1);
    }
    ::close(pipeFds[1]);
    // Drained before waitpid: a child whose text overfills the pipe would block in write and never
    // exit. The parent's own write end is closed first, or read would never report the end.
    Result result;
    char buffer[1024];
    for (;;) {
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        result.message.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    // A child killed by a signal, such as a crash in the body, did not exit normally and so counts
    // as failed.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        result.outcome = Outcome::passed;
    else if (WIFEXITED(status) && WEXITSTATUS(status) == kUnsupported)
        result.outcome = Outcome::unsupported;
    else
        result.outcome = Outcome::failed;
    return result;
}

}  // namespace tdl::testsupport
