#pragma once

#include "categories/common/Collector.h"
#include "categories/common/SpecifiedMutableSet.h"
#include "filetree/tree/FileSystemItem.h"

#include <memory>

namespace tdl::categories {

// Scanned files by one key: a set of files per key, made empty on first use.
template <typename Key, typename Hash = std::hash<Key>>
class ItemsStorage final
    : public Collector<Key, std::shared_ptr<SpecifiedMutableSet<filetree::FileSystemItemPtr>>, Hash> {
public:
    using Set = SpecifiedMutableSet<filetree::FileSystemItemPtr>;

    ItemsStorage() : Collector<Key, std::shared_ptr<Set>, Hash>([] { return std::make_shared<Set>(); }) {}
};

}  // namespace tdl::categories
