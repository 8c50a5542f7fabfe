/*
 * Keeps settings in a dictionary under a mutex and supplies the process-wide standard store. Reads
 * return copies, so a caller never holds a reference into the dictionary.
 */
#include "foundation/MemorySettingsStore.h"

#include "foundation/ProcessWide.h"

namespace tdl::foundation {

std::optional<StoredValue> MemorySettingsStore::objectForKey(const std::string& key) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_values.find(key);
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

void MemorySettingsStore::setObject(const std::string& key, StoredValue value)
{
    std::lock_guard lock(m_mutex);
    m_values[key] = std::move(value);
}

void MemorySettingsStore::removeObject(const std::string& key)
{
    std::lock_guard lock(m_mutex);
    m_values.erase(key);
}

std::vector<std::string> MemorySettingsStore::allKeys() const
{
    std::lock_guard lock(m_mutex);
    return keysOf(m_values);
}

bool MemorySettingsStore::synchronize()
{
    return true;
}

// Before a store is installed, callers share one fallback, created on first need.
std::shared_ptr<SettingsStore> SettingsStore::standard()
{
    if (const auto& installed = ProcessWide<SettingsStore>::shared())
        return installed;
    static const std::shared_ptr<SettingsStore> fallback = std::make_shared<MemorySettingsStore>();
    return fallback;
}

// Values are not carried over from the earlier store. A null argument installs a new, empty memory
// store, not the fallback of standard().
void SettingsStore::setStandard(std::shared_ptr<SettingsStore> defaults)
{
    ProcessWide<SettingsStore>::install(nullptr);
    ProcessWide<SettingsStore>::install(defaults ? std::move(defaults) : std::make_shared<MemorySettingsStore>());
}

}  // namespace tdl::foundation
