/*
 * Tests the HTTPS fetcher against loopback servers, first alone and then as the network part of
 * the HTML downloader. The fetcher tests cover trust in the peer, the size cap, redirects and use
 * from another thread. The installation tests go through install(), which serves a descriptor and
 * an archive, runs the downloader's two queues by hand and lists what ended up on disk. The
 * fixture supplies a server and a fetcher that trusts its certificate; the application object is
 * shared by the whole process.
 */
#include "platform/linux/qt/QtWebResourceFetcher.h"
#include "ContentZipWriter.h"
#include "DownloaderTestConfig.h"
#include "LoopbackHttpsServer.h"
#include "foundation/ManualExecutor.h"
#include "platform/linux/downloader/ContentDigest.h"
#include "platform/linux/downloader/HTMLDownloader.h"
#include "platform/linux/qt/QtXmlDocumentReader.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace tdl::platform {
namespace {

using testsupport::LoopbackHttpsServer;
using testsupport::TempDir;

// The network needs an application object; one for the whole program.
class LoopbackFetch : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The object is never deleted and so outlives the suite. Qt requires argc and argv to stay
        // valid as long as it exists, which is why they are static.
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "tandrel_platform_tests";
            static char* argv[] = {name, nullptr};
            new QCoreApplication(argc, argv);
        }
    }

    LoopbackHttpsServer server;
    // Must stay below server: members are initialised in order of declaration, and this one reads
    // the server's certificate.
    QtWebResourceFetcher trusting{std::chrono::seconds(30), {server.certificatePem()}};
};

using Resource = WebResourceFetcher::Resource;

TEST_F(LoopbackFetch, ReadsOnlyHttpsFromATrustedPeerWithinTheSizeCap)
{
    server.serve("/a.txt", "hello");
    EXPECT_EQ(trusting.fetch(server.url("/a.txt"), 100), (Resource{"hello", server.url("/a.txt")}));
    // "hello" has 5 bytes, so the cap is inclusive. One byte less gives no resource at all, not a
    // shortened body.
    EXPECT_EQ(trusting.fetch(server.url("/a.txt"), 5), (Resource{"hello", server.url("/a.txt")})) << "exactly the cap";
    EXPECT_FALSE(trusting.fetch(server.url("/a.txt"), 4)) << "over the cap";
    EXPECT_FALSE(trusting.fetch(server.url("/missing"), 100)) << "an http error";
    // Built without the extra certificate; the address and cap are those that worked above, so
    // trust in the peer is what makes this fetch fail.
    const QtWebResourceFetcher systemOnly;
    EXPECT_FALSE(systemOnly.fetch(server.url("/a.txt"), 100)) << "a certificate no authority signed";
    std::string plain = server.url("/a.txt");
    plain.replace(0, 5, "http");
    EXPECT_FALSE(trusting.fetch(plain, 100)) << "never plain http";
    EXPECT_FALSE(trusting.fetch("not a url", 100));
}

TEST_F(LoopbackFetch, ReportsWhereARedirectLedAndNeverFollowsOneOffHttps)
{
    // Another site: the same address on another port, with its own certificate.
    LoopbackHttpsServer other;
    // Trusts both servers, so that a redirect to the other one is not refused merely for its
    // certificate.
    const QtWebResourceFetcher fetcher{std::chrono::seconds(30), {server.certificatePem(), other.certificatePem()}};
    server.serve("/b.txt", "moved here");
    other.serve("/c.txt", "elsewhere");
    std::string plain = server.url("/b.txt");
    plain.replace(0, 5, "http");
    server.redirect("/relative", "/b.txt");
    server.redirect("/absolute", server.url("/b.txt"));
    server.redirect("/away", other.url("/c.txt"));
    // Two hops, the second to another site: /twice leads to /away and that to /c.txt. The reported
    // URL has to be the last one.
    server.redirect("/twice", "/away");
    server.redirect("/down", plain);
    server.redirect("/nowhere", "/missing");
    const struct Case {
        const char* path;
        std::optional<Resource> answer;
    } cases[] = {
        {"/b.txt", Resource{"moved here", server.url("/b.txt")}},
        {"/relative", Resource{"moved here", server.url("/b.txt")}},
        {"/absolute", Resource{"moved here", server.url("/b.txt")}},
        {"/away", Resource{"elsewhere", other.url("/c.txt")}},
        {"/twice", Resource{"elsewhere", other.url("/c.txt")}},
        {"/down", std::nullopt},
        {"/nowhere", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto answer = fetcher.fetch(server.url(c.path), 100);
        // Stops the test on a mismatch, so an answer inside the next block guarantees that the
        // case has one to dereference.
        ASSERT_EQ(answer.has_value(), c.answer.has_value()) << c.path;
        if (answer) {
            EXPECT_EQ(answer->body, c.answer->body) << c.path;
            EXPECT_EQ(answer->finalUrl, c.answer->finalUrl) << c.path;
        }
    }
}

TEST_F(LoopbackFetch, FetchesOnAThreadOfItsOwnAsTheDownloadersQueueDoes)
{
    server.serve("/t.txt", "from a thread");
    std::optional<Resource> fetched;
    // This thread runs no Qt event loop, so fetch may not rely on its caller for one. The join
    // makes the result complete and visible before it is read.
    std::thread([&] { fetched = trusting.fetch(server.url("/t.txt"), 100); }).join();
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->body, "from a thread");
}

// The whole cycle over the loopback server: descriptor, archive, unpacking.
struct Installation {
    // Kept so that a test can ask which content is in use after the installation.
    std::shared_ptr<HTMLDownloader> downloader;
    std::vector<std::string> listing;  // everything below the test folder
};

// Runs one installation to its end and returns the downloader with a sorted listing of the test
// folder. The fetcher is only borrowed and has to outlive the returned downloader.
Installation install(TempDir& dir, LoopbackHttpsServer& server, const QtWebResourceFetcher& fetcher,
                     const std::string& archive)
{
    server.serve("/bundle.zip", archive);
    // The digest is computed from the very archive being served, so a crafted archive passes that
    // check and its entries are what decides the outcome.
    server.serve("/descriptor.xml",
                 "<feed><content><major>1</major><version>12</version><url>" + server.url("/bundle.zip") +
                     "</url><sha256>" + sha256Hex(archive) + "</sha256></content></feed>");
    auto data = testsupport::validDownloaderData(dir.pathOf("cache"));
    data->xml_url = server.url("/descriptor.xml");
    auto clock = std::make_shared<foundation::FakeClock>();
    auto main = std::make_shared<foundation::ManualExecutor>(clock);
    auto background = std::make_shared<foundation::ManualExecutor>(clock);
    HTMLDownloaderEnvironment environment;
    environment.mainQueue = main;
    environment.backgroundQueue = background;
    // The empty deleter keeps the shared pointer from destroying the caller's fetcher.
    environment.fetcher = std::shared_ptr<const WebResourceFetcher>(&fetcher, [](const WebResourceFetcher*) {});
    environment.xmlReader = std::make_shared<QtXmlDocumentReader>();
    // 1 MiB for one entry, which the 2 MiB of zeros in the oversized case exceeds.
    environment.unpackLimits.maxEntryBytes = 1 << 20;
    Installation result{HTMLDownloader::create(data, std::move(environment)), {}};
    // Work on one queue may post to the other, so both are run in turn until a round in which
    // neither had anything to do. The plus evaluates both calls each time, where a logical or
    // could skip the second.
    while (main->runUntilIdle() + background->runUntilIdle() > 0) {}
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
        result.listing.push_back(std::filesystem::relative(entry.path(), dir.path()).string());
    // Directory iteration has no defined order, and the tests compare whole lists.
    std::sort(result.listing.begin(), result.listing.end());
    return result;
}

TEST_F(LoopbackFetch, InstallsAGoodArchive)
{
    TempDir dir;
    const auto archive = testsupport::makeZip(dir.path(), {{"index.html", "<p>hi</p>"}, {"img/a.png", "png"}});
    const auto done = install(dir, server, trusting, archive);
    // The list is exact, so a leftover archive or temporary file anywhere in the test folder would
    // fail the test too.
    EXPECT_EQ(done.listing,
              (std::vector<std::string>{"cache", "cache/page12", "cache/page12/img", "cache/page12/img/a.png",
                                        "cache/page12/index.html"}));
    EXPECT_EQ(done.downloader->contentData()->version, 12);
}

TEST_F(LoopbackFetch, RefusesCraftedArchivesWritingNothingOutsideTheCacheFolder)
{
    const std::string zeros(2 << 20, '\0');
    // Every case starts with a harmless index.html, so refusing the later entry must also leave
    // nothing of the good one. In the link case "out" points to "..", and the next entry tries to
    // write through it.
    const struct Case {
        const char* what;
        std::vector<testsupport::ZipEntry> entries;
    } cases[] = {
        {"a parent component", {{"index.html", "ok"}, {"../../escaped.txt", "x"}}},
        {"an absolute name", {{"index.html", "ok"}, {"/tmp/tdl-escaped.txt", "x"}}},
        {"a link entry", {{"index.html", "ok"}, {"out", "..", true}, {"out/escaped.txt", "x"}}},
        {"an oversized entry", {{"index.html", "ok"}, {"bomb.bin", zeros}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps the listings apart. The server is shared, so each
        // install() serves its archive under the same path as the one before.
        TempDir dir;
        const auto archive = testsupport::makeZip(dir.path(), c.entries);
        const auto done = install(dir, server, trusting, archive);
        EXPECT_EQ(done.listing, std::vector<std::string>{"cache"}) << "the bundle folder went too";
        // With the download refused, the downloader falls back to its embedded content.
        EXPECT_TRUE(done.downloader->contentData()->embeddedContent);
        // This path lies outside the listed folder, so the listing could not reveal it.
        EXPECT_FALSE(std::filesystem::exists("/tmp/tdl-escaped.txt"));
    }
}

}  // namespace
}  // namespace tdl::platform
