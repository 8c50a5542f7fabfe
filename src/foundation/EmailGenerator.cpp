/*
 * Builds a mailto link for a report from fixed templates and the identity passed in. Placeholders
 * are filled in first and the finished subject and body are percent-encoded afterwards, so
 * characters such as "&" or line breaks in them cannot split the link's fields.
 */
#include "foundation/EmailGenerator.h"

#include "foundation/PercentEncoding.h"

namespace tdl::foundation {

namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // The search resumes after the inserted text, so a replacement containing the placeholder
    // cannot loop forever. The searched text must not be empty.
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
    // The caller's body joins after the replacements, so a placeholder written in it stays as
    // typed.
    const std::string fullBody = body.value_or(std::string()) + signature;
    return "mailto:" + foundation::percentEncoded(identity.recipient, "@") + "?SUBJECT=" + encodedString(subject) +
        "&BODY=" + encodedString(fullBody);
}

std::string EmailGenerator::encodedString(const std::string& text)
{
    return percentEncoded(text, "");
}

}  // namespace tdl::foundation
