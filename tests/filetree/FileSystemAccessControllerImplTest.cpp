/*
 * Drives the granting of the home folder and the sorting of inaccessible folders, with test
 * doubles in place of the panel, the alert and the grant store. The picker and alert doubles keep
 * the completion they are given, and a test runs it later through answer or press, so each step of
 * the asynchronous flow can be checked in between. A wrong choice leads from the picker to the
 * alert and back to a new picker sheet, and the final yes or no arrives in an Outcome. The
 * validator test works on real temporary folders without permissions, combined with a fixed mount
 * table and a listing function of its own.
 */
#include "filetree/access/FileSystemAccessControllerImpl.h"
#include "filetree/access/AccessGrantStore.h"
#include "filetree/access/FoldersAccessValidator.h"
#include "support/FixedMountTable.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>

using tdl::filetree::FileSystemAccessControllerImpl;
using tdl::filetree::FoldersAccessValidationResult;
using tdl::filetree::FoldersAccessValidator;
using tdl::platform::AlertContent;
using tdl::platform::FixedMountTable;
using tdl::platform::FolderPickerRequest;
using tdl::platform::ModalResponse;
using tdl::platform::WindowRef;

namespace {

// Saving the home folder sets homeGranted, but isUserFolderAccessibleCachedValue follows only
// after updateIsUserFolderAccessibleCachedValue has copied it. Through the interface a grant is
// therefore visible only if the save comes first and the refresh second. isPathAccessible answers
// false for every path, so it can't stand in for that pair.
class FakeGrantStore final : public tdl::filetree::AccessGrantStore {
public:
    explicit FakeGrantStore(std::string homeValue) : home(std::move(homeValue)) {}
    std::string home;
    std::vector<std::string> saved;
    bool homeGranted = false;
    bool cached = false;
    int restores = 0;

    std::string getUserFolderPath() const override { return home; }
    void saveAccessToPath(const std::string& path) override
    {
        saved.push_back(path);
        // The comparison is by exact text: the home path with a trailing slash is recorded in
        // saved but doesn't count as granted.
        if (path == home)
            homeGranted = true;
    }
    void forgetAccessToPath(const std::string&) override {}
    void restoreAccessToFolders() override { ++restores; }
    void updateIsUserFolderAccessibleCachedValue() override { cached = homeGranted; }
    bool isUserFolderAccessibleCachedValue() const override { return cached; }
    bool isPathAccessible(const std::string&) const override { return false; }
};

// Answered sheets stay in the vector, so its size is the number of panels ever opened and index 0
// remains the first one.
class FakePicker final : public tdl::platform::FolderPicker {
public:
    struct Sheet {
        WindowRef window;
        FolderPickerRequest request;
        std::function<void(ModalResponse, std::vector<std::string>)> completion;
    };
    std::vector<Sheet> sheets;
    void beginSheet(WindowRef window, FolderPickerRequest request,
                    std::function<void(ModalResponse, std::vector<std::string>)> completion) override
    {
        sheets.push_back({window, std::move(request), std::move(completion)});
    }
    // Ends the latest sheet.
    void answer(ModalResponse response, std::vector<std::string> chosen = {})
    {
        // The completion is moved into a local before it runs, because it may open another sheet,
        // and the push_back could then relocate the element it was stored in. A sheet must have
        // been opened before, since back() on an empty vector is undefined, and each sheet is
        // meant to be answered once.
        auto completion = std::move(sheets.back().completion);
        completion(response, std::move(chosen));
    }
};

class FakeAlerts final : public tdl::platform::AlertPresenter {
public:
    std::vector<AlertContent> alerts;
    std::function<void(int)> pending;
    void beginSheet(WindowRef, AlertContent alert, std::function<void(int)> completion) override
    {
        alerts.push_back(std::move(alert));
        pending = std::move(completion);
    }
    // Pending is emptied before the call, so a completion that shows a further alert can store its
    // own callback without having it wiped afterwards. Pressing with no alert waiting calls an
    // empty std::function and throws.
    void press(int button) { std::exchange(pending, nullptr)(button); }
};

// Only the identity of this pointer matters: the test compares it with the window that reaches the
// picker, to see that the caller's window is passed on.
const WindowRef kWindow{reinterpret_cast<const void*>(0x1)};

// Counts the calls besides keeping the value, since a completion that never ran would leave
// granted at false and look just like a refusal.
struct Outcome {
    int calls = 0;
    bool granted = false;
    // The lambda captures this, so the Outcome must stay where it is and outlive every sheet or
    // alert that still holds the callback.
    std::function<void(bool)> completion()
    {
        return [this](bool value) {
            ++calls;
            granted = value;
        };
    }
};

class GrantFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder comes first because the store copies its path on construction, and the
        // controller comes last because it is created from the store.
        m_home = m_temp.folder("home");
        m_store = std::make_shared<FakeGrantStore>(m_home);
        m_controller =
            FileSystemAccessControllerImpl::create(m_store, std::make_shared<FixedMountTable>(), m_picker, m_alerts);
    }
    // Members are destroyed in reverse order, so the controller goes before the doubles, and the
    // temporary directory with the home folder goes last.
    tdl::testsupport::TempDir m_temp;
    std::string m_home;
    std::shared_ptr<FakeGrantStore> m_store;
    // The picker and the alerts are built by their initializers, before SetUp runs, and are
    // therefore ready when SetUp passes them to create.
    std::shared_ptr<FakePicker> m_picker = std::make_shared<FakePicker>();
    std::shared_ptr<FakeAlerts> m_alerts = std::make_shared<FakeAlerts>();
    std::shared_ptr<FileSystemAccessControllerImpl> m_controller;
};

}  // namespace

TEST_F(GrantFlowTest, CreationRestoresTheStoredGrants)
{
    // The test body has called nothing on the controller yet, so the single restore comes from its
    // creation. The store's restore grants nothing by itself, which is why the home folder is
    // still inaccessible on the next line.
    EXPECT_EQ(m_store->restores, 1);
    EXPECT_FALSE(m_controller->isHomeFolderAccessible());
}

TEST_F(GrantFlowTest, ChoosingTheHomeFolderGrantsIt)
{
    Outcome outcome;
    m_controller->grantAccessToHomeFolderWithWindow(kWindow, outcome.completion());
    ASSERT_EQ(m_picker->sheets.size(), 1u);
    // This reference points into the sheets vector and is valid only until another sheet is added,
    // so the request is examined before the flow goes on.
    const auto& request = m_picker->sheets[0].request;
    EXPECT_EQ(request.message, "Press the Confirm button to grant access to the Home folder");
    EXPECT_EQ(request.prompt, "Confirm");
    EXPECT_EQ(request.startFolder, m_home);
    EXPECT_FALSE(request.allowsMultipleSelection);
    EXPECT_TRUE(request.canChooseDirectories);
    EXPECT_FALSE(request.canChooseFiles);
    EXPECT_EQ(m_picker->sheets[0].window, kWindow);
    EXPECT_TRUE(m_controller->isOpenPanelShown());

    // The panel hands back the folder in its own spelling: a trailing slash.
    m_picker->answer(ModalResponse::ok, {m_home + "/"});
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.granted);
    // The saved path is the store's own spelling without the slash. Had the panel's spelling been
    // saved, FakeGrantStore would not have recognised it as the home folder and the accessibility
    // check below would fail.
    EXPECT_EQ(m_store->saved, std::vector<std::string>{m_home});
    EXPECT_TRUE(m_controller->isHomeFolderAccessible());
    EXPECT_FALSE(m_controller->isOpenPanelShown());
    EXPECT_TRUE(m_alerts->alerts.empty());
}

TEST_F(GrantFlowTest, ChoosingTheHomeFolderThroughALinkGrantsIt)
{
    const auto link = m_temp.symlink(m_home, "home-link");
    Outcome outcome;
    m_controller->grantAccessToHomeFolderWithWindow(kWindow, outcome.completion());
    m_picker->answer(ModalResponse::ok, {link});
    EXPECT_TRUE(outcome.granted);
    // The link leads to the grant of the folder it points to: the home path is saved and not the
    // path of the link.
    EXPECT_EQ(m_store->saved, std::vector<std::string>{m_home});
}

TEST_F(GrantFlowTest, CancelReportsNo)
{
    Outcome outcome;
    m_controller->grantAccessToHomeFolderWithWindow(kWindow, outcome.completion());
    m_picker->answer(ModalResponse::cancel);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.granted);
    EXPECT_TRUE(m_store->saved.empty());
    EXPECT_FALSE(m_controller->isOpenPanelShown());
}

// This needs a file system that tells upper and lower case apart, or "HOME" and "home" would be
// one folder.
TEST_F(GrantFlowTest, WrongFolderShowsTheAlertThenANewPanel)
{
    // A folder whose name differs from the home folder's only in case is
    // another folder and must not be granted as the home folder.
    const auto otherCase = m_temp.folder("HOME");
    Outcome outcome;
    m_controller->grantAccessToHomeFolderWithWindow(kWindow, outcome.completion());
    m_picker->answer(ModalResponse::ok, {otherCase});
    // The caller hears nothing yet, because the user is going to get another try. The same
    // completion is carried through the alert into the second panel and runs once, when that panel
    // is cancelled.
    EXPECT_EQ(outcome.calls, 0);
    EXPECT_TRUE(m_store->saved.empty());
    ASSERT_EQ(m_alerts->alerts.size(), 1u);
    EXPECT_EQ(m_alerts->alerts[0].messageText, "Grant access to the Home folder");
    EXPECT_EQ(m_alerts->alerts[0].informativeText, "Select the Home folder and press the Confirm button.");
    EXPECT_EQ(m_alerts->alerts[0].buttons, std::vector<std::string>{"OK"});

    m_alerts->press(0);
    ASSERT_EQ(m_picker->sheets.size(), 2u);
    EXPECT_TRUE(m_controller->isOpenPanelShown());
    m_picker->answer(ModalResponse::cancel);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.granted);
}

TEST_F(GrantFlowTest, SecondRequestWhileThePanelIsOpenIsRefused)
{
    Outcome first, second;
    m_controller->grantAccessToHomeFolderWithWindow(kWindow, first.completion());
    m_controller->grantAccessToHomeFolderWithWindow(kWindow, second.completion());
    // The refusal arrives at once, while the first panel is still waiting. The first request is
    // not disturbed by it and is granted below when its own sheet is answered.
    EXPECT_EQ(second.calls, 1);
    EXPECT_FALSE(second.granted);
    EXPECT_EQ(m_picker->sheets.size(), 1u);
    m_picker->answer(ModalResponse::ok, {m_home});
    EXPECT_EQ(first.calls, 1);
    EXPECT_TRUE(first.granted);
}

TEST_F(GrantFlowTest, ReleasedControllerReportsNo)
{
    Outcome outcome;
    m_controller->grantAccessToHomeFolderWithWindow(kWindow, outcome.completion());
    // The fixture's picker still holds the sheet's completion after this, so the callback runs
    // without its controller. It must not keep the controller alive or depend on it, yet it still
    // owes the caller an answer.
    m_controller.reset();
    // The right folder is chosen on purpose: with a live controller this would be granted, so the
    // false result comes from the release alone.
    m_picker->answer(ModalResponse::ok, {m_home});
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.granted);
    EXPECT_TRUE(m_store->saved.empty());
}

namespace {

class FixedUserFolders final : public tdl::platform::UserFolders {
public:
    explicit FixedUserFolders(std::string home) : m_home(std::move(home)) {}
    std::optional<Account> currentAccount() const override { return Account{"ann", m_home}; }
    std::string sessionUserName() const override { return "ann"; }
    std::string sessionHomeDirectory() const override { return m_home; }
    // No standard folder is reported, so the home directory is the only folder path that this
    // source supplies.
    std::optional<std::string> standardFolder(tdl::platform::StandardFolder) const override { return std::nullopt; }

private:
    std::string m_home;
};

}  // namespace

TEST(FoldersAccessValidatorTest, SortsRealFoldersIntoTheFourKinds)
{
    tdl::testsupport::TempDir temp;
    const auto home = temp.folder("home");
    temp.folder("home/Downloads");
    temp.folder("home/Documents");
    const auto readable = temp.folder("readable");
    const auto locked = temp.folder("locked");
    const auto remote = temp.folder("nas");
    const auto remoteLocked = temp.folder("nas/locked");
    const auto stick = temp.folder("stick");
    const auto stickLocked = temp.folder("stick/locked");
    const auto file = temp.file("plain.txt", 3);
    const auto missing = temp.pathOf("missing");
    // home/Documents is locked while home/Downloads stays readable, so only the former may turn up
    // in the results for home. The set is also searched by exact path in the listing function
    // below.
    const std::set<std::string> lockedFolders = {locked, remoteLocked, stickLocked, home + "/Documents"};
    // chmod takes a path relative to the temporary directory, so the directory's own path and the
    // slash after it are cut off, hence the size plus one.
    for (const auto& path : lockedFolders)
        temp.chmod(path.substr(temp.path().size() + 1), 0);

    // A process that may read anything (root) would list the locked folders:
    // the refusal is then told by the listing check.
    const bool fakeRefusal = tdl::testsupport::TempDir::runningAsRoot();
    // The lambda declares no return type, so both returns must yield the same type, int. It
    // captures locals by reference and must not be called after the test body ends.
    auto listing = [&](const std::string& path) {
        if (fakeRefusal && lockedFolders.count(path))
            return EACCES;
        return FileSystemAccessControllerImpl::listFolder(path);
    };
    // The set at the end repeats only the stick's pair 8, 17 and not the root's 8, 2. The checks
    // below expect folders on the stick to be reported along with those on the nfs4 mount,
    // although vfat is not a network file system.
    auto mounts = std::make_shared<FixedMountTable>(std::vector{FixedMountTable::entry("/", "ext4", 8, 2),
                                                                FixedMountTable::entry(remote, "nfs4", 0, 60),
                                                                FixedMountTable::entry(stick, "vfat", 8, 17)},
                                                    std::set<std::pair<std::uint32_t, std::uint32_t>>{{8, 17}});
    auto controller =
        FileSystemAccessControllerImpl::create(std::make_shared<FakeGrantStore>(home), mounts,
                                               std::make_shared<FakePicker>(), std::make_shared<FakeAlerts>(), listing);
    auto paths = std::make_shared<tdl::platform::PathsGenerator>(FixedUserFolders(home));
    const FoldersAccessValidator validator(controller, paths);

    EXPECT_EQ(validator.validate({}), FoldersAccessValidationResult{});

    // The list names missing and locked twice, and each must still appear once. home/Documents is
    // not in the list at all: it is reported because home is. The last two result sets overlap, as
    // remoteLocked and stickLocked belong to both, while readable, remote and file belong to none.
    const auto result =
        validator.validate({home, readable, locked, remote, remoteLocked, stickLocked, file, missing, missing, locked});
    EXPECT_EQ(result.notExists, (std::unordered_set<std::string>{missing}));
    EXPECT_EQ(result.inaccessibleSystemRestricted, (std::unordered_set<std::string>{home + "/Documents"}));
    EXPECT_EQ(result.inaccessibleFromRemoteVolumes, (std::unordered_set<std::string>{remoteLocked, stickLocked}));
    EXPECT_EQ(result.inaccessiblePaths, (std::unordered_set<std::string>{locked, remoteLocked, stickLocked}));

    // A protected folder given as a scan folder is examined as a scan folder.
    const auto documents = validator.validate({home + "/Documents"});
    EXPECT_TRUE(documents.inaccessibleSystemRestricted.empty());
    EXPECT_EQ(documents.inaccessiblePaths, (std::unordered_set<std::string>{home + "/Documents"}));

    // The listing test: missing paths and plain files count as listable.
    EXPECT_TRUE(controller->isContentAccessibleOf(missing));
    EXPECT_TRUE(controller->isContentAccessibleOf(file));
    EXPECT_FALSE(controller->isContentAccessibleOf(locked));
    EXPECT_TRUE(controller->isFromRemoteVolume(stick));
    EXPECT_FALSE(controller->isFromRemoteVolume(readable));
    EXPECT_FALSE(controller->fileExistsAt(missing));
}
