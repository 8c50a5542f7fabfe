/*
 * Answers MIME questions from two maps that a test may edit, with no system database behind them.
 * A lookup by extension goes through the type map and raises an atomic counter; the description of
 * a type comes from the other map.
 */
#pragma once

// A MIME database of a few fixed types, counting the lookups by extension.

#include "platform/api/MimeTypeService.h"

#include <atomic>
#include <map>
#include <string>

namespace tdl::testsupport {

class FakeMimeTypeService final : public platform::MimeTypeService {
public:
    // extension (exact) -> type; parents: type -> its direct parent; comments: type -> text.
    std::map<std::string, std::string, std::less<>> types{
        {"jpg", "image/jpeg"},        {"JPG", "image/jpeg"},
        {"zip", "application/zip"},   {"pkg", "application/x-xar"},
        {"PKG", "application/x-xar"}, {"dmg", "application/x-apple-diskimage"},
        {"txt", "text/plain"},        {"bin", "application/x-nothing"},
    };
    std::map<std::string, std::string, std::less<>> comments{{"image/jpeg", "JPEG image"}};

    std::string mimeTypeForExtension(std::string_view extension) const override
    {
        // Counted before the empty check, so a lookup with an empty extension counts too.
        ++lookups;
        if (extension.empty())
            return {};
        const auto found = types.find(extension);
        // An extension not in the map, such as "Jpg", gives the unknown type, while an empty one
        // gives an empty text.
        return found == types.end() ? std::string(kUnknownType) : found->second;
    }
    // A type inherits only from itself here.
    bool inherits(std::string_view mimeType, std::string_view ancestor) const override { return mimeType == ancestor; }
    std::string comment(std::string_view mimeType) const override
    {
        const auto found = comments.find(mimeType);
        return found == comments.end() ? std::string() : found->second;
    }

    mutable std::atomic<int> lookups{0};
};

}  // namespace tdl::testsupport
