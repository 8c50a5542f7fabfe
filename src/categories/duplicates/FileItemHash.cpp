#include "categories/duplicates/FileItemHash.h"

#include <string_view>

namespace tdl::categories {

FileItemHash::FileItemHash(FileItemHashKind kind, std::string value)
    : m_kind(kind), m_value(std::move(value)), m_hash(std::hash<std::string>()(m_value))
{
    // Mixes the kind in so that equal texts of two kinds land apart.
    m_hash ^= (static_cast<std::size_t>(m_kind) + 1) * 0x9E3779B97F4A7C15ULL;
}

StringFileItemHash StringFileItemHash::emptyFileKey(std::string_view name)
{
    std::string key;
    key.reserve(name.size() + 11);
    key.append(name);
    key.append(":#filename#");
    return StringFileItemHash(FileItemHashKind::emptyFileName, std::move(key));
}

}  // namespace tdl::categories
