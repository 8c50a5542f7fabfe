#pragma once

#include "categories/duplicates/FileItemHash.h"
#include "categories/duplicates/ItemsStorage2.h"
#include "model/scan/DuplicatesSearcher.h"

#include <cstdint>
#include <memory>

namespace tdl::categories {

// The result of a duplicate search: files by logical size (bytes), then by
// content key. Every bucket of two or more files is one group of duplicates:
// the same size and the same whole-content digest (or, for empty files, the
// same name), and never one file twice, whether as the same node or as two
// paths of one file (hard links, a folder under two scan roots). Buckets of
// one file are normal. Read-only once handed over.
class DuplicatesSearchStorage final : public model::DuplicatesSearchResult,
                                      public ItemsStorage2<std::int64_t, FileItemHash> {
public:
    // The storage behind a result the model passed on; null for another kind.
    static const DuplicatesSearchStorage* from(const model::DuplicatesSearchResult* result)
    {
        return dynamic_cast<const DuplicatesSearchStorage*>(result);
    }
};

}  // namespace tdl::categories
