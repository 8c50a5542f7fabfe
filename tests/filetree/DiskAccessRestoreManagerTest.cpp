/*
 * Checks how a folder grant is saved as a record under "access_path:" plus the path, looked up
 * again, and reflected in the cached flag for the home folder. Fixture joins one manager to a
 * temporary home folder, a counting settings store, a probe that can refuse access, and an
 * executor the test runs by hand. A test usually sets refusals, saves grants, then looks at the
 * store, the probe's log or the listener. Notices reach the listener when runUntilIdle() is
 * called, so expectations about them depend on that call coming first.
 */
#include "filetree/access/DiskAccessRestoreManager.h"

#include "foundation/ManualExecutor.h"
#include "platform/linux/PosixFolderAccessProbe.h"

#include <gtest/gtest.h>

#include "support/CountingSettingsStore.h"
#include "support/TempDir.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <set>

using namespace tdl::filetree;
using namespace tdl::foundation;
using tdl::platform::AccessMode;
using tdl::platform::FolderAccessProbe;
using tdl::platform::FolderIdentity;
using tdl::platform::PosixFolderAccessProbe;
using tdl::testsupport::TempDir;

namespace {

// The real POSIX checks, with read access refused for chosen paths (the
// tests may run as root, which reads everything) and a log of the paths
// identified. Safe from any thread.
class RecordingProbe final : public FolderAccessProbe {
public:
    bool exists(const std::string& path) const override { return m_real.exists(path); }
    bool hasAccessMode(const std::string& path, AccessMode mode) const override
    {
        {
            // The lock covers just the set lookup. The block ends before the real probe is asked,
            // so file system calls from several threads do not wait for one another.
            std::lock_guard lock(m_mutex);
            if (m_refused.count({path, mode}))
                return false;
        }
        return m_real.hasAccessMode(path, mode);
    }
    bool isDirectoryOwnedByUser(const std::string& path) const override { return m_real.isDirectoryOwnedByUser(path); }
    std::optional<FolderIdentity> identify(const std::string& path) const override
    {
        {
            // Logged before the real lookup, so a path that cannot be identified still appears in
            // the log.
            std::lock_guard lock(m_mutex);
            m_identified.insert(path);
        }
        return m_real.identify(path);
    }

    void refuse(const std::string& path, AccessMode mode)
    {
        std::lock_guard lock(m_mutex);
        m_refused.insert({path, mode});
    }
    void refuseReading(const std::string& path) { refuse(path, AccessMode::read); }
    std::set<std::string> identified() const
    {
        // Returns a copy made under the lock, so the caller can walk it while other threads go on
        // logging.
        std::lock_guard lock(m_mutex);
        return m_identified;
    }
    void clearLog()
    {
        // Empties the log but keeps the refusals, so a test can discard what its own setup
        // identified.
        std::lock_guard lock(m_mutex);
        m_identified.clear();
    }

private:
    PosixFolderAccessProbe m_real;
    mutable std::mutex m_mutex;
    // Path and mode together form the key, so refusing read on a folder leaves its execute check
    // to the real probe. Paths are compared as plain strings: another spelling of the same folder
    // is not refused.
    std::set<std::pair<std::string, AccessMode>> m_refused;
    // Mutable because identify() is const and still has to log. Being a set, it keeps one entry
    // per path and loses the number and order of the calls.
    mutable std::set<std::string> m_identified;
};

using CountingDefaults = tdl::testsupport::CountingSettingsStore;

class CountingListener final : public DiskAccessRestoreManagerListener {
public:
    void userFolderAccessibleCachedValueUpdated(const DiskAccessRestoreManager& manager) override
    {
        // Reads the flag when the notice is delivered, not when it was posted, so a late notice
        // records the value current at that moment.
        seen.push_back(manager.isUserFolderAccessibleCachedValue());
    }
    // One entry per notice: the length tells how often the listener was called, the contents what
    // it saw.
    std::vector<bool> seen;
};

// The order of the members matters. They are initialised from top to bottom, home needs dir, and
// the manager takes the four declared between dir and itself. Destruction runs the other way, so
// dir goes last.
struct Fixture {
    TempDir dir{"tdl-grants"};
    std::string home = dir.folder("home/ann");
    std::shared_ptr<CountingDefaults> defaults = std::make_shared<CountingDefaults>();
    std::shared_ptr<RecordingProbe> probe = std::make_shared<RecordingProbe>();
    // Work posted here waits for runUntilIdle(), which lets a test look at the state between a
    // call and its notice.
    std::shared_ptr<ManualExecutor> mainQueue = std::make_shared<ManualExecutor>();
    std::shared_ptr<DiskAccessRestoreManager> manager =
        std::make_shared<DiskAccessRestoreManager>(defaults, home, probe, mainQueue);
};

}  // namespace

TEST(DiskAccessRestoreManagerTest, GrantOfTheHomeFolderIsStoredAndRefreshesTheFlag)
{
    Fixture f;
    auto listener = std::make_shared<CountingListener>();
    f.manager->addListener(listener);
    f.probe->refuseReading(f.home);
    EXPECT_FALSE(f.manager->isUserFolderAccessibleCachedValue());
    EXPECT_FALSE(f.manager->isUserFolderAccessibleNotCachedValue());

    f.manager->saveAccessToUserFolder();

    const auto stored = f.defaults->objectForKey("access_path:" + f.home);
    ASSERT_TRUE(stored);
    const auto record = DiskAccessRestoreManager::identityFromGrantRecord(*stored);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->canonicalPath, f.home);
    // One save leads to one synchronize, and the key list below shows that nothing is written
    // beside the record itself.
    EXPECT_EQ(f.defaults->synchronizeCount(), 1);
    EXPECT_EQ(f.defaults->allKeys(), std::vector<std::string>{"access_path:" + f.home});
    // A grant does not make readable what the file system refuses; the flag
    // is refreshed when the call returns, the listeners hear on the main queue.
    EXPECT_FALSE(f.manager->isUserFolderAccessibleCachedValue());
    EXPECT_TRUE(listener->seen.empty());
    f.mainQueue->runUntilIdle();
    // The flag was false before and after the grant, yet a notice arrives: the refresh is
    // announced, not just a change of value.
    EXPECT_EQ(listener->seen, std::vector<bool>{false});
}

TEST(DiskAccessRestoreManagerTest, KeysKeepThePathAsGiven)
{
    Fixture f;
    // With the folder /T/Photos/access_path:old the stored key is
    // access_path:/T/Photos/access_path:old/, which holds the prefix twice.
    const auto folder = f.dir.folder("Photos/access_path:old");
    const std::string withSlash = folder + "/";
    f.manager->saveAccessToPath(withSlash);
    EXPECT_TRUE(f.defaults->objectForKey("access_path:" + withSlash));
    EXPECT_FALSE(f.defaults->objectForKey("access_path:" + folder));
    // The prefix inside a folder name is left alone: only the leading one goes.
    EXPECT_EQ(f.manager->restoreSavedAccessToPath(withSlash), std::optional<std::string>(folder));
    EXPECT_EQ(f.manager->restoreSavedAccessByKey("access_path:" + withSlash), std::optional<std::string>(folder));
    EXPECT_FALSE(f.manager->restoreSavedAccessToPath(folder));  // no grant under that key

    // Forgetting takes the record under exactly that key, and only it.
    f.manager->saveAccessToPath(folder);
    // At this point both spellings have a record for the same folder, which makes it visible that
    // just one of them is removed.
    f.manager->forgetAccessToPath(withSlash);
    EXPECT_FALSE(f.defaults->objectForKey("access_path:" + withSlash));
    EXPECT_EQ(f.manager->restoreSavedAccessToPath(folder), std::optional<std::string>(folder));
}

TEST(DiskAccessRestoreManagerTest, HomeFolderIsComparedExactly)
{
    Fixture f;
    auto listener = std::make_shared<CountingListener>();
    f.manager->addListener(listener);
    f.probe->refuseReading(f.home);
    // On a case-sensitive file system "ANN" is another folder.
    const auto upper = f.dir.folder("home/ANN");
    f.manager->saveAccessToPath(upper);
    EXPECT_TRUE(f.defaults->objectForKey("access_path:" + upper));
    // Run before the check, because a notice still waiting in the queue would leave the list empty
    // too.
    f.mainQueue->runUntilIdle();
    EXPECT_TRUE(listener->seen.empty());  // not the home folder: no refresh
    EXPECT_FALSE(f.manager->isUserFolderAccessibleCachedValue());
    EXPECT_FALSE(f.manager->isUserFolderAccessibleNotCachedValue());
}

TEST(DiskAccessRestoreManagerTest, NothingIsStoredForAMissingFolder)
{
    TempDir dir;
    auto defaults = std::make_shared<CountingDefaults>();
    auto mainQueue = std::make_shared<ManualExecutor>();
    // The home folder given to the manager does not exist, so saving it has nothing to identify.
    const std::string home = dir.pathOf("gone");
    auto manager =
        std::make_shared<DiskAccessRestoreManager>(defaults, home, std::make_shared<RecordingProbe>(), mainQueue);
    auto listener = std::make_shared<CountingListener>();
    manager->addListener(listener);

    manager->saveAccessToPath(dir.pathOf("missing"));
    manager->saveAccessToPath("");
    manager->saveAccessToUserFolder();  // refreshes all the same
    EXPECT_TRUE(defaults->allKeys().empty());
    // Saves that store nothing do not synchronize the settings either.
    EXPECT_EQ(defaults->synchronizeCount(), 0);
    mainQueue->runUntilIdle();
    // Three saves, one notice: it comes from saveAccessToUserFolder(), and it reports false
    // because the home folder is missing.
    EXPECT_EQ(listener->seen, std::vector<bool>{false});
}

// Each case grants access through a symbolic link, changes the file system, and asks again with
// the same link path. The key therefore still matches, and only the identity kept in the record
// (canonical path, device and inode) can tell the granted folder from what is there now.
TEST(DiskAccessRestoreManagerTest, GrantHoldsOnlyForTheSameFolder)
{
    struct Case {
        const char* what;
        // Changes the file system after the grant of "granted" (reached
        // through "link"); returns the path the grant is looked up with.
        std::function<std::string(TempDir&)> change;
        bool holds;
    };
    const Case cases[] = {
        {"unchanged", [](TempDir& d) { return d.pathOf("link"); }, true},
        {"moved away",
         [](TempDir& d) {
             // Leaves the link dangling, so the lookup path no longer leads to a folder.
             std::filesystem::rename(d.pathOf("granted"), d.pathOf("elsewhere"));
             return d.pathOf("link");
         },
         false},
        {"replaced by a new folder",
         [](TempDir& d) {
             // The old folder is renamed, not deleted, so its inode stays in use. The file system
             // could give a deleted folder's inode number to the new one, and the two would then
             // look identical under the same path.
             std::filesystem::rename(d.pathOf("granted"), d.pathOf("elsewhere"));
             d.folder("granted");
             return d.pathOf("link");
         },
         false},
        {"link repointed",
         [](TempDir& d) {
             // The granted folder itself stays untouched here. What changes is the canonical path
             // behind the link, from "granted" to "other".
             d.folder("other");
             d.remove("link");
             d.symlink("other", "link");
             return d.pathOf("link");
         },
         false},
        {"replaced by a file",
         [](TempDir& d) {
             std::filesystem::rename(d.pathOf("granted"), d.pathOf("elsewhere"));
             d.file("granted", 1);
             return d.pathOf("link");
         },
         false},
    };
    for (const auto& c : cases) {
        // Every case gets its own folder tree and settings, so a rename in one cannot affect the
        // next.
        TempDir dir;
        dir.folder("granted");
        dir.symlink("granted", "link");
        auto defaults = std::make_shared<CountingDefaults>();
        // No executor is passed. The grant is for a folder other than home, and such a grant sends
        // no notice.
        DiskAccessRestoreManager manager(defaults, dir.pathOf("home"), std::make_shared<PosixFolderAccessProbe>(),
                                         nullptr);
        manager.saveAccessToPath(dir.pathOf("link"));
        const auto path = c.change(dir);
        EXPECT_EQ(manager.restoreSavedAccessToPath(path).has_value(), c.holds) << c.what;
        EXPECT_EQ(manager.isPathAccessibleWithSavedAccess(path), c.holds) << c.what;
        if (c.holds) {
            // The answer is the target of the link, not the link path used to ask.
            EXPECT_EQ(manager.restoreSavedAccessToPath(path), std::optional<std::string>(dir.pathOf("granted")));
        }
    }
}

TEST(DiskAccessRestoreManagerTest, OnlyGrantRecordsUnderGrantKeysResolve)
{
    Fixture f;
    const auto a = f.dir.folder("a");
    const auto b = f.dir.folder("b");
    f.manager->saveAccessToPath(a);
    // Dereferenced unchecked, so the save just above must have stored a record.
    const auto recordOfA = *f.defaults->objectForKey("access_path:" + a);

    // A's record copied under B's key does not grant B.
    f.defaults->setObject("access_path:" + b, recordOfA);
    EXPECT_FALSE(f.manager->restoreSavedAccessToPath(b));
    // A valid record under a key without the prefix is never read back.
    f.defaults->setObject(a, recordOfA);
    // The prefix starts at offset 1 in this key, so finding it somewhere in the key is not enough;
    // it has to be at the front.
    f.defaults->setObject("x" + std::string("access_path:") + a, recordOfA);
    EXPECT_FALSE(f.manager->restoreSavedAccessByKey(a));
    EXPECT_FALSE(f.manager->restoreSavedAccessByKey("xaccess_path:" + a));

    // Each value is stored under the proper key of a, and a still exists, so the form of the value
    // alone decides the outcome.
    const std::pair<const char*, StoredValue> notRecords[] = {
        {"data", StoredData{1, 2, 3}},
        {"string", std::string(a)},
        {"relative path",
         StoredDictionary{{"canonicalPath", "a"}, {"device", std::int64_t{0}}, {"inode", std::int64_t{0}}}},
        {"missing inode", StoredDictionary{{"canonicalPath", a}, {"device", std::int64_t{0}}}},
        {"extra field",
         [&] {
             // Starts from the valid record, so the added field is the one difference.
             auto record = std::get<StoredDictionary>(recordOfA.value);
             record["more"] = true;
             return StoredValue(record);
         }()},
        {"inode as text",
         [&] {
             auto record = std::get<StoredDictionary>(recordOfA.value);
             // Text is not converted to a number, even when it consists of digits.
             record["inode"] = std::string("1");
             return StoredValue(record);
         }()},
    };
    for (const auto& [what, value] : notRecords) {
        f.defaults->setObject("access_path:" + a, value);
        EXPECT_FALSE(f.manager->restoreSavedAccessToPath(a)) << what;
    }
    // Putting the good record back makes the lookup succeed again, which shows that the failures
    // came from the values and not from the key or the folder.
    f.defaults->setObject("access_path:" + a, recordOfA);
    EXPECT_EQ(f.manager->restoreSavedAccessToPath(a), std::optional<std::string>(a));
}

TEST(DiskAccessRestoreManagerTest, ReadabilityTests)
{
    Fixture f;
    const auto open = f.dir.folder("open");
    const auto refused = f.dir.folder("refused");
    f.probe->refuseReading(refused);

    // The count is taken here and compared afterwards, so reads made earlier do not matter.
    const int readsBefore = f.defaults->reads();
    EXPECT_TRUE(f.manager->isPathAccessible(open));
    EXPECT_EQ(f.defaults->reads(), readsBefore);                     // the direct test answered
    EXPECT_FALSE(f.manager->isPathAccessibleWithSavedAccess(open));  // no grant

    EXPECT_FALSE(f.manager->isPathAccessible(f.dir.pathOf("missing")));
    EXPECT_FALSE(f.manager->isPathAccessible(""));
    EXPECT_FALSE(f.manager->isPathHasAccessMode("", AccessMode::read));

    // A grant does not let the application read what the file system refuses.
    f.manager->saveAccessToPath(refused);
    // The record resolves, so the two negative answers below come from the read check and not from
    // a missing grant.
    EXPECT_TRUE(f.manager->restoreSavedAccessToPath(refused));
    EXPECT_FALSE(f.manager->isPathAccessible(refused));
    EXPECT_FALSE(f.manager->isPathAccessibleWithSavedAccess(refused));
}

TEST(DiskAccessRestoreManagerThreadTest, StartUpWithoutGrantsCountsAHomeFolderThatCanBeListedAndRead)
{
    // A home folder counts as accessible only with both rights: read lists its entries, and
    // execute on a folder allows reaching them. Each failing case withdraws exactly one of the
    // two.
    struct Case {
        const char* what;
        std::vector<AccessMode> refused;
        bool accessible;
    };
    const Case cases[] = {
        {"readable", {}, true},
        {"not readable", {AccessMode::read}, false},
        {"not searchable", {AccessMode::execute}, false},
    };
    for (const auto& c : cases) {
        // Adds the case name to failures below, as those expectations carry no text of their own.
        SCOPED_TRACE(c.what);
        Fixture f;
        for (const auto mode : c.refused)
            f.probe->refuse(f.home, mode);
        // The flag is read right after this call, so the checks have to be finished when it
        // returns.
        f.manager->restoreAccessToFolders();
        EXPECT_EQ(f.manager->isUserFolderAccessibleCachedValue(), c.accessible);
        EXPECT_EQ(f.manager->isUserFolderAccessibleNotCachedValue(), c.accessible);
        EXPECT_TRUE(f.defaults->allKeys().empty());  // nothing stored to get there
        EXPECT_FALSE(f.manager->isApplicationsFolderAccessible());
    }
}

TEST(DiskAccessRestoreManagerThreadTest, StartUpChecksEveryGrantAndNothingElse)
{
    Fixture f;
    std::vector<std::string> granted;
    // Every grant has its own folder and key, so one that is skipped shows up as a path missing
    // from the probe's log.
    for (int i = 0; i < 24; ++i) {
        granted.push_back(f.dir.folder("granted/" + std::to_string(i)));
        f.manager->saveAccessToPath(granted.back());
    }
    f.manager->saveAccessToUserFolder();
    const auto outside = f.dir.folder("not-a-grant");
    const auto record = *f.defaults->objectForKey("access_path:" + granted.front());
    f.defaults->setObject(outside, record);                                          // no prefix
    f.defaults->setObject("access_path:" + f.dir.pathOf("data"), StoredData{1, 2});  // not a record
    f.defaults->setObject("pathsSaveKey", StoredArray{std::string(f.home)});
    // Emptied so that paths logged while the grants were being saved cannot pass for start-up
    // checks.
    f.probe->clearLog();
    f.mainQueue->runUntilIdle();  // the grant's own notice

    // Added after the queue was emptied, so the single entry expected at the end belongs to
    // restoreAccessToFolders().
    auto listener = std::make_shared<CountingListener>();
    f.manager->addListener(listener);
    f.manager->restoreAccessToFolders();

    EXPECT_TRUE(f.manager->isUserFolderAccessibleCachedValue());
    EXPECT_FALSE(f.manager->isApplicationsFolderAccessible());
    const auto identified = f.probe->identified();
    for (const auto& path : granted)
        EXPECT_TRUE(identified.count(path)) << path;
    EXPECT_TRUE(identified.count(f.home));
    EXPECT_FALSE(identified.count(outside));
    EXPECT_FALSE(identified.count(f.dir.pathOf("data")));
    f.mainQueue->runUntilIdle();
    // The 24 folders and the home folder make 25 grants, yet the listener hears once, after the
    // whole start-up.
    EXPECT_EQ(listener->seen, std::vector<bool>{true});
}

TEST(DiskAccessRestoreManagerThreadTest, HomeGrantCountsOnlyWhileTheHomeFolderCanBeRead)
{
    Fixture f;
    f.manager->saveAccessToUserFolder();
    // Refused after the grant was saved, so a valid record exists and the read check alone turns
    // the flag false.
    f.probe->refuseReading(f.home);
    f.manager->restoreAccessToFolders();
    EXPECT_FALSE(f.manager->isUserFolderAccessibleCachedValue());
}
