#pragma once

// The extra types: kinds for extensions that the MIME database does not know,
// as extension (exact case) to kind word. The words are the kind names
// ("image", "video", "music", "document", "archieve", "other", "folder",
// "application", "package", "installerPackageArchive", "download",
// "diskImage", "framework"); a word that is none of them gives no kind.

#include "model/items/FileType.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tdl::categories {

using ExtraFileTypes = std::map<std::string, std::string, std::less<>>;

// The application's own table.
const ExtraFileTypes& defaultExtraFileTypes();

// The kind of a kind word; FileType::none for a word that names no kind.
model::FileType fileTypeForKindWord(std::string_view word);

}  // namespace tdl::categories
