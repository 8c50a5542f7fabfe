#pragma once

// The installer-packages category: every file or package of the scan whose
// path ends in one of the installer extensions, compared exactly (letter case
// counts: "Setup.DMG" is not taken, "Tool.AppImage" is). The macOS formats
// (".dmg", ".pkg"; a ".pkg" package folder is one item) and the Linux ones
// (".deb", ".rpm", ".AppImage", ".flatpak", ".flatpakref", ".snap").
//
// takeScanResult runs on the category operation queue; everything else on
// the model queue (see AppCommonSubModelAbstract).

#include "model/app/AppCommonSubModelAbstract.h"

#include <array>
#include <string_view>

namespace tdl::categories {

class InstallerPackagesModel final : public model::AppCommonSubModelAbstract {
public:
    static constexpr const char* kSortOptionKey = "InstallerPackagesModel";
    static constexpr std::array<std::string_view, 8> kInstallerExtensions = {
        ".dmg", ".pkg", ".deb", ".rpm", ".AppImage", ".flatpak", ".flatpakref", ".snap",
    };

    InstallerPackagesModel(std::shared_ptr<model::AppContentModelItemsFactory> factory,
                           std::shared_ptr<model::SettingsModel> settingsModel);

    model::DisplayElement element() const override { return model::DisplayElement::installerPackages; }
    // Without an operation nothing is added.
    void takeScanResult(const std::vector<filetree::FolderSystemItemPtr>& roots,
                        const std::shared_ptr<foundation::BlockOperation>& operation,
                        const std::shared_ptr<filetree::FileSystemItemAcceptabilityChecker>& checker) override;

    static bool isInstallerPackagePath(std::string_view path);
};

}  // namespace tdl::categories
