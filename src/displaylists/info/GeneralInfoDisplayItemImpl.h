#pragma once

#include "displaylists/items/BaseListDisplayItem.h"
#include "model/requests/SidebarDisplayInfo.h"

#include <cstdint>
#include <memory>

namespace tdl::displaylists {

// The total size of every scanned item a category lists, each counted once.
struct GeneralInfoContent {
    std::int64_t totalSize = 0;  // bytes
};

// The sidebar's total row, refreshed by the change center. Main thread.
class GeneralInfoDisplayItemImpl final : public model::GeneralInfoDisplayItem, public model::DisplayContentObserver {
public:
    static std::shared_ptr<GeneralInfoDisplayItemImpl> create(Tracker tracker, GeneralInfoContent content);
    ~GeneralInfoDisplayItemImpl() override { m_tracker.removeContentObserver(this); }

    std::int64_t totalSize() const override { return m_content.totalSize; }
    std::shared_ptr<model::GeneralInfoDisplayItemListener> listener() const override { return m_listener.lock(); }
    void setListener(std::weak_ptr<model::GeneralInfoDisplayItemListener> listener) override
    {
        m_listener = std::move(listener);
    }
    // A value of another type keeps the total; the listener is told anyway.
    void contentDidChange(Id id, const std::any& content) override;

private:
    GeneralInfoDisplayItemImpl(Tracker tracker, GeneralInfoContent content)
        : m_tracker(std::move(tracker)), m_content(content)
    {}

    Tracker m_tracker;
    GeneralInfoContent m_content;
    std::weak_ptr<model::GeneralInfoDisplayItemListener> m_listener;
};

}  // namespace tdl::displaylists
