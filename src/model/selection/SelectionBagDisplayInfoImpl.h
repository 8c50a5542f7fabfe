#pragma once

// The selection summary of one bag, as a page holds it.
//
// Made on the model queue by SelectionBag::makeDisplayInfo() with the bag's
// figures of that moment; afterwards it observes the bag's id in the change
// center and receives the bag's figures on the main queue after every change,
// telling its listeners each time. Several summaries of one bag may coexist.
//
//     auto info = bag->makeDisplayInfo();      // model queue
//     info->listeners().add(presenter);        // main thread from here on
//     if (info->isAllVisibleSelected()) ...

#include "model/changes/AppContentModelChangeCenter.h"
#include "model/selection/SelectionBagDisplayContent.h"
#include "model/selection/SelectionBagInfo.h"

#include <memory>

namespace tdl::model {

class SelectionBagDisplayInfoImpl final : public SelectionBagInfo, public DisplayContentObserver {
public:
    using Tracker = AppContentModelChangeCenter::Tracker;

    // Registered as an observer of the tracker's id until released.
    static std::shared_ptr<SelectionBagDisplayInfoImpl> create(Tracker tracker, SelectionBagDisplayContent content);
    ~SelectionBagDisplayInfoImpl() override;
    SelectionBagDisplayInfoImpl(const SelectionBagDisplayInfoImpl&) = delete;
    SelectionBagDisplayInfoImpl& operator=(const SelectionBagDisplayInfoImpl&) = delete;

    const SelectionBagDisplayContent& content() const { return m_content; }
    void setContent(const SelectionBagDisplayContent& content) { m_content = content; }

    foundation::WeakObjects<SelectionBagInfoListener>& listeners() override { return m_listeners; }
    std::int64_t selectedSize() const override { return m_content.selectedSize; }
    std::int64_t maxSize() const override { return m_content.maxSize; }
    std::size_t selectedCount() const override { return m_content.selectedCount; }
    // By counts, not sizes: with empty files equal sizes say nothing.
    bool isAllSelected() const override { return m_content.selectedSelectableCount >= m_content.totalCount; }
    bool isNothingSelected() const override { return m_content.selectedCount == 0; }
    bool isAllVisibleSelected() const override { return m_content.totalVisibleCount == m_content.selectedVisibleCount; }
    bool isNothingVisibleSelected() const override { return m_content.selectedVisibleCount == 0; }
    bool isAllItemsWasRemoved() const override { return m_content.isAllItemsWasRemoved; }

    // Ignores content of any other type.
    void contentDidChange(AppContentModelChangeCenter::Id id, const std::any& value) override;

private:
    SelectionBagDisplayInfoImpl(Tracker tracker, SelectionBagDisplayContent content);

    Tracker m_tracker;
    SelectionBagDisplayContent m_content;
    foundation::WeakObjects<SelectionBagInfoListener> m_listeners;
};

}  // namespace tdl::model
