#pragma once

#include "foundation/ManualExecutor.h"
#include "platform/api/RemovalFileSystem.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace tdl::removal::test {

// A file system of facts set by the test. Removals answer the scripted
// failure of a path (else succeed and make the path vanish) and move the fake
// clock on by `step`, so a run's timing is exact.
class FakeRemovalFileSystem final : public platform::RemovalFileSystem {
public:
    std::map<std::string, platform::RemovalEntryFacts> entries;
    std::map<std::string, platform::RemovalVolumeFacts> volumes;  // by item path
    std::map<std::string, platform::TrashState> trashStates;      // by item path; usable when absent
    std::map<std::string, platform::RemovalFailure> failures;     // by item path
    std::set<std::string> vanishOnFailure;                        // gone once their removal failed
    std::shared_ptr<foundation::FakeClock> clock;
    foundation::Duration step{};
    std::vector<std::string> removed;      // in order
    std::set<std::string> removedForGood;  // of `removed`, those deleted rather than trashed

    bool entryExists(const std::string& path) const override
    {
        std::lock_guard lock(m_mutex);
        return entries.count(path) != 0;
    }
    std::optional<platform::RemovalEntryFacts> entryFacts(const std::string& path) const override
    {
        std::lock_guard lock(m_mutex);
        const auto it = entries.find(path);
        return it == entries.end() ? std::nullopt : std::optional(it->second);
    }
    std::optional<platform::RemovalVolumeFacts> volumeFacts(const std::string& path) const override
    {
        const auto it = volumes.find(path);
        return it == volumes.end() ? std::nullopt : std::optional(it->second);
    }
    platform::TrashLookup trashFor(const std::string& path, bool) const override
    {
        const auto it = trashStates.find(path);
        platform::TrashLookup lookup;
        lookup.state = it == trashStates.end() ? platform::TrashState::usable : it->second;
        lookup.topDirectory = "/";
        return lookup;
    }
    std::optional<platform::EntryIdentity> identify(const platform::ScannedEntry&) const override
    {
        return platform::EntryIdentity{};
    }
    platform::RemovalResult moveToTrash(const platform::ScannedEntry& entry) override { return act(entry, false); }
    platform::RemovalResult removePermanently(const platform::ScannedEntry& entry) override { return act(entry, true); }

    // A writable file or folder at `path`.
    void add(const std::string& path, bool directory = false)
    {
        platform::RemovalEntryFacts facts;
        facts.isDirectory = directory;
        facts.linkCount = 1;
        facts.writable = true;
        entries[path] = facts;
    }

private:
    platform::RemovalResult act(const platform::ScannedEntry& entry, bool permanently)
    {
        if (clock)
            clock->advance(step);
        const std::string path = entry.path();
        std::lock_guard lock(m_mutex);
        const auto failure = failures.find(path);
        if (failure != failures.end()) {
            if (vanishOnFailure.count(path))
                entries.erase(path);
            return foundation::Failure{failure->second};
        }
        entries.erase(path);
        removed.push_back(path);
        if (permanently)
            removedForGood.insert(path);
        return foundation::Ok{};
    }

    mutable std::mutex m_mutex;
};

}  // namespace tdl::removal::test
