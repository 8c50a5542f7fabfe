#include "autoselection/names/AutoSelectName.h"

#include "autoselection/names/Utf16Text.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace tdl::autoselection {

namespace {

using Text = std::u16string_view;

// Accented letters are written decomposed: base letter, then U+0301 (acute),
// U+0300 (grave) or U+0309 (hook above); Japanese "pi" is U+30D2 U+309A and
// Korean is conjoining jamo, as NFD gives them.

// Tried at the end of the name, in this order.
constexpr std::array<Text, 29> kEndTags = {
    u" copy",
    u" копия",
    u" (kopie)",
    u" kopie",
    u" (ko\u0301pia)",
    u" ko\u0301pia",
    u" (สำเนา)",
    u" สำเนา",
    u" - copie",
    u" - עותק",
    u" עותק",
    u" copia",
    u" co\u0300pia",
    u"-co\u0301pia",
    u" kopi",
    u" kopia",
    u" kopija",
    u" kopio",
    u" kopya",
    u" ma\u0301solat",
    u" salin",
    u" 拷貝",
    u" копія",
    u" の\u30B3\u30D2\u309A\u30FC",
    u" \u1107\u1169\u11A8\u1109\u1161\u1107\u1169\u11AB",
    u" αντι\u0301γραφο",
    u"-kopia",
    u"副本",
    u" نسخة",
};

// Tried at the start of the name, in this order.
constexpr std::array<Text, 7> kStartTags = {
    u"copy of ", u"copy ", u"копия ", u"ba\u0309n sao ", u"co\u0301pia de ", u"salinan ", u"نسخة ",
};

// A whole core name that is nothing but a copy word.
constexpr std::array<Text, 32> kCopyWords = {
    u"copy",
    u"копия",
    u"(kopie)",
    u"kopie",
    u"(ko\u0301pia)",
    u"ko\u0301pia",
    u"(สำเนา)",
    u"สำเนา",
    u"- copie",
    u"copie",
    u"- עותק",
    u"עותק",
    u"copia",
    u"co\u0300pia",
    u"kopi",
    u"kopia",
    u"kopija",
    u"kopio",
    u"kopya",
    u"ma\u0301solat",
    u"salin",
    u"拷貝",
    u"копія",
    u"の\u30B3\u30D2\u309A\u30FC",
    u"\u1107\u1169\u11A8\u1109\u1161\u1107\u1169\u11AB",
    u"αντι\u0301γραφο",
    u"-kopia",
    u"副本",
    u"نسخة",
    u"ba\u0309n sao",
    u"co\u0301pia de",
    u"salinan",
};

// " (kopie 3)" and " (kópia 3)" at the end: text before the digits, after them.
struct NumberedTag {
    Text before;
    Text after;
};
constexpr std::array<NumberedTag, 2> kNumberedEndTags = {{{u" (kopie ", u")"}, {u" (ko\u0301pia ", u")"}}};
// "cópia 3 de " at the start.
constexpr NumberedTag kNumberedStartTag = {u"co\u0301pia ", u" de "};
// "cópia 3 de" as a whole core name.
constexpr NumberedTag kNumberedCopyWord = {u"co\u0301pia ", u" de"};

constexpr bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

constexpr bool isSeparator(char16_t c)
{
    return c == u' ' || c == u'-';
}

// The number between the parts of a numbered tag, when the digits there are one.
std::optional<std::int64_t> numberIn(Text digits)
{
    std::int64_t number = 0;
    if (!digits.empty() && AutoSelectName::parseStringWithNumber(digits, &number))
        return number;
    return std::nullopt;
}

// Length of the copy tag that ends `range`; 0 for none.
std::size_t findCopyTagLenAtEnd(Text range, std::optional<std::int64_t>& number)
{
    for (Text tag : kEndTags)
        if (range.ends_with(tag))
            return tag.size();
    if (!range.ends_with(u')'))
        return 0;
    for (const NumberedTag& tag : kNumberedEndTags) {
        if (!range.ends_with(tag.after))
            continue;
        const std::size_t digitsEnd = range.size() - tag.after.size();
        std::size_t digitsStart = digitsEnd;
        while (digitsStart > 0 && isDigit(range[digitsStart - 1]))
            --digitsStart;
        if (digitsStart < tag.before.size() ||
            range.substr(digitsStart - tag.before.size(), tag.before.size()) != tag.before)
            continue;
        number = numberIn(range.substr(digitsStart, digitsEnd - digitsStart));
        return tag.before.size() + (digitsEnd - digitsStart) + tag.after.size();
    }
    return 0;
}

// Length of the copy tag that starts `range`; 0 for none.
std::size_t findCopyTagLenAtStart(Text range, std::optional<std::int64_t>& number)
{
    if (range == u"copy of")
        return range.size();
    for (Text tag : kStartTags)
        if (range.starts_with(tag))
            return tag.size();
    const NumberedTag& tag = kNumberedStartTag;
    if (!range.starts_with(tag.before))
        return 0;
    std::size_t digitsEnd = tag.before.size();
    while (digitsEnd < range.size() && isDigit(range[digitsEnd]))
        ++digitsEnd;
    if (!range.substr(digitsEnd).starts_with(tag.after))
        return 0;
    number = numberIn(range.substr(tag.before.size(), digitsEnd - tag.before.size()));
    return digitsEnd + tag.after.size();
}

// Strips a copy number after the last separator (`atEnd`) or before the first.
bool findNumber(std::int64_t& number, bool atEnd, Text& range)
{
    const std::size_t separator = atEnd ? range.find_last_of(u" -") : range.find_first_of(u" -");
    if (separator == Text::npos)
        return false;
    const Text candidate = atEnd ? range.substr(separator + 1) : range.substr(0, separator);
    if (candidate.empty() || !AutoSelectName::parseStringWithNumber(candidate, &number))
        return false;
    range = atEnd ? range.substr(0, separator) : range.substr(separator + 1);
    return true;
}

}  // namespace

AutoSelectName AutoSelectName::buildAutoSelectNameForFileItem(const filetree::FileSystemItem& item,
                                                              const platform::TextService& text)
{
    return buildAutoSelectNameForName(item.getAutoSelectData(), text);
}

AutoSelectName AutoSelectName::buildAutoSelectNameForName(std::string_view name, const platform::TextService& text)
{
    // Names on Linux are mostly precomposed; the tags are decomposed.
    const std::u16string prepared = toUtf16(text.normalized(text.lowercased(name), platform::NormalizationForm::nfd));
    std::int64_t power = 0;
    std::vector<std::int64_t> numbers;
    const std::u16string core = calculateOriginalNameOfName(prepared, &power, &numbers);
    std::sort(numbers.begin(), numbers.end());
    return AutoSelectName(toUtf8(core), power, std::move(numbers));
}

std::u16string AutoSelectName::calculateOriginalNameOfName(std::u16string_view name, std::int64_t* copyPower,
                                                           std::vector<std::int64_t>* numbers)
{
    Text range = name;
    std::int64_t power = 0;
    const auto found = [&](std::int64_t number) {
        if (numbers) {
            numbers->push_back(number);
            ++power;
        }
    };
    // Pass 1 at the end, pass 2 at the start; tags before numbers at every step.
    for (const bool atEnd : {true, false}) {
        while (!range.empty()) {
            std::optional<std::int64_t> tagNumber;
            const std::size_t tag =
                atEnd ? findCopyTagLenAtEnd(range, tagNumber) : findCopyTagLenAtStart(range, tagNumber);
            if (tag > 0) {
                range = atEnd ? range.substr(0, range.size() - tag) : range.substr(tag);
                ++power;
                if (tagNumber)
                    found(*tagNumber);
                continue;
            }
            std::int64_t number = 0;
            if (!findNumber(number, atEnd, range))
                break;
            found(number);
        }
    }

    std::optional<std::int64_t> wordNumber;
    std::int64_t coreNumber = 0;
    if (isNameIsCopy(range, &wordNumber)) {
        range = {};
        ++power;
        if (wordNumber)
            found(*wordNumber);
    } else if (parseStringWithNumber(range, &coreNumber)) {
        range = {};
        found(coreNumber);
    }
    if (copyPower)
        *copyPower = power;
    return std::u16string(range);
}

bool AutoSelectName::parseStringWithNumber(std::u16string_view text, std::int64_t* number)
{
    Text rest = text;
    if (rest.size() >= 3) {
        while (rest.size() >= 2 && rest.front() == u'(' && rest.back() == u')') {
            rest = rest.substr(1, rest.size() - 2);
            if (rest.size() <= 2)
                break;
        }
    }
    // A plain decimal integer that prints back as exactly the text: no sign
    // but "-", no leading zeros, no separators, within 64 bits.
    if (rest.empty() || rest.size() > 20)
        return false;
    char ascii[21];
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] > 0x7F)
            return false;
        ascii[i] = static_cast<char>(rest[i]);
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(ascii, ascii + rest.size(), value);
    if (error != std::errc() || end != ascii + rest.size())
        return false;
    char printed[21];
    const auto [printedEnd, printError] = std::to_chars(printed, printed + sizeof printed, value);
    if (printError != std::errc() ||
        std::string_view(printed, printedEnd - printed) != std::string_view(ascii, rest.size()))
        return false;
    if (number)
        *number = value;
    return true;
}

bool AutoSelectName::isNameIsCopy(std::u16string_view text, std::optional<std::int64_t>* number)
{
    if (number)
        number->reset();
    if (std::find(kCopyWords.begin(), kCopyWords.end(), text) != kCopyWords.end())
        return true;
    const NumberedTag& word = kNumberedCopyWord;
    if (text.size() < word.before.size() + word.after.size() || !text.starts_with(word.before) ||
        !text.ends_with(word.after))
        return false;
    const Text digits = text.substr(word.before.size(), text.size() - word.before.size() - word.after.size());
    if (!std::all_of(digits.begin(), digits.end(), isDigit))
        return false;
    if (number)
        *number = numberIn(digits);
    return true;
}

int AutoSelectName::compareWithSelectName(const AutoSelectName& other) const
{
    if (const int power = compareNumber(m_copyPower, other.m_copyPower))
        return power;
    const std::size_t shared = std::min(m_copyNumbers.size(), other.m_copyNumbers.size());
    for (std::size_t i = 0; i < shared; ++i)
        if (const int order = compareNumber(m_copyNumbers[i], other.m_copyNumbers[i]))
            return order;
    return compareNumber(static_cast<std::int64_t>(m_copyNumbers.size()),
                         static_cast<std::int64_t>(other.m_copyNumbers.size()));
}

}  // namespace tdl::autoselection
