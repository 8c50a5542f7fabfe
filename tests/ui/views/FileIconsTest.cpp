// File icons: the icon theme the application picks, and the per-type cache.
// Neither depends on a theme being installed on the test machine.

#include "ui/views/cells/FileIconCache.h"
#include "ui/views/colors/ApplicationLook.h"

#include "support/TempDir.h"
#include "ui/support/UiTestApplication.h"

#include <QIcon>

#include <gtest/gtest.h>

#include <fstream>

using namespace tdl;

namespace {

// Keeps the process's icon theme settings and puts them back.
struct IconThemeState {
    // These are process-wide QIcon settings, so a test that changes them would otherwise affect
    // tests that run later.
    IconThemeState() : name(QIcon::themeName()), fallback(QIcon::fallbackThemeName()), paths(QIcon::themeSearchPaths())
    {}
    ~IconThemeState()
    {
        QIcon::setThemeSearchPaths(paths);
        QIcon::setThemeName(name);
        QIcon::setFallbackThemeName(fallback);
    }
    QString name, fallback;
    QStringList paths;
};

}  // namespace

TEST(FileIcons, AThemeIsChosenOnlyWhereTheSessionNamesNone)
{
    uitest::application();
    struct Case {
        const char* what;
        QString desktopTheme;
        std::vector<std::string> installed;
        QString theme, fallback;
    };
    // "hicolor" counts as having no theme of its own, so an installed one replaces it. In the
    // second row Adwaita wins although oxygen is named first, so the order is the application's
    // and not the folder's. A desktop theme is kept, yet the fallback still moves to the installed
    // one. With nothing installed both names stay as they were set.
    const Case cases[] = {
        {"no desktop theme, one installed",
         QStringLiteral("hicolor"),
         {"breeze"},
         QStringLiteral("breeze"),
         QStringLiteral("breeze")},
        {"the first of the list wins",
         QString(),
         {"oxygen", "Adwaita"},
         QStringLiteral("Adwaita"),
         QStringLiteral("Adwaita")},
        {"the desktop's own theme stays",
         QStringLiteral("MyDesk"),
         {"breeze"},
         QStringLiteral("MyDesk"),
         QStringLiteral("breeze")},
        {"nothing installed: nothing changes",
         QStringLiteral("hicolor"),
         {},
         QStringLiteral("hicolor"),
         QStringLiteral("hicolor")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared inside the loop so that the settings are put back after each case, even a
        // failed one. It is also declared before the folder, so it is destroyed after it.
        IconThemeState keep;
        testsupport::TempDir icons("tdl-icons");
        for (const auto& name : c.installed) {
            icons.folder(name);
            // An icon theme is a folder with an index.theme file in it. The temporary stream
            // closes at the end of this statement, so the file is complete before the theme is
            // chosen.
            std::ofstream(icons.pathOf(name + "/index.theme")) << "[Icon Theme]\nName=" << name << "\n";
        }
        QIcon::setThemeName(c.desktopTheme);
        // Each case starts from the same fallback, which makes an unchanged "hicolor" in the last
        // row meaningful.
        QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
        ui::ApplicationLook::chooseIconTheme({QString::fromStdString(icons.path())});
        EXPECT_EQ(QIcon::themeName(), c.theme);
        EXPECT_EQ(QIcon::fallbackThemeName(), c.fallback);
    }
}

TEST(FileIcons, OneIconPerTypeAndFoldersAsFolders)
{
    uitest::application();
    auto& cache = ui::FileIconCache::shared();
    const QIcon film = cache.iconForPath(QStringLiteral("/home/ann/a.mkv"));
    EXPECT_FALSE(film.isNull());
    // Copies of one QIcon share a cache key, while two separate lookups would give two keys even
    // for the same picture. Equal keys therefore show one stored icon, and that the suffix is
    // compared without regard to case.
    EXPECT_EQ(cache.iconForPath(QStringLiteral("/srv/b.MKV")).cacheKey(), film.cacheKey()) << "looked up once per type";
    const QIcon folder = cache.folderIcon();
    EXPECT_FALSE(folder.isNull());
    // The path has no suffix, and iconForPath treats it as a file. Callers that know they have a
    // folder must ask for folderIcon instead.
    EXPECT_NE(folder.cacheKey(), cache.iconForPath(QStringLiteral("/home/ann/Downloads/old")).cacheKey())
        << "a folder does not look like a file without a type";
}
