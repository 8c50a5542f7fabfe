/*
 * Derives what to preview and what to call it from the path alone, with the same m2ts test in
 * both, so a missing path comes with the title that explains it.
 */
#include "ui/shell/PreviewFile.h"

#include "ui/views/preview/FilePreviewReader.h"

#include <string_view>

namespace tdl::ui {

namespace {

// Trailing slashes go first, so /a/b// gives b; a path without a slash is returned whole.
std::string_view lastComponent(std::string_view path)
{
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::optional<std::string> PreviewFile::previewItemPath() const
{
    if (FilePreviewReader::isM2ts(m_filePath))
        return std::nullopt;
    return m_filePath;
}

std::string PreviewFile::previewItemTitle() const
{
    if (FilePreviewReader::isM2ts(m_filePath))
        return "Preview for m2ts file format is not supported";
    return std::string(lastComponent(m_filePath));
}

}  // namespace tdl::ui
