/*
 * Checks how a path becomes a FileType. The first test uses the system's MIME service and
 * attribute reader on real files and folders in a temporary directory; the next two swap in a fake
 * service whose lookup counter shows when an answer came from the cache and not from the database.
 * The rest covers the table of extra types passed at construction, the size bound of FileTypeCache
 * and the identifier and text that MimeKind gives for one path.
 */
#include "categories/kinds/FileTypeFromMime.h"
#include "categories/kinds/MimeKind.h"
#include "support/FakeMimeTypeService.h"
#include "support/TempDir.h"

#include "platform/linux/qt/QtMimeTypeService.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tdl::categories;
using tdl::model::FileType;
using tdl::testsupport::FakeMimeTypeService;
using tdl::testsupport::TempDir;

namespace {

// Builds the pointer with the aliasing constructor: an empty owner plus the reader's address. The
// result points at the reader but has no control block, so dropping the last copy deletes nothing.
std::shared_ptr<const tdl::platform::FileAttributeReader> systemAttributes()
{
    // The system reader lives for the whole process.
    return {std::shared_ptr<void>(), &tdl::platform::FileAttributeReader::system()};
}

// Each kind is decided by extension, by letter case and by whether the path is a file or a folder,
// so the same ending shows up in several roles: Thing.app is a file and gives other, the folder
// Tool.app is an application, the folder Tool.APP just a folder.
TEST(FileTypeFromMimeTest, KindsOfRealFilesAndFolders)
{
    // The pairs that differ only in case, such as Setup.pkg and SETUP.PKG, are separate entries
    // only on a case-sensitive file system.
    TempDir dir;
    dir.file("photo.JPG");
    dir.file("photo.jpg");
    dir.file("a.zip");
    dir.file("Setup.pkg");
    dir.file("SETUP.PKG");
    dir.file("disk.dmg");
    dir.file("report.docx");  // a zip file inside, but a document
    dir.file("backup.tar.gz");
    dir.file("song.mp3");
    dir.file("clip.mkv");
    dir.file("notes.txt");
    dir.file("README");
    dir.file(".bashrc");
    dir.file("x.qqq");
    dir.file("Thing.app");  // a file, not a bundle folder
    dir.folder("Tool.app/Contents");
    dir.folder("Tool.APP");
    dir.folder("Photos Library.photoslibrary");
    dir.folder("Helper.bundle");
    dir.folder("Kit.framework");
    dir.folder("Plain");
    dir.folder("data.qqq");
    dir.symlink("Plain", "link-to-folder");

    struct Case {
        const char* name;
        FileType type;
    };
    // The last two names are not created above: a path that does not exist still gets an answer,
    // and an unknown or absent extension makes it other.
    const Case cases[] = {
        {"photo.JPG", FileType::image},
        {"photo.jpg", FileType::image},
        {"a.zip", FileType::archieve},
        {"Setup.pkg", FileType::installerPackageArchive},
        {"SETUP.PKG", FileType::archieve},  // the installer test is case-sensitive
        {"disk.dmg", FileType::diskImage},
        {"report.docx", FileType::document},
        {"backup.tar.gz", FileType::archieve},
        {"song.mp3", FileType::music},
        {"clip.mkv", FileType::video},
        {"notes.txt", FileType::document},
        {"README", FileType::other},
        {".bashrc", FileType::other},
        {"x.qqq", FileType::other},
        {"Thing.app", FileType::other},
        {"Tool.app", FileType::application},
        {"Tool.APP", FileType::folder},  // the tree's package list is case-sensitive too
        {"Photos Library.photoslibrary", FileType::package},
        {"Helper.bundle", FileType::package},
        {"Kit.framework", FileType::framework},
        {"Plain", FileType::folder},
        {"data.qqq", FileType::folder},
        {"link-to-folder", FileType::other},  // links are not followed
        {"missing.qqq", FileType::other},
        {"missing", FileType::other},
    };
    // One object serves both loops, so the first pass fills the cache and the second must agree
    // with it, also for qqq, which stands for a file, a folder and a missing path.
    const FileTypeFromMime kinds(std::make_shared<tdl::platform::QtMimeTypeService>(), systemAttributes());
    for (const Case& c : cases)
        EXPECT_EQ(kinds.calculateFilePathType(dir.pathOf(c.name)), c.type) << c.name;
    // Asked again, the cached extensions answer the same.
    for (const Case& c : cases)
        EXPECT_EQ(kinds.calculateFilePathType(dir.pathOf(c.name)), c.type) << c.name << " (cached)";
    // An empty path is answered with other instead of failing, and a trailing slash must not hide
    // the extension of a bundle folder.
    EXPECT_EQ(kinds.calculateFilePathType(""), FileType::other);
    EXPECT_EQ(kinds.calculateFilePathType(dir.pathOf("Tool.app") + "/"), FileType::application);
}

// Whether a path is a folder has to be found out for each path, even when the extension's entry is
// already cached. The four entries run folder, file, file, folder, so an answer copied from the
// path before would fail at the second or the fourth.
TEST(FileTypeFromMimeTest, TheCacheKeepsOnlyWhatTheExtensionDecides)
{
    TempDir dir;
    dir.folder("first.qqq");
    dir.file("second.qqq");
    dir.file("third.qqq");
    dir.folder("fourth.qqq");
    auto types = std::make_shared<FakeMimeTypeService>();
    const FileTypeFromMime kinds(types, systemAttributes());

    // The first path with the extension is a folder; the next ones are not
    // taken for folders, and the other way round.
    EXPECT_EQ(kinds.typeOfFileAtPath(dir.pathOf("first.qqq")), FileType::folder);
    EXPECT_EQ(kinds.typeOfFileAtPath(dir.pathOf("second.qqq")), FileType::other);
    EXPECT_EQ(kinds.typeOfFileAtPath(dir.pathOf("third.qqq")), FileType::other);
    EXPECT_EQ(kinds.typeOfFileAtPath(dir.pathOf("fourth.qqq")), FileType::folder);
    EXPECT_EQ(types->lookups, 1) << "the database is asked once per extension";

    // "JPG" and "jpg" are two entries.
    EXPECT_EQ(kinds.typeOfFileAtPath("/nowhere/a.JPG"), FileType::image);
    EXPECT_EQ(kinds.typeOfFileAtPath("/nowhere/a.jpg"), FileType::image);
    EXPECT_EQ(kinds.typeOfFileAtPath("/nowhere/b.jpg"), FileType::image);
    // One lookup for qqq, one for JPG and one for jpg make three; b.jpg finds the entry left by
    // a.jpg.
    EXPECT_EQ(types->lookups, 3);
    EXPECT_EQ(kinds.cache().count(), 3u);
}

TEST(FileTypeFromMimeTest, ExtraTypesDecideUnknownExtensions)
{
    auto types = std::make_shared<FakeMimeTypeService>();
    // The table maps an extension to the name of a kind and its keys are case-sensitive: qqq gives
    // music, QQQ gives image. A name that matches no kind gives none.
    const FileTypeFromMime kinds(types, systemAttributes(),
                                 {{"qqq", "music"}, {"odd", "no such kind"}, {"dl", "download"}, {"QQQ", "image"}});
    EXPECT_EQ(kinds.typeOfFileAtPath("/nowhere/a.qqq"), FileType::music);
    EXPECT_EQ(kinds.typeOfFileAtPath("/nowhere/a.QQQ"), FileType::image);
    EXPECT_EQ(kinds.typeOfFileAtPath("/nowhere/a.dl"), FileType::download);
    EXPECT_EQ(kinds.typeOfFileAtPath("/nowhere/a.odd"), FileType::none);
    EXPECT_EQ(kinds.typeOfFileAtPath("/nowhere/b.odd"), FileType::none);
    // The four lookups are qqq, QQQ, dl and odd. The second .odd path adds none, so none cannot
    // double as the mark for a missing cache entry.
    EXPECT_EQ(types->lookups, 4) << "a kind of none is remembered like any other";
    // Known to the database but neither media, text nor archive: data.
    EXPECT_EQ(kinds.typeOfFileAtPath("/nowhere/a.bin"), FileType::document);
    // An empty table: unknown extensions are other.
    const FileTypeFromMime bare(types, systemAttributes(), {});
    EXPECT_EQ(bare.typeOfFileAtPath("/nowhere/a.framework"), FileType::other);
}

TEST(FileTypeFromMimeTest, TheCacheIsBounded)
{
    // Room for two entries. The second write to b replaces the first, so the count stays at 2.
    // With c a third key arrives: the test leaves open how many old entries give way, but the
    // count may not pass 2 and c itself must be found.
    FileTypeCache cache(2);
    cache.setMimeKind({FileType::image, false}, "a");
    cache.setMimeKind({FileType::video, false}, "b");
    cache.setMimeKind({FileType::music, false}, "b");
    EXPECT_EQ(cache.count(), 2u);
    cache.setMimeKind({FileType::other, true}, "c");
    EXPECT_LE(cache.count(), 2u);
    EXPECT_EQ(cache.fileTypeIdentifierWithExtension("c"), (FileTypeCache::Entry{FileType::other, true}));
}

TEST(FileTypeFromMimeTest, ReadableDescriptions)
{
    TempDir dir;
    dir.file("README");
    dir.folder("Folder");
    dir.file("x.qqq");
    dir.folder("y.qqq");
    dir.file("a.jpg");
    dir.file("a.zip");
    const FakeMimeTypeService types;
    const auto& attributes = tdl::platform::FileAttributeReader::system();

    struct Case {
        const char* name;
        const char* identifier;
        const char* description;
    };
    // The identifier is the MIME type when the service knows one, otherwise the bare extension,
    // and empty without an extension. A folder keeps the identifier of its extension, as y.qqq
    // shows, but is described as a folder.
    const Case cases[] = {
        {"README", "", "Without extension"},       {"Folder", "", "Folder"},
        {"x.qqq", "qqq", "Unknown extension qqq"}, {"y.qqq", "qqq", "Folder"},
        {"a.jpg", "image/jpeg", "JPEG Image"},     {"a.zip", "application/zip", "Ext: zip MIME: application/zip"},
    };
    for (const Case& c : cases) {
        const MimeKind type(dir.pathOf(c.name), types, attributes);
        EXPECT_EQ(type.identifier(), c.identifier) << c.name;
        EXPECT_EQ(type.userReadableDescription(), c.description) << c.name;
    }
    // Capitalising works in place on each word: the two blanks in the middle survive.
    EXPECT_EQ(MimeKind::capitalized("plain text  document"), "Plain Text  Document");
}

}  // namespace
