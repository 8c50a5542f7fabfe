#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

namespace tdl::testsupport {

// Every entry below `folder` as "relative path, kind, size, content hash"
// lines, in path order: equal listings before and after mean nothing there
// changed. Links are listed, not followed.
inline std::set<std::string> checksumListing(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::set<std::string> lines;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path path = it->path();
        const std::string relative = fs::relative(path, folder).string();
        const auto status = fs::symlink_status(path);
        if (fs::is_symlink(status)) {
            lines.insert(relative + " link " + fs::read_symlink(path).string());
        } else if (fs::is_regular_file(status)) {
            std::ifstream in(path, std::ios::binary);
            const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            lines.insert(relative + " file " + std::to_string(content.size()) + " " +
                         std::to_string(std::hash<std::string>{}(content)));
        } else {
            lines.insert(relative + " folder");
        }
    }
    return lines;
}

}  // namespace tdl::testsupport
