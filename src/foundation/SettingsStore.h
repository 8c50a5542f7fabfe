#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tdl::foundation {

struct StoredValue;
using StoredArray = std::vector<StoredValue>;
using StoredDictionary = std::map<std::string, StoredValue>;
using StoredData = std::vector<std::uint8_t>;
// An absolute time, in the system clock's units since the Unix epoch.
using StoredDate = std::chrono::system_clock::time_point;

// One stored value of the user defaults: the property-list kinds. Integers and
// doubles are distinct kinds here; a reader converts between them only exactly.
struct StoredValue {
    using Storage =
        std::variant<bool, std::int64_t, double, std::string, StoredData, StoredDate, StoredArray, StoredDictionary>;
    Storage value;

    StoredValue() : value(false) {}
    template <typename V, typename = std::enable_if_t<std::is_constructible_v<Storage, V&&>>>
    StoredValue(V&& v) : value(std::forward<V>(v))
    {}
    StoredValue(int v) : value(static_cast<std::int64_t>(v)) {}
    StoredValue(const char* v) : value(std::string(v)) {}

    bool operator==(const StoredValue&) const = default;
};

// The keys of a dictionary, sorted (a std::map keeps them so).
inline std::vector<std::string> keysOf(const StoredDictionary& dictionary)
{
    std::vector<std::string> keys;
    keys.reserve(dictionary.size());
    for (const auto& entry : dictionary)
        keys.push_back(entry.first);
    return keys;
}

// The application's settings store (the user defaults): typed values under
// string keys. Implementations: a file under $XDG_CONFIG_HOME/tandrel/ written
// atomically (platform layer) and an in-memory one for tests. Used from one
// thread at a time by each owner; implementations guard themselves with a lock
// so separate owners on separate queues are safe.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual std::optional<StoredValue> objectForKey(const std::string& key) const = 0;
    virtual void setObject(const std::string& key, StoredValue value) = 0;
    virtual void removeObject(const std::string& key) = 0;
    // Every key, sorted.
    virtual std::vector<std::string> allKeys() const = 0;
    // Makes the stored state durable; false when that failed (the in-memory state stays).
    virtual bool synchronize() = 0;

    // The process-wide store (a ProcessWide object, read without a lock). The
    // application installs the file store at start, before other threads run;
    // until then (and in tests that do not install one) it is an in-memory
    // store. Null installs a new empty in-memory store; tests replace the
    // store between cases, with no other thread running.
    static std::shared_ptr<SettingsStore> standard();
    static void setStandard(std::shared_ptr<SettingsStore> defaults);
};

}  // namespace tdl::foundation
