#pragma once

#include <optional>
#include <string>

namespace tdl::foundation {

// The crash report's e-mail: a mailto address with subject and body, which
// the crash alert hands to the desktop's mail application.
class EmailGenerator {
public:
    struct Identity {
        std::string appName;
        std::string appVersion;
        std::string osVersion;
        // The support address the report goes to.
        std::string recipient;
    };

    // "mailto:<recipient>?SUBJECT=<subject>&BODY=<body><signature>", where the
    // subject is the application's name followed by a blank and `type` (when
    // given) and the signature names the application, its version and the
    // system's version.
    static std::string createEmailOfTypeWithBody(const std::optional<std::string>& type,
                                                 const std::optional<std::string>& body, const Identity& identity);
    // UTF-8 percent-encoding of everything but letters, digits and "-._~".
    static std::string encodedString(const std::string& text);
};

}  // namespace tdl::foundation
