#pragma once

#include "platform/api/MountTable.h"

namespace tdl::platform {

// The mount table read from /proc/self/mountinfo, anew on every question
// (mounts come and go while the application runs). Removable media are told by
// /sys/block/<disk>/removable, found through /sys/dev/block/MAJ:MIN.
class LinuxMountTable final : public MountTable {
public:
    // The two roots are for tests: a mountinfo text file and a tree shaped
    // like /sys.
    explicit LinuxMountTable(std::string mountInfoPath = "/proc/self/mountinfo", std::string sysRoot = "/sys");

    std::vector<MountEntry> mounts() const override;
    // A path that no listed mount covers (in a chroot the root's mount is not
    // listed) lies on the root's file system: the answer is then a mount at
    // "/" with the path's device, file-system type and read-only flag, read
    // from stat, statfs and statvfs on the path.
    std::optional<MountEntry> mountForPath(const std::string& path) const override;
    bool isRemovable(const MountEntry& mount) const override;

    // Parses mountinfo text (proc(5)): one mount a line, "\040"-style octal
    // escapes in paths decoded. Lines that do not have the form are skipped.
    static std::vector<MountEntry> parse(std::string_view text);
    // Decodes the kernel's octal escapes ("\040" space, "\011" tab, "\012"
    // newline, "\134" backslash); any other backslash stays as it is.
    static std::string decodeEscapes(std::string_view field);

private:
    std::string m_mountInfoPath;
    std::string m_sysRoot;
};

}  // namespace tdl::platform
