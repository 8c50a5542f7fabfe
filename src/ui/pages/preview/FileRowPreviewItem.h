#pragma once

#include "ui/pages/preview/PreviewInfoItem.h"
#include "ui/pages/preview/PreviewItem.h"
#include "ui/views/cells/FileRowCellDrawing.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tdl::ui {

// A snapshot of one file row (of either kind) for the preview and the
// information pane; a later change of the row shows only at the next change
// of the current row. Main thread.
template <typename Row> class FileRowPreviewItem final : public PreviewItem, public PreviewInfoItem {
public:
    explicit FileRowPreviewItem(const Row& row)
        : m_creationDate(row.contentCreationDate()), m_modificationDate(row.contentModificationDate()),
          m_size(row.size()), m_title(FileRowCellDrawing::fileNameWithoutLineBreaks(row.url()).toStdString()),
          m_url(row.url())
    {}

    std::int64_t size() const override { return m_size; }
    const std::string& title() const override { return m_title; }
    const std::string& previewItemURL() const override { return m_url; }
    std::optional<Date> creationDate() const override { return m_creationDate; }
    std::optional<Date> modificationDate() const override { return m_modificationDate; }
    const std::string& url() const override { return m_url; }

private:
    std::optional<Date> m_creationDate;
    std::optional<Date> m_modificationDate;
    std::int64_t m_size;
    std::string m_title;
    std::string m_url;
};

}  // namespace tdl::ui
