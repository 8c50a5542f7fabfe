#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tdl::filetree {

// The file attributes of one node, read once from the file system when a
// category or a display first asks (FileSystemItem::treadSafeGetAttributes)
// and never refreshed. Unreadable attributes leave "not a screenshot" and two
// empty dates.
class FileSystemItemAttributes {
public:
    using Date = std::chrono::system_clock::time_point;

    // Extended attribute that the Mac screenshot tool writes; files copied from
    // a Mac keep it. Only its presence counts.
    static constexpr const char* kScreenCaptureAttributeName = "user.com.apple.metadata:kMDItemIsScreenCapture";

    FileSystemItemAttributes() = default;
    // Reads the item at `path` (a symbolic link itself, not its target).
    explicit FileSystemItemAttributes(const std::string& path);

    bool isScreenshot() const { return m_isScreenshot; }
    void setIsScreenshot(bool v) { m_isScreenshot = v; }
    const std::optional<Date>& fileModificationDate() const { return m_fileModificationDate; }
    void setFileModificationDate(std::optional<Date> d) { m_fileModificationDate = d; }
    // Birth time where the file system records one, else empty.
    const std::optional<Date>& fileCreationDate() const { return m_fileCreationDate; }
    void setFileCreationDate(std::optional<Date> d) { m_fileCreationDate = d; }

    // Whether a file name has the form the common screenshot tools give it:
    // "Screenshot from 2024-05-01 12-30-00.png" (GNOME),
    // "Screenshot_20240501_123000.png" (KDE Spectacle),
    // "Screenshot 2024-05-01 at 12.30.00.png" (macOS). The extension is not
    // judged here (the node requires "png").
    static bool isScreenshotFileName(std::string_view name);

private:
    bool m_isScreenshot = false;
    std::optional<Date> m_fileModificationDate;
    std::optional<Date> m_fileCreationDate;
};

}  // namespace tdl::filetree
