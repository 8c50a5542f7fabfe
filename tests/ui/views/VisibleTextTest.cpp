#include "ui/views/text/VisibleText.h"
#include "ui/views/cells/FileRowCellDrawing.h"

#include <gtest/gtest.h>

namespace {

using tdl::ui::FileRowCellDrawing;
using tdl::ui::visibleText;

// What a name shows: the characters that make a text read as another one are
// written out, the rest stays as it is.
TEST(VisibleTextTest, CharactersThatHideOrReorderTextAreWrittenOut)
{
    struct Case {
        const char* what;
        const char* name;  // UTF-8
        const char* shown;
    } cases[] = {
        {"right-to-left override", "\u202Egpj.exe", "<U+202E>gpj.exe"},
        {"isolates and marks", "a\u2067b\u2069\u200Fc\u061C", "a<U+2067>b<U+2069><U+200F>c<U+061C>"},
        {"zero-width space and joiner, byte order mark", "in\u200Bvoice\u200D\uFEFF.pdf",
         "in<U+200B>voice<U+200D><U+FEFF>.pdf"},
        {"soft hyphen", "re\u00ADport", "re<U+00AD>port"},
        {"line and paragraph separators", "a\u2028b\u2029", "a<U+2028>b<U+2029>"},
        {"a tag outside the basic plane", "x\U000E0041", "x<U+E0041>"},
        {"ordinary names stay", "Résumé 日本 😀.txt", "Résumé 日本 😀.txt"},
        {"right-to-left letters stay", "\u05E9\u05DC\u05D5\u05DD.txt", "\u05E9\u05DC\u05D5\u05DD.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(visibleText(QString::fromUtf8(c.name)), QString::fromUtf8(c.shown)) << c.what;
        EXPECT_EQ(visibleText(visibleText(QString::fromUtf8(c.name))), QString::fromUtf8(c.shown))
            << c.what << ": shown twice";
    }
}

// The list cells, the remove sheet and the questions take a file's name and
// folder through the same place.
TEST(VisibleTextTest, TheFileRowsNameAndFolderShowTheOverride)
{
    const std::string path = "/home/u/\u202Efdp\u202C/\u202Egpj.exe";
    EXPECT_EQ(FileRowCellDrawing::fileNameWithoutLineBreaks(path), QStringLiteral("<U+202E>gpj.exe"));
    EXPECT_EQ(FileRowCellDrawing::folderOf(path), QStringLiteral("/home/u/<U+202E>fdp<U+202C>"));
    EXPECT_EQ(FileRowCellDrawing::toolTipText(path),
              QStringLiteral("<U+202E>gpj.exe\n/home/u/<U+202E>fdp<U+202C>/<U+202E>gpj.exe"));
}

}  // namespace
