/*
 * Runs whole update cycles of the downloader, from reading the descriptor to the installed folder,
 * against a server held in memory, a temporary folder and a clock moved by hand. A test first
 * serves a descriptor and an archive, then starts the downloader, which runs both queues until
 * nothing is due, and then looks at the posted names, the request counts and the cache folder.
 * Serving has to come first, as the start already carries out the first check. Dropping the
 * downloader and starting again on the same configuration plays a restart of the program.
 */
#include "platform/linux/downloader/HTMLDownloader.h"
#include "ContentZipWriter.h"
#include "DownloaderTestConfig.h"
#include "foundation/ManualExecutor.h"
#include "platform/linux/downloader/ContentCacheFolder.h"
#include "platform/linux/downloader/ContentDigest.h"
#include "platform/linux/qt/QtXmlDocumentReader.h"
#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <mutex>

namespace tdl::platform {
namespace {

using namespace std::chrono_literals;
using testsupport::TempDir;

// Answers fixed bodies by address and counts the requests.
class FakeFetcher final : public WebResourceFetcher {
public:
    std::optional<Resource> fetch(const std::string& url, std::size_t maxBytes) const override
    {
        std::lock_guard lock(m_mutex);
        // Counted before the lookup, so a request for an unknown or oversized body counts too. The
        // test with an unusable address relies on this.
        ++m_requests[url];
        const auto found = m_bodies.find(url);
        // A body over the caller's limit is answered like a missing one, never cut short.
        if (found == m_bodies.end() || found->second.size() > maxBytes)
            return std::nullopt;
        return Resource{found->second, url};
    }
    void serve(const std::string& url, std::string body)
    {
        std::lock_guard lock(m_mutex);
        m_bodies[url] = std::move(body);
    }
    int requests(const std::string& url) const
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_requests.find(url);
        return found == m_requests.end() ? 0 : found->second;
    }

private:
    // Mutable, like the counters, because fetching is const and yet has to lock and count.
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_bodies;
    mutable std::map<std::string, int> m_requests;
};

const std::string kDescriptorUrl = "https://127.0.0.1/descriptor.xml";
const std::string kArchiveUrl = "https://127.0.0.1/bundle.zip";

// The members are destroyed in reverse order, so the downloader goes first, while the queues, the
// fetcher and the list of posted names that its environment refers to still exist. The
// notification function holds this object's address, so a cycle must not be copied or moved.
struct Cycle {
    TempDir dir;
    // Shared by both queues and by the date given to the downloader, so scheduled delays and
    // stored dates move together.
    std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>();
    std::shared_ptr<foundation::ManualExecutor> main = std::make_shared<foundation::ManualExecutor>(clock);
    std::shared_ptr<foundation::ManualExecutor> background = std::make_shared<foundation::ManualExecutor>(clock);
    std::shared_ptr<FakeFetcher> fetcher = std::make_shared<FakeFetcher>();
    std::shared_ptr<HTMLDownloaderInitData> data = testsupport::validDownloaderData(dir.pathOf("cache"));
    std::vector<std::string> posted;
    std::shared_ptr<HTMLDownloader> downloader;

    Cycle()
    {
        data->endOfUpdateNotificationName = "endOfUpdate";
        data->endOfInitNotificationName = "endOfInit";
        data->htmlChangedNotificationName = "htmlChanged";
        data->majorVersionUpdatedNotificationName = "majorVersionUpdated";
        // The real clock starts at the epoch; a date far from it.
        clock->advance(1000000s);
    }

    std::string archive(const std::vector<testsupport::ZipEntry>& entries)
    {
        return testsupport::makeZip(dir.path(), entries);
    }
    // Serves a descriptor for `archiveBytes` (its digest unless `digest` is given) and the archive.
    void serve(int version, int major, const std::string& archiveBytes, const std::string& extra = "",
               std::optional<std::string> digest = std::nullopt)
    {
        // Archive and descriptor are replaced together, and the digest fits the bytes unless a
        // test gives another. Calling this again with a higher version plays a new release.
        fetcher->serve(kArchiveUrl, archiveBytes);
        fetcher->serve(kDescriptorUrl,
                       "<feed><content><major>" + std::to_string(major) + "</major><version>" +
                           std::to_string(version) + "</version><url>" + kArchiveUrl + "</url><sha256>" +
                           digest.value_or(sha256Hex(archiveBytes)) + "</sha256>" + extra + "</content></feed>");
    }
    void start()
    {
        HTMLDownloaderEnvironment environment;
        environment.mainQueue = main;
        environment.backgroundQueue = background;
        environment.fetcher = fetcher;
        environment.xmlReader = std::make_shared<QtXmlDocumentReader>();
        environment.postNotification = [this](const std::string& name) { posted.push_back(name); };
        // The closure holds its own pointer to the clock. The date is the clock's time since its
        // epoch, converted to the unit in which dates are stored, so advancing the clock also
        // makes checks fall due.
        environment.currentDate = [clock = clock] {
            return foundation::StoredDate{} +
                std::chrono::duration_cast<foundation::StoredDate::duration>(clock->now().time_since_epoch());
        };
        // The downloader is in place before the queues run, so its queued work finds a finished
        // setup. When this returns, the first check is over.
        downloader = HTMLDownloader::create(data, std::move(environment));
        settle();
    }
    // Runs both queues until neither has anything due.
    void settle()
    {
        // The sum calls both queues in each round, where a logical "or" would skip the second once
        // the first had run something. Work that hops from one queue to the other is followed
        // until a round runs nothing on either.
        while (main->runUntilIdle() + background->runUntilIdle() > 0) {}
    }
    // Moves time on by `d`, running whatever falls due on the way.
    void advance(std::chrono::seconds d)
    {
        // Tasks that fall due on the main queue can hand work to the background queue, which the
        // settling then finishes.
        main->advanceBy(d);
        settle();
    }
    std::vector<std::string> cacheListing() const
    {
        std::vector<std::string> names;
        // Iterating over a missing folder would throw, so a cache that was never created is listed
        // as empty.
        if (!ContentCacheFolder::entryExists(dir.pathOf("cache")))
            return names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.pathOf("cache")))
            names.push_back(std::filesystem::relative(entry.path(), dir.pathOf("cache")).string());
        // The iteration order of a folder is not specified; sorting makes the list comparable.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST(HTMLDownloader, InstallsANewerBundleAndPostsInOrder)
{
    Cycle c;
    c.serve(12, 2, c.archive({{"index.html", "<p>12</p>"}}));
    c.start();
    EXPECT_EQ(c.posted, (std::vector<std::string>{"htmlChanged", "majorVersionUpdated", "endOfUpdate", "endOfInit"}));
    EXPECT_EQ(c.cacheListing(), (std::vector<std::string>{"page12", "page12/index.html"})) << "the archive is gone";
    const auto content = c.downloader->contentData();
    ASSERT_TRUE(content);
    EXPECT_FALSE(content->embeddedContent);
    EXPECT_EQ(content->version, 12);
    EXPECT_EQ(content->htmlURL, fileUrlOfPath(c.dir.pathOf("cache/page12/index.html")));

    // A newer bundle with the same major version: only the change, and the older folder goes.
    c.serve(13, 2, c.archive({{"index.html", "<p>13</p>"}}));
    c.data->seconds_between_update = 3600;
    // The restart: the new downloader gets the same configuration, and with it the stored version,
    // folder and date of the last check.
    c.downloader.reset();
    c.posted.clear();
    // No downloader is alive, so this only lets the interval pass. Without it the check at the
    // restart would not be due and version 13 would not be fetched.
    c.advance(3600s);
    c.start();
    EXPECT_EQ(c.posted, (std::vector<std::string>{"htmlChanged", "endOfUpdate"})) << "end of init only once";
    EXPECT_EQ(c.cacheListing(), (std::vector<std::string>{"page13", "page13/index.html"}));
}

TEST(HTMLDownloader, TakesTheNextFreeFolderNameWhenTheVersionsNameIsTaken)
{
    Cycle c;
    // The names page12 and page12_1 are taken, so version 12 goes to page12_2. Neither folder is
    // recorded as an earlier bundle, which is why both are left alone.
    c.dir.file("cache/page12/leftover", 1);
    c.dir.folder("cache/page12_1");
    c.serve(12, 1, c.archive({{"index.html", "x"}}));
    c.start();
    EXPECT_EQ(c.downloader->contentData()->contentFolderURL, fileUrlOfPath(c.dir.pathOf("cache/page12_2")));
    EXPECT_TRUE(ContentCacheFolder::entryExists(c.dir.pathOf("cache/page12/leftover"))) << "not ours to delete";
}

TEST(HTMLDownloader, ChecksAgainOnlyFrom3600SecondsUpAndFollowsARaisedRefreshRate)
{
    {
        SCOPED_TRACE("600 s: one check at start, none after");
        Cycle c;
        c.serve(12, 1, c.archive({{"index.html", "x"}}));
        c.start();
        EXPECT_EQ(c.fetcher->requests(kDescriptorUrl), 1);
        EXPECT_EQ(c.main->pendingCount(), 0u);
        // More than 160 intervals of 600 s pass without a request: an interval below 3600 s is
        // good for the check at the start but schedules no further one.
        c.advance(100000s);
        EXPECT_EQ(c.fetcher->requests(kDescriptorUrl), 1);
    }
    {
        SCOPED_TRACE("a bundle's refresh rate of 7200 s: a check every 7205 s");
        Cycle c;
        c.serve(12, 1, c.archive({{"index.html", "x"}}), "<custom>refresh-rate:7200</custom>");
        c.start();
        // Installing the bundle writes its refresh rate into the shared configuration, in place of
        // the 600 s set there.
        EXPECT_EQ(c.data->seconds_between_update, 7200);
        // The next check runs 7205 s after the last, 5 s past the interval, so it finds itself
        // due. 7204 s is one second short of it.
        c.advance(7204s);
        EXPECT_EQ(c.fetcher->requests(kDescriptorUrl), 1);
        c.advance(1s);
        EXPECT_EQ(c.fetcher->requests(kDescriptorUrl), 2);
        EXPECT_EQ(c.fetcher->requests(kArchiveUrl), 1) << "the same version again: no download";
        // A third request shows that a check which installs nothing still schedules the one after
        // it.
        c.advance(7205s);
        EXPECT_EQ(c.fetcher->requests(kDescriptorUrl), 3);
        EXPECT_EQ(c.main->pendingCount(), 1u) << "one check scheduled at a time";
    }
    {
        SCOPED_TRACE("a refresh rate of 1800 s is ignored");
        Cycle c;
        // 1800 s would be longer than the configured 600 s but lies below 3600 s, so the interval
        // stays as it was and nothing is scheduled.
        c.serve(12, 1, c.archive({{"index.html", "x"}}), "<custom>refresh-rate:1800</custom>");
        c.start();
        EXPECT_EQ(c.data->seconds_between_update, 600);
        EXPECT_EQ(c.main->pendingCount(), 0u);
    }
}

TEST(HTMLDownloader, AScheduledCheckThatIsNotDueEndsTheCycleAtOnce)
{
    Cycle c;
    // The clock does not move between the two starts, so the second falls well inside this
    // interval. The single request counted below is the one from the first start.
    c.data->seconds_between_update = 3600;
    c.serve(12, 1, c.archive({{"index.html", "x"}}));
    c.start();
    c.posted.clear();
    c.downloader.reset();
    c.start();  // a restart within the interval, with a page
    EXPECT_EQ(c.fetcher->requests(kDescriptorUrl), 1);
    // The end of the update is posted even though nothing was fetched, so a listener that waits
    // for it is not left waiting.
    EXPECT_EQ(c.posted, std::vector<std::string>{"endOfUpdate"});
}

TEST(HTMLDownloader, DecidesOnTheDescriptor)
{
    // The own index must not exceed the highest one in the descriptor: 3 against 2 is refused, 3
    // against 3 passes. Once an index is set, a descriptor without a highest one is refused too,
    // while -1 switches the rule off.
    const struct Case {
        const char* what;
        int ownIndex;
        std::string extra;
        bool wrongDigest;
        bool installed;
    } cases[] = {
        {"index 3, highest allowed 2", 3, "<max_app_index>2</max_app_index>", false, false},
        {"index 3, highest allowed 3", 3, "<max_app_index>3</max_app_index>", false, true},
        {"index 3, no highest index", 3, "", false, false},
        {"an archive whose digest differs", -1, "", true, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Cycle c;
        c.data->currentAppIndex = k.ownIndex;
        const std::string bytes = c.archive({{"index.html", "x"}});
        // The wrong digest is well formed, being that of other bytes. The descriptor therefore
        // counts as usable, and the refusal comes from comparing it with the archive.
        c.serve(12, 1, bytes, k.extra, k.wrongDigest ? std::optional(sha256Hex("other")) : std::nullopt);
        c.start();
        EXPECT_EQ(c.downloader->contentData()->embeddedContent, !k.installed);
        EXPECT_EQ(c.cacheListing().empty(), !k.installed) << "a refused bundle leaves no folder";
        // Only the last name is compared, because an installed bundle posts its change first.
        // Refused or not, the first cycle finishes with the end of the initialisation.
        EXPECT_EQ(c.posted.back(), "endOfInit");
    }
}

TEST(HTMLDownloader, AFailedInstallationKeepsThePreviousBundle)
{
    Cycle c;
    c.serve(12, 1, c.archive({{"index.html", "12"}}));
    c.start();
    const struct Case {
        const char* what;
        std::string archive;
    } cases[] = {
        {"not an archive", "garbage"},
        {"an unsafe entry", c.archive({{"index.html", "13"}, {"../evil", "x"}})},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // The digest is computed from these very bytes, so it matches and the failure has to come
        // from unpacking. In the second archive a good page precedes the unsafe entry, and still
        // nothing of it may stay.
        c.serve(13, 1, k.archive);
        c.posted.clear();
        c.downloader.reset();
        // Lets the interval of 600 s pass, so that the restart really tries version 13. Otherwise
        // the test would pass without any attempt.
        c.advance(600s);
        c.start();
        EXPECT_EQ(c.downloader->contentData()->version, 12);
        // A folder page13, even one unpacked halfway, would show up in this list.
        EXPECT_EQ(c.cacheListing(), (std::vector<std::string>{"page12", "page12/index.html"}));
        EXPECT_EQ(c.posted, std::vector<std::string>{"endOfUpdate"}) << "no change posted";
    }
}

TEST(HTMLDownloader, AnUnusableContentAddressLeavesNoFolder)
{
    Cycle c;
    // The descriptor has everything it needs to count as usable, so the cycle gets as far as
    // asking for the archive. The fetcher has no body for that address.
    c.fetcher->serve(kDescriptorUrl,
                     "<feed><content><major>1</major><version>5</version><url>not a url</url><sha256>" + sha256Hex("") +
                         "</sha256></content></feed>");
    c.start();
    EXPECT_EQ(c.fetcher->requests("not a url"), 1);
    EXPECT_TRUE(c.cacheListing().empty());
    EXPECT_TRUE(c.downloader->contentData()->embeddedContent);
}

TEST(HTMLDownloader, AnInvalidConfigurationFetchesAndPostsNothing)
{
    Cycle c;
    // An interval of 0 breaks a rule of the validation. The downloader object is still created,
    // but it gives no content data, not even the built-in one, and posts no end of the
    // initialisation.
    c.data->seconds_between_update = 0;
    c.start();
    EXPECT_FALSE(c.downloader->contentData());
    EXPECT_EQ(c.fetcher->requests(kDescriptorUrl), 0);
    EXPECT_TRUE(c.posted.empty());
}

}  // namespace
}  // namespace tdl::platform
