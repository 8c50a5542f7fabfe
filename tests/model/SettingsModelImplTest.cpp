/*
 * Covers the model of user settings: folders to scan, download folders, switches for categories
 * and the smallest duplicate size, all kept in a process-wide store. A model loads from that store
 * when created and writes changes back, so creating a second one over the same store plays the
 * part of a restart. Category switches are staged until applied, while folder changes are stored
 * at once; both raise a flag whose listeners hear on the main queue. Much of the code checks that
 * one folder, however its path is spelled, is listed once, since scan roots that overlap would
 * make files duplicates of themselves.
 */
#include "model/settings/SettingsModelImpl.h"

#include "foundation/ManualExecutor.h"
#include "foundation/MemorySettingsStore.h"
#include "support/BindMount.h"
#include "support/FakeAccessController.h"
#include "support/FixedUserFolders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using tdl::filetree::FileSystemAccessController;
using tdl::foundation::ManualExecutor;
using tdl::foundation::MemorySettingsStore;
using tdl::foundation::SettingsStore;
using tdl::foundation::StoredArray;
using tdl::foundation::StoredDictionary;
using tdl::foundation::StoredValue;
using tdl::model::DisplayElement;
using tdl::model::PathNoAccessItem;
using tdl::model::PathNoAccessType;
using tdl::model::SettingsModel;
using tdl::model::SettingsModelImpl;

using tdl::testsupport::FakeAccessController;
using tdl::testsupport::FixedUserFolders;

namespace {

// Answers from the real file system; a folder in `unlistable` cannot be listed.

class RecordingListener final : public tdl::model::SettingModelChangesListener,
                                public tdl::model::CategoriesChangesListener {
public:
    // Counts how often the flag was announced, not its value; a test asks the model for that.
    int unappliedChanges = 0;
    int resets = 0;
    int categories = 0;
    void hasUnappliedChangesChanged(SettingsModel&) override { ++unappliedChanges; }
    void settingsWereReset(SettingsModel&) override { ++resets; }
    void categoriesChanged(SettingsModel&) override { ++categories; }
};

// Each test gets its own temporary home folder and an empty in-memory store. The model finds the
// store through the global setting rather than an argument, so it must be installed before a model
// is created.
class SettingsModelImplTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SettingsStore::setStandard(m_defaults);
        m_home = m_temp.folder("home");
        m_temp.folder("home/Downloads");
        m_paths = std::make_shared<tdl::platform::PathsGenerator>(FixedUserFolders(m_home));
    }
    // The store is global, so a fresh one is put in place; otherwise later code would go on using
    // this test's values.
    void TearDown() override { SettingsStore::setStandard(std::make_shared<MemorySettingsStore>()); }

    // Each call loads again from the current store. No resolution queue is passed, so the folders
    // are resolved before create() returns and tests can read them at once.
    std::shared_ptr<SettingsModelImpl> makeSettings()
    {
        return SettingsModelImpl::create(m_access, m_mainQueue, m_paths,
                                         [this](const std::string& path) { m_granted.push_back(path); });
    }
    // Reads the store rather than the model, which shows what a restart would find. The key must
    // have been written before; an entry that is not a string makes std::get throw.
    std::vector<std::string> storedScanPaths() const
    {
        std::vector<std::string> paths;
        const auto stored = m_defaults->objectForKey("pathsSaveKey");
        for (const auto& value : std::get<StoredArray>(stored->value))
            paths.push_back(std::get<std::string>(value.value));
        return paths;
    }

    std::shared_ptr<MemorySettingsStore> m_defaults = std::make_shared<MemorySettingsStore>();
    std::shared_ptr<ManualExecutor> m_mainQueue = std::make_shared<ManualExecutor>();
    std::shared_ptr<FakeAccessController> m_access = std::make_shared<FakeAccessController>();
    tdl::testsupport::TempDir m_temp;
    std::string m_home;
    std::shared_ptr<tdl::platform::PathsGenerator> m_paths;
    std::vector<std::string> m_granted;
};

}  // namespace

TEST_F(SettingsModelImplTest, FirstLaunchWritesTheDefaults)
{
    auto settings = makeSettings();
    EXPECT_EQ(settings->scanDirectoriesPaths(), std::vector<std::string>{m_home});
    EXPECT_EQ(settings->downloadDirectoriesPaths(), std::vector<std::string>{m_home + "/Downloads"});
    // The defaults are stored as well as held in memory, so a later start finds an existing list.
    EXPECT_EQ(storedScanPaths(), std::vector<std::string>{m_home});
    EXPECT_TRUE(m_defaults->objectForKey("downloadPathsKey"));
    for (auto element : tdl::model::allDisplayElements)
        EXPECT_TRUE(settings->isCategoryEnabled(element, false));
    EXPECT_EQ(settings->minDuplicateFilesSize(), 34816);
    EXPECT_FALSE(settings->hasUnappliedChanges());
    EXPECT_TRUE(settings->isDefault());
    EXPECT_EQ(settings->firstEnabledCategory(), DisplayElement::biggestFiles);
}

TEST_F(SettingsModelImplTest, StoredListsWithANonStringAreDiscarded)
{
    // One number among the strings discards the whole list: the valid folder is dropped too and
    // the home folder takes its place.
    m_defaults->setObject("pathsSaveKey", StoredValue(StoredArray{StoredValue(m_temp.folder("a")), StoredValue(3)}));
    m_defaults->setObject("downloadPathsKey", StoredValue(StoredArray{}));
    auto settings = makeSettings();
    // The two lists differ when nothing usable is stored: the scan list falls back to the home
    // folder, the download list does not.
    EXPECT_EQ(settings->scanDirectoriesPaths(), std::vector<std::string>{m_home});
    // An emptied download list stays empty.
    EXPECT_TRUE(settings->downloadDirectoriesPaths().empty());
}

// "../.." would be read against the working directory, wherever the
// application was started from.
TEST_F(SettingsModelImplTest, OnlyAbsoluteScanFoldersAreTaken)
{
    const auto a = m_temp.folder("a");
    struct Case {
        const char* name;
        std::vector<std::string> stored;
        std::vector<std::string> loaded;
    };
    // The first case keeps the only absolute entry of five. The second has nothing left after
    // filtering and is treated like an empty list.
    const std::vector<Case> cases = {
        {"relative entries among absolute ones", {"../..", a, "Documents", "", "./x"}, {a}},
        {"nothing but relative entries", {"../..", "."}, {m_home}},
    };
    for (const auto& c : cases) {
        // Names the case in a failure message, as the same expectations run for each row.
        SCOPED_TRACE(c.name);
        StoredArray stored;
        for (const auto& path : c.stored)
            stored.emplace_back(path);
        m_defaults->setObject("pathsSaveKey", StoredValue(stored));
        auto settings = makeSettings();
        EXPECT_EQ(settings->scanDirectoriesPaths(), c.loaded);
        EXPECT_EQ(settings->uniqueScanDirectoriesPaths(), c.loaded);
        // The cleaned list replaces the stored one, so the relative entries are gone from the
        // store as well.
        EXPECT_EQ(storedScanPaths(), c.loaded) << "written back without them";
    }

    // Loads what the last case wrote back, which is the home folder alone.
    auto settings = makeSettings();
    settings->addScanPath("..");
    settings->addScanPath("b");
    EXPECT_EQ(settings->scanDirectoriesPaths(), std::vector<std::string>{m_home});
    EXPECT_FALSE(settings->hasUnappliedChanges());
    // A path that is not taken must have no side effects: no flag, and no grant for a folder that
    // is not in the list.
    EXPECT_TRUE(m_granted.empty());
}

TEST_F(SettingsModelImplTest, StagingApplyingAndResettingCategoriesSurviveARestart)
{
    auto listener = std::make_shared<RecordingListener>();
    {
        auto settings = makeSettings();
        settings->addChangesListener(listener);
        settings->setCategoriesListener(listener);
        // Staged only: the next two checks ask for the same category with false, which includes
        // staged switches, and with true, which reads the applied value.
        settings->setCategory(DisplayElement::duplicateFiles, false);
        EXPECT_EQ(listener->categories, 1);
        EXPECT_FALSE(settings->isCategoryEnabled(DisplayElement::duplicateFiles, false));
        EXPECT_TRUE(settings->isCategoryEnabled(DisplayElement::duplicateFiles, true));
        // Switching back does not clear the flag.
        settings->setCategory(DisplayElement::duplicateFiles, true);
        EXPECT_TRUE(settings->hasUnappliedChanges());
        // Listeners of the flag hear on the main queue only.
        EXPECT_EQ(listener->unappliedChanges, 0);
        m_mainQueue->runUntilIdle();
        // Two switches, one announcement: the flag went from off to on at the first and did not
        // change at the second.
        EXPECT_EQ(listener->unappliedChanges, 1);

        settings->setCategory(DisplayElement::screenshots, false);
        settings->applyChanges();
        EXPECT_FALSE(settings->hasUnappliedChanges());
        EXPECT_FALSE(settings->isCategoryEnabled(DisplayElement::screenshots, true));
        // Staged switches have a dictionary of their own in the store, and applying leaves it
        // there but empty.
        EXPECT_EQ(m_defaults->objectForKey("categoryScanKey_changes"), StoredValue(StoredDictionary{}));

        // A staged switch at quit becomes the applied one.
        settings->setCategory(DisplayElement::photosessions, false);
        // Nothing is applied explicitly before this, so the value seen after the restart shows
        // that quitting applied it.
        settings->willTerminate();
    }
    auto restarted = makeSettings();
    EXPECT_FALSE(restarted->isCategoryEnabled(DisplayElement::screenshots, true));
    EXPECT_FALSE(restarted->isCategoryEnabled(DisplayElement::photosessions, true));
    // This category was switched off and on again before it was applied, so it must come back
    // enabled.
    EXPECT_TRUE(restarted->isCategoryEnabled(DisplayElement::duplicateFiles, true));
    EXPECT_FALSE(restarted->hasUnappliedChanges());
    EXPECT_TRUE(restarted->hasEnabledCategory());

    for (auto element : tdl::model::allDisplayElements)
        restarted->setCategory(element, false);
    // True already before applying: this question takes staged switches into account.
    EXPECT_FALSE(restarted->hasEnabledCategory());
    restarted->applyChanges();
    // With every category off there is no first one, and the result is empty rather than some
    // default.
    EXPECT_FALSE(restarted->firstEnabledCategory());

    restarted->addChangesListener(listener);
    restarted->resetToDefaults();
    // Heard without running the main queue, unlike the announcement of the flag.
    EXPECT_EQ(listener->resets, 1);
    EXPECT_TRUE(restarted->hasUnappliedChanges());
    // The reset changes the applied values directly and does not wait for applyChanges(), although
    // the flag is raised.
    for (auto element : tdl::model::allDisplayElements)
        EXPECT_TRUE(restarted->isCategoryEnabled(element, true));
}

TEST_F(SettingsModelImplTest, FoldersAndMinimumSizeAreStoredAndReset)
{
    const auto photos = m_temp.folder("photos");
    // Two unrelated stored answers, put there to show below that a reset removes them too.
    m_defaults->setObject("SelectAllAwarenessDuplicates", StoredValue(true));
    m_defaults->setObject("AutoselectionNoneSelectedAlert", StoredValue(true));
    {
        auto settings = makeSettings();
        settings->addScanPath(photos);
        // Adding a scan folder reports it to the callback passed at creation.
        EXPECT_EQ(m_granted, std::vector<std::string>{photos});
        EXPECT_TRUE(settings->hasUnappliedChanges());
        settings->addDownloadPath(m_temp.folder("browser"), true);
        // Zero is a real choice and must survive the restart as 0 instead of being taken for a
        // missing value.
        settings->setMinDuplicateFilesSize(0);
    }
    auto settings = makeSettings();
    // No applyChanges() and no willTerminate() came before this: folders are written to the store
    // when they change.
    EXPECT_EQ(settings->scanDirectoriesPaths(), (std::vector<std::string>{m_home, photos}));
    EXPECT_EQ(settings->downloadDirectoriesPaths().size(), 2u);
    EXPECT_EQ(settings->minDuplicateFilesSize(), 0);
    // The flag itself does not outlive the model: a new one starts without unapplied changes.
    EXPECT_FALSE(settings->hasUnappliedChanges());

    settings->removeScanPath(photos);
    EXPECT_EQ(settings->scanDirectoriesPaths(), std::vector<std::string>{m_home});
    // Emptying the scan list brings the home folder back at the next load.
    settings->removeScanPath(m_home);
    // The model in use keeps its empty list; the fallback happens only while loading, as the next
    // check shows with a second model.
    EXPECT_TRUE(settings->scanDirectoriesPaths().empty());
    EXPECT_EQ(makeSettings()->scanDirectoriesPaths(), std::vector<std::string>{m_home});

    auto listener = std::make_shared<RecordingListener>();
    settings->addChangesListener(listener);
    settings->resetToDefaults();
    EXPECT_EQ(listener->resets, 1);
    EXPECT_TRUE(settings->isDefault());
    EXPECT_FALSE(m_defaults->objectForKey("SelectAllAwarenessDuplicates"));
    EXPECT_FALSE(m_defaults->objectForKey("AutoselectionNoneSelectedAlert"));
    // The default size is expressed by the absence of the key, not by storing the default number.
    EXPECT_FALSE(m_defaults->objectForKey("minDuplicateFilesSizeKey"));
    EXPECT_EQ(storedScanPaths(), std::vector<std::string>{m_home});
}

// A folder that leaves the list, by removal or by a reset, leaves no grant
// behind; the home folder's grant (the consent to scan at all) stays.
TEST_F(SettingsModelImplTest, FoldersThatLeaveTheListLoseTheirGrants)
{
    const auto photos = m_temp.folder("photos");
    const auto music = m_temp.folder("music");
    std::vector<std::string> forgotten;
    // The second callback is told of folders leaving the list; the first, for added ones, is not
    // of interest here.
    auto settings = SettingsModelImpl::create(
        m_access, m_mainQueue, m_paths, [](const std::string&) {},
        [&](const std::string& path) { forgotten.push_back(path); });
    settings->addScanPath(photos);
    settings->addScanPath(music);
    settings->removeScanPath(photos);
    EXPECT_EQ(forgotten, std::vector<std::string>{photos});
    settings->removeScanPath(m_home);
    // The home folder has left the list, yet the record is unchanged.
    EXPECT_EQ(forgotten, std::vector<std::string>{photos});
    settings->resetToDefaults();
    // Only music is added by the reset: photos was reported on its removal and must not be
    // reported twice.
    EXPECT_EQ(forgotten, (std::vector<std::string>{photos, music}));
}

TEST_F(SettingsModelImplTest, ResetAtDefaultsLeavesTheFlagAlone)
{
    auto settings = makeSettings();
    auto listener = std::make_shared<RecordingListener>();
    settings->addChangesListener(listener);
    settings->resetToDefaults();
    // The reset is announced even though it had nothing to change.
    EXPECT_EQ(listener->resets, 1);
    EXPECT_FALSE(settings->hasUnappliedChanges());
    // Run before counting, because an announcement still waiting in the queue would otherwise go
    // unnoticed.
    m_mainQueue->runUntilIdle();
    EXPECT_EQ(listener->unappliedChanges, 0);
}

TEST_F(SettingsModelImplTest, SilentDownloadFolderDoesNotCountAsChange)
{
    auto settings = makeSettings();
    // The second argument makes the addition silent: the folder is listed, but the user is not
    // asked to apply anything.
    settings->addDownloadPath("/opt/browser-downloads", true);
    EXPECT_FALSE(settings->hasUnappliedChanges());
    // Not silent this time, but the list does not change, so there is nothing to apply.
    settings->addDownloadPath("/opt/browser-downloads", false);  // already listed
    EXPECT_FALSE(settings->hasUnappliedChanges());
    settings->removeDownloadPath("/opt/browser-downloads");
    // Removing it counts as a change even though it was added silently.
    EXPECT_TRUE(settings->hasUnappliedChanges());
}

// One folder must never become two scan roots: its files would "duplicate"
// themselves and removing the "copy" would delete the only file.
TEST_F(SettingsModelImplTest, UniqueFoldersAfterCanonicalisation)
{
    const auto a = m_temp.folder("a");
    const auto docs = m_temp.folder("a/Docs");
    const auto other = m_temp.folder("ab");
    const auto link = m_temp.symlink(a, "link-to-a");
    // The first path is loaded from the store and the rest are added one by one. scanList is what
    // the list shows, unique is what remains as scan roots.
    struct Row {
        const char* name;
        std::vector<std::string> added;
        std::vector<std::string> scanList;
        std::vector<std::string> unique;
    };
    // A nested folder stays in the list but is no root of its own, whichever came first. In the
    // sibling row the path of "ab" begins with the text of "a" without lying inside it, so
    // comparing plain prefixes would drop a folder. The missing folder shows that a trailing slash
    // is removed even where nothing exists on disk.
    const Row rows[] = {
        {"trailing slash", {a, a + "/"}, {a}, {a}},
        {"doubled slash and dot", {a, m_temp.path() + "//a/./"}, {a}, {a}},
        {"link to a listed folder", {a, link}, {a}, {a}},
        {"link listed first", {link, a}, {a}, {a}},
        {"nested after its parent", {a, docs}, {a, docs}, {a}},
        {"parent after the nested", {docs, a}, {docs, a}, {a}},
        {"nested through a link", {a, link + "/Docs"}, {a, docs}, {a}},
        {"sibling with a common prefix", {a, other}, {a, other}, {a, other}},
        {"missing folder with trailing slash",
         {m_temp.path() + "/gone/", m_temp.path() + "/gone"},
         {m_temp.path() + "/gone"},
         {m_temp.path() + "/gone"}},
    };
    for (const auto& row : rows) {
        // A new store for each row keeps the folders of the previous one out of the list.
        auto defaults = std::make_shared<MemorySettingsStore>();
        SettingsStore::setStandard(defaults);
        defaults->setObject("pathsSaveKey", StoredValue(StoredArray{StoredValue(row.added.front())}));
        auto settings = makeSettings();
        // Starts at 1 because the first path was already loaded from the store, so both ways into
        // the list are tested against each other.
        for (std::size_t i = 1; i < row.added.size(); ++i)
            settings->addScanPath(row.added[i]);
        EXPECT_EQ(settings->scanDirectoriesPaths(), row.scanList) << row.name;
        EXPECT_EQ(settings->uniqueScanDirectoriesPaths(), row.unique) << row.name;
    }
}

TEST_F(SettingsModelImplTest, StoredSpellingsOfOneFolderLoadAsOne)
{
    const auto a = m_temp.folder("a");
    const auto link = m_temp.symlink(a, "link");
    // A trailing slash, a link and the plain path all lead to one folder, so three entries become
    // one, both in memory and in the store.
    m_defaults->setObject("pathsSaveKey",
                          StoredValue(StoredArray{StoredValue(a + "/"), StoredValue(link), StoredValue(a)}));
    auto settings = makeSettings();
    EXPECT_EQ(settings->scanDirectoriesPaths(), std::vector<std::string>{a});
    EXPECT_EQ(storedScanPaths(), std::vector<std::string>{a});
}

// With a resolution queue the stored folders are looked up there, not by the
// caller, and arrive whole on the main queue: the bodies waiting for them run
// then, in their order, and see the resolved lists.
TEST_F(SettingsModelImplTest, StoredFoldersResolvedOnTheirQueueArriveWholeOnTheMainQueue)
{
    const auto a = m_temp.folder("a");
    const auto b = m_temp.folder("a/b");
    const auto link = m_temp.symlink(a, "link");
    // The link resolves to a, which makes the plain a at the end a repeat: three stored entries
    // become a and a/b.
    m_defaults->setObject("pathsSaveKey", StoredValue(StoredArray{StoredValue(link), StoredValue(b), StoredValue(a)}));
    // A separate queue, run by hand, lets the test stop between looking up the folders and
    // installing them.
    auto resolution = std::make_shared<ManualExecutor>();
    auto settings = SettingsModelImpl::create(m_access, m_mainQueue, m_paths, {}, {}, resolution);
    std::vector<std::vector<std::string>> seen;
    settings->whenScanFoldersResolved([&] { seen.push_back(settings->scanDirectoriesPaths()); });
    settings->whenScanFoldersResolved([&] { seen.push_back(settings->uniqueScanDirectoriesPaths()); });
    // Nothing waits on the main queue yet; the lists are posted there only after the resolution
    // has run.
    EXPECT_EQ(m_mainQueue->runUntilIdle(), 0u);
    EXPECT_EQ(resolution->runUntilIdle(), 1u);
    EXPECT_TRUE(seen.empty()) << "the lists are installed on the main queue, not on the resolving one";
    EXPECT_EQ(storedScanPaths(), (std::vector<std::string>{a, b})) << "written back resolved";
    m_mainQueue->runUntilIdle();
    // The bodies ran in the order they were registered. The second sees only a, because a/b lies
    // inside it.
    EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{a, b}, {a}}));

    bool ranAtOnce = false;
    settings->whenScanFoldersResolved([&] { ranAtOnce = true; });
    EXPECT_TRUE(ranAtOnce) << "once resolved, a body runs on the caller's thread at once";
}

// A change of the scan list made while the stored one is being resolved is
// made to the resolved list once it is in: neither lost to it nor made to an
// empty list that would then replace the user's.
TEST_F(SettingsModelImplTest, FolderChangesMadeBeforeTheResolutionApplyToTheResolvedList)
{
    const auto a = m_temp.folder("a");
    const auto b = m_temp.folder("b");
    const auto c = m_temp.folder("c");
    struct Case {
        const char* name;
        std::function<void(SettingsModel&)> change;
        std::vector<std::string> after;
    };
    // Each expected list starts from the stored a and b: adding gives three folders, removing
    // leaves one, and a reset replaces both with the home folder.
    const std::vector<Case> cases = {
        {"a folder added", [&](SettingsModel& s) { s.addScanPath(c); }, {a, b, c}},
        {"a folder removed", [&](SettingsModel& s) { s.removeScanPath(a); }, {b}},
        {"the settings reset", [](SettingsModel& s) { s.resetToDefaults(); }, {m_home}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Stored anew for each case, since the previous one wrote its own result to the same key.
        m_defaults->setObject("pathsSaveKey", StoredValue(StoredArray{StoredValue(a), StoredValue(b)}));
        auto resolution = std::make_shared<ManualExecutor>();
        auto settings = SettingsModelImpl::create(m_access, m_mainQueue, m_paths, {}, {}, resolution);
        // Made before either queue has run, so the model does not have the stored folders yet and
        // has to hold the change back.
        row.change(*settings);
        // The order matters: the resolution has to finish before the main queue has lists to
        // install.
        resolution->runUntilIdle();
        m_mainQueue->runUntilIdle();
        EXPECT_EQ(settings->scanDirectoriesPaths(), row.after);
        EXPECT_EQ(storedScanPaths(), row.after);
        // A change that was held back raises the flag just like one made later.
        EXPECT_TRUE(settings->hasUnappliedChanges());
    }
}

TEST_F(SettingsModelImplTest, ASecondPathOfAListedFolderIsNotAddedOrLoaded)
{
    const auto a = m_temp.folder("a");
    const auto bound = m_temp.folder("bound");  // shows `a` inside the child below
    using tdl::testsupport::BindMount;
    // A bind mount shows one folder under two real paths with no link between them, so resolving
    // links cannot reveal that they are the same. The body runs in a child and returns its
    // findings as text; an empty text means success.
    const auto result = BindMount::run(a, bound, [&] {
        std::string failures;
        auto settings = makeSettings();
        settings->addScanPath(a);
        settings->addScanPath(bound);
        if (settings->scanDirectoriesPaths() != std::vector<std::string>{m_home, a})
            failures += "the second path was added; ";
        // With both paths stored, the first one listed is kept, here the mounted one.
        m_defaults->setObject("pathsSaveKey", StoredValue(StoredArray{StoredValue(bound), StoredValue(a)}));
        if (makeSettings()->scanDirectoriesPaths() != std::vector<std::string>{bound})
            failures += "a stored second path was loaded; ";
        return failures;
    });
    // Where such a mount cannot be made, the test is skipped, because nothing was checked.
    if (result.outcome == BindMount::Outcome::unsupported)
        GTEST_SKIP() << "no private mount namespace here";
    EXPECT_EQ(result.outcome, BindMount::Outcome::passed) << result.message;
}

TEST_F(SettingsModelImplTest, FolderChecks)
{
    const auto locked1 = m_temp.folder("locked1");
    const auto locked2 = m_temp.folder("locked2");
    const auto missing = m_temp.path() + "/missing";
    // The fake controller refuses to list these two folders, which exist on disk; the third path
    // does not exist at all.
    m_access->unlistable = {locked1, locked2};
    m_defaults->setObject("pathsSaveKey", StoredValue(StoredArray{StoredValue(missing)}));
    auto settings = makeSettings();
    // A missing folder is not an inaccessible one, so a list holding nothing else gives false
    // here.
    EXPECT_FALSE(settings->areAllScanFoldersInaccessible());
    EXPECT_EQ(settings->pathsWithoutAccess(), (std::vector<PathNoAccessItem>{{PathNoAccessType::noExist, missing}}));
    EXPECT_FALSE(settings->isHomeFolderInScanList());

    settings->addScanPath(locked1);
    settings->addScanPath(locked2);
    const auto items = settings->pathsWithoutAccess();
    ASSERT_EQ(items.size(), 3u);
    // Grouped by kind, not by position in the list: the missing folder was listed first but comes
    // last.
    EXPECT_EQ(items[0].type, PathNoAccessType::noAccess);
    EXPECT_EQ(items[1].type, PathNoAccessType::noAccess);
    EXPECT_EQ(items[2], (PathNoAccessItem{PathNoAccessType::noExist, missing}));

    settings->removeScanPath(missing);
    // Only the two locked folders are left, so now the answer is true.
    EXPECT_TRUE(settings->areAllScanFoldersInaccessible());

    // The trailing slash checks that the home folder is recognised in another spelling.
    settings->addScanPath(m_home + "/");
    EXPECT_TRUE(settings->isHomeFolderInScanList());
    // Two locked folders are still listed beside it, so it is present but not alone.
    EXPECT_FALSE(settings->isOnlyHomeFolderInScanList());
    settings->removeScanPath(locked1);
    settings->removeScanPath(locked2);
    EXPECT_TRUE(settings->isOnlyHomeFolderInScanList());
}

TEST_F(SettingsModelImplTest, HomeFolderInOtherLetterCaseIsAnotherFolder)
{
    // Differs from the home folder only in letter case and is a folder of its own, so comparing
    // without regard to case would mix the two up.
    const auto upper = m_temp.folder("HOME");
    auto settings = makeSettings();
    settings->removeScanPath(m_home);
    settings->addScanPath(upper);
    EXPECT_FALSE(settings->isHomeFolderInScanList());
}

// Two threads write to one model at the same time, and the totals at the end show whether an
// update was lost. It uses no fixture, so it installs and replaces the global store itself.
TEST(SettingsModelImplThreadTest, WritesFromTwoThreadsDoNotRace)
{
    auto defaults = std::make_shared<MemorySettingsStore>();
    SettingsStore::setStandard(defaults);
    tdl::testsupport::TempDir temp;
    const auto home = temp.folder("home");
    // Created in advance, so the writer adds folders that exist and the two threads contend for
    // the model rather than for the disk.
    for (int i = 0; i < 20; ++i)
        temp.folder("f" + std::to_string(i));
    auto paths = std::make_shared<tdl::platform::PathsGenerator>(FixedUserFolders(home));
    auto mainQueue = std::make_shared<ManualExecutor>();
    auto settings = SettingsModelImpl::create(std::make_shared<FakeAccessController>(), mainQueue, paths, {});
    auto listener = std::make_shared<RecordingListener>();
    settings->addChangesListener(listener);

    // Changes the scan list, a category and the size, while the loop below applies changes, adds
    // download folders and reads what this thread writes.
    std::thread writer([&] {
        for (int i = 0; i < 20; ++i) {
            settings->addScanPath(temp.pathOf("f" + std::to_string(i)));
            settings->setCategory(DisplayElement::downloads, i % 2 == 0);
            settings->setMinDuplicateFilesSize(i);
        }
    });
    for (int i = 0; i < 20; ++i) {
        settings->applyChanges();
        settings->addDownloadPath("/d" + std::to_string(i), true);
        (void)settings->uniqueScanDirectoriesPaths();
        (void)settings->hasEnabledCategory();
        (void)settings->isDefault();
    }
    // The writer must have finished before the results are read, or the counts could still be
    // growing.
    writer.join();
    mainQueue->runUntilIdle();
    // The home folder plus the 20 added ones; the download list likewise has its one default plus
    // 20.
    EXPECT_EQ(settings->scanDirectoriesPaths().size(), 21u);
    EXPECT_EQ(settings->downloadDirectoriesPaths().size(), 21u);
    // The value of the writer's last round, as no other thread sets it.
    EXPECT_EQ(settings->minDuplicateFilesSize(), 19);
    SettingsStore::setStandard(std::make_shared<MemorySettingsStore>());
}
