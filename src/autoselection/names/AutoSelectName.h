#pragma once

// The copy rank of a file or folder name: its core name (the name without
// copy tags and copy numbers, lower-cased and decomposed), its copy power
// (how many tags and numbers were stripped) and the numbers found, ascending.
// Within a group of copies, files whose names share a core name are compared
// by rank: the lowest ranks are kept, the others picked as copies.
//
//     "Report copy 2"      -> core "report", power 2, numbers [2]
//     "Copy of report"     -> core "report", power 1
//     "IMG-1234"           -> core "img",    power 1, numbers [1234]
//     "report 007"         -> core "report 007", power 0 ("007" is no copy number)
//
// Tags of many languages are matched literally, UTF-16 code unit by code
// unit, on the lower-cased name in its decomposed form (NFD), so a name
// written precomposed ("kópia" as U+00F3) matches the decomposed tag too.
// Immutable; safe from any thread.

#include "filetree/tree/FileSystemItem.h"
#include "platform/api/TextService.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tdl::autoselection {

class AutoSelectName {
public:
    // The rank of a name not worked out yet: core " ", power 0.
    AutoSelectName() = default;
    AutoSelectName(std::string coreName, std::int64_t copyPower, std::vector<std::int64_t> copyNumbers)
        : m_coreName(std::move(coreName)), m_copyPower(copyPower), m_copyNumbers(std::move(copyNumbers))
    {}

    // The rank of the node's auto-selection name (its name without the
    // extension of a file or package, FileSystemItem::getAutoSelectData).
    static AutoSelectName buildAutoSelectNameForFileItem(const filetree::FileSystemItem& item,
                                                         const platform::TextService& text);
    // Lower-cases and decomposes `name`, then ranks it.
    static AutoSelectName buildAutoSelectNameForName(std::string_view name, const platform::TextService& text);

    // The core of `name` (already lower case and decomposed). With `numbers`
    // every copy number found is appended and counts in `copyPower`; without,
    // numbers are stripped but neither counted nor kept.
    static std::u16string calculateOriginalNameOfName(std::u16string_view name, std::int64_t* copyPower,
                                                      std::vector<std::int64_t>* numbers);
    // Whether `text` is a copy number: "12", "(12)", "((3))", "-4" are;
    // "007", "+3", "1.5", "1,000", "()" are not.
    static bool parseStringWithNumber(std::u16string_view text, std::int64_t* number);
    // Whether the whole `text` is a copy word ("copy", "kopie", "cópia 3 de"
    // ...); `number` receives the number a word carries.
    static bool isNameIsCopy(std::u16string_view text, std::optional<std::int64_t>* number);

    const std::string& getCoreName() const { return m_coreName; }
    std::int64_t getPowerOfCopy() const { return m_copyPower; }
    const std::vector<std::int64_t>& getCopyNumbers() const { return m_copyNumbers; }
    // No tag and no number was stripped.
    bool isCoreItem() const { return m_copyPower == 0; }

    // Negative when this name ranks lower (looks less like a copy) than
    // `other`: by copy power, then the numbers pairwise, then fewer numbers.
    int compareWithSelectName(const AutoSelectName& other) const;
    static int compareNumber(std::int64_t first, std::int64_t second)
    {
        return first > second ? 1 : (first < second ? -1 : 0);
    }

private:
    std::string m_coreName = " ";
    std::int64_t m_copyPower = 0;
    std::vector<std::int64_t> m_copyNumbers;
};

}  // namespace tdl::autoselection
