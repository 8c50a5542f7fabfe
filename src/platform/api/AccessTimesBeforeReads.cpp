#include "platform/api/AccessTimesBeforeReads.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace tdl::platform {

namespace {

struct Kept {
    // The access time before our first read since someone else's.
    AccessTimesBeforeReads::Date before;
    // The access time our last ended read left.
    AccessTimesBeforeReads::Date after;
    // Our reads of the file going on now.
    std::uint32_t reading = 0;
};

struct IdentityHash {
    std::size_t operator()(const FileIdentity& file) const noexcept
    {
        return static_cast<std::size_t>(file.inode * 0x9E3779B97F4A7C15ull ^ file.device);
    }
};

struct Table {
    std::mutex lock;
    std::unordered_map<FileIdentity, Kept, IdentityHash> files;
};

Table& table()
{
    // Never destroyed: a worker may end a read while the process exits.
    static Table* const shared = new Table;
    return *shared;
}

}  // namespace

void AccessTimesBeforeReads::readStarts(const FileIdentity& file, Date current)
{
    Table& t = table();
    std::lock_guard lock(t.lock);
    auto [it, inserted] = t.files.try_emplace(file, Kept{current, current, 0});
    Kept& kept = it->second;
    if (kept.reading == 0) {
        // Moved since our last read ended: someone else opened the file, and
        // the time before this read is theirs.
        if (!inserted && kept.after != current)
            kept.before = current;
        kept.after = current;
    }
    ++kept.reading;
}

void AccessTimesBeforeReads::readEnded(const FileIdentity& file, Date current)
{
    Table& t = table();
    std::lock_guard lock(t.lock);
    const auto it = t.files.find(file);
    if (it == t.files.end())
        return;
    Kept& kept = it->second;
    if (kept.reading > 0)
        --kept.reading;
    kept.after = current;
    if (kept.reading == 0 && kept.after == kept.before)
        t.files.erase(it);  // our reads left the time as it was (noatime, relatime)
}

AccessTimesBeforeReads::Date AccessTimesBeforeReads::shown(const FileIdentity& file, Date current)
{
    Table& t = table();
    std::lock_guard lock(t.lock);
    const auto it = t.files.find(file);
    if (it == t.files.end())
        return current;
    const Kept& kept = it->second;
    if (kept.reading > 0 || kept.after == current)
        return kept.before;
    t.files.erase(it);  // opened by someone else since our reads
    return current;
}

std::size_t AccessTimesBeforeReads::size()
{
    Table& t = table();
    std::lock_guard lock(t.lock);
    return t.files.size();
}

void AccessTimesBeforeReads::clear()
{
    Table& t = table();
    std::lock_guard lock(t.lock);
    t.files.clear();
}

}  // namespace tdl::platform
