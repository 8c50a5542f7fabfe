#pragma once

#include "categories/common/Collector.h"
#include "categories/common/SpecifiedMutableSet.h"

#include <memory>

namespace tdl::categories {

// A multimap: a Collector whose values are sets, each made empty on first use.
//     collector.itemForKey(name)->add(item);
template <typename Key, typename Value, typename Hash = std::hash<Key>>
class SpecifiedCollector : public Collector<Key, std::shared_ptr<SpecifiedMutableSet<Value>>, Hash> {
public:
    using Set = SpecifiedMutableSet<Value>;

    SpecifiedCollector() : Collector<Key, std::shared_ptr<Set>, Hash>([] { return std::make_shared<Set>(); }) {}
};

}  // namespace tdl::categories
