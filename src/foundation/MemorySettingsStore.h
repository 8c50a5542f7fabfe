#pragma once

#include "foundation/SettingsStore.h"

#include <mutex>

namespace tdl::foundation {

// A settings store that lives in memory only: the default before the app
// installs its file store, and the store of unit tests.
class MemorySettingsStore final : public SettingsStore {
public:
    std::optional<StoredValue> objectForKey(const std::string& key) const override;
    void setObject(const std::string& key, StoredValue value) override;
    void removeObject(const std::string& key) override;
    std::vector<std::string> allKeys() const override;
    bool synchronize() override;

private:
    mutable std::mutex m_mutex;
    StoredDictionary m_values;
};

}  // namespace tdl::foundation
