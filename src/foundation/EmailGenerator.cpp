#include "foundation/EmailGenerator.h"

namespace tdl::foundation {

namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string EmailGenerator::createEmailOfTypeWithBody(const std::optional<std::string>& type,
                                                      const std::optional<std::string>& body, const Identity& identity)
{
    std::string subject = "#appname#";
    if (type)
        subject += " " + *type;
    replaceAll(subject, "#appname#", identity.appName);
    std::string signature = "\n\nSent from:\n#appname# v#appversion#\nLinux #osversion#\n";
    replaceAll(signature, "#appname#", identity.appName);
    replaceAll(signature, "#appversion#", identity.appVersion);
    replaceAll(signature, "#osversion#", identity.osVersion);
    const std::string fullBody = body.value_or(std::string()) + signature;
    return "mailto:" + percentEncoded(identity.recipient, "@") + "?SUBJECT=" + encodedString(subject) +
        "&BODY=" + encodedString(fullBody);
}

std::string EmailGenerator::encodedString(const std::string& text)
{
    return percentEncoded(text, "");
}

std::string EmailGenerator::percentEncoded(const std::string& text, std::string_view keep)
{
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~' || (c != 0 && keep.find(static_cast<char>(c)) != keep.npos);
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

}  // namespace tdl::foundation
