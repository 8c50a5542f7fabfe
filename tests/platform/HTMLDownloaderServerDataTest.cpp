/*
 * Checks how a server's descriptor turns into typed values and when it counts as usable, and how
 * the XML reader below it builds its tree. The descriptor tests wrap small fragments in a root and
 * a content element, and the names of the elements come from the shared valid configuration. The
 * last test drives the reader alone, with its limits and its refusals.
 */
#include "platform/linux/downloader/HTMLDownloaderServerData.h"
#include "DownloaderTestConfig.h"
#include "platform/linux/qt/QtXmlDocumentReader.h"

#include <gtest/gtest.h>

namespace tdl::platform {
namespace {

// Nothing is hashed here, so any 64 hexadecimal digits pass the check of the digest's form.
const std::string kDigest(64, 'a');

// The root's name is arbitrary on purpose: what matters is that the content element is a child of
// the root. The table below refuses a content element that is the root itself.
std::string descriptor(const std::string& inner)
{
    return "<anything><content>" + inner + "</content></anything>";
}

// Must stay below kDigest. Both strings are built at run time in the order in which they are
// written, so above it this one would read a string not yet constructed.
const std::string kRequired =
    "<major>2</major><version>12</version><url>https://h/a.zip</url><sha256>" + kDigest + "</sha256>";

TEST(HTMLDownloaderServerData, IsUsableOnlyWithEveryRequiredElement)
{
    // The incomplete rows lack or spoil one element and keep the others, so a refusal points at
    // that element. An empty version counts as missing.
    const struct Case {
        const char* what;
        std::string xml;
        bool usable;
    } cases[] = {
        {"complete", descriptor(kRequired), true},
        {"not XML", "<content><major>", false},
        {"content element missing", "<r><other>" + kRequired + "</other></r>", false},
        {"content element is the root itself", "<content>" + kRequired + "</content>", false},
        {"version missing", descriptor("<major>2</major><url>u</url><sha256>" + kDigest + "</sha256>"), false},
        {"version empty", descriptor("<major>2</major><version/><url>u</url><sha256>" + kDigest + "</sha256>"), false},
        {"digest missing", descriptor("<major>2</major><version>12</version><url>u</url>"), false},
        {"digest malformed", descriptor("<major>2</major><version>12</version><url>u</url><sha256>xyz</sha256>"),
         false},
    };
    auto data = testsupport::validDownloaderData("/tmp/cache");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HTMLDownloaderServerData(data, c.xml, QtXmlDocumentReader()).isCanBeUsed(), c.usable);
    }
}

TEST(HTMLDownloaderServerData, ReadsValuesAndFallsBackToTheBuiltInSize)
{
    auto data = testsupport::validDownloaderData("/tmp/cache");
    // The width " 900px" reads as 900, as a leading integer does. The second version, 99, comes
    // after the 12 of the required part and must not replace it.
    const HTMLDownloaderServerData parsed(data,
                                          descriptor(kRequired +
                                                     "<width> 900px</width><height>0</height><custom>a:b</custom>"
                                                     "<max_app_index>7</max_app_index><version>99</version>"),
                                          QtXmlDocumentReader());
    EXPECT_EQ(parsed.version(), 12) << "the first element of a name counts";
    EXPECT_EQ(parsed.majorVersion(), 2);
    EXPECT_EQ(parsed.url(), "https://h/a.zip");
    EXPECT_EQ(parsed.customData(), "a:b");
    EXPECT_EQ(parsed.currentAppIndex(), 7);
    EXPECT_EQ(parsed.contentSha256(), kDigest);
    EXPECT_EQ(parsed.windowSize().width, 900);
    EXPECT_EQ(parsed.windowSize().height, 480) << "below 1: the built-in height";
}

TEST(QtXmlDocumentReader, GivesTheTreeWithTextsOrNothing)
{
    const QtXmlDocumentReader reader;
    // The root's text joins its own pieces with those of its children: "a", "x&y", "c" and nothing
    // from the empty element give "ax&yc". Two children are named b, and the lookup by name
    // returns the first.
    const auto document = reader.parseDocument("<r>a<b>x&amp;y</b>c<b/></r>");
    ASSERT_TRUE(document);
    EXPECT_EQ(document->name, "r");
    EXPECT_EQ(document->text, "ax&yc") << "the text of everything below, in order";
    ASSERT_EQ(document->children.size(), 2u);
    EXPECT_EQ(document->firstChildNamed("b")->text, "x&y");
    EXPECT_FALSE(document->firstChildNamed("c"));

    // Well-formed XML exactly one level deeper than the limit, so the refusal can only come from
    // the depth.
    std::string deep;
    for (int i = 0; i < QtXmlDocumentReader::kMaxDepth + 1; ++i)
        deep += "<a>";
    for (int i = 0; i < QtXmlDocumentReader::kMaxDepth + 1; ++i)
        deep += "</a>";
    EXPECT_FALSE(reader.parseDocument(deep)) << "nested too deep";
    EXPECT_FALSE(reader.parseDocument("<r></r><r></r>")) << "two roots";
    EXPECT_FALSE(reader.parseDocument("<r>"));
    EXPECT_FALSE(reader.parseDocument(""));
}

}  // namespace
}  // namespace tdl::platform
