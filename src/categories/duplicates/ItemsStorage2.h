#pragma once

#include "categories/common/Collector.h"
#include "categories/duplicates/ItemsStorage.h"

#include <functional>
#include <memory>

namespace tdl::categories {

// Scanned files by two keys: for each first key an ItemsStorage by the second.
//     storage.itemForKey(size)->itemForKey(hash)->add(file);
template <typename Key1, typename Key2, typename Hash1 = std::hash<Key1>, typename Hash2 = std::hash<Key2>>
class ItemsStorage2 : public Collector<Key1, std::shared_ptr<ItemsStorage<Key2, Hash2>>, Hash1> {
public:
    using Inner = ItemsStorage<Key2, Hash2>;
    using Set = typename Inner::Set;

    ItemsStorage2() : Collector<Key1, std::shared_ptr<Inner>, Hash1>([] { return std::make_shared<Inner>(); }) {}

    // Every bucket with both of its keys, in no particular order.
    void forEachItems(const std::function<void(const Key1&, const Key2&, const Set&)>& block) const
    {
        this->forEach([&](const Key1& key1, const std::shared_ptr<Inner>& inner) {
            inner->forEach([&](const Key2& key2, const std::shared_ptr<Set>& set) { block(key1, key2, *set); });
        });
    }
};

}  // namespace tdl::categories
