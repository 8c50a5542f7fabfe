#pragma once

// UTF-8 text as UTF-16 code units, for the comparisons that go code unit by
// code unit (copy tags, alphabetical order). A byte that is not part of
// valid UTF-8 (a file name may hold any bytes) becomes the lone surrogate
// U+DC00 + byte: it matches no tag and turns back into the same byte, so
// every name survives the round trip exactly.

#include <string>
#include <string_view>

namespace tdl::autoselection {

std::u16string toUtf16(std::string_view text);
std::string toUtf8(std::u16string_view text);

}  // namespace tdl::autoselection
