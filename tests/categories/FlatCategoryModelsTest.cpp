/*
 * Runs the flat category models over a finished scan and checks what ends up in their one main
 * group. A test builds a small tree of nodes, calls reset to put the model in or out of the scan,
 * hands the roots to takeScanResult with an operation and a checker, and reads the main group
 * straight afterwards. The biggest-files and installer tests need only nodes in memory. The
 * downloads tests pair the tree with a real temporary home folder, because that search also reads
 * a browser's preferences file and can extend the download folders kept in the settings.
 */
#include "categories/flat/BiggestModel.h"
#include "categories/flat/DownloadsModel.h"
#include "categories/flat/InstallerPackagesModel.h"

#include "GroupsTestWorld.h"
#include "foundation/MemorySettingsStore.h"
#include "model/settings/SettingsModelImpl.h"
#include "platform/linux/PosixFileContentReader.h"
#include "platform/linux/PosixFolderAccessProbe.h"
#include "support/FakeAccessController.h"
#include "support/FixedUserFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace tdl::categories {
namespace {

using filetree::FileSystemItem;
using filetree::FileSystemItemPtr;
using filetree::FolderSystemItem;
using filetree::FolderSystemItemPtr;
using foundation::BlockOperation;
using testing::GroupsWorld;

// Order and repeats are lost in the set: two items of the same name in different folders count as
// one, so tests about the number of items use countIn. The cast to GroupItem is unchecked and
// relies on these models using a GroupItem as their main group, which must also not be null.
std::set<std::string> namesIn(model::AppCommonSubModelAbstract& model)
{
    std::set<std::string> names;
    for (const auto& item : static_cast<GroupItem&>(*model.mainGroup()).items())
        names.insert(item->name());
    return names;
}

std::size_t countIn(model::AppCommonSubModelAbstract& model)
{
    return static_cast<GroupItem&>(*model.mainGroup()).count();
}

// In-memory nodes: the biggest-files and installer searches read only the tree.
FileSystemItemPtr addFile(FolderSystemItem* parent, std::string_view name, std::int64_t size = 20000)
{
    // A leading dot in the name sets the hidden flag, and the size goes into both size arguments.
    // Many callers drop the returned pointer, so the tree relies on the parent to keep the node
    // alive.
    return FileSystemItem::create(name, parent, true, size, 1, name.starts_with('.'), size);
}

FolderSystemItemPtr addFolder(FolderSystemItem* parent, std::string_view name, bool package = false,
                              std::int64_t logicalSize = 0)
{
    // With package set, the folder stands for one item whose size is logicalSize; the sizes of
    // children added later are not summed here. A test that wants a package to have a total must
    // pass it in.
    return FolderSystemItem::create(name, parent, true, logicalSize, package, 1, name.starts_with('.'), logicalSize);
}

struct FlatCategoryModelsTest : ::testing::Test {
    std::shared_ptr<foundation::MemorySettingsStore> defaults = std::make_shared<foundation::MemorySettingsStore>();
    GroupsWorld world;
    std::shared_ptr<filetree::FileSystemItemAcceptabilityCheckerImpl> checker =
        std::make_shared<filetree::FileSystemItemAcceptabilityCheckerImpl>();
    // The block is empty because the searches do their work inside takeScanResult; the operation
    // matters here for being present and not cancelled.
    std::shared_ptr<BlockOperation> operation = std::make_shared<BlockOperation>([] {});
    FolderSystemItemPtr root = FolderSystemItem::create("/scan", nullptr, false, 0, false, 1, false, 0);

    // The standard store is shared by the whole process, so it is replaced before a test creates
    // anything that may read settings.
    void SetUp() override { foundation::SettingsStore::setStandard(defaults); }
    void TearDown() override
    {
        // A fresh store takes the place of the one used by the test, so values written there do
        // not reach the next test in the same process.
        foundation::SettingsStore::setStandard(std::make_shared<foundation::MemorySettingsStore>());
    }
};

TEST_F(FlatCategoryModelsTest, BiggestFilesKeepsTheThousandLargestOf1500)
{
    BiggestModel model(world.factory, nullptr);
    model.reset(true);
    auto folder = addFolder(root.get(), "deep");
    // Sizes 20000 to 21499 in a scrambled order, half of them a level down.
    for (int i = 0; i < 1500; ++i) {
        // 7 and 1500 share no factor, so (i * 7) % 1500 gives each value from 0 to 1499 exactly
        // once: i = 1 gives 20007, i = 215 gives 20005. With no two sizes equal, the thousand
        // largest files are exactly those from 20500 to 21499.
        const int size = 20000 + (i * 7) % 1500;
        addFile(i % 2 ? folder.get() : root.get(), "f" + std::to_string(i), size);
    }
    model.takeScanResult({root}, operation, checker);

    EXPECT_FALSE(model.modelInfo()->isScanning());
    ASSERT_EQ(countIn(model), 1000u);
    std::int64_t smallest = INT64_MAX;
    for (const auto& item : static_cast<GroupItem&>(*model.mainGroup()).items())
        smallest = std::min(smallest, item->size());
    EXPECT_EQ(smallest, 20500);
    // The sum of an even run is the mean of its ends times its length: (20500 + 21499) * 1000 / 2
    // = 20999500. A wrong file among the thousand would change it even if the smallest size were
    // right.
    EXPECT_EQ(static_cast<GroupItem&>(*model.mainGroup()).totalSize(), (20500 + 21499) * 1000 / 2);
    // The candidates never outgrow the list, and the threshold rose with every
    // larger file to the smallest one kept.
    EXPECT_EQ(model.items().size(), model.maxItemsCount());
    EXPECT_EQ(model.minSize(), 20500);
}

TEST_F(FlatCategoryModelsTest, BiggestFilesHasAFloorAndSkipsExcludedAndRefusedItems)
{
    BiggestModel model(world.factory, nullptr);
    model.reset(true);
    // The two sizes stand on either side of the floor: 10239 is left out and 10240 is taken, so
    // the bound is inclusive.
    addFile(root.get(), "just-below", 10239);
    addFile(root.get(), "at-floor", 10240);
    auto excluded = addFile(root.get(), "excluded", 900000);
    // The excluded and the hidden file are as large as 900000, so size cannot be the reason for
    // their absence from the result.
    excluded->markThatHasExcludeContent();
    addFile(root.get(), ".hidden", 900000);
    // A package counts once, with its contents' total.
    auto bundle = addFolder(root.get(), "Big.app", true, 500000);
    // The inner file is well over the floor, so its absence from the expected names shows that the
    // search does not go into a package.
    addFile(bundle.get(), "inside", 400000);
    model.takeScanResult({root}, operation, checker);
    EXPECT_EQ(namesIn(model), (std::set<std::string>{"at-floor", "Big.app"}));
}

TEST_F(FlatCategoryModelsTest, ACategoryOutOfTheScanOrCancelledAddsNothing)
{
    addFile(root.get(), "big", 900000);
    addFile(root.get(), "setup.dmg", 900000);
    BiggestModel biggest(world.factory, nullptr);
    InstallerPackagesModel installers(world.factory, nullptr);
    // The second value is what a normal scan of this tree finds: both files are large enough for
    // the biggest-files list, but only setup.dmg is an installer.
    const std::pair<model::AppCommonSubModelAbstract*, std::size_t> models[] = {{&biggest, 2}, {&installers, 1}};
    for (const auto& [model, found] : models) {
        SCOPED_TRACE(static_cast<int>(model->element()));
        // reset(false) leaves the category out of the scan. It still gets the scan result, and
        // must add nothing and not be left in the scanning state.
        model->reset(false);
        model->takeScanResult({root}, operation, checker);
        EXPECT_EQ(countIn(*model), 0u);
        EXPECT_FALSE(model->modelInfo()->isScanning());

        // The remaining rounds reset with true, so the model is in the scan and only the arguments
        // decide the outcome. Even when there is nothing to search, the scanning state has to end.
        model->reset(true);
        model->takeScanResult({}, operation, checker);  // no roots
        EXPECT_FALSE(model->modelInfo()->isScanning());

        model->reset(true);
        model->takeScanResult({root}, nullptr, checker);  // no operation
        EXPECT_EQ(countIn(*model), 0u);
        EXPECT_FALSE(model->modelInfo()->isScanning());

        // This operation is cancelled before the search starts, and a separate one is used because
        // the fixture's operation must stay usable for the last round.
        auto cancelled = std::make_shared<BlockOperation>([] {});
        cancelled->cancel();
        model->reset(true);
        model->takeScanResult({root}, cancelled, checker);
        EXPECT_EQ(countIn(*model), 0u);
        EXPECT_FALSE(model->modelInfo()->isScanning());

        // The control round: the same model and tree now give the full count, so the zeros above
        // came from the reset or the arguments, and an earlier refusal does not stick.
        model->reset(true);
        model->takeScanResult({root}, operation, checker);
        EXPECT_EQ(countIn(*model), found);
    }
}

TEST_F(FlatCategoryModelsTest, InstallerPackagesByExtensionWithLetterCaseAndPackagesWhole)
{
    InstallerPackagesModel model(world.factory, nullptr);
    model.reset(true);
    const char* taken[] = {"setup.dmg",     "a.pkg",       "tool.deb",       "tool.rpm",
                           "Tool.AppImage", "app.flatpak", "app.flatpakref", "app.snap"};
    // Letter case must match exactly: "Tool.AppImage" is taken and "Tool.appimage" is not. "dmg"
    // is a bare name without an extension, and ".x.deb" has a fitting extension but is hidden.
    const char* passed[] = {"Setup.DMG", "a.PKG",     "tool.DEB", "Tool.appimage",
                            "app.Snap",  "notes.txt", "dmg",      ".x.deb"};
    for (const char* name : taken)
        addFile(root.get(), name);
    for (const char* name : passed)
        addFile(root.get(), name);
    // A package folder ending in ".pkg" is one item; its contents are not looked at.
    auto package = addFolder(root.get(), "Tool.pkg", true);
    addFile(package.get(), "inner.dmg");
    // A plain folder with such a name is walked, not taken.
    auto plain = addFolder(root.get(), "Stuff.deb");
    addFile(plain.get(), "nested.rpm");
    model.takeScanResult({root}, operation, checker);

    std::set<std::string> expected(std::begin(taken), std::end(taken));
    // "Tool.pkg" is present without "inner.dmg", and "nested.rpm" without "Stuff.deb": the package
    // flag, not the folder's name, decides whether a folder is an item or is walked.
    expected.insert({"Tool.pkg", "nested.rpm"});
    EXPECT_EQ(namesIn(model), expected);
}

// The downloads search over a real home folder: its folders and the browser's
// preferences are on disk; the tree mirrors them.
struct DownloadsModelTest : FlatCategoryModelsTest {
    // The order of these members matters, since they are initialized as declared: home is made
    // inside temp, and both paths and homeRoot are built from home.
    testsupport::TempDir temp{"tdl-downloads"};
    std::string home = temp.folder("home");
    std::shared_ptr<platform::PathsGenerator> paths =
        std::make_shared<platform::PathsGenerator>(testsupport::FixedUserFolders(home));
    std::shared_ptr<model::SettingsModelImpl> settings;
    std::shared_ptr<DownloadsModel> model;
    FolderSystemItemPtr homeRoot = FolderSystemItem::create(home, nullptr, false, 0, false, 1, false, 0);

    void SetUp() override
    {
        // The base set-up comes first so that the standard store is already the fixture's own when
        // the settings model is created; storedDownloadPaths looks into that same store.
        FlatCategoryModelsTest::SetUp();
        settings = model::SettingsModelImpl::create(std::make_shared<testsupport::FakeAccessController>(),
                                                    world.mainQueue, paths, [](const std::string&) {});
        // The real POSIX reader and probe are used, not fakes, because the tests turn on real
        // links, a FIFO and file sizes.
        model = std::make_shared<DownloadsModel>(
            world.factory, settings,
            DownloadsModelEnvironment{std::make_shared<platform::PosixFileContentReader>(),
                                      std::make_shared<platform::PosixFolderAccessProbe>(), paths});
    }

    // A folder on disk and in the tree.
    FolderSystemItem* folder(const std::string& relative)
    {
        temp.folder("home/" + relative);
        // homeRoot starts without children, so this lookup is relied on to supply the nodes along
        // the path, for example both "Downloads" and "Sub" for "Downloads/Sub".
        return homeRoot->getFolderItemByFolderPath(home + "/" + relative);
    }
    void file(const std::string& relative, std::string_view name)
    {
        FolderSystemItem* parent = folder(relative);
        // The file is made twice, on disk and as a node, with the same name and size, so that the
        // tree and the disk agree.
        temp.file("home/" + relative + "/" + std::string(name), 10);
        addFile(parent, name, 10);
    }
    std::string preferencesPath() const { return home + "/.config/google-chrome/Default/Preferences"; }
    void writePreferences(std::string_view content)
    {
        temp.fileWithContent("home/.config/google-chrome/Default/Preferences", content);
    }
    static std::string preferencesNaming(const std::string& folder)
    {
        std::string escaped;
        for (char c : folder) {
            if (c == '\0') {
                escaped += "\\u0000";
                continue;
            }
            if (c == '"' || c == '\\')
                escaped += '\\';
            escaped += c;
        }
        // The other members before the wanted key make the reader find it by name and depth
        // instead of by position.
        return R"({"browser": {"x": 1}, "download": {"prompt_for_download": false, "default_directory": ")" + escaped +
            "\"}}";
    }
    // Looks at the raw stored value and not at the settings model, so a test can also notice a
    // write that the model's list does not show.
    std::optional<foundation::StoredValue> storedDownloadPaths() const
    {
        return defaults->objectForKey("downloadPathsKey");
    }
};

TEST_F(DownloadsModelTest, ListsTheDirectChildrenOfTheDownloadFolders)
{
    file("Downloads", "a.zip");
    file("Downloads", "b.txt");
    file("Downloads", ".partial");
    file("Downloads/Sub", "inner.txt");
    file("Documents", "doc.txt");
    // The search covers just this folder at the start, which is why "doc.txt" in Documents must
    // not turn up.
    ASSERT_EQ(settings->downloadDirectoriesPaths(), std::vector<std::string>{home + "/Downloads"});

    model->reset(true);
    model->takeScanResult({homeRoot}, operation, checker);
    // Only one level is listed: "Sub" appears as an item itself, "inner.txt" below it does not,
    // and the hidden ".partial" is left out.
    EXPECT_EQ(namesIn(*model), (std::set<std::string>{"a.zip", "b.txt", "Sub"}));
    EXPECT_FALSE(model->modelInfo()->isScanning());

    // A download folder that no root holds adds nothing, and the tree is left as it was.
    auto other = FolderSystemItem::create(temp.folder("elsewhere"), nullptr, false, 0, false, 1, false, 0);
    model->reset(true);
    model->takeScanResult({other}, operation, checker);
    EXPECT_EQ(countIn(*model), 0u);
    // Looking up the download folder under a root that does not contain it must not create nodes
    // there, although folder() above relies on a lookup that does.
    EXPECT_EQ(other->numberOfChildren(), 0u);
}

TEST_F(DownloadsModelTest, TheBrowsersFolderIsAddedOnceAndSearchedInTheSameScan)
{
    // The file is in the tree before the scan, but its folder is not yet a download folder. It can
    // be found only if the preferences are read before the search runs.
    file("Web", "from-browser.iso");
    writePreferences(preferencesNaming(home + "/Web"));
    model->reset(true);
    model->takeScanResult({homeRoot}, operation, checker);
    const std::vector<std::string> expected{home + "/Downloads", home + "/Web"};
    EXPECT_EQ(settings->downloadDirectoriesPaths(), expected);
    // The new folder is already applied, not left as a pending edit for the user to confirm.
    EXPECT_FALSE(settings->hasUnappliedChanges());
    EXPECT_EQ(namesIn(*model), (std::set<std::string>{"from-browser.iso"}));
    const auto stored = storedDownloadPaths();

    // Already listed: nothing changes.
    model->reset(true);
    model->takeScanResult({homeRoot}, operation, checker);
    EXPECT_EQ(settings->downloadDirectoriesPaths(), expected);
    EXPECT_EQ(storedDownloadPaths(), stored);
}

TEST_F(DownloadsModelTest, HostileOrBrokenPreferencesAddNothing)
{
    // These folders, the file and the link really exist, so the cases that name them are refused
    // for the form or kind of the path and not because nothing is there. For example,
    // "Web/inner/.." leads to the existing Web but is still refused.
    temp.folder("home/Web");
    temp.folder("home/Web/inner");
    temp.file("home/a-file", 10);
    temp.symlink(home + "/Web", "home/LinkToWeb");
    const std::string parentOfHome = temp.path();
    const struct {
        const char* why;
        std::string content;
    } cases[] = {
        {"root", preferencesNaming("/")},
        {"tilde", preferencesNaming("~")},
        {"tilde path", preferencesNaming("~/Web")},
        {"home", preferencesNaming(home)},
        {"home with a slash", preferencesNaming(home + "/")},
        {"above home", preferencesNaming(parentOfHome)},
        {"relative", preferencesNaming("Web")},
        {"dot-dot", preferencesNaming(home + "/Web/inner/..")},
        {"trailing slash", preferencesNaming(home + "/Web/")},
        {"link", preferencesNaming(home + "/LinkToWeb")},
        {"missing", preferencesNaming(home + "/Nope")},
        {"a file", preferencesNaming(home + "/a-file")},
        {"nul inside", preferencesNaming(home + "/Web" + std::string(1, '\0') + "/etc")},
        {"system folder", preferencesNaming("/usr")},
        {"temporary folder", preferencesNaming("/tmp")},
        {"kernel folder", preferencesNaming("/proc/self")},
        {"empty", preferencesNaming("")},
        {"malformed", R"({"download": {"default_directory": ")" + home + R"(/Web"})"},
        {"duplicate key", R"({"download": {"default_directory": "/", "default_directory": ")" + home + R"(/Web"}})"},
        {"not a string", R"({"download": {"default_directory": 7}})"},
        {"not an object", R"({"download": ")" + home + R"(/Web"})"},
        {"no download", R"({"downloads": {"default_directory": ")" + home + R"(/Web"}})"},
        {"top level array", R"([{"download": {"default_directory": ")" + home + R"(/Web"}}])"},
    };
    // Taken once before the loop, and the settings are not reset between cases, so a folder let in
    // by one case would fail the later ones too.
    const auto before = settings->downloadDirectoriesPaths();
    const auto stored = storedDownloadPaths();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        writePreferences(c.content);
        model->reset(true);
        model->takeScanResult({homeRoot}, operation, checker);
        EXPECT_EQ(settings->downloadDirectoriesPaths(), before);
        EXPECT_EQ(storedDownloadPaths(), stored);
        // A refused file must not stop the search itself from finishing.
        EXPECT_FALSE(model->modelInfo()->isScanning());
    }
}

TEST_F(DownloadsModelTest, PreferencesThatAreNoSmallRegularFileAreNotRead)
{
    // The folder exists from the start, so the good preferences used below would be accepted if
    // they were read.
    temp.folder("home/Web");
    const auto before = settings->downloadDirectoriesPaths();
    // Missing.
    model->reset(true);
    model->takeScanResult({homeRoot}, operation, checker);
    EXPECT_EQ(settings->downloadDirectoriesPaths(), before);

    // A FIFO in its place: refused without blocking.
    temp.folder("home/.config/google-chrome/Default");
    // A plain open of a FIFO for reading waits for a writer, and there is none here, so a reader
    // that opened it that way would hang the test.
    temp.fifo("home/.config/google-chrome/Default/Preferences");
    model->reset(true);
    model->takeScanResult({homeRoot}, operation, checker);
    EXPECT_EQ(settings->downloadDirectoriesPaths(), before);
    // The path has to be free before the next step can put something else there.
    temp.remove("home/.config/google-chrome/Default/Preferences");

    // A link to a good file is not followed.
    temp.fileWithContent("home/elsewhere.json", preferencesNaming(home + "/Web"));
    temp.symlink(home + "/elsewhere.json", "home/.config/google-chrome/Default/Preferences");
    model->reset(true);
    model->takeScanResult({homeRoot}, operation, checker);
    EXPECT_EQ(settings->downloadDirectoriesPaths(), before);
    temp.remove("home/.config/google-chrome/Default/Preferences");

    // Larger than the cap: not read, not even its start.
    writePreferences(preferencesNaming(home + "/Web") + std::string(DownloadsModel::kMaxPreferencesFileSize, ' '));
    // The padding alone is as long as the cap, so the JSON text in front takes the file over it.
    // Trailing spaces are valid JSON, which leaves size as the only reason to refuse.
    model->reset(true);
    model->takeScanResult({homeRoot}, operation, checker);
    EXPECT_EQ(settings->downloadDirectoriesPaths(), before);

    // The same within the cap is read.
    writePreferences(preferencesNaming(home + "/Web") + std::string(1000, ' '));
    model->reset(true);
    model->takeScanResult({homeRoot}, operation, checker);
    // One folder more than before: the content was acceptable all along, and the refusals above
    // came from the kind or size of the file.
    EXPECT_EQ(settings->downloadDirectoriesPaths().size(), before.size() + 1);
}

}  // namespace
}  // namespace tdl::categories
