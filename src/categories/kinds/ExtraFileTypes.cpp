#include "categories/kinds/ExtraFileTypes.h"

#include <array>
#include <utility>

namespace tdl::categories {

const ExtraFileTypes& defaultExtraFileTypes()
{
    // Frameworks are folders the MIME database has no pattern for; a
    // ".download" is a browser's unfinished download folder.
    static const ExtraFileTypes table{
        {"framework", "framework"},
        {"download", "download"},
    };
    return table;
}

model::FileType fileTypeForKindWord(std::string_view word)
{
    using model::FileType;
    // In code order, image (0) to framework (12); the first equal word wins.
    static constexpr std::array<std::pair<std::string_view, FileType>, 13> kWords = {{
        {"image", FileType::image},
        {"video", FileType::video},
        {"music", FileType::music},
        {"document", FileType::document},
        {"archieve", FileType::archieve},
        {"other", FileType::other},
        {"folder", FileType::folder},
        {"application", FileType::application},
        {"package", FileType::package},
        {"installerPackageArchive", FileType::installerPackageArchive},
        {"download", FileType::download},
        {"diskImage", FileType::diskImage},
        {"framework", FileType::framework},
    }};
    for (const auto& [name, type] : kWords)
        if (name == word)
            return type;
    return FileType::none;
}

}  // namespace tdl::categories
