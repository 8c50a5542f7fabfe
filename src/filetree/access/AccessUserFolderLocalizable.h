#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tdl::filetree {

// The texts of the grant-access screen, of the home-folder grant panel and of
// the settings' folder panel: each looked up under its key in the string table
// "AccessUserFolderLocalizable", falling back to the English text. Texts
// marked markup carry <b> and <a> tags for the screen's styler.
class AccessUserFolderLocalizable {
public:
    AccessUserFolderLocalizable() = delete;

    static constexpr std::string_view tableName = "AccessUserFolderLocalizable";

    // A translation lookup: the text of `key` in `table`, or nothing when the
    // table lacks it. The application installs one at start-up, before any
    // other thread runs (a ProcessWide object, read without a lock); without
    // one every text is the English default. An empty lookup removes it (tests).
    using Lookup = std::function<std::optional<std::string>(std::string_view table, std::string_view key)>;
    static void setLookup(Lookup lookup);

    static std::string grantAccessToFolder();  // markup
    static std::string confirmLabel();
    static std::string clickConfirmMessage();  // markup
    static std::string clickConfirmMessageLink();
    static std::string confirmButton();
    static std::string wrongPathSelectedAlertMessageText();
    static std::string wrongPathSelectedAlertDefaultButton();
    static std::string wrongPathSelectedAlertInformativeText();
    static std::string openPanelMessage();
    static std::string openPanelConfirmButton();
    static std::string chooseFolderToScanMessage();
    static std::string chooseFolderToScanConfirmButton();

    // The text of `key`, or `englishDefault` when the table lacks it.
    static std::string localized(std::string_view key, std::string_view englishDefault);
};

}  // namespace tdl::filetree
