#pragma once

// The per-extension memory of the file kinds: what the MIME database and the
// extra-type table decided for an extension. Keyed by the extension exactly
// as written ("JPG" and "jpg" are two entries). Only answers that follow from
// the extension alone are kept; whether one path is a folder is never cached.
//
// Safe from any thread (one small lock). Bounded: when full it starts afresh,
// so a tree of millions of made-up extensions cannot grow it without end.

#include "model/items/FileType.h"

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tdl::categories {

class FileTypeCache {
public:
    // What an extension alone decides.
    struct Entry {
        // The kind, unless `folderWhenDirectory`.
        model::FileType type = model::FileType::other;
        // The extension decides nothing: a directory is a folder, anything else other.
        bool folderWhenDirectory = false;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    static constexpr std::size_t kDefaultCapacity = 4096;

    explicit FileTypeCache(std::size_t capacity = kDefaultCapacity) : m_capacity(capacity) {}

    std::optional<Entry> fileTypeIdentifierWithExtension(std::string_view extension) const;
    void setMimeKind(Entry entry, std::string_view extension);
    std::size_t count() const;

private:
    const std::size_t m_capacity;
    mutable std::mutex m_mutex;  // guards m_entries
    std::unordered_map<std::string, Entry> m_entries;
};

}  // namespace tdl::categories
