#include "platform/linux/BeneathOpen.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tdl::platform {

namespace {

// Each openat2 step resolves at most this many bytes of path, well below
// PATH_MAX (4096 with its terminating zero).
constexpr std::size_t kStepBytes = 3072;
constexpr int kThroughFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Set once openat2 turned out to be missing (kernels before 5.6, some sandboxes).
std::atomic<bool> g_openat2Missing{false};

// Closes the descriptor it holds unless it is the caller's folder.
class StepDescriptor {
public:
    explicit StepDescriptor(int callerFd) : m_callerFd(callerFd), m_fd(callerFd) {}
    ~StepDescriptor() { reset(m_callerFd); }
    StepDescriptor(const StepDescriptor&) = delete;
    StepDescriptor& operator=(const StepDescriptor&) = delete;

    int get() const { return m_fd; }
    void reset(int fd)
    {
        if (m_fd != m_callerFd && m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_callerFd;
    int m_fd;
};

// Whether every component of `relative` is a plain name.
bool isPlainRelativePath(std::string_view relative)
{
    if (relative.empty() || relative.front() == '/')
        return false;
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t slash = relative.find('/', start);
        if (slash == std::string_view::npos)
            slash = relative.size();
        std::string_view component = relative.substr(start, slash - start);
        if (component.empty() || component == "." || component == ".." || component.size() > NAME_MAX)
            return false;
        start = slash + 1;
    }
    return true;
}

// One openat2 call for `step` (shorter than kStepBytes) below `fd`. Sets
// `missing` when the call itself is not available.
int openat2Step(int fd, std::string_view step, int flags, bool& missing)
{
    std::array<char, kStepBytes + 1> text;
    std::memcpy(text.data(), step.data(), step.size());
    text[step.size()] = '\0';
    open_how how{};
    how.flags = static_cast<std::uint64_t>(flags | O_NOFOLLOW | O_CLOEXEC);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS | RESOLVE_NO_XDEV;
    long opened = ::syscall(SYS_openat2, fd, text.data(), &how, sizeof how);
    if (opened >= 0)
        return static_cast<int>(opened);
    // ENOSYS: an older kernel; EPERM: a seccomp filter that refuses the call.
    missing = errno == ENOSYS || errno == EPERM;
    return -errno;
}

}  // namespace

int openBeneath(int folderFd, std::string_view relative, int flags)
{
    if (relative.empty()) {
        int fd = ::openat(folderFd, ".", flags | O_NOFOLLOW | O_CLOEXEC);
        return fd < 0 ? -errno : fd;
    }
    if (!isPlainRelativePath(relative))
        return -EINVAL;
    if (g_openat2Missing.load(std::memory_order_relaxed))
        return openBeneathByComponents(folderFd, relative, flags);

    StepDescriptor current(folderFd);
    std::string_view rest = relative;
    while (rest.size() > kStepBytes) {
        // The longest run of whole components that fits in one step.
        std::size_t cut = rest.rfind('/', kStepBytes);
        bool missing = false;
        int next = openat2Step(current.get(), rest.substr(0, cut), kThroughFlags, missing);
        if (next < 0) {
            if (!missing)
                return next;
            g_openat2Missing.store(true, std::memory_order_relaxed);
            return openBeneathByComponents(current.get(), rest, flags);
        }
        current.reset(next);
        rest.remove_prefix(cut + 1);
    }
    bool missing = false;
    int fd = openat2Step(current.get(), rest, flags, missing);
    if (fd < 0 && missing) {
        g_openat2Missing.store(true, std::memory_order_relaxed);
        return openBeneathByComponents(current.get(), rest, flags);
    }
    return fd;
}

int openBeneathByComponents(int folderFd, std::string_view relative, int flags)
{
    if (relative.empty()) {
        int fd = ::openat(folderFd, ".", flags | O_NOFOLLOW | O_CLOEXEC);
        return fd < 0 ? -errno : fd;
    }
    if (!isPlainRelativePath(relative))
        return -EINVAL;
    struct stat folder {};
    if (::fstat(folderFd, &folder) != 0)
        return -errno;

    StepDescriptor current(folderFd);
    std::array<char, NAME_MAX + 1> name;
    std::size_t start = 0;
    for (;;) {
        std::size_t slash = relative.find('/', start);
        const bool last = slash == std::string_view::npos;
        std::string_view component = relative.substr(start, (last ? relative.size() : slash) - start);
        std::memcpy(name.data(), component.data(), component.size());
        name[component.size()] = '\0';
        int next = ::openat(current.get(), name.data(), last ? (flags | O_NOFOLLOW | O_CLOEXEC) : kThroughFlags);
        if (next < 0)
            return -errno;
        struct stat opened {};
        int error = ::fstat(next, &opened) != 0 ? errno : (opened.st_dev != folder.st_dev ? EXDEV : 0);
        if (error != 0) {
            ::close(next);
            return -error;
        }
        if (last)
            return next;
        current.reset(next);
        start = slash + 1;
    }
}

}  // namespace tdl::platform
