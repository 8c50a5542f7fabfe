#pragma once

#include "displaylists/info/GeneralInfoCalculator.h"
#include "displaylists/info/ModelInfoDisplayItem.h"
#include "model/items/ModelInfoItemInterface.h"
#include "model/requests/SidebarDisplayInfo.h"

#include <atomic>
#include <memory>

namespace tdl::displaylists {

// A category's figures for the sidebar. Setting a flag or the size announces
// the change; as a listener of the category's main bag it takes the bag's
// largest selectable size as the category's size. Values are atomic: the
// model queue writes, the flush and the requests read.
class ModelInfoItem final : public model::ModelInfoItemInterface,
                            public model::DisplayContentProvider,
                            public model::SidebarDisplayInfoSource,
                            public std::enable_shared_from_this<ModelInfoItem> {
public:
    // Registers as the provider of the tracker's id. `total` is the
    // application's one total calculator (may be null).
    static std::shared_ptr<ModelInfoItem> create(Tracker tracker, model::DisplayElement element,
                                                 std::shared_ptr<GeneralInfoCalculator> total);
    ~ModelInfoItem() override { m_tracker.unregisterContentProvider(); }

    model::DisplayElement element() const override { return m_element; }
    bool isScanningEnable() const override { return m_scanningEnable; }
    void setIsScanningEnable(bool value) override { store(m_scanningEnable, value); }
    bool isScanning() const override { return m_scanning; }
    void setIsScanning(bool value) override { store(m_scanning, value); }
    std::int64_t size() const override { return m_size; }
    void setSize(std::int64_t size) override { store(m_size, size); }

    void selectionChanged(model::SelectionBag&) override {}
    void lastNotSelectedItemChanged(model::SelectionBag&) override {}
    void maxSelectionSizeChanged(model::SelectionBag&, std::int64_t size) override { setSize(size); }

    ModelInfoItemDisplayData displayData() const { return {m_size, m_scanning, m_element, m_scanningEnable}; }
    std::any currentContent() override { return displayData(); }

    std::shared_ptr<model::SubModelBaseDisplayInfo> makeDisplayItem() override
    {
        return ModelInfoDisplayItem::create(m_tracker, displayData());
    }
    std::shared_ptr<model::GeneralInfoDisplayItem> makeTotalDisplayItem() override
    {
        return m_total ? m_total->makeDisplayItem() : nullptr;
    }

private:
    ModelInfoItem(Tracker tracker, model::DisplayElement element, std::shared_ptr<GeneralInfoCalculator> total)
        : m_tracker(std::move(tracker)), m_element(element), m_total(std::move(total))
    {}
    template <typename T, typename V> void store(std::atomic<T>& field, V value)
    {
        field = value;
        m_tracker.contentChanged();
    }

    const Tracker m_tracker;
    const model::DisplayElement m_element;
    const std::shared_ptr<GeneralInfoCalculator> m_total;
    std::atomic<bool> m_scanningEnable{false};
    std::atomic<bool> m_scanning{false};
    std::atomic<std::int64_t> m_size{0};
};

}  // namespace tdl::displaylists
