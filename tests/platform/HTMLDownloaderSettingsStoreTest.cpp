/*
 * Checks what the downloader remembers between runs and what it does on disk: when the next check
 * is due, which content is current, and how bundle folders are named, filled and deleted. The
 * tests put values into the settings store or save a bundle through a descriptor, then ask for the
 * result, which follows the store, the disk and the built-in values at the time of the call.
 * Several cases use links, because deletion and writing must stay inside the cache folder. The
 * last two tests use the cache folder class directly.
 */
#include "platform/linux/downloader/HTMLDownloaderSettingsStore.h"
#include "DownloaderTestConfig.h"
#include "platform/linux/downloader/ContentCacheFolder.h"
#include "platform/linux/qt/QtXmlDocumentReader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace tdl::platform {
namespace {

using namespace std::chrono_literals;
using testsupport::TempDir;

// The order of the members matters: the configuration needs the temporary folder, and the settings
// object needs the configuration and the time. The clock function holds this object's address, so
// a fixture must not be copied or moved.
struct Fixture {
    TempDir dir;
    std::shared_ptr<HTMLDownloaderInitData> data = testsupport::validDownloaderData(dir.pathOf("cache"));
    // A test moves time by changing this member, since the clock function reads it at each call.
    // It starts far after the epoch, so a missing date, read as the epoch, is long overdue.
    foundation::StoredDate now = foundation::StoredDate{} + 1000000s;
    HTMLDownloaderSettingsStore ud{data, [this] { return now; }};

    // The same store that the object under test uses, so a test can plant raw values, even of the
    // wrong kind, and see what was saved.
    std::shared_ptr<foundation::SettingsStore> store() { return data->settingsStore; }
    HTMLDownloaderServerData descriptor(const std::string& xml)
    {
        return HTMLDownloaderServerData(data, xml, QtXmlDocumentReader());
    }
};

TEST(HTMLDownloaderSettingsStore, ACheckIsDueOnceTheIntervalHasPassed)
{
    Fixture f;
    EXPECT_EQ(f.ud.getDownloadedHTMLNextUpdateDate(), foundation::StoredDate{}) << "no date: the epoch";
    EXPECT_TRUE(f.ud.isNeedUpdateDownloadedHTML());
    f.ud.notifyThatHTMLWasDownloaded();
    EXPECT_FALSE(f.ud.isNeedUpdateDownloadedHTML());
    // The check was noted at 1000000 s and the interval is 600 s, so the next one is due at
    // 1000600 s. At 1000599 s it is still too early; one second more makes it due.
    f.now += 599s;
    EXPECT_FALSE(f.ud.isNeedUpdateDownloadedHTML());
    f.now += 1s;
    EXPECT_TRUE(f.ud.isNeedUpdateDownloadedHTML()) << "due when the next date is not later than now";

    f.store()->setObject("test:last_update_date", "not a date");
    EXPECT_TRUE(f.ud.isNeedUpdateDownloadedHTML()) << "a value of the wrong kind reads as absent";
}

TEST(HTMLDownloaderSettingsStore, InstalledVersionFallsBackToTheBuiltInOne)
{
    Fixture f;
    EXPECT_EQ(f.ud.getCurrentDownloadedHTMLVersion(), 1);
    // The text "12" is not converted to a number. Version 1 of the built-in content applies until
    // a real integer is stored.
    f.store()->setObject("test:version", "12");
    EXPECT_EQ(f.ud.getCurrentDownloadedHTMLVersion(), 1) << "not a number";
    f.store()->setObject("test:version", 12);
    EXPECT_EQ(f.ud.getCurrentDownloadedHTMLVersion(), 12);
    // Only a strictly higher version is worth a download: 12 against an installed 12 is not, 13
    // is.
    EXPECT_FALSE(f.ud.isNeedLoadFromServerNewHTMLWithVersion(12));
    EXPECT_TRUE(f.ud.isNeedLoadFromServerNewHTMLWithVersion(13));
}

// Names a width but no height, so the size of a recorded bundle mixes a stored value with a
// built-in one.
const char* const kDescriptor = "<feed><content><major>2</major><version>12</version><url>https://h/a.zip</url>"
                                "<sha256>"
                                "0000000000000000000000000000000000000000000000000000000000000000"
                                "</sha256><width>800</width><custom>refresh-rate:7200</custom></content></feed>";

TEST(HTMLDownloaderSettingsStore, DescribesARecordedBundleWhileItIsNewerAndOnDisk)
{
    Fixture f;
    const std::string folder = f.dir.folder("cache/page12");
    // The page has to be on disk, since a recorded bundle without its page is passed over for the
    // built-in content.
    f.dir.fileWithContent("cache/page12/index.html", "<p>12</p>");
    f.ud.saveNewHTMLFolder(folder, f.descriptor(kDescriptor));

    auto content = f.ud.buildContentData();
    EXPECT_FALSE(content->embeddedContent);
    EXPECT_EQ(content->version, 12);
    EXPECT_EQ(content->majorVersion, 2);
    EXPECT_EQ(content->contentSize, (HTMLDownloaderContentData::Size{800, 480})) << "a missing height is built in";
    EXPECT_EQ(content->htmlURL, fileUrlOfPath(folder + "/index.html"));
    EXPECT_EQ(content->contentFolderURL, fileUrlOfPath(folder));
    EXPECT_EQ(content->customData().refreshRate(), 7200);
    // The blank in the name is percent-encoded, so that the joined address stays a valid URL.
    EXPECT_EQ(content->localUrlOfRemoteContentWithName(std::string("a b.png")), fileUrlOfPath(folder) + "/a%20b.png");

    f.dir.remove("cache/page12/index.html");
    EXPECT_TRUE(f.ud.buildContentData()->embeddedContent) << "the page is gone";
    // The page is put back so that the next check can fail for one reason only, the version.
    f.dir.fileWithContent("cache/page12/index.html", "<p>12</p>");
    // The recorded version is 12 as well. A bundle has to be strictly newer than the built-in
    // content, so equal versions select the built-in one.
    f.data->version.setEmbeddedIntValue(12);
    EXPECT_TRUE(f.ud.buildContentData()->embeddedContent) << "not newer than the built-in content";
}

TEST(HTMLDownloaderSettingsStore, TheBuiltInContentNamesItsPageOnlyWhenItExists)
{
    Fixture f;
    f.data->embedded_file_bundle = f.dir.folder("resources");
    f.data->embedded_file_name = "about.html";
    f.data->customData.embeddedValue = "auto-show:no";
    // The page does not exist yet. The content is still returned, only without an address, so a
    // caller has to expect a missing one.
    EXPECT_FALSE(f.ud.buildContentData()->htmlURL);
    f.dir.fileWithContent("resources/about.html", "<p>built in</p>");
    const auto content = f.ud.buildContentData();
    EXPECT_TRUE(content->embeddedContent);
    EXPECT_EQ(content->htmlURL, fileUrlOfPath(f.dir.pathOf("resources/about.html")));
    EXPECT_EQ(content->contentSize, (HTMLDownloaderContentData::Size{640, 480}));
    EXPECT_EQ(content->customData().autoShow(), "no");
    EXPECT_FALSE(content->contentFolderURL);
}

TEST(HTMLDownloaderSettingsStore, RecordingABundleDeletesOnlyAnEarlierBundleFolderOfTheCache)
{
    const std::string descriptor = kDescriptor;
    {
        SCOPED_TRACE("the earlier bundle goes; the same path stays");
        Fixture f;
        const std::string first = f.dir.folder("cache/page11");
        // A file in a subfolder makes the later deletion prove that it removes a whole tree.
        f.dir.file("cache/page11/sub/x.txt", 3);
        f.ud.saveNewHTMLFolder(first, f.descriptor(descriptor));
        // Now the earlier path and the new one are the same. Deleting the earlier bundle here
        // would destroy the one just recorded.
        f.ud.saveNewHTMLFolder(first, f.descriptor(descriptor));
        EXPECT_TRUE(ContentCacheFolder::entryExists(first));
        const std::string second = f.dir.folder("cache/page12");
        f.ud.saveNewHTMLFolder(second, f.descriptor(descriptor));
        EXPECT_FALSE(ContentCacheFolder::entryExists(first));
        EXPECT_TRUE(ContentCacheFolder::entryExists(second));
    }
    // A row makes an entry, returns the path to store as the earlier bundle, and names what must
    // still exist after the next bundle is recorded.
    const struct Case {
        const char* what;
        std::function<std::string(TempDir&)> makePrevious;
        const char* survivor;
    } cases[] = {
        {"a folder outside the cache", [](TempDir& d) { return d.folder("elsewhere/page11"); }, "elsewhere/page11"},
        {"a cache folder without the prefix", [](TempDir& d) { return d.folder("cache/keep"); }, "cache/keep"},
        {"a link in the cache to a folder outside",
         [](TempDir& d) {
             // The link has the right place and the right prefix, so its name alone would allow
             // the deletion. What it points to lies outside and must survive.
             d.file("outside/precious.txt", 1);
             return d.symlink(d.pathOf("outside"), "cache/page11");
         },
         "outside/precious.txt"},
        {"a path through a link to the outside",
         [](TempDir& d) {
             // As text this path lies below the cache folder and ends in a bundle's name, yet
             // "via" leads outside. Comparing path strings would not be enough to protect the
             // file.
             d.file("outside/page11/precious.txt", 1);
             d.symlink(d.pathOf("outside"), "cache/via");
             return d.pathOf("cache/via/page11");
         },
         "outside/page11/precious.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.dir.folder("cache");
        const std::string previous = c.makePrevious(f.dir);
        // Written straight into the store, because saving a bundle takes whatever path it finds
        // here as the earlier one.
        f.store()->setObject("test:folder_path", previous);
        f.ud.saveNewHTMLFolder(f.dir.folder("cache/page12"), f.descriptor(descriptor));
        EXPECT_TRUE(ContentCacheFolder::entryExists(f.dir.pathOf(c.survivor)));
        EXPECT_EQ(f.ud.savedDownloadedHTMLFolderPath(), f.dir.pathOf("cache/page12")) << "the new state is stored";
    }
}

TEST(HTMLDownloaderSettingsStore, ADescriptorWithoutCustomDataRemovesTheStoredOne)
{
    Fixture f;
    f.store()->setObject("test:custom_data", "auto-show:yes");
    // The descriptor has no custom element. If the stored text were kept, the new bundle would run
    // with the settings of an older one.
    f.ud.saveNewHTMLFolder(f.dir.folder("cache/page3"),
                           f.descriptor("<r><content><major>1</major><version>3</version><url>u</url></content></r>"));
    EXPECT_FALSE(f.store()->objectForKey("test:custom_data"));
    EXPECT_EQ(f.store()->objectForKey("test:file_path"),
              foundation::StoredValue(f.dir.pathOf("cache/page3/index.html")));
}

TEST(ContentCacheFolder, NamesABundleFolderAfterItsVersionAndTheFirstFreeSuffix)
{
    TempDir dir;
    const ContentCacheFolder cache(dir.pathOf("cache"), "page");
    // Asking for a name creates nothing: creating the same path succeeds right after, although an
    // existing folder is refused.
    EXPECT_EQ(cache.folderPathForVersion(12), dir.pathOf("cache/page12"));
    ASSERT_TRUE(cache.createFolder(dir.pathOf("cache/page12")));
    EXPECT_EQ(cache.folderPathForVersion(12), dir.pathOf("cache/page12_1"));
    // The link's target does not exist, so a test that follows links would call the name free. The
    // name has to count as taken, because creating a folder there would fail.
    dir.symlink("nowhere", "cache/page12_1");
    EXPECT_EQ(cache.folderPathForVersion(12), dir.pathOf("cache/page12_2")) << "a dangling link takes its name";
    EXPECT_FALSE(cache.createFolder(dir.pathOf("cache/page12"))) << "an existing folder is not reused";
    // Outside the cache folder, so it is refused, and the missing parent is not created on the way
    // either.
    EXPECT_FALSE(cache.createFolder(dir.pathOf("elsewhere/page13")));
    EXPECT_FALSE(ContentCacheFolder::entryExists(dir.pathOf("elsewhere")));
}

TEST(ContentCacheFolder, WritesAFileOnceAndNeverThroughALink)
{
    TempDir dir;
    const ContentCacheFolder cache(dir.pathOf("cache"), "page");
    ASSERT_TRUE(cache.createFolder(dir.pathOf("cache/page1")));
    EXPECT_TRUE(cache.writeFile(dir.pathOf("cache/page1"), "tmp_download_v1", "bytes"));
    EXPECT_FALSE(cache.writeFile(dir.pathOf("cache/page1"), "tmp_download_v1", "other")) << "never replaced";
    // The target starts with 0 bytes, so any size above that at the end would mean that the write
    // went through the link.
    dir.file("outside/target", 0);
    dir.symlink(dir.pathOf("outside/target"), "cache/page1/linked");
    EXPECT_FALSE(cache.writeFile(dir.pathOf("cache/page1"), "linked", "bytes"));
    struct stat st {};
    ASSERT_EQ(::stat(dir.pathOf("outside/target").c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 0);
}

}  // namespace
}  // namespace tdl::platform
