#pragma once

#include "displaylists/sections/DividerSection.h"
#include "displaylists/sections/SectionsDivider.h"
#include "displaylists/structures/ListStructureDisplayItem.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace tdl::displaylists {

// A sorted flat list cut into sections: the root's children are the sections
// in the divider's order (no empty ones), a section's children its rows in
// list order. Built whole by the constructor.
template <typename T, typename Section = DividerSection<T>>
class LinearListDividedAmongSectionsListStructureDisplayItem final : public ListStructureDisplayItem {
public:
    // Each row in the section the divider names for it (reads the rows: main thread).
    LinearListDividedAmongSectionsListStructureDisplayItem(const std::vector<std::shared_ptr<T>>& displayItems,
                                                           const SectionsDivider& divider)
        : LinearListDividedAmongSectionsListStructureDisplayItem(displayItems, titlesOf(displayItems, divider), divider)
    {}
    // Row i in the section titled titles[i], the sections in the divider's
    // order (reads no row: any thread).
    LinearListDividedAmongSectionsListStructureDisplayItem(const std::vector<std::shared_ptr<T>>& displayItems,
                                                           const std::vector<std::string>& titles,
                                                           const SectionsDivider& divider)
    {
        std::unordered_map<std::string, std::vector<std::shared_ptr<T>>> byTitle;
        for (std::size_t i = 0; i < displayItems.size() && i < titles.size(); ++i)
            byTitle[titles[i]].push_back(displayItems[i]);
        divider.forEachSectionName([&](const std::string& title) {
            auto found = byTitle.find(title);
            if (found == byTitle.end() || found->second.empty())
                return;
            m_sections.push_back(std::make_shared<Section>(title, std::move(found->second)));
            byTitle.erase(found);  // a title given twice makes one section, at its first place
        });
    }

    const std::vector<std::shared_ptr<Section>>& sections() const { return m_sections; }

    std::size_t numberOfChildren(const BaseListDisplayItem* item) override
    {
        if (!item)
            return m_sections.size();
        const auto* section = dynamic_cast<const Section*>(item);
        return section ? section->groups().size() : 0;
    }
    std::shared_ptr<BaseListDisplayItem> child(std::ptrdiff_t index, const BaseListDisplayItem* item) override
    {
        if (index < 0)
            return nullptr;
        const auto at = static_cast<std::size_t>(index);
        if (!item)
            return at < m_sections.size() ? m_sections[at] : nullptr;
        const auto* section = dynamic_cast<const Section*>(item);
        if (!section || at >= section->groups().size())
            return nullptr;
        return section->groups()[at];
    }
    void appendChildren(const BaseListDisplayItem* item, std::vector<ChildEntry>& children) override
    {
        if (!item) {
            for (const auto& section : m_sections)
                children.push_back({section, section->groups().size()});
            return;
        }
        const auto* section = dynamic_cast<const Section*>(item);
        if (!section)
            return;
        children.reserve(children.size() + section->groups().size());
        for (const auto& row : section->groups())
            children.push_back({row, 0});
    }
    bool isListSupportAutoSelectAction() const override { return true; }
    foundation::WeakObjects<ListStructureDisplayItemListener>& listeners() override { return m_listeners; }

private:
    static std::vector<std::string> titlesOf(const std::vector<std::shared_ptr<T>>& displayItems,
                                             const SectionsDivider& divider)
    {
        std::vector<std::string> titles;
        titles.reserve(displayItems.size());
        for (const auto& item : displayItems)
            titles.push_back(divider.sectionName(*item));
        return titles;
    }

    std::vector<std::shared_ptr<Section>> m_sections;
    foundation::WeakObjects<ListStructureDisplayItemListener> m_listeners;
};

}  // namespace tdl::displaylists
