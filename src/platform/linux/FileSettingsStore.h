#pragma once

#include "foundation/SettingsStore.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace tdl::platform {

// The user defaults kept in one file, by default $XDG_CONFIG_HOME/tandrel/settings.
//
// The file is read once, at construction; afterwards every read and write works
// on memory and synchronize() writes the whole store when something changed.
// A write goes to a fresh temporary file in the same folder, is fsynced and
// renamed over the old file, and the folder is fsynced: a process killed at
// any point leaves either the old file or the new one, never a mix. Temporary
// files left by such a process are removed at the next load.
//
// A file that cannot be read or parsed, or is larger than kMaxFileSize, is
// renamed to "<name>.corrupt-<UTC timestamp>" unread and the store starts
// empty. When even that rename fails the store never writes, so the
// unreadable file is not replaced.
//
// Safe to use from any thread: one mutex guards the values, and writes are
// serialised by a second one so readers do not wait for fsync.
class FileSettingsStore final : public foundation::SettingsStore {
public:
    // The largest settings file read or written, in bytes. Settings are a few
    // kilobytes; a larger file is damaged or was put there to exhaust memory.
    static constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;

    explicit FileSettingsStore(std::string path = defaultPath());
    // Writes what has not been synchronised yet.
    ~FileSettingsStore() override;
    FileSettingsStore(const FileSettingsStore&) = delete;
    FileSettingsStore& operator=(const FileSettingsStore&) = delete;

    std::optional<foundation::StoredValue> objectForKey(const std::string& key) const override;
    void setObject(const std::string& key, foundation::StoredValue value) override;
    void removeObject(const std::string& key) override;
    std::vector<std::string> allKeys() const override;
    // Writes the file when something changed since the last successful write.
    // False when the write failed (the values stay in memory and stay dirty),
    // when the encoded store is larger than kMaxFileSize (likewise), or when
    // the store refuses to write (see above).
    bool synchronize() override;

    const std::string& path() const { return m_path; }

    // $XDG_CONFIG_HOME/tandrel/settings; ~/.config when XDG_CONFIG_HOME is
    // unset, empty or relative (relative values are invalid by the XDG rules).
    static std::string defaultPath();

    // The file format, exposed for tests: a header line, the encoded top-level
    // dictionary and a trailer line carrying a checksum of the encoding.
    static std::string encode(const foundation::StoredDictionary& values);
    static std::optional<foundation::StoredDictionary> decode(std::string_view bytes);

private:
    void load();
    // Renames the unusable file aside; false when it could not.
    bool setAside();
    bool writeAtomically(const std::string& bytes) const;

    const std::string m_path;

    mutable std::mutex m_mutex;  // guards the fields below
    foundation::StoredDictionary m_values;
    bool m_dirty = false;
    bool m_writable = true;
    std::uint64_t m_generation = 0;  // bumped by every change; tells a write whether it is still current

    std::mutex m_writeMutex;  // serialises synchronize(); taken before m_mutex, never after
};

}  // namespace tdl::platform
