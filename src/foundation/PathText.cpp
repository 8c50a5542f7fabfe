/*
 * Joins, tests and splits path strings by comparing bytes, without shared state between the
 * functions. The joined, shortened and extension texts are new strings, while the split parts are
 * views that stay valid only as long as the caller's text.
 */
#include "foundation/PathText.h"

#include "foundation/AsciiText.h"

namespace tdl::foundation {

std::string appendingPathComponent(std::string_view base, std::string_view component)
{
    // A base of "/" shrinks to nothing here, so the slash pushed below still gives "/a" for "/"
    // and "a".
    while (!base.empty() && base.back() == '/')
        base.remove_suffix(1);
    while (!component.empty() && component.front() == '/')
        component.remove_prefix(1);
    std::string joined;
    joined.reserve(base.size() + 1 + component.size());
    joined.append(base);
    joined.push_back('/');
    joined.append(component);
    return joined;
}

bool isInFolder(std::string_view path, std::string_view folder)
{
    // The length test also keeps the index on the next line inside `path`.
    if (!path.starts_with(folder) || path.size() <= folder.size())
        return false;
    return folder == "/" || path[folder.size()] == '/';
}

bool isFolderParent(std::string_view folder, std::string_view file)
{
    if (!file.starts_with(folder))
        return false;
    if (!folder.empty() && folder.back() == '/')
        return true;
    return file.size() > folder.size() && file[folder.size()] == '/';
}

std::string pathWithReplacingHomeFolderUsingTilde(std::string_view path, std::string_view homeFolder)
{
    // Stops at one byte, so a home of "/" is not emptied.
    while (homeFolder.size() > 1 && homeFolder.back() == '/')
        homeFolder.remove_suffix(1);
    if (homeFolder.empty() || !path.starts_with(homeFolder))
        return std::string(path);
    if (path.size() != homeFolder.size() && path[homeFolder.size()] != '/')
        return std::string(path);
    return "~" + std::string(path.substr(homeFolder.size()));
}

std::vector<std::string_view> pathComponents(std::string_view path, bool rootFirst)
{
    std::vector<std::string_view> parts;
    if (rootFirst && !path.empty() && path.front() == '/')
        parts.emplace_back("/");
    std::size_t start = 0;
    while (start < path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        // Without a further slash this passes the end and stops the loop; in "a//b" the second
        // slash gives an empty piece, skipped above.
        start = end + 1;
    }
    return parts;
}

std::string extensionOfName(std::string_view name)
{
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return {};
    return lowerAscii(name.substr(dot + 1));
}

}  // namespace tdl::foundation
