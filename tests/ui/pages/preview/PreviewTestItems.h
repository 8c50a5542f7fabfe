/*
 * One read-only file record stands behind two interfaces, and two factory functions each fill in
 * just part of it. previewItem sets size, title and URL and leaves both dates empty; infoItem sets
 * the URL and dates and leaves size 0 and the title empty. Each returns the record as a shared
 * pointer to one interface.
 */
#pragma once

// A page's snapshot of one file, as the preview and information panes get it.

#include "ui/pages/preview/PreviewInfoItem.h"
#include "ui/pages/preview/PreviewItem.h"

#include <memory>
#include <optional>
#include <string>

namespace tdl::uitest {

class TestFileItem final : public ui::PreviewItem, public ui::PreviewInfoItem {
public:
    TestFileItem(std::int64_t size, std::string title, std::string url, std::optional<Date> creation,
                 std::optional<Date> modification)
        : m_size(size), m_title(std::move(title)), m_url(std::move(url)), m_creation(creation),
          m_modification(modification)
    {}
    std::int64_t size() const override { return m_size; }
    // The string getters return references into this item, so they hold only while some shared
    // pointer keeps it alive.
    const std::string& title() const override { return m_title; }
    const std::string& previewItemURL() const override { return m_url; }
    std::optional<Date> creationDate() const override { return m_creation; }
    std::optional<Date> modificationDate() const override { return m_modification; }
    // Both URL getters read the same string, so the two interfaces cannot disagree about which
    // file this is.
    const std::string& url() const override { return m_url; }

private:
    std::int64_t m_size;
    std::string m_title;
    std::string m_url;
    std::optional<Date> m_creation;
    std::optional<Date> m_modification;
};

inline std::shared_ptr<ui::PreviewItem> previewItem(std::int64_t size, std::string title, std::string url)
{
    return std::make_shared<TestFileItem>(size, std::move(title), std::move(url), std::nullopt, std::nullopt);
}

inline std::shared_ptr<ui::PreviewInfoItem> infoItem(std::optional<ui::PreviewInfoItem::Date> creation,
                                                     std::optional<ui::PreviewInfoItem::Date> modification,
                                                     std::string url)
{
    return std::make_shared<TestFileItem>(0, std::string(), std::move(url), creation, modification);
}

}  // namespace tdl::uitest
