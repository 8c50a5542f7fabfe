#pragma once

#include "displaylists/sections/SectionsDivider.h"
#include "foundation/OrderedDictionaryWithDefaultValue.h"

#include <optional>
#include <utility>

namespace tdl::displaylists {

// A divider over an ordered table from a key of the row to its title; a row
// whose key has no title gets the default title (the table's last one).
template <typename Key, typename Hash = std::hash<Key>> class BaseSectionsDivider : public SectionsDivider {
public:
    using Titles = foundation::OrderedDictionaryWithDefaultValue<Key, std::string, Hash>;

    explicit BaseSectionsDivider(Titles orderedDictionary) : m_orderedDictionary(std::move(orderedDictionary)) {}

    void forEachSectionName(const std::function<void(const std::string&)>& visitor) const override
    {
        const auto& titles = m_orderedDictionary.allValues();
        if (isReversed()) {
            for (auto it = titles.rbegin(); it != titles.rend(); ++it)
                visitor(*it);
        } else {
            for (const auto& title : titles)
                visitor(title);
        }
    }
    std::string sectionName(const DividableItem& item) const override { return sectionNameForKey(key(item)); }
    std::string sectionNameForKey(const std::optional<Key>& key) const
    {
        return key ? m_orderedDictionary.valueForKey(*key) : m_orderedDictionary.defaultValue();
    }
    virtual std::optional<Key> key(const DividableItem&) const { return std::nullopt; }
    virtual bool isReversed() const { return false; }

private:
    const Titles m_orderedDictionary;
};

}  // namespace tdl::displaylists
