#pragma once

// Case-insensitive name tests of the category lists. ASCII text is folded
// here; text beyond ASCII goes to the text service (full Unicode folding,
// canonically equivalent spellings equal) when one is given, else compares
// by its bytes.

#include "platform/api/TextService.h"

#include <compare>
#include <string>
#include <string_view>

namespace tdl::categories {

std::string asciiLowercased(std::string_view text);
std::weak_ordering compareIgnoringCase(std::string_view a, std::string_view b, const platform::TextService* text);
bool containsIgnoringCase(std::string_view haystack, std::string_view needle, const platform::TextService* text);

}  // namespace tdl::categories
