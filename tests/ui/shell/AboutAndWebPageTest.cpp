// The About window, the help and support links and the More Apps page pane,
// with a fetcher the test answers: no network is contacted.

#include "foundation/AppInfo.h"
#include "foundation/ManualExecutor.h"
#include "ui/shell/AboutWC.h"
#include "ui/shell/AppContentGroupsPresenterImpl.h"
#include "ui/shell/LeftColumnPresenterImpl.h"
#include "ui/shell/MainMenuResponderObject.h"
#include "ui/shell/MainWindowController.h"
#include "ui/shell/MainWindowPresenterImpl.h"
#include "ui/shell/PromoManager.h"
#include "ui/shell/WebPageLinkPolicy.h"
#include "ui/shell/WebViewController.h"
#include "ui/shell/WebViewWithDefaultUrlPresenterImpl.h"

#include "ui/shell/ShellFixture.h"
#include "ui/support/Screenshots.h"
#include "ui/support/UiTestApplication.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTextDocument>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <mutex>

using namespace tdl;
using namespace tdl::uitest;
using ui::WebPageLinkPolicy;

namespace {

// Passed as the second argument of the loadPage calls below. The tests recognise this page by its
// text "About Tandrel", which they expect when the pane is offline, when a fetch fails and when a
// redirect is refused.
const QUrl kBuiltIn(QStringLiteral("qrc:/tandrel/pages/more-apps.html"));

// The application's facts as a release 2.1 of build 105 while it lives; the
// test program's own afterwards.
struct ReleaseFacts {
    ReleaseFacts()
    {
        // The values are wrapped as StoredValue, the form a stored dictionary holds. The tests
        // below expect release 2.1 and build 105 to read "2.1 (105)" in the About window.
        foundation::AppInfo::setCurrent(std::make_shared<const foundation::AppInfo>(
            foundation::StoredDictionary{{"CFBundleName", foundation::StoredValue(std::string("Tandrel"))},
                                         {"CFBundleShortVersionString", foundation::StoredValue(std::string("2.1"))},
                                         {"CFBundleVersion", foundation::StoredValue(std::string("105"))}}));
    }
    ~ReleaseFacts() { foundation::AppInfo::setCurrent(previous); }
    // Member initializers run before the constructor body, so this holds the facts that were
    // current before setCurrent replaces them. Assigned in the body after that call, it would hold
    // the release facts and the destructor would put back the wrong ones.
    std::shared_ptr<const foundation::AppInfo> previous = foundation::AppInfo::current();
};

// Runs a table of addresses through decide with apps.example.org as the configured host and
// compares both parts of the decision, the action and the command.
TEST(WebPageLinkPolicy, WhereEachLinkLeads)
{
    using A = WebPageLinkPolicy::Action;
    struct Case {
        const char* url;
        A action;
        // A row that names no command expects an empty one. The dropped app: rows therefore also
        // check that no command text comes along with the refusal.
        const char* command = "";
    };
    const Case cases[] = {
        {"qrc:/tandrel/pages/more-apps.html", A::stayInPane},
        {"qrc:/tandrel/images/icon_more.svg", A::drop},  // resources that are no page
        {"https://apps.example.org/more?x=1", A::stayInPane},
        {"https://APPS.example.org/", A::stayInPane},
        {"https://apps.example.org:8443/", A::openInBrowser},  // another port is another site
        {"https://user@apps.example.org/", A::openInBrowser},
        {"https://other.example.org/", A::openInBrowser},
        {"https://apps.example.org.evil.test/", A::openInBrowser},
        // Where a page of the configured host redirects to: judged as a link of its own.
        {"https://elsewhere.example.net/landing", A::openInBrowser},
        {"http://apps.example.org/", A::openInBrowser},
        {"file:///etc/passwd", A::drop},
        {"javascript:alert(1)", A::drop},
        {"data:text/html,<b>x</b>", A::drop},
        {"smb://server/share", A::drop},
        {"mailto:someone@example.org", A::drop},
        {"app://preferences", A::command, "preferences"},
        {"app://rescan/", A::command, "rescan"},
        {"app://format-disk", A::drop},
        {"app://preferences/../../bin/sh", A::drop},
        {"app://preferences?path=/etc", A::drop},
    };
    for (const Case& c : cases) {
        const auto decision =
            WebPageLinkPolicy::decide(QUrl(QString::fromUtf8(c.url)), QStringLiteral("apps.example.org"));
        // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it; the address
        // is printed to tell which one failed.
        EXPECT_EQ(decision.action, c.action) << c.url;
        EXPECT_EQ(decision.command, QString::fromUtf8(c.command)) << c.url;
    }
    // Without a configured page no web address stays in the pane.
    EXPECT_EQ(WebPageLinkPolicy::decide(QUrl(QStringLiteral("https://apps.example.org/")), QString()).action,
              A::openInBrowser);
}

TEST(WebPageLinkPolicy, TheCacheBreakerComesAfterTheItemsTheAddressHas)
{
    // The address has the items a and b, so z=42 is joined with "&" at the end. The space in b
    // must stay %20: decoding and encoding the query again could change what the server is asked.
    const QUrl with = WebPageLinkPolicy::withCacheBreaker(QUrl(QStringLiteral("https://h.example/p?a=1&b=x%20y")), 42);
    EXPECT_EQ(with.toString(QUrl::FullyEncoded), QStringLiteral("https://h.example/p?a=1&b=x%20y&z=42"));
    // Without a query the item starts one with "?". The number is the largest a 32-bit unsigned
    // value holds and would come out negative if it passed through a signed 32-bit type.
    EXPECT_EQ(WebPageLinkPolicy::withCacheBreaker(QUrl(QStringLiteral("https://h.example/p")), 4294967295U)
                  .toString(QUrl::FullyEncoded),
              QStringLiteral("https://h.example/p?z=4294967295"));
}

// Checks the version text first, because the mail's footer carries a text of the same form, then
// the mail address both as encoded text and as decoded items.
TEST(PromoManager, VersionsComparatorAndTheSupportMail)
{
    struct Version {
        const char* release;
        const char* build;
        // True puts a "v" in front of the release, as in "v2.1".
        bool marks;
        const char* text;
    };
    // The build goes in brackets when it adds something. An empty build leaves "2.1", and a build
    // equal to the release leaves "0.1.0", not "0.1.0 (0.1.0)".
    const Version versions[] = {
        {"2.1", "105", false, "2.1 (105)"}, {"2.1", "105", true, "v2.1 (105)"}, {"2.1", "", false, "2.1"},
        {"2.1", "", true, "v2.1"},          {"0.1.0", "0.1.0", false, "0.1.0"},
    };
    for (const Version& v : versions)
        EXPECT_EQ(ui::PromoManager::releaseVersionWithBuildNumber(QString::fromUtf8(v.release),
                                                                  QString::fromUtf8(v.build), v.marks),
                  QString::fromUtf8(v.text));
    // Puts the word in front of a finished version text, which is why the text given here has no
    // "v" mark.
    EXPECT_EQ(ui::AboutWC::versionDescription(QStringLiteral("2.1 (105)")), QStringLiteral("Version 2.1 (105)"));

    // A quote, an ampersand, a plus and a line break in the subject survive as text.
    const QUrl mail = ui::PromoManager::createEmail(
        QStringLiteral("help@example.org"), QStringLiteral("Say \"hi\" & 1+1\nnext"), QString(),
        QStringLiteral("Tandrel"), QStringLiteral("v2.1 (105)"), QStringLiteral("Debian GNU/Linux 12"));
    ASSERT_TRUE(mail.isValid());
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mail.path(), QStringLiteral("help@example.org"));
    // The encoded form is what a mail program receives. A bare "&" would end the subject early and
    // a bare "+" may be read as a space, so they have to appear as %26 and %2B, and the line break
    // as %0A.
    const QString encoded = mail.toString(QUrl::FullyEncoded);
    EXPECT_TRUE(encoded.startsWith(
        QStringLiteral("mailto:help@example.org?subject=Tandrel%20Say%20%22hi%22%20%26%201%2B1%0Anext&body=")))
        << encoded.toStdString();
    // Reads the items back to show that nothing was lost on the way; the application's name has
    // been put in front of the subject.
    const QUrlQuery query(mail);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Tandrel Say \"hi\" & 1+1\nnext"));
    // The body passed in was empty, yet the footer still starts after two line breaks, which
    // leaves room to write above it.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
              QStringLiteral("\n\nSent from:\nTandrel v2.1 (105)\nDebian GNU/Linux 12\n"));
    // One plain recipient, or no mail at all.
    for (const char* recipient : {"", "a@b.org?cc=c@d.org", "a@b.org,c@d.org", "nobody"})
        EXPECT_FALSE(ui::PromoManager::createEmail(QString::fromUtf8(recipient), std::nullopt, QString(),
                                                   QStringLiteral("T"), QStringLiteral("v1"), QStringLiteral("S"))
                         .isValid())
            << recipient;
}

// Answers each fetch with the page set for its address (else nothing), as
// read from where a redirect set for that address leads, and records what
// was asked. Runs on the fetch queue the test drains.
class FakeFetcher final : public platform::WebResourceFetcher {
public:
    // Looked up by the exact address, the z item included, so a test has to work out which number
    // the pane will use.
    std::map<std::string, std::string> pages;
    // Consulted only for an address that has a page. An entry holding an empty string differs from
    // no entry: it makes the fetcher report an empty final address.
    std::map<std::string, std::string> redirects;
    // Mutable because fetch is const. It needs no lock, since the fetches run when the test drains
    // the queue.
    mutable std::vector<std::pair<std::string, std::size_t>> asked;
    std::optional<Resource> fetch(const std::string& url, std::size_t maxBytes) const override
    {
        // Recorded before the lookup, so fetches that find no page are counted as well.
        asked.emplace_back(url, maxBytes);
        const auto it = pages.find(url);
        if (it == pages.end())
            return std::nullopt;
        const auto moved = redirects.find(url);
        // The second value is the address the page finally came from, which is the asked address
        // when no redirect is set.
        return Resource{it->second, moved == redirects.end() ? url : moved->second};
    }
};

// A pane whose surroundings are all in the test's hands. A test sets online and the fetcher's
// pages, calls loadPage or linkActivated, then calls settle to let the queued work happen. Between
// those calls a fetch can be held back, which the test of stale answers relies on.
struct PaneFixture {
    PaneFixture()
    {
        // Qt needs its application object before a widget is made, so this comes ahead of the
        // pane.
        application();
        ui::WebViewWithDefaultUrlPresenterImpl::Environment environment;
        environment.fetcher = fetcher;
        environment.fetchQueue = fetchQueue;
        environment.mainQueue = mainQueue;
        // The callbacks hold the fixture's address, so a test can go online after the pane is
        // made, and the fixture must not be moved.
        environment.isNetworkReachable = [this] { return online; };
        environment.openInBrowser = [this](const QUrl& url) { opened.push_back(url); };
        // Counts up before returning: the first number is 7, the next one 8.
        environment.random = [this] { return ++random; };
        pane = std::make_unique<ui::WebViewWithDefaultUrlPresenterImpl>(std::move(environment));
    }
    void settle()
    {
        // The fetch queue goes first because its answers are passed on to the main queue. Run the
        // other way round, an answer would still be waiting when the test looks at the page.
        fetchQueue->runUntilIdle();
        mainQueue->runUntilIdle();
    }
    QString shownText() const { return pane->viewController()->toPlainText(); }

    std::shared_ptr<FakeFetcher> fetcher = std::make_shared<FakeFetcher>();
    std::shared_ptr<foundation::ManualExecutor> fetchQueue = std::make_shared<foundation::ManualExecutor>();
    std::shared_ptr<foundation::ManualExecutor> mainQueue = std::make_shared<foundation::ManualExecutor>();
    bool online = false;
    std::uint32_t random = 6;
    std::vector<QUrl> opened;
    // Declared last and so destroyed first, while the queues, the fetcher and the values its
    // callbacks refer to still exist.
    std::unique_ptr<ui::WebViewWithDefaultUrlPresenterImpl> pane;
};

// Loads one target three times: offline, online with an answer, and online without one.
TEST(WebPagePane, OfflineTheBuiltInPageOnlineTheConfiguredOneWithAFreshZ)
{
    const QUrl target(QStringLiteral("https://apps.example.org/more-apps-msg?lang=en"));
    PaneFixture f;
    f.pane->loadPage(target, kBuiltIn);
    f.settle();
    EXPECT_TRUE(f.fetcher->asked.empty()) << "offline, the network was asked";
    EXPECT_TRUE(f.shownText().contains(QStringLiteral("About Tandrel")));

    f.online = true;
    // The target already has a query, so the number joins it with "&". It is 7 although this is
    // the second load, so the offline load drew no number.
    f.fetcher->pages["https://apps.example.org/more-apps-msg?lang=en&z=7"] =
        "<p>Online page</p><img src=\"https://tracker.example.net/pixel.png\"><img src=\"file:///etc/hostname\">";
    f.pane->loadPage(target, kBuiltIn);
    f.settle();
    ASSERT_EQ(f.fetcher->asked.size(), 1U);
    // The size limit travels with the request, so the fetcher can apply it.
    EXPECT_EQ(f.fetcher->asked[0].second, ui::WebViewWithDefaultUrlPresenterImpl::kMaxPageBytes);
    EXPECT_TRUE(f.shownText().contains(QStringLiteral("Online page")));
    // Nothing but the built-in resources is loaded for a page.
    auto* view = f.pane->viewController();
    // Asks the view directly for the two images the page names. Both a web address and a local
    // file must give an invalid result.
    EXPECT_FALSE(
        view->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("https://tracker.example.net/pixel.png")))
            .isValid());
    EXPECT_FALSE(
        view->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("file:///etc/hostname"))).isValid());
    // The counterpart of the two refusals: they would prove little if the view loaded nothing at
    // all.
    EXPECT_TRUE(
        view->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("qrc:/tandrel/images/icon_more.svg")))
            .isValid());

    // Each load asks with a new number; a failed fetch shows the built-in page.
    f.pane->loadPage(target, kBuiltIn);
    f.settle();
    ASSERT_EQ(f.fetcher->asked.size(), 2U);
    // No page is set for z=8, so this fetch gives nothing and the built-in page takes its place.
    EXPECT_EQ(f.fetcher->asked[1].first, "https://apps.example.org/more-apps-msg?lang=en&z=8");
    EXPECT_TRUE(f.shownText().contains(QStringLiteral("About Tandrel")));
}

TEST(WebPagePane, LinksFollowThePolicyAndAStaleAnswerIsDropped)
{
    struct Listener final : ui::WebViewPresenterListener {
        std::vector<QString> commands;
        void commandReceived(ui::WebViewWithDefaultUrlPresenterImpl&, const QString& command) override
        {
            commands.push_back(command);
        }
    };
    PaneFixture f;
    auto listener = std::make_shared<Listener>();
    f.pane->setListener(listener);
    f.online = true;
    const QUrl target(QStringLiteral("https://apps.example.org/more"));
    // The first address has the z item because loadPage adds it. The second has none because a
    // followed link is fetched as written.
    f.fetcher->pages["https://apps.example.org/more?z=7"] = "<p>First</p>";
    f.fetcher->pages["https://apps.example.org/next"] = "<p>Second</p>";
    f.pane->loadPage(target, kBuiltIn);
    f.settle();

    // None of these four links may replace the page: one goes to the browser, one becomes a
    // command and two vanish.
    f.pane->linkActivated(QUrl(QStringLiteral("https://other.example.net/")));
    f.pane->linkActivated(QUrl(QStringLiteral("javascript:alert(1)")));
    f.pane->linkActivated(QUrl(QStringLiteral("app://preferences")));
    f.pane->linkActivated(QUrl(QStringLiteral("app://unknown")));
    f.settle();
    // Comparing whole vectors also checks the number of entries, so the dropped links must have
    // left no trace in either list.
    EXPECT_EQ(f.opened, std::vector<QUrl>{QUrl(QStringLiteral("https://other.example.net/"))});
    EXPECT_EQ(listener->commands, std::vector<QString>{QStringLiteral("preferences")});
    EXPECT_TRUE(f.shownText().contains(QStringLiteral("First")));

    // A relative link of the page loads in the pane.
    f.pane->linkActivated(QUrl(QStringLiteral("next")));
    f.settle();
    EXPECT_TRUE(f.shownText().contains(QStringLiteral("Second")));

    // A fetch overtaken by the built-in page is not shown when it answers.
    f.pane->linkActivated(QUrl(QStringLiteral("/more?z=7")));
    f.pane->linkActivated(kBuiltIn);
    f.settle();
    EXPECT_TRUE(f.shownText().contains(QStringLiteral("About Tandrel")));
}

TEST(WebPagePane, APageARedirectTookOffTheConfiguredHostOrHttpsIsNotShown)
{
    const QUrl target(QStringLiteral("https://apps.example.org/more"));
    // The address is the same for every row because a new fixture starts its numbers again.
    const std::string asked = "https://apps.example.org/more?z=7";
    const struct Case {
        // Where the fetcher says the page was finally read from; the pane judges this address, not
        // just the one it asked for.
        const char* finalUrl;
        bool shown;
    } cases[] = {
        {"https://apps.example.org/more?z=7", true},  // no redirect
        {"https://apps.example.org/en/more", true},
        {"https://APPS.example.org/en/more", true},
        {"https://elsewhere.example.net/landing", false},
        {"https://apps.example.org.evil.test/more", false},
        {"https://apps.example.org:8443/more", false},
        {"https://user@apps.example.org/more", false},
        {"http://apps.example.org/more?z=7", false},  // a downgrade
        {"", false},                                  // a fetcher that does not say
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finalUrl);
        // One fixture for all rows would ask with z=8 in the second row, find no page and show the
        // built-in one for the wrong reason.
        PaneFixture f;
        f.online = true;
        f.fetcher->pages[asked] = "<p>Online page</p>";
        f.fetcher->redirects[asked] = c.finalUrl;
        f.pane->loadPage(target, kBuiltIn);
        f.settle();
        // Both texts are checked, so a refused page has to be replaced by the built-in one and not
        // leave the pane blank.
        EXPECT_EQ(f.shownText().contains(QStringLiteral("Online page")), c.shown);
        EXPECT_EQ(f.shownText().contains(QStringLiteral("About Tandrel")), !c.shown);
    }

    // A relative link belongs to where the page came from, and a page a link
    // leads to is judged likewise.
    PaneFixture f;
    f.online = true;
    f.fetcher->pages[asked] = "<p>Online page</p>";
    // The page is asked for at /more but comes from /en/more, so its link "next" means /en/next.
    // Resolved against the asked address it would be /next.
    f.fetcher->redirects[asked] = "https://apps.example.org/en/more";
    f.fetcher->pages["https://apps.example.org/en/next"] = "<p>Next page</p>";
    f.fetcher->redirects["https://apps.example.org/en/next"] = "https://elsewhere.example.net/next";
    f.pane->loadPage(target, kBuiltIn);
    f.settle();
    f.pane->linkActivated(QUrl(QStringLiteral("next")));
    f.settle();
    ASSERT_EQ(f.fetcher->asked.size(), 2U);
    EXPECT_EQ(f.fetcher->asked[1].first, "https://apps.example.org/en/next");
    EXPECT_TRUE(f.shownText().contains(QStringLiteral("About Tandrel")));
    // A page refused because of its redirect is not passed to the browser either.
    EXPECT_TRUE(f.opened.empty());
}

TEST(AboutAndHelp, AboutShowsTheVersionHelpAndContactOnlyWhenConfigured)
{
    // Declared before the shells so that the version is in force when they are built and stays so
    // until both are gone.
    const ReleaseFacts facts;
    {
        // A shell as the fixture makes it, without a help address or a support address, so both
        // menu items must be hidden.
        ShellFixture f;
        auto& menu = f.workflow->responder();
        EXPECT_FALSE(menu.helpAction()->isVisible());
        EXPECT_FALSE(menu.contactAction()->isVisible());
        auto* about = menu.actionFor(ui::MainMenuActionType::about);
        about->trigger();
        auto* window = f.workflow->aboutWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), QStringLiteral("About Tandrel"));
        EXPECT_EQ(window->versionLabel()->text(), QStringLiteral("Version 2.1 (105)"));
        // Plain text keeps a name with markup characters from being drawn as rich text.
        EXPECT_EQ(window->nameLabel()->textFormat(), Qt::PlainText);
        EXPECT_TRUE(f.alerts->shown.empty()) << "About is no alert";
        // Closes the window; choosing About again must bring back the same object, not make a
        // second one.
        window->reject();
        about->trigger();
        EXPECT_EQ(f.workflow->aboutWindow(), window) << "made once";
    }
    ShellFixture f;
    std::vector<QUrl> opened;
    // The help and support values have to be set before create, which takes the environment over.
    // The new workflow replaces the one the fixture made, and the menu is then fetched from the
    // new one.
    auto environment = f.environment("/home/ann");
    environment.openUrl = [&](const QUrl& url) { opened.push_back(url); };
    environment.helpUrl = QUrl(QStringLiteral("https://help.example.org/help"));
    environment.supportAddress = QStringLiteral("support@example.org");
    f.workflow = ui::AppWorkflow::create(std::move(environment));
    auto& menu = f.workflow->responder();
    ASSERT_TRUE(menu.helpAction()->isVisible());
    ASSERT_TRUE(menu.contactAction()->isVisible());
    EXPECT_EQ(menu.helpAction()->text(), QStringLiteral("Tandrel Help"));
    menu.helpAction()->trigger();
    menu.contactAction()->trigger();
    ASSERT_EQ(opened.size(), 2U);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://help.example.org/help")));
    EXPECT_EQ(opened[1].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(QUrlQuery(opened[1]).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Tandrel Support"));
}

TEST(AboutAndWebPageScreenshots, AboutAndTheMoreAppsPage)
{
    const ReleaseFacts facts;
    ShellFixture f;
    f.workflow->responder().actionFor(ui::MainMenuActionType::about)->trigger();
    // Lets waiting layout and paint events run, so the picture shows the finished window.
    QApplication::processEvents();
    EXPECT_TRUE(saveScreenshot(*f.workflow->aboutWindow(), QStringLiteral("shell-about")));
    f.workflow->aboutWindow()->reject();
    f.report(model::ScanProgressState::finished());
    // Answers what the finished scan asks before a row is chosen, and answers again afterwards, so
    // the page is in place when the window is drawn.
    f.answerAll();
    f.workflow->leftColumnPresenter().appContentGroupsPresenter().selectCategory(ui::AppCategoryGroupType::moreApps());
    f.answerAll();
    auto* window = f.workflow->mainWindowPresenter().window();
    for (const QSize size : {QSize(1100, 720), QSize(960, 640)}) {
        window->resize(size);
        QApplication::processEvents();
        // The width is part of the file name, giving shell-more-apps-1100 and shell-more-apps-960.
        // Two sizes of equal width would overwrite each other.
        EXPECT_TRUE(saveScreenshot(*window, QStringLiteral("shell-more-apps-%1").arg(size.width())));
    }
}

}  // namespace
