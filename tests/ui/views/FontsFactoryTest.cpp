/*
 * Tests how a font name becomes a real font when the wanted family may be missing. The factory
 * asks a font database for one family after another and takes the first it has, ending with the
 * desktop's system font. A fake database stands in for the machine's fonts and records the
 * questions, so both the outcome and the order of the search can be checked. The last test uses
 * the real fonts, and compares file row fonts with the label font.
 */
#include "ui/views/fonts/FontsFactory.h"
#include "ui/support/Texts.h"
#include "ui/support/UiTestApplication.h"
#include "ui/views/cells/CellFonts.h"
#include "ui/views/fonts/FontDatabase.h"

#include <QFontInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>

using tdl::ui::FontDatabase;
using tdl::ui::FontsFactory;
using FontName = tdl::ui::FontsFactory::FontName;
using tdl::uitest::texts;

namespace {

// A font database with a chosen set of families that records every family asked for.
class FakeFontDatabase final : public FontDatabase {
public:
    explicit FakeFontDatabase(QStringList families) : m_families(std::move(families)) {}
    bool hasFamily(const QString& family) const override
    {
        // The question is noted before the answer is known, so failed lookups are recorded as
        // well.
        m_asked.append(family);
        return m_families.contains(family);
    }
    // QFont::family() returns the name that was asked for, so this made-up family can be checked
    // without being installed.
    QFont systemFont() const override { return QFont(QStringLiteral("Desktop Sans")); }
    // Mutable because hasFamily is const in the interface but has to record its calls.
    mutable QStringList m_asked;

private:
    QStringList m_families;
};

struct ChainCase {
    FontName name;
    QStringList installed;
    const char* family;
    bool bold;
};

}  // namespace

TEST(FontsFactoryTest, ChainsKeepTheWeightAndEndInLiberationThenTheDesktopFont)
{
    const QStringList all = texts({"Lucida Grande", "Helvetica", "Helvetica Neue", "Liberation Sans"});
    // Weight survives the fallback: the medium face stays bold in Helvetica, Liberation Sans and
    // the desktop font. The chains are not symmetrical either. Thin Helvetica Neue falls back to
    // Helvetica, but plain Helvetica does not accept Helvetica Neue and goes on to the desktop
    // font.
    const ChainCase cases[] = {
        {FontName::helveticaNeueThin, all, "Helvetica Neue", false},
        {FontName::helveticaNeueThin, texts({"Helvetica", "Liberation Sans"}), "Helvetica", false},
        {FontName::helveticaNeueThin, texts({"Liberation Sans"}), "Liberation Sans", false},
        {FontName::helveticaNeueThin, {}, "Desktop Sans", false},
        {FontName::helveticaNeueMedium, texts({"Helvetica"}), "Helvetica", true},
        {FontName::helveticaNeueMedium, texts({"Liberation Sans"}), "Liberation Sans", true},
        {FontName::helveticaNeueMedium, {}, "Desktop Sans", true},
        {FontName::helveticaBold, texts({"Helvetica Neue"}), "Desktop Sans", true},
        {FontName::helvetica, texts({"Helvetica Neue"}), "Desktop Sans", false},
        {FontName::lucidaGrande, texts({"Helvetica"}), "Helvetica", false},
        {FontName::lucidaGrande, all, "Lucida Grande", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.name));
        SCOPED_TRACE(c.installed.join(QLatin1Char(',')).toStdString());
        // A new database for each case keeps the installed set to what that row lists.
        FakeFontDatabase database(c.installed);
        const QFont font = FontsFactory::fontWithName(c.name, 35, database);
        EXPECT_EQ(font.family(), QString::fromLatin1(c.family));
        // The threshold lets a chain use either a semi-bold or a bold face and still count as
        // bold.
        EXPECT_EQ(font.weight() >= QFont::DemiBold, c.bold);
        EXPECT_EQ(font.pixelSize(), 35);
    }
}

TEST(FontsFactoryTest, SystemFacesNeverAskForAFamily)
{
    FakeFontDatabase database(texts({"Helvetica"}));
    const QFont regular = FontsFactory::fontWithName(FontName::system, 13, database);
    const QFont bold = FontsFactory::fontWithName(FontName::boldSystem, 18, database);
    // Helvetica is available here, so an empty record shows that the system faces skip the search
    // and do not merely fail it.
    EXPECT_TRUE(database.m_asked.isEmpty());
    EXPECT_EQ(regular.family(), QStringLiteral("Desktop Sans"));
    EXPECT_EQ(regular.pixelSize(), 13);
    EXPECT_EQ(bold.weight(), QFont::Bold);
    EXPECT_EQ(bold.pixelSize(), 18);
}

TEST(FontsFactoryTest, LightFacesWalkTheirChainInOrder)
{
    // With nothing installed the search cannot stop early, so the whole chain is recorded.
    FakeFontDatabase database({});
    FontsFactory::fontWithName(FontName::helveticaNeueLight, 20, database);
    // "Helvetica Neue" is asked for twice because the chain has two steps in that family, and
    // repeats are not merged. The desktop font is the final step and needs no question.
    EXPECT_EQ(database.m_asked, texts({"Helvetica Neue", "Helvetica Neue", "Helvetica", "Liberation Sans"}));
}

TEST(FontsFactoryTest, RawValues)
{
    EXPECT_EQ(FontsFactory::fontNameFromRawValue(0), FontName::lucidaGrande);
    // Valid raw values run from 0 to 9. The values just outside, 10 and -1, give no name instead
    // of being clamped.
    EXPECT_EQ(FontsFactory::fontNameFromRawValue(9), FontName::boldSystem);
    EXPECT_FALSE(FontsFactory::fontNameFromRawValue(10));
    EXPECT_FALSE(FontsFactory::fontNameFromRawValue(-1));
}

TEST(FontsFactoryTest, FileRowsUseTheFamilyOfTheLabelsAroundThem)
{
    tdl::uitest::application();
    // QFontInfo reports the family the system really picks, not the one requested. Comparing those
    // names holds on a machine without Helvetica Neue too, as long as rows and labels end up in
    // the same family.
    const QString labels =
        QFontInfo(tdl::ui::FontsFactory::fontWithName(tdl::ui::FontsFactory::FontName::helveticaNeue, 13)).family();
    // The name beside each font is printed on failure, since the family alone would not tell which
    // row font differs.
    const std::pair<const char*, const QFont*> fonts[] = {
        {"name", &tdl::ui::CellFonts::fileName()},        {"size", &tdl::ui::CellFonts::fileSize()},
        {"date", &tdl::ui::CellFonts::fileDate()},        {"path", &tdl::ui::CellFonts::filePath()},
        {"small", &tdl::ui::CellFonts::systemSmall()},    {"group", &tdl::ui::CellFonts::groupTitle()},
        {"section", &tdl::ui::CellFonts::sectionTitle()},
    };
    for (const auto& [what, font] : fonts)
        EXPECT_EQ(QFontInfo(*font).family(), labels) << what;
}
