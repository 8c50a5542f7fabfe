/*
 * Maps an extension to its decided kind; lookups hand out copies, so no reference outlives the
 * lock.
 */
#include "categories/kinds/FileTypeCache.h"

namespace tdl::categories {

std::optional<FileTypeCache::Entry> FileTypeCache::fileTypeIdentifierWithExtension(std::string_view extension) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_entries.find(std::string(extension));
    if (found == m_entries.end())
        return std::nullopt;
    return found->second;
}

void FileTypeCache::setMimeKind(Entry entry, std::string_view extension)
{
    std::lock_guard lock(m_mutex);
    // The contains test lets a full cache update a known extension in place. With capacity 2
    // holding jpg and png, setting gif leaves only gif.
    if (m_entries.size() >= m_capacity && !m_entries.contains(std::string(extension)))
        m_entries.clear();
    m_entries.insert_or_assign(std::string(extension), entry);
}

std::size_t FileTypeCache::count() const
{
    std::lock_guard lock(m_mutex);
    return m_entries.size();
}

}  // namespace tdl::categories
