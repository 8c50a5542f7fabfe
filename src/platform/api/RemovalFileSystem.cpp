/*
 * Joins a scanned entry's root and names, so root "/" and "a" give "/a", not "//a".
 */
#include "platform/api/RemovalFileSystem.h"

namespace tdl::platform {

std::string ScannedEntry::path() const
{
    std::string out = rootPath;
    for (const auto& component : components) {
        if (out.empty() || out.back() != '/')
            out += '/';
        out += component;
    }
    return out;
}

}  // namespace tdl::platform
