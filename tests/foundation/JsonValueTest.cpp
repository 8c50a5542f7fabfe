/*
 * Checks a strict JSON reader from both sides. One document is parsed and its values are reached
 * through member lookups and typed reads, and a table of malformed texts must each give no value
 * at all, not a partly read one. Limits on nesting and on text after the document are checked with
 * strings built by length.
 */
#include "foundation/JsonValue.h"

#include <gtest/gtest.h>

#include <string>

namespace tdl::foundation {
namespace {

TEST(JsonValueTest, ReadsWellFormedDocumentsWhole)
{
    const auto document = JsonValue::parse(
        R"( {"download": {"default_directory": "/home/ann/Web \u00e9\ud83d\ude00", "n": -1.5e2, "ok": true},
             "list": [null, false, 0, "a\"b\\c\/\n"]} )");
    ASSERT_TRUE(document);
    const JsonValue* download = document->member("download");
    ASSERT_TRUE(download);
    ASSERT_TRUE(download->memberString("default_directory"));
    EXPECT_EQ(*download->memberString("default_directory"), "/home/ann/Web \xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(*download->member("n")->asNumber(), -150.0);
    EXPECT_TRUE(*download->member("ok")->asBool());
    // A member of another kind reads as null; the number is not turned into text.
    EXPECT_EQ(download->memberString("n"), nullptr);
    const auto* list = document->member("list")->asArray();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 4u);
    EXPECT_TRUE((*list)[0].isNull());
    EXPECT_EQ(*(*list)[3].asString(), "a\"b\\c/\n");
    // A NUL escape is kept, so callers can refuse it.
    EXPECT_EQ(*JsonValue::parse(R"("a\u0000b")")->asString(), std::string("a\0b", 3));
}

TEST(JsonValueTest, RefusesEverythingOutsideTheGrammar)
{
    // The brackets balance, so only the depth of 65 can refuse it; 64 levels are accepted below.
    const std::string deep = std::string(65, '[') + std::string(65, ']');
    const char* cases[] = {
        "",
        "   ",
        "{",
        "{\"a\":1,}",
        "[1,]",
        "{\"a\" 1}",
        "{a:1}",
        "{'a':1}",
        "{\"a\":1}{}",
        "{\"a\":1} x",
        "{\"a\":1,\"a\":2}",  // duplicate key
        "01",
        "1.",
        "-",
        "1e",
        "+1",
        "1e999",  // out of range
        "NaN",
        "tru",
        "nul",
        "\"unterminated",
        "\"tab\there\"",         // raw control character
        "\"\\x41\"",             // unknown escape
        "\"\\u12\"",             // short escape
        "\"\\ud83d\"",           // lone high surrogate
        "\"\\ude00\"",           // lone low surrogate
        "\"\\ud83d\\u0041\"",    // high surrogate without its low half
        "\"\xC3\"",              // cut UTF-8
        "\"\xC0\xAF\"",          // overlong
        "\"\xED\xA0\x80\"",      // encoded surrogate
        "\"\xF4\x90\x80\x80\"",  // above U+10FFFF
        "\"\xFF\"",
    };
    for (const char* text : cases)
        EXPECT_FALSE(JsonValue::parse(text)) << text;
    EXPECT_FALSE(JsonValue::parse(deep));
    EXPECT_TRUE(JsonValue::parse(std::string(64, '[') + std::string(64, ']')));
    // Length 8 takes in the NUL after the seven characters of a whole object. Passed as a plain C
    // string, the text would end before it and be well formed.
    EXPECT_FALSE(JsonValue::parse(std::string("{\"a\":1}\0", 8)));
}

}  // namespace
}  // namespace tdl::foundation
