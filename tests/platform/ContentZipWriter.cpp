/*
 * Builds a zip archive from a list of entries and returns its bytes. The archive is written to a
 * scratch file in the given folder, read back whole and deleted. Names go in unaltered, which lets
 * a test make archives with hostile paths or links.
 */
#include "ContentZipWriter.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace tdl::testsupport {

std::string makeZip(const std::string& scratchFolder, const std::vector<ZipEntry>& entries)
{
    const std::string path = scratchFolder + "/.scratch.zip";
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    EXPECT_NE(zip, nullptr);
    // EXPECT_NE only records the failure, so this return keeps the null handle from being used.
    if (!zip)
        return {};
    for (const auto& entry : entries) {
        // Names must not be empty, because back() reads the last character to spot a folder.
        zip_fileinfo info{};
        // A Unix-made entry carries its mode in the high half.
        const unsigned mode = entry.isLink ? (S_IFLNK | 0777)
            : entry.name.back() == '/'     ? (S_IFDIR | 0755)
                                           : (S_IFREG | 0644);
        // For a link, 0120777 becomes 0xA1FF0000.
        info.external_fa = static_cast<uLong>(mode) << 16;
        const int opened = zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                                   Z_DEFLATED, Z_BEST_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                                   Z_DEFAULT_STRATEGY, nullptr, 0, 3 << 8, 0, 0);
        EXPECT_EQ(opened, ZIP_OK);
        if (!entry.content.empty()) {
            EXPECT_EQ(zipWriteInFileInZip(zip, entry.content.data(), static_cast<unsigned>(entry.content.size())),
                      ZIP_OK);
        }
        EXPECT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    // Closing writes the central directory, so the file can only be read back after this.
    EXPECT_EQ(zipClose(zip, nullptr), ZIP_OK);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ::unlink(path.c_str());
    return bytes;
}

}  // namespace tdl::testsupport
