#include "foundation/MemoryUserDefaults.h"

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

namespace {
std::mutex g_standardMutex;
std::shared_ptr<UserDefaults>& standardSlot()
{
    static std::shared_ptr<UserDefaults> slot = std::make_shared<MemoryUserDefaults>();
    return slot;
}
}  // namespace

std::shared_ptr<UserDefaults> UserDefaults::standard()
{
    std::lock_guard lock(g_standardMutex);
    return standardSlot();
}

void UserDefaults::setStandard(std::shared_ptr<UserDefaults> defaults)
{
    std::lock_guard lock(g_standardMutex);
    standardSlot() = defaults ? std::move(defaults) : std::make_shared<MemoryUserDefaults>();
}

}  // namespace tdl::foundation
