/*
 * Checks the text service on UTF-8 strings: normalisation, comparison and search without regard to
 * case, counting of graphemes, regular expressions, and numbers and dates in the user's locale.
 * Strings go in and come out as bytes, so match offsets are expected in bytes too, whatever unit
 * the work is done in. The locale is process-wide state; the tests that format numbers and dates
 * set it through ScopedLocale, which restores it on leaving the scope.
 */
#include "platform/linux/qt/QtTextService.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <chrono>

using namespace tdl::platform;

namespace {

const std::string kComposed = "Caf\xC3\xA9";     // "Café", é as U+00E9
const std::string kDecomposed = "Cafe\xCC\x81";  // "Café", e + U+0301

// Sets the default QLocale for one test.
class ScopedLocale {
public:
    // The copy of the old default is taken in the initialiser list, before the body replaces it.
    // Objects that overlap must end in reverse order, as scopes do, or the wrong locale stays
    // behind.
    explicit ScopedLocale(const char* name) : m_previous(QLocale())
    {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
    }
    ~ScopedLocale() { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};

}  // namespace

TEST(QtTextServiceTest, NormalisesBothWaysAndLeavesInvalidBytesAlone)
{
    const QtTextService text;
    EXPECT_EQ(text.normalized(kDecomposed, NormalizationForm::nfc), kComposed);
    EXPECT_EQ(text.normalized(kComposed, NormalizationForm::nfd), kDecomposed);
    EXPECT_EQ(text.normalized("plain", NormalizationForm::nfd), "plain");
    // A file name in Latin-1 is not UTF-8: it must come back byte for byte.
    const std::string latin1 = "Caf\xE9 \xFF.txt";
    // 0xE9 would start a three-byte sequence but a space follows, and 0xFF never occurs in UTF-8.
    // A round trip through a decoder would put replacement characters there, and the result would
    // no longer name the file.
    EXPECT_EQ(text.normalized(latin1, NormalizationForm::nfc), latin1);
    EXPECT_EQ(text.normalized(latin1, NormalizationForm::nfd), latin1);
}

TEST(QtTextServiceTest, CaseInsensitiveCompareFoldsCaseAndComposition)
{
    const QtTextService text;
    struct Case {
        std::string a;
        std::string b;
        // Compared for equality below, so the service has to return exactly -1, 0 or 1, not just a
        // number with the right sign.
        int order;
    } const cases[] = {
        {"report.PDF", "Report.pdf", 0},
        {kComposed, "CAFE\xCC\x81", 0},  // composed against decomposed upper case
        {"Stra\xC3\x9F"
         "e",
         "STRASSE", 0},                                               // ß folds to ss
        {"\xCE\xA3\xCE\xB9\xCF\x83", "\xCF\x83\xCE\xB9\xCF\x82", 0},  // Σισ and σις: final sigma folds
        {"apple", "Banana", -1},
        {"b", "A", 1},
        {"", "", 0},
        {"a", "", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text.compareCaseInsensitive(c.a, c.b), c.order) << c.a << " / " << c.b;
    // The text has é decomposed and an upper case P, the search string é composed and a lower case
    // p, so a match needs both foldings at once.
    EXPECT_TRUE(text.containsCaseInsensitive("My " + kDecomposed + " Photos", "caf\xC3\xA9 ph"));
    EXPECT_TRUE(text.containsCaseInsensitive("anything", ""));
    // Only case and composition are folded, not accents: a plain e does not match é.
    EXPECT_FALSE(text.containsCaseInsensitive("Cafe", kComposed));
}

TEST(QtTextServiceTest, CountsGraphemes)
{
    const QtTextService text;
    struct Case {
        std::string text;
        // Neither bytes nor code points: the decomposed "Café" has 6 bytes and 5 code points but
        // counts 4, and the 11 bytes of the woman with a laptop count 1.
        std::size_t count;
    } const cases[] = {
        {"", 0},
        {"abc", 3},
        {kDecomposed, 4},
        {"\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", 1},              // a flag: two regional indicators
        {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB", 1},  // woman + ZWJ + laptop
        {"\r\n", 1},
        {"\xE4\xB8\xAD\xE6\x96\x87", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text.graphemeCount(c.text), c.count) << c.text;
}

TEST(QtTextServiceTest, RegexKnowsUnicodeAndReportsByteOffsets)
{
    const QtTextService text;
    auto word = text.makeRegex(R"(\b\w+\b)");
    ASSERT_TRUE(word.ok());
    // "Ünïcode" is one word of 7 letters, 9 bytes, after a 2-byte "é " prefix.
    const std::string subject = "\xC3\xA9 \xC3\x9Cn\xC3\xAF"
                                "code!";
    auto first = word.value()->firstMatch(subject);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->whole, (TextMatch::Span{0, 2}));
    // The search resumes at byte 2, the space after é, so the start argument is a byte offset like
    // those in the result.
    auto second = word.value()->firstMatch(subject, first->whole.offset + first->whole.length);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->whole, (TextMatch::Span{3, 9}));
    // Byte 12 is the "!", with no word from there on. 99 lies beyond the 13 bytes of the subject
    // and gives no match rather than an error.
    EXPECT_FALSE(word.value()->firstMatch(subject, 12));
    EXPECT_FALSE(word.value()->firstMatch(subject, 99));

    auto groups = text.makeRegex(R"((\d+)(x)?-(\p{L}+))");
    ASSERT_TRUE(groups.ok());
    const auto match = groups.value()->firstMatch("IMG 2024-\xC3\xA9t\xC3\xA9");
    ASSERT_TRUE(match);
    ASSERT_EQ(match->groups.size(), 3u);
    EXPECT_EQ(match->groups[0], (TextMatch::Span{4, 4}));
    // A group that took no part keeps its place as an empty entry, so the third group is still
    // found at index 2.
    EXPECT_FALSE(match->groups[1].has_value());
    EXPECT_EQ(match->groups[2], (TextMatch::Span{9, 5}));

    auto caseless = text.makeRegex("^caf\xC3\xA9$", RegexOptions{.caseInsensitive = true});
    ASSERT_TRUE(caseless.ok());
    // É ends in byte 0x89 and é in 0xA9, so case has to be ignored by character, not by ASCII
    // letter.
    EXPECT_TRUE(caseless.value()->matches("CAF\xC3\x89"));
    EXPECT_FALSE(caseless.value()->matches("CAFE"));
}

TEST(QtTextServiceTest, InvalidPatternIsAnError)
{
    const QtTextService text;
    auto broken = text.makeRegex("\xC3\xA9(unclosed");
    ASSERT_FALSE(broken.ok());
    EXPECT_FALSE(broken.error().message.empty());
    // The pattern has 11 bytes. The offset may equal that length, because a missing parenthesis
    // can show up only at the end.
    EXPECT_LE(broken.error().offset, std::string("\xC3\xA9(unclosed").size());
}

TEST(QtTextServiceTest, NumbersFollowTheLocaleWithoutGroupingOrTrailingZeros)
{
    const QtTextService text;
    struct Case {
        const char* locale;
        double value;
        // An upper limit on the decimals, not a fixed width: 1.0 with 2 digits gives "1", and
        // 0.125 with 1 gives "0.1".
        int digits;
        const char* expected;
    } const cases[] = {
        {"en_US", 1234.5, 2, "1234.5"}, {"en_US", 1.0, 2, "1"},         {"en_US", 0.125, 1, "0.1"},
        {"en_US", 12.0, 0, "12"},       {"de_DE", 1234.5, 2, "1234,5"}, {"de_DE", 1.23456, 2, "1,23"},
    };
    for (const auto& c : cases) {
        // The service was built before this locale was set, so it must look up the default at each
        // call instead of keeping the one it started with.
        const ScopedLocale locale(c.locale);
        EXPECT_EQ(text.formatNumber(c.value, c.digits), c.expected) << c.locale << " " << c.value;
    }
}

TEST(QtTextServiceTest, DatesInTheLocale)
{
    const QtTextService text;
    const ScopedLocale locale("en_US");
    // The instant is 22:13:20 UTC, which is already the 15th in zones two or more hours ahead, so
    // the checks look for the month and year but not the day.
    const auto noon = std::chrono::system_clock::from_time_t(1700000000);  // 14 November 2023
    const std::string dateOnly = text.formatDate(noon, DateFormatStyle::longStyle, DateFormatStyle::none);
    EXPECT_NE(dateOnly.find("2023"), std::string::npos) << dateOnly;
    EXPECT_NE(dateOnly.find("November"), std::string::npos) << dateOnly;
    EXPECT_EQ(text.formatDate(noon, DateFormatStyle::none, DateFormatStyle::none), "");
    const std::string both = text.formatDate(noon, DateFormatStyle::shortStyle, DateFormatStyle::shortStyle);
    // Comparing lengths shows that a time was added without fixing the short format, which depends
    // on the locale data.
    EXPECT_GT(both.size(), text.formatDate(noon, DateFormatStyle::shortStyle, DateFormatStyle::none).size());
}
