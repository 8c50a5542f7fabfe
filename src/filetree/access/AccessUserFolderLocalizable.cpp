/*
 * Gives the grant-access texts in the user's language, with English built in. Each text method
 * passes its key and English default to one shared lookup step, which asks the installed
 * translation function first. That function is process-wide state, so installing it affects every
 * later call, while strings already returned stay as they were.
 */
#include "filetree/access/AccessUserFolderLocalizable.h"

#include "foundation/ProcessWide.h"

// The page that explains the home folder, behind the link of the grant-access
// screen. A build may point it elsewhere.
#ifndef TANDREL_HOME_FOLDER_HELP_URL
#define TANDREL_HOME_FOLDER_HELP_URL "https://en.wikipedia.org/wiki/Home_directory"
#endif

namespace tdl::filetree {

using InstalledLookup = foundation::ProcessWide<const AccessUserFolderLocalizable::Lookup>;

void AccessUserFolderLocalizable::setLookup(Lookup lookup)
{
    InstalledLookup::install(nullptr);
    // An empty function is not installed, since calling it would throw; the slot then stays
    // cleared and the English texts apply.
    if (lookup)
        InstalledLookup::install(std::make_shared<const Lookup>(std::move(lookup)));
}

std::string AccessUserFolderLocalizable::localized(std::string_view key, std::string_view englishDefault)
{
    if (const Lookup* lookup = InstalledLookup::find()) {
        // Only a missing entry falls back to English; a translation that is present but empty is
        // returned as it is.
        if (auto text = (*lookup)(tableName, key))
            return *text;
    }
    return std::string(englishDefault);
}

std::string AccessUserFolderLocalizable::grantAccessToFolder()
{
    return localized("GrantAccessToFolder", "Grant Access to <b>Home</b> Folder");
}

std::string AccessUserFolderLocalizable::confirmLabel()
{
    return localized("ConfirmLabel", "Confirm");
}

std::string AccessUserFolderLocalizable::clickConfirmMessage()
{
    // The <a> tag carries no target: the address comes from clickConfirmMessageLink(), so a
    // translation has to keep the tag for the link to show.
    return localized("ClickConfirmMessage",
                     "Click <b>Confirm</b> to choose your Home folder.\nOr just drag and drop the Home folder to the "
                     "window.\n<a>What is the Home folder</a>");
}

std::string AccessUserFolderLocalizable::clickConfirmMessageLink()
{
    // The address goes through the same lookup as the texts, so a translation can lead to a page
    // in its own language.
    return localized("ClickConfirmMessageLink", TANDREL_HOME_FOLDER_HELP_URL);
}

std::string AccessUserFolderLocalizable::confirmButton()
{
    // It has the same English text as confirmLabel() but its own key, so the two can be translated
    // differently.
    return localized("ConfirmButton", "Confirm");
}

std::string AccessUserFolderLocalizable::wrongPathSelectedAlertMessageText()
{
    return localized("WrongPathSelectedAlertMessageText", "Please grant access to the Home folder");
}

std::string AccessUserFolderLocalizable::wrongPathSelectedAlertDefaultButton()
{
    return localized("WrongPathSelectedAlertDefaultButton", "OK");
}

std::string AccessUserFolderLocalizable::wrongPathSelectedAlertInformativeText()
{
    return localized("WrongPathSelectedAlertInformativeText", "Select the Home folder and press the Confirm button.");
}

std::string AccessUserFolderLocalizable::openPanelMessage()
{
    return localized("OpenPanelMessage", "Press the Confirm button to grant access to the Home folder");
}

std::string AccessUserFolderLocalizable::openPanelConfirmButton()
{
    return localized("OpenPanelConfirmButton", "Confirm");
}

std::string AccessUserFolderLocalizable::chooseFolderToScanMessage()
{
    return localized("ChooseFolderToScanMessage", "Choose folders you would like to scan");
}

std::string AccessUserFolderLocalizable::chooseFolderToScanConfirmButton()
{
    return localized("ChooseFolderToScanConfirmButton", "Choose folder");
}

}  // namespace tdl::filetree
