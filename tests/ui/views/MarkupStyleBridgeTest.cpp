/*
 * Checks how text with angle-bracket tags becomes styled text, in stages that build on one
 * another. The parser tests look at plain text and tag ranges alone; the bridge tests register
 * styles under tag names and read the attributes that convertString puts on the result. Later
 * tests follow the result into paragraph alignment and a filled QTextDocument. Outside text has to
 * pass through prepareString before convertString, and one test holds that pair to an exact round
 * trip.
 */
#include "ui/views/markup/MarkupStyleBridge.h"
#include "ui/views/colors/Palette.h"
#include "ui/views/markup/MarkupParser.h"
#include "ui/views/markup/MarkupStyleBridgePredefined.h"

#include "ui/support/UiTestApplication.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

using tdl::ui::AttributedString;
using tdl::ui::MarkupParser;
using tdl::ui::MarkupStyleBridge;
using tdl::ui::ParagraphStyle;
using tdl::ui::TextAlignment;

namespace {

// Gives a font a recognisable pixel size, so a check on pixelSize() tells which registration
// supplied it.
QFont sized(int px)
{
    QFont font;
    font.setPixelSize(px);
    return font;
}

}  // namespace

TEST(MarkupStyleBridgeTest, ParseTable)
{
    struct Case {
        const char* markup;
        const char* text;
    };
    // Text that merely resembles markup survives: a "<" followed by a space, a tag with no closing
    // ">", an unknown entity. A ">" inside a quoted attribute does not end the tag, and "</br>"
    // adds no line break. Numeric references are read as decimal or hex (65 is A, 0x42 is B), but
    // zero, a surrogate and a value above 0x10FFFF stay as written.
    const Case cases[] = {
        {"a <b>bold</b> word", "a bold word"},
        {"one<br>two<br/>three<br />four</br>", "one\ntwo\nthree\nfour"},
        {"&lt;b&gt; &amp; &quot;q&quot; &apos;", "<b> & \"q\" '"},
        {"&#65;&#x42; &unknown; & alone", "AB &unknown; & alone"},
        {"1 < 2 and 3 <= 4", "1 < 2 and 3 <= 4"},
        {"<a href=\"x>y\">link</a>", "link"},
        {"unclosed <b", "unclosed <b"},
        {"<i>open to the end", "open to the end"},
        {"stray</b> end", "stray end"},
        {"&#0; &#xD800; &#x110000;", "&#0; &#xD800; &#x110000;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(MarkupParser::parse(QString::fromUtf8(c.markup)).text, QString::fromUtf8(c.text));
    }
    // The stripped text is "x1234", and a range holds a start and an exclusive end in it: "a"
    // covers "123" as 1 to 4. Ranges come in the order the tags open, so "a" precedes "b" although
    // "b" closes first. "i" has no closing tag and runs to the end of the text, 5.
    const auto nested = MarkupParser::parse(QStringLiteral("x<a>1<b>2</b>3</a><i>4"));
    ASSERT_EQ(nested.tags.size(), 3u);
    EXPECT_EQ(nested.tags[0], (MarkupParser::TagRange{QStringLiteral("a"), 1, 4}));
    EXPECT_EQ(nested.tags[1], (MarkupParser::TagRange{QStringLiteral("b"), 2, 3}));
    EXPECT_EQ(nested.tags[2], (MarkupParser::TagRange{QStringLiteral("i"), 4, 5}));
}

TEST(MarkupStyleBridgeTest, FreshBridgeDropsTagsAndAddsNothing)
{
    MarkupStyleBridge bridge;
    const AttributedString s = bridge.convertString(QStringLiteral("a <b>b</b><br>c"));
    EXPECT_EQ(s.text(), QStringLiteral("a b\nc"));
    // With no style registered for "b", nothing sets its text apart, so the whole string is a
    // single run.
    ASSERT_EQ(s.runs().size(), 1u);
    EXPECT_EQ(s.runs()[0].attributes, tdl::ui::TextAttributes{});
}

TEST(MarkupStyleBridgeTest, TagStylesLieOverTheDefaultStyle)
{
    MarkupStyleBridge bridge;
    bridge.setFont(sized(10), QStringLiteral("b"));
    bridge.setFont(sized(20), QStringLiteral("b"));  // the second font wins
    // Setting a colour on a tag that already has a font adds to its style; both are found on "y"
    // below.
    bridge.setForegroundColor(Qt::red, QStringLiteral("b"));
    bridge.setForegroundColor(Qt::blue, MarkupStyleBridge::defaultTag());
    // An empty tag name reaches the default style, as defaultTag() does: the underline shows up on
    // text that has no style of its own.
    bridge.setUnderlineStyle(1, QString());

    const AttributedString s = bridge.convertString(QStringLiteral("x<b>y</b><i>z</i>"));
    EXPECT_EQ(s.text(), QStringLiteral("xyz"));
    // Positions 0, 1 and 2 are the untagged, the "b" and the "i" character.
    const auto x = s.attributesAt(0), y = s.attributesAt(1), z = s.attributesAt(2);
    EXPECT_EQ(x.foregroundColor, QColor(Qt::blue));
    EXPECT_FALSE(x.font);
    EXPECT_EQ(y.font->pixelSize(), 20);
    EXPECT_EQ(y.foregroundColor, QColor(Qt::red));
    // The default style's underline reaches the tagged text too; "i" has no style.
    EXPECT_EQ(y.underlineStyle, 1);
    EXPECT_EQ(z, x);
    // The empty tag also made a table entry under the empty name.
    EXPECT_TRUE(bridge.styles().count(QString()));
}

TEST(MarkupStyleBridgeTest, EscapingRoundTripsAndNeverReadsOutsideTextAsMarkup)
{
    MarkupStyleBridge bridge;
    // Styles are registered for "img" and "a" so that a sample wrongly read as markup would show
    // up as a font or a link, not just as lost text.
    bridge.setFont(sized(30), QStringLiteral("img"));
    bridge.setLink(QUrl(QStringLiteral("https://example.org")), QStringLiteral("a"));
    for (const char* plain : {"<img src=x>", "a < b & c", "&lt; stays", "<a href='https://evil'>x</a>", "<br>"}) {
        SCOPED_TRACE(plain);
        const QString text = QString::fromUtf8(plain);
        // Escaping comes first, then parsing undoes it. "&lt; stays" becomes "&amp;lt; stays" and
        // parses back to "&lt; stays", not to "< stays".
        const AttributedString s = bridge.convertString(MarkupStyleBridge::prepareString(text));
        EXPECT_EQ(s.text(), text);
        ASSERT_EQ(s.runs().size(), 1u);
        EXPECT_FALSE(s.runs()[0].attributes.font);
        EXPECT_FALSE(s.runs()[0].attributes.link);
    }
    // A ">" needs no escape, since without an opening "<" it ends no tag. The "&" of the new
    // "&lt;" is not escaped a second time.
    EXPECT_EQ(MarkupStyleBridge::prepareString(QStringLiteral("a<b>&")), QStringLiteral("a&lt;b>&amp;"));
}

TEST(MarkupStyleBridgeTest, CopiesAreIndependent)
{
    MarkupStyleBridge first;
    first.setKern(1.0f, QStringLiteral("b"));
    MarkupStyleBridge second = first.copy();
    // Changing the same tag in the copy would alter the first bridge too if both shared one style
    // table.
    second.setKern(2.0f, QStringLiteral("b"));
    EXPECT_EQ(first.styles().at(QStringLiteral("b")).normal.kern, 1.0f);
    EXPECT_EQ(second.styles().at(QStringLiteral("b")).normal.kern, 2.0f);
}

TEST(MarkupStyleBridgeTest, GrandAccessBridge)
{
    tdl::uitest::application();
    const AttributedString s = tdl::ui::MarkupStyleBridgePredefined::grandAccessMarkupStyleBridge().convertString(
        QStringLiteral("Allow <b>Home</b>"));
    // "Allow " fills positions 0 to 5, so 7 falls inside "Home". The bold text differs in weight
    // and takes size, colour and paragraph style from the default.
    const auto plain = s.attributesAt(0), bold = s.attributesAt(7);
    EXPECT_EQ(plain.paragraphStyle->alignment, TextAlignment::center);
    EXPECT_EQ(plain.foregroundColor, tdl::ui::Palette::welcomeTextColor());
    EXPECT_EQ(plain.font->pixelSize(), 18);
    EXPECT_EQ(bold.font->pixelSize(), 18);
    EXPECT_EQ(bold.font->weight(), QFont::Bold);
    EXPECT_EQ(bold.paragraphStyle, plain.paragraphStyle);
    EXPECT_EQ(bold.foregroundColor, plain.foregroundColor);
}

TEST(MarkupStyleBridgeTest, SetAlignmentTakesTheEarliestParagraphStyle)
{
    AttributedString none(QStringLiteral("abc"));
    none.setAlignment(TextAlignment::right);
    // Text without a paragraph style gets a fresh one in which just the alignment is set.
    EXPECT_EQ(none.attributesAt(1).paragraphStyle, (ParagraphStyle{TextAlignment::right}));

    ParagraphStyle first;
    first.headIndent = 7;
    ParagraphStyle second;
    second.headIndent = 9;
    AttributedString two;
    two.append(QStringLiteral("ab"), {.paragraphStyle = first});
    two.append(QStringLiteral("cd"), {.paragraphStyle = second});
    two.setAlignment(TextAlignment::center);
    // Index 0 lies in "ab" and 3 in "cd". Both report indent 7, so the first style replaces the
    // second over the whole text and the 9 is lost.
    for (qsizetype i : {0, 3}) {
        EXPECT_EQ(two.attributesAt(i).paragraphStyle->headIndent, 7);
        EXPECT_EQ(two.attributesAt(i).paragraphStyle->alignment, TextAlignment::center);
    }
}

TEST(MarkupStyleBridgeTest, DocumentGetsBlocksLinksAndParagraphs)
{
    tdl::uitest::application();
    MarkupStyleBridge bridge;
    bridge.setLink(QUrl(QStringLiteral("https://example.org/help")), QStringLiteral("a"));
    ParagraphStyle centred;
    centred.alignment = TextAlignment::center;
    // Set under the empty tag, the alignment applies to text outside the link as well.
    bridge.setParagraphStyle(centred, QString());
    QTextDocument document;
    bridge.convertString(QStringLiteral("Read <a>the help</a><br>now")).fillDocument(document);
    // The line break turns into a block boundary, which toPlainText() gives back as a newline.
    EXPECT_EQ(document.blockCount(), 2);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Read the help\nnow"));
    EXPECT_EQ(document.begin().blockFormat().alignment(), Qt::AlignHCenter);
    QTextCursor cursor(&document);
    // charFormat() describes the character before the cursor. "the help" starts at 5, so position
    // 7 reads the "h" at index 6, inside the link.
    cursor.setPosition(7);
    EXPECT_EQ(cursor.charFormat().anchorHref(), QStringLiteral("https://example.org/help"));
}
