#pragma once

// The list proxy of a model without display lists (the headless model: the
// benchmarks, the model factory until the category pages exist). It keeps a
// list's items by identity, answers which of them the filter text and the
// selection option let through, in the comparator's order, and builds no
// display structure. It tells its listener nothing: the models refresh what
// depends on the shown items themselves after a filter or option change.
//
// Model queue only, as every list proxy.

#include "categories/common/IdentityOrderedSet.h"
#include "model/items/DisplayListModelProxyInterface.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tdl::categories {

class PlainListModelProxy final : public model::DisplayListModelProxyInterface {
public:
    explicit PlainListModelProxy(bool ignoreSelectionOption) : m_ignoreSelectionOption(ignoreSelectionOption) {}

    void addItem(ItemPtr item) override;
    void addItems(const std::vector<ItemPtr>& items) override;
    void removeItem(const model::ConvertibleToBaseListDisplayItem& item) override;
    void removeItems(const std::vector<ItemPtr>& items) override;
    void removeAllItems() override;
    void forEachVisibleItem(const std::function<void(const ItemPtr&)>& visit) override;
    std::size_t visibleCount() override { return visibleItems().size(); }
    void setNeedsRebuild() override { m_visible.reset(); }
    void notifyContentChanged() override {}
    model::SelectionFilterOption selectionOption() const override { return m_selectionOption; }
    bool ignoreSelectionOption() const override { return m_ignoreSelectionOption; }

    void setListener(std::weak_ptr<model::DisplayListModelProxyListener> listener) override
    {
        m_listener = std::move(listener);
    }
    void setComparator(model::ListItemComparator comparator) override;
    void setFilteringString(const std::string& filter) override;
    void setSelectionOption(model::SelectionFilterOption option) override;
    void setDivider(model::SectionsDividerKind divider) override { m_divider = divider; }
    bool isItemVisible(const model::ConvertibleToBaseListDisplayItem& item) const override;
    std::shared_ptr<model::DisplayListStructure> displayStructure() override { return nullptr; }

    // ---- SelectionBagListener: a selection change can change what the
    // selected-files view shows.
    void selectionChanged(model::SelectionBag&) override { m_visible.reset(); }
    void lastNotSelectedItemChanged(model::SelectionBag&) override {}
    void maxSelectionSizeChanged(model::SelectionBag&, std::int64_t) override {}

    std::size_t count() const { return m_items.size(); }
    model::SectionsDividerKind divider() const { return m_divider; }

private:
    const std::vector<ItemPtr>& visibleItems();

    const bool m_ignoreSelectionOption;
    IdentityOrderedSet<model::ConvertibleToBaseListDisplayItem> m_items;
    std::optional<std::vector<ItemPtr>> m_visible;  // rebuilt when stale
    std::weak_ptr<model::DisplayListModelProxyListener> m_listener;
    model::ListItemComparator m_comparator;
    std::string m_filter;
    model::SelectionFilterOption m_selectionOption = model::SelectionFilterOption::all;
    model::SectionsDividerKind m_divider = model::SectionsDividerKind::none;
};

}  // namespace tdl::categories
