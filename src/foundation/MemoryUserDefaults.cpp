/*
 * Keeps user defaults in a dictionary under a mutex, counts synchronisations, and supplies the
 * process-wide standard defaults. Reads return copies, so later writes do not change a value
 * already handed out.
 */
#include "foundation/MemoryUserDefaults.h"

#include "foundation/ProcessWide.h"

namespace tdl::foundation {

std::optional<PlistValue> MemoryUserDefaults::objectForKey(const std::string& key) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_values.find(key);
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

void MemoryUserDefaults::setObject(const std::string& key, PlistValue value)
{
    std::lock_guard lock(m_mutex);
    m_values[key] = std::move(value);
}

void MemoryUserDefaults::removeObject(const std::string& key)
{
    std::lock_guard lock(m_mutex);
    m_values.erase(key);
}

std::vector<std::string> MemoryUserDefaults::allKeys() const
{
    std::lock_guard lock(m_mutex);
    return keysOf(m_values);
}

// There is nothing to write out, so this succeeds every time and only counts the call.
bool MemoryUserDefaults::synchronize()
{
    std::lock_guard lock(m_mutex);
    ++m_synchronizeCount;
    return true;
}

int MemoryUserDefaults::synchronizeCount() const
{
    std::lock_guard lock(m_mutex);
    return m_synchronizeCount;
}

// The fallback is one shared object, so values set through it are seen by later callers until
// defaults are installed.
std::shared_ptr<UserDefaults> UserDefaults::standard()
{
    if (const auto& installed = ProcessWide<UserDefaults>::shared())
        return installed;
    static const std::shared_ptr<UserDefaults> fallback = std::make_shared<MemoryUserDefaults>();
    return fallback;
}

// Earlier values are not copied into the new defaults; null installs an empty memory store.
void UserDefaults::setStandard(std::shared_ptr<UserDefaults> defaults)
{
    ProcessWide<UserDefaults>::install(nullptr);
    ProcessWide<UserDefaults>::install(defaults ? std::move(defaults) : std::make_shared<MemoryUserDefaults>());
}

}  // namespace tdl::foundation
