/*
 * Walks a folder tree and describes each entry in one line of text, keyed by its path relative to
 * the root, so that two maps can be compared directly. File contents enter the line as a size and
 * a checksum.
 */
#include "support/FolderListing.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>

namespace tdl::testsupport {

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// FNV-1a: enough to tell changed contents apart in a fixture.
std::uint64_t checksum(const std::string& bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    // The xor comes before the multiplication, and the product wraps modulo 2^64 as unsigned
    // arithmetic does. Empty contents leave the starting value.
    for (const unsigned char byte : bytes)
        hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

}  // namespace

std::map<std::string, std::string> folderListing(const fs::path& root)
{
    std::map<std::string, std::string> entries;
    // These overloads take no error code, so a folder that cannot be read throws instead of giving
    // a short listing.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::file_status status = it->symlink_status();
        std::ostringstream line;
        // Permissions are octal, so an ordinary file's line starts like "644 file"; the stream
        // then returns to decimal for the size.
        line << std::oct << static_cast<unsigned>(status.permissions()) << std::dec << ' ';
        if (fs::is_symlink(status))
            line << "link " << fs::read_symlink(it->path()).string();
        else if (fs::is_directory(status))
            line << "folder";
        else if (fs::is_regular_file(status))
            line << "file " << fs::file_size(it->path()) << ' ' << std::hex << checksum(readAll(it->path()));
        else
            line << "other " << static_cast<int>(status.type());
        entries[fs::relative(it->path(), root).string()] = line.str();
    }
    return entries;
}

}  // namespace tdl::testsupport
