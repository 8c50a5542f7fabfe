#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace tdl::testsupport {

// A fresh folder under $TMPDIR (else /tmp) for one test, removed with all its
// contents when the object goes away (permissions restored first, so
// unreadable folders made by a test are removed too). Relative names are
// joined to the folder with "/"; names are byte strings and may hold blanks,
// newlines or bytes that are not UTF-8. Every helper answers the absolute path
// it made and fails the current test (ADD_FAILURE) when the system refuses.
class TempDir {
public:
    explicit TempDir(std::string_view prefix = "tdl-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder itself, canonical (no symbolic links in it).
    const std::string& path() const { return m_path; }
    // path() + "/" + relative.
    std::string pathOf(std::string_view relative) const;

    // A folder, with any missing parents.
    std::string folder(std::string_view relative);
    // A chain of `levels` folders named `name`, each inside the one before,
    // starting in the folder itself; made by descriptors, so the chain may
    // reach far past PATH_MAX. `inEachFolder` (when given) is called with the
    // descriptor of the folder the next level goes into (the test folder
    // first) and the level (0 for the test folder), before that level is made;
    // it answers false to fail. Answers the relative path of the last folder,
    // empty when something failed (the test fails too).
    std::string folderChain(std::string_view name, int levels,
                            const std::function<bool(int folderFd, int level)>& inEachFolder = {});
    // A regular file of `size` bytes (made of 'x'), parents made as needed.
    std::string file(std::string_view relative, std::int64_t size = 0);
    // A regular file with exactly these bytes.
    std::string fileWithContent(std::string_view relative, std::string_view content);
    // A file of `size` bytes that allocates no blocks (a hole).
    std::string sparseFile(std::string_view relative, std::int64_t size);
    // A symbolic link at `relative` whose target text is `target` (as given).
    std::string symlink(std::string_view target, std::string_view relative);
    // A hard link at `relative` to the existing `existingRelative`.
    std::string hardLink(std::string_view existingRelative, std::string_view relative);
    // A named pipe.
    std::string fifo(std::string_view relative);
    // chmod; the folder's own cleanup restores owner rights before removing.
    void chmod(std::string_view relative, mode_t mode);
    // Sets the access and modification times (Unix seconds).
    void setTimes(std::string_view relative, std::int64_t accessSeconds, std::int64_t modificationSeconds);
    // Sets an extended attribute (e.g. "user.test"); false when the file
    // system does not support them (tmpfs without user xattrs), without failing.
    bool setExtendedAttribute(std::string_view relative, const std::string& name, std::string_view value);
    // Removes a file, link or empty folder.
    void remove(std::string_view relative);

    // True when running as root (permission tests then cannot deny access).
    static bool runningAsRoot();

private:
    std::string m_path;
};

}  // namespace tdl::testsupport
