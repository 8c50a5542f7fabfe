#pragma once

// Placeholders for the page's preview and information panes until their
// folder is merged. Interfaces only, as the page calls them, and plain panes.

#include "ui/views/lists/AtomPresenter.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tdl::ui {

// ---- preview and file information
class PreviewItem {
public:
    virtual ~PreviewItem() = default;
    virtual std::int64_t size() const = 0;
    virtual const std::string& title() const = 0;
    virtual const std::string& previewItemURL() const = 0;
};
class PreviewInfoItem {
public:
    using Date = std::chrono::system_clock::time_point;
    virtual ~PreviewInfoItem() = default;
    virtual std::optional<Date> creationDate() const = 0;
    virtual std::optional<Date> modificationDate() const = 0;
    virtual const std::string& url() const = 0;
};
class QuickLookPresenter : public AtomPresenter {
public:
    virtual void showPreviewItem(std::shared_ptr<PreviewItem> item) = 0;
};
class FileInfoPresenter : public AtomPresenter {
public:
    virtual void showInfo(std::shared_ptr<PreviewInfoItem> item) = 0;
};

// ---- plain panes: an empty view each, remembering what they were told
class StandInPane {
public:
    StandInPane() : m_view(new QWidget) {}
    ~StandInPane() { delete m_view.data(); }
    QWidget* paneView() const { return m_view; }

private:
    QPointer<QWidget> m_view;
};

class StandInQuickLookPresenter final : public QuickLookPresenter, public StandInPane {
public:
    QWidget* view() override { return paneView(); }
    void showPreviewItem(std::shared_ptr<PreviewItem> item) override { shown = std::move(item); }
    std::shared_ptr<PreviewItem> shown;
};

class StandInFileInfoPresenter final : public FileInfoPresenter, public StandInPane {
public:
    QWidget* view() override { return paneView(); }
    void showInfo(std::shared_ptr<PreviewInfoItem> item) override
    {
        if (item)
            shown = std::move(item);
    }
    std::shared_ptr<PreviewInfoItem> shown;
};

}  // namespace tdl::ui
