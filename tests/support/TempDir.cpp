/*
 * Makes a uniquely named folder for a test, fills it with files, folders, links and pipes at paths
 * relative to it, and removes the whole tree on destruction. Most helpers build the full path,
 * create missing parent folders, make the entry and return the full path. System call failures are
 * mostly reported as non-fatal test failures, so the test goes on after them. Very deep trees are
 * built and removed through folder descriptors, since their full paths could exceed PATH_MAX.
 */
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace tdl::testsupport {

namespace {

// Reads errno, so it must run before another call can change it.
std::string errnoText(const std::string& what, const std::string& path)
{
    return what + " " + path + ": " + std::strerror(errno);
}

void makeParents(const std::string& path)
{
    // Every component before the last one.
    for (std::size_t i = 1; i < path.size(); ++i) {
        if (path[i] != '/')
            continue;
        // For "/tmp/t/a/b" this makes "/tmp", "/tmp/t" and "/tmp/t/a" in turn; starting at index 1
        // passes over the leading slash. Those that exist already are accepted.
        std::string prefix = path.substr(0, i);
        if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) {
            ADD_FAILURE() << errnoText("mkdir", prefix);
            return;
        }
    }
}

// Removes a tree without following symbolic links, restoring owner rights on
// folders first. Walks by descriptors, one folder open at a time, so neither
// a deep tree nor a path longer than PATH_MAX stops it.
void removeTree(const std::string& root)
{
    ::chmod(root.c_str(), 0700);
    // O_NOFOLLOW refuses a symbolic link as root, which is then unlinked itself, not its target.
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        ::unlink(root.c_str());
        return;
    }
    // Grows on each descent and shrinks on each removal, so its last name is the folder that fd is
    // open on. With a/b and c below root, the walk enters a, then b, climbs to remove b and then
    // a, and only then enters c.
    std::vector<std::string> names;  // the folders entered below `root`
    for (;;) {
        std::string subfolder;
        // closedir also closes the descriptor given to fdopendir, so the stream gets a duplicate
        // and fd stays usable for the calls relative to it.
        if (DIR* dir = ::fdopendir(::dup(fd))) {
            while (dirent* e = ::readdir(dir)) {
                if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
                    continue;
                struct stat st {};
                if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;
                // Everything that is not a folder goes in this pass, but only the first subfolder
                // is noted; the others are found when the walk returns and lists this folder
                // again.
                if (!S_ISDIR(st.st_mode))
                    ::unlinkat(fd, e->d_name, 0);
                else if (subfolder.empty())
                    subfolder = e->d_name;
            }
            ::closedir(dir);
        }
        if (!subfolder.empty()) {
            ::fchmodat(fd, subfolder.c_str(), 0700, 0);
            int next = ::openat(fd, subfolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (next >= 0) {
                ::close(fd);
                fd = next;
                names.push_back(std::move(subfolder));
                continue;
            }
        }
        // This folder is empty now (or its remaining subfolder cannot be entered).
        if (names.empty())
            break;
        // Opening the parent anew gives a descriptor whose listing starts from the beginning, and
        // avoids keeping one descriptor open per level.
        int parent = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        if (parent < 0)
            return;
        fd = parent;
        if (::unlinkat(fd, names.back().c_str(), AT_REMOVEDIR) != 0)
            break;  // a folder that cannot be removed: leave the rest rather than loop
        names.pop_back();
    }
    ::close(fd);
    ::rmdir(root.c_str());
}

}  // namespace

TempDir::TempDir(std::string_view prefix)
{
    // An empty TMPDIR counts as unset.
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + std::string(prefix) + "-XXXXXX";
    // mkdtemp overwrites the X characters in place, so it needs a writable buffer ending in a
    // null.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) {
        ADD_FAILURE() << errnoText("mkdtemp", pattern);
        m_path = pattern;
        return;
    }
    char resolved[PATH_MAX];
    // Resolved so that the paths handed out contain no symbolic link from TMPDIR and match what
    // code that resolves paths reports; if that fails, the path from mkdtemp is kept.
    m_path = ::realpath(buffer.data(), resolved) ? std::string(resolved) : std::string(buffer.data());
}

TempDir::~TempDir()
{
    if (!m_path.empty())
        removeTree(m_path);
}

std::string TempDir::pathOf(std::string_view relative) const
{
    return m_path + "/" + std::string(relative);
}

// Succeeds when the folder exists already, so tests may ask for the same one twice.
std::string TempDir::folder(std::string_view relative)
{
    std::string p = pathOf(relative);
    makeParents(p);
    if (::mkdir(p.c_str(), 0755) != 0 && errno != EEXIST)
        ADD_FAILURE() << errnoText("mkdir", p);
    return p;
}

// Nests folders of one name and returns their relative path: "d" with 2 levels gives "d/d". The
// callback, if set, runs levels + 1 times: in the temporary folder as level 0, before each new
// folder is made, and last in the innermost one. Its descriptor is closed after the call, so it
// must not be kept. A false answer stops the chain with a test failure and an empty result.
std::string TempDir::folderChain(std::string_view name, int levels,
                                 const std::function<bool(int folderFd, int level)>& inEachFolder)
{
    const std::string component(name);
    std::string relative;
    int fd = ::open(m_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int level = 0; level < levels && fd >= 0; ++level) {
        // The callback runs before mkdirat, so what it creates in a folder precedes the next
        // level.
        bool made = (!inEachFolder || inEachFolder(fd, level)) && ::mkdirat(fd, component.c_str(), 0755) == 0;
        int next = made ? ::openat(fd, component.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
        ::close(fd);
        fd = next;
        relative += (level ? "/" : "") + component;
    }
    if (fd < 0 || (inEachFolder && !inEachFolder(fd, levels))) {
        if (fd >= 0)
            ::close(fd);
        ADD_FAILURE() << "a chain of " << levels << " folders " << component << " in " << m_path << ": "
                      << std::strerror(errno);
        return {};
    }
    ::close(fd);
    return relative;
}

std::string TempDir::file(std::string_view relative, std::int64_t size)
{
    // The whole content is built in memory first; sparseFile avoids that for large sizes.
    return fileWithContent(relative, std::string(static_cast<std::size_t>(size), 'x'));
}

std::string TempDir::fileWithContent(std::string_view relative, std::string_view content)
{
    std::string p = pathOf(relative);
    makeParents(p);
    // An existing file is emptied and rewritten.
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        ADD_FAILURE() << errnoText("open", p);
        return p;
    }
    std::size_t done = 0;
    while (done < content.size()) {
        // A write may take only part of the data, so the loop goes on from what was accepted.
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n <= 0) {
            ADD_FAILURE() << errnoText("write", p);
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return p;
}

std::string TempDir::sparseFile(std::string_view relative, std::int64_t size)
{
    std::string p = pathOf(relative);
    makeParents(p);
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // Extending an empty file by ftruncate makes it read as zeros without any data being written.
    if (fd < 0 || ::ftruncate(fd, size) != 0)
        ADD_FAILURE() << errnoText("sparse file", p);
    if (fd >= 0)
        ::close(fd);
    return p;
}

// The target is stored as given, neither resolved against the temporary folder nor required to
// exist.
std::string TempDir::symlink(std::string_view target, std::string_view relative)
{
    std::string p = pathOf(relative);
    makeParents(p);
    if (::symlink(std::string(target).c_str(), p.c_str()) != 0)
        ADD_FAILURE() << errnoText("symlink", p);
    return p;
}

std::string TempDir::hardLink(std::string_view existingRelative, std::string_view relative)
{
    std::string p = pathOf(relative);
    makeParents(p);
    std::string existing = pathOf(existingRelative);
    if (::link(existing.c_str(), p.c_str()) != 0)
        ADD_FAILURE() << errnoText("link", p);
    return p;
}

std::string TempDir::fifo(std::string_view relative)
{
    std::string p = pathOf(relative);
    makeParents(p);
    if (::mkfifo(p.c_str(), 0644) != 0)
        ADD_FAILURE() << errnoText("mkfifo", p);
    return p;
}

void TempDir::chmod(std::string_view relative, mode_t mode)
{
    std::string p = pathOf(relative);
    if (::chmod(p.c_str(), mode) != 0)
        ADD_FAILURE() << errnoText("chmod", p);
}

void TempDir::setTimes(std::string_view relative, std::int64_t accessSeconds, std::int64_t modificationSeconds)
{
    std::string p = pathOf(relative);
    // The nanoseconds stay zero, so the times are whole seconds.
    struct timespec times[2]{};
    times[0].tv_sec = static_cast<time_t>(accessSeconds);
    times[1].tv_sec = static_cast<time_t>(modificationSeconds);
    // On a symbolic link this changes the link's own times, not its target's.
    if (::utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
        ADD_FAILURE() << errnoText("utimensat", p);
}

// Returns false without a test failure, so that a test can skip where the file system has no
// support for the attribute. A symbolic link gets the attribute itself.
bool TempDir::setExtendedAttribute(std::string_view relative, const std::string& name, std::string_view value)
{
    std::string p = pathOf(relative);
    return ::lsetxattr(p.c_str(), name.c_str(), value.data(), value.size(), 0) == 0;
}

void TempDir::remove(std::string_view relative)
{
    std::string p = pathOf(relative);
    // Takes a file, a link or an empty folder; a folder with entries in it gives a test failure.
    if (::remove(p.c_str()) != 0)
        ADD_FAILURE() << errnoText("remove", p);
}

// Permission bits do not normally stop root, so tests that rely on an unreadable folder need to
// know.
bool TempDir::runningAsRoot()
{
    return ::geteuid() == 0;
}

}  // namespace tdl::testsupport
