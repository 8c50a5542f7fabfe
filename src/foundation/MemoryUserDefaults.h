#pragma once

#include "foundation/UserDefaults.h"

#include <mutex>

namespace tdl::foundation {

// A settings store that lives in memory only: the default before the app
// installs its file store, and the store of unit tests.
class MemoryUserDefaults final : public UserDefaults {
public:
    std::optional<PlistValue> objectForKey(const std::string& key) const override;
    void setObject(const std::string& key, PlistValue value) override;
    void removeObject(const std::string& key) override;
    std::vector<std::string> allKeys() const override;
    bool synchronize() override;

    // How often synchronize() was called; tests check that writes synchronise.
    int synchronizeCount() const;

private:
    mutable std::mutex m_mutex;
    PlistDictionary m_values;
    int m_synchronizeCount = 0;
};

}  // namespace tdl::foundation
