/*
 * Checks how FreedesktopFileManager turns a path into a bus call and what it falls back to when
 * the call is refused. The path goes first to the bus as a file URL; if the bus reports false, the
 * parent folder goes to the opener callback; if that returns false too, a message goes to the
 * third callback. FakeBus and the lambdas record each of these stages, so a test can tell how far
 * a request went.
 */
#include "platform/linux/qt/FreedesktopFileManager.h"

#include "ui/support/UiTestApplication.h"

#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using tdl::platform::FileManager1Bus;
using tdl::platform::FreedesktopFileManager;

namespace {

class FakeBus final : public FileManager1Bus {
public:
    struct Call {
        QString method;
        QStringList uris;
    };
    // Answers before it returns, so a fallback started from done has already run when the
    // manager's method comes back, and the tests need no event loop.
    void call(const QString& method, const QStringList& uris, std::function<void(bool)> done) override
    {
        // The call is recorded before the answer is given, so refused calls are counted as well.
        calls.push_back({method, uris});
        done(accept);
    }
    std::vector<Call> calls;
    // Set to false, it plays a desktop where no file manager answers.
    bool accept = true;
};

}  // namespace

TEST(FreedesktopFileManagerTest, AnOddNameGoesToTheFileManagerExactly)
{
    tdl::uitest::application();
    auto bus = std::make_shared<FakeBus>();
    std::vector<QUrl> opened;
    FreedesktopFileManager manager(bus, [&opened](const QUrl& folder) {
        opened.push_back(folder);
        return true;
    });

    const std::string odd = "/tmp/dir with space/-rf \"quoted\"\nline.txt";
    manager.revealItem(odd);
    manager.showItemProperties(odd);
    ASSERT_EQ(bus->calls.size(), 2u);
    EXPECT_EQ(bus->calls[0].method, QStringLiteral("ShowItems"));
    EXPECT_EQ(bus->calls[1].method, QStringLiteral("ShowItemProperties"));
    for (const auto& call : bus->calls) {
        ASSERT_EQ(call.uris.size(), 1);
        const QString& uri = call.uris.front();
        // One file URL, percent-encoded: no raw newline or quote, and the
        // leading dash sits inside a path, never in front of anything.
        EXPECT_TRUE(uri.startsWith(QStringLiteral("file:///tmp/")));
        EXPECT_FALSE(uri.contains(QLatin1Char('\n')));
        EXPECT_FALSE(uri.contains(QLatin1Char('"')));
        // Decoding the URI must give back the same path, newline and quotes included, so the
        // encoding loses nothing.
        EXPECT_EQ(QUrl(uri).toLocalFile().toStdString(), odd);
    }
    // The bus accepted both calls, so the folder fallback must stay unused.
    EXPECT_TRUE(opened.empty());
}

TEST(FreedesktopFileManagerTest, WithoutAFileManagerTheParentFolderOpens)
{
    tdl::uitest::application();
    auto bus = std::make_shared<FakeBus>();
    bus->accept = false;
    std::vector<QUrl> opened;
    FreedesktopFileManager manager(bus, [&opened](const QUrl& folder) {
        opened.push_back(folder);
        return true;
    });
    manager.revealItem("/home/ann/Music/-a\nb");
    manager.showItemProperties("/home/ann/x");
    manager.revealItem("");  // nothing to show
    // Three requests give two folders and, below, two bus calls: the empty path stops before
    // either stage.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(QStringLiteral("/home/ann/Music")));
    EXPECT_EQ(opened[1], QUrl::fromLocalFile(QStringLiteral("/home/ann")));
    EXPECT_EQ(bus->calls.size(), 2u);
}

TEST(FreedesktopFileManagerTest, WhenNothingOpensTheFolderTheUserIsTold)
{
    tdl::uitest::application();
    auto bus = std::make_shared<FakeBus>();
    bus->accept = false;
    std::vector<QString> told;
    // The opener reports failure here, which is what brings the third callback into play.
    FreedesktopFileManager manager(
        bus, [](const QUrl&) { return false; }, [&told](const QString& message) { told.push_back(message); });
    manager.revealItem("/home/ann/Music/song.flac");
    manager.showItemProperties("/home/ann/x");
    ASSERT_EQ(told.size(), 2u);
    // The message names the parent folder in quotes, not the file: song.flac is left out and
    // /home/ann/Music is shown.
    EXPECT_TRUE(told[0].contains(QStringLiteral("\"/home/ann/Music\""))) << told[0].toStdString();
    EXPECT_TRUE(told[1].contains(QStringLiteral("\"/home/ann\""))) << told[1].toStdString();
    // The file manager answering, or the folder opening, tells nothing.
    bus->accept = true;
    manager.revealItem("/home/ann/Music/song.flac");
    EXPECT_EQ(told.size(), 2u);
}
