#pragma once

#include <optional>
#include <string>

namespace tdl::ui {

// One file to preview. Files whose extension is exactly "m2ts" are not
// previewed: the panel shows only the title saying so.
class PreviewFile {
public:
    explicit PreviewFile(std::string filePath) : m_filePath(std::move(filePath)) {}

    const std::string& filePath() const { return m_filePath; }
    // The path to preview, or nothing for a file that is not previewed.
    std::optional<std::string> previewItemPath() const;
    // The title: the file's name, or why it is not previewed.
    std::string previewItemTitle() const;

private:
    std::string m_filePath;
};

}  // namespace tdl::ui
