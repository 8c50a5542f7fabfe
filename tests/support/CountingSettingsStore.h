#pragma once

// A settings store in memory that counts its reads and synchronisations, for
// the tests that check when the settings are asked and when writes are made
// to last. Any thread.

#include "foundation/MemorySettingsStore.h"

#include <atomic>

namespace tdl::testsupport {

class CountingSettingsStore final : public foundation::SettingsStore {
public:
    std::optional<foundation::StoredValue> objectForKey(const std::string& key) const override
    {
        ++m_reads;
        return m_store.objectForKey(key);
    }
    void setObject(const std::string& key, foundation::StoredValue value) override
    {
        m_store.setObject(key, std::move(value));
    }
    void removeObject(const std::string& key) override { m_store.removeObject(key); }
    std::vector<std::string> allKeys() const override { return m_store.allKeys(); }
    bool synchronize() override
    {
        ++m_synchronizeCount;
        return m_store.synchronize();
    }

    int reads() const { return m_reads.load(); }
    int synchronizeCount() const { return m_synchronizeCount.load(); }

private:
    foundation::MemorySettingsStore m_store;
    mutable std::atomic<int> m_reads{0};
    std::atomic<int> m_synchronizeCount{0};
};

}  // namespace tdl::testsupport
