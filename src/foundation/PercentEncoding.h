#pragma once

#include <string>
#include <string_view>

namespace tdl::foundation {

// `text` with every byte but the letters, digits, "-._~" and the characters
// of `keep` written as "%" and two upper-case hexadecimal digits (the bytes
// of UTF-8 text are encoded one by one).
std::string percentEncoded(const std::string& text, std::string_view keep = {});

}  // namespace tdl::foundation
