#pragma once

// Rows of the remove sheet for the widget tests: a file row whose tick and
// state change only when the test publishes them (as the model does), a
// folder node, and the structures the three view modes give.

#include "displaylists/removal/RemoveItem.h"
#include "displaylists/removal/RemoveResultNodes.h"
#include "model/app/AppErrors.h"
#include "ui/removal/RemoveModelGateway.h"

#include "ui/views/outline/OutlineFixtures.h"

#include <memory>
#include <string>
#include <vector>

namespace tdl::uitest {

class FakeRemoveItem final : public displaylists::RemoveItem {
public:
    explicit FakeRemoveItem(std::string path, std::int64_t size = 1000, bool selected = true, bool directory = false)
        : m_url(std::move(path)), m_size(size), m_selected(selected), m_directory(directory)
    {
        m_date = DisplayItemsMaker::date(2024, 3, 5, 15);
    }

    foundation::WeakObjects<displaylists::RemoveItemListener>& listeners() override { return m_listeners; }
    const removal::RemoveItemState& state() const override { return m_state; }
    bool removeStartedSkippingCurrentItem() const override { return m_skipping; }
    const std::string& url() const override { return m_url; }
    bool isDirectory() const override { return m_directory; }
    std::int64_t size() const override { return m_size; }
    std::optional<Date> contentModificationDate() const override { return m_date; }
    bool isSelected() const override { return m_selected; }
    displaylists::RemoveItemIcon icon() const override
    {
        displaylists::RemoveItemIcon icon;
        icon.isFolder = m_directory;
        const auto slash = m_url.rfind('/');
        const std::string name = slash == std::string::npos ? m_url : m_url.substr(slash + 1);
        const auto dot = name.rfind('.');
        if (!m_directory && dot != std::string::npos && dot > 0)
            icon.fileExtension = name.substr(dot + 1);
        return icon;
    }

    // The model's new content for the row, told to the listeners.
    void publish(bool selected, removal::RemoveItemState state, bool skipping = false)
    {
        m_selected = selected;
        m_state = std::move(state);
        m_skipping = skipping;
        m_listeners.forEach([this](displaylists::RemoveItemListener& listener) { listener.removeItemChanged(*this); });
    }
    void setDate(std::optional<Date> date) { m_date = date; }

    // The ticks asked of the model for this row (through RowRecordingGateway);
    // like the real row, the tick itself stays until published.
    mutable std::vector<bool> requests;

private:
    foundation::WeakObjects<displaylists::RemoveItemListener> m_listeners;
    removal::RemoveItemState m_state;
    bool m_skipping = false;
    std::string m_url;
    std::int64_t m_size;
    bool m_selected;
    bool m_directory;
    std::optional<Date> m_date;
};

// The sheet's gateway as the table sees it: a row's tick is kept on the row.
class RowRecordingGateway final : public ui::RemoveModelGateway {
public:
    void setRowSelected(const displaylists::RemoveItem& row, bool selected) override
    {
        if (const auto* fake = dynamic_cast<const FakeRemoveItem*>(&row))
            fake->requests.push_back(selected);
    }
};

class FakeFolder final : public displaylists::FolderDisplayItem {
public:
    FakeFolder(std::string path, std::vector<std::shared_ptr<displaylists::BaseListDisplayItem>> items)
        : m_path(std::move(path)), m_items(std::move(items))
    {}
    const std::vector<std::shared_ptr<displaylists::BaseListDisplayItem>>& displayItems() const override
    {
        return m_items;
    }
    const std::string& path() const override { return m_path; }

private:
    std::string m_path;
    std::vector<std::shared_ptr<displaylists::BaseListDisplayItem>> m_items;
};

inline removal::RemoveItemState failedWith(const std::string& description)
{
    return removal::RemoveItemState::failed(
        model::AppErrors::makeError(model::AppErrors::removalFailureCode, description, std::nullopt));
}

// A structure over nodes that list their own children (folders, headers), as
// the remove list's structures do.
inline std::shared_ptr<TestStructure> removeStructure(std::vector<TestStructure::Item> roots)
{
    auto structure = std::make_shared<TestStructure>(roots);
    std::vector<TestStructure::Item> pending = roots;
    while (!pending.empty()) {
        auto item = pending.back();
        pending.pop_back();
        const std::vector<TestStructure::Item>* children = nullptr;
        if (auto* folder = dynamic_cast<displaylists::FolderDisplayItem*>(item.get()))
            children = &folder->displayItems();
        else if (auto* header = dynamic_cast<displaylists::RemoveResultGroupItem*>(item.get()))
            children = &header->displayItems();
        if (!children)
            continue;
        structure->children(item, *children);
        pending.insert(pending.end(), children->begin(), children->end());
    }
    return structure;
}

}  // namespace tdl::uitest
