#pragma once

#include "displaylists/info/ModelInfoItemDisplayData.h"
#include "displaylists/items/BaseListDisplayItem.h"
#include "model/requests/SidebarDisplayInfo.h"

#include <memory>

namespace tdl::displaylists {

// A sidebar row's view of one category's figures, refreshed by the change
// center. Main thread; observes its id from creation to destruction.
class ModelInfoDisplayItem final : public model::SubModelBaseDisplayInfo, public model::DisplayContentObserver {
public:
    static std::shared_ptr<ModelInfoDisplayItem> create(Tracker tracker, ModelInfoItemDisplayData content);
    ~ModelInfoDisplayItem() override { m_tracker.removeContentObserver(this); }

    const ModelInfoItemDisplayData& content() const { return m_content; }
    foundation::WeakObjects<model::SubModelBaseDisplayInfoListener>& listeners() override { return m_listeners; }
    std::int64_t size() const override { return m_content.size; }
    bool isScanning() const override { return m_content.isScanning; }
    model::DisplayElement element() const override { return m_content.element; }
    bool isScanningEnable() const override { return m_content.isScanningEnable; }

    // A value of another type keeps the figures; the listeners are told anyway.
    void contentDidChange(Id id, const std::any& content) override;

private:
    ModelInfoDisplayItem(Tracker tracker, ModelInfoItemDisplayData content)
        : m_tracker(std::move(tracker)), m_content(content)
    {}

    foundation::WeakObjects<model::SubModelBaseDisplayInfoListener> m_listeners;
    Tracker m_tracker;
    ModelInfoItemDisplayData m_content;
};

}  // namespace tdl::displaylists
