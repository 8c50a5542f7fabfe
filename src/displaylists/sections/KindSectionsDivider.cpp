/*
 * Supplies the fixed table that maps file kinds to section titles.
 */
#include "displaylists/sections/KindSectionsDivider.h"

namespace tdl::displaylists {

using model::FileType;

// The order of the entries is the display order, as this class does not override isReversed().
// useLast makes the final title the default, so a kind without an entry falls under "Others"; a
// new kind has to be inserted before FileType::none, or its title would become the default
// instead.
KindSectionsDivider::KindSectionsDivider()
    : BaseSectionsDivider(Titles({{FileType::folder, "Folders"},
                                  {FileType::image, "Photos and Pictures"},
                                  {FileType::video, "Movies"},
                                  {FileType::music, "Music"},
                                  {FileType::document, "Documents"},
                                  {FileType::application, "Applications"},
                                  {FileType::package, "Packages"},
                                  {FileType::archieve, "Archives"},
                                  {FileType::installerPackageArchive, "Installer Package Archives"},
                                  {FileType::download, "Downloads"},
                                  {FileType::diskImage, "Disk Images"},
                                  {FileType::framework, "Frameworks"},
                                  {FileType::none, "Others"}},
                                 Titles::Default::useLast("")))
{}

}  // namespace tdl::displaylists
