#pragma once

#include "foundation/SettingsStore.h"
#include "platform/linux/downloader/HTMLDownloaderInitDataValue.h"

#include <memory>
#include <optional>
#include <string>

namespace tdl::platform {

// The configuration of one content downloader: which descriptor to read,
// which of its elements mean what, where the state is stored and where
// bundles are unpacked. The client fills it before it makes the downloader;
// afterwards the downloader owns it (it raises `seconds_between_update` from
// a bundle's refresh rate and clears `endOfInitNotificationName` once).
// Field names keep the spelling of the descriptor format's documentation.
class HTMLDownloaderInitData {
public:
    virtual ~HTMLDownloaderInitData() = default;

    // Diagnostics switch; read, but it changes nothing.
    bool logTurnOn = false;
    // This application's index; negative: the descriptor's application limit does not apply.
    int currentAppIndex = -1;
    // Seconds between checks, at least 1; automatic re-checks only from 3600 up.
    int seconds_between_update = 0;
    std::optional<std::string> endOfUpdateNotificationName;
    std::optional<std::string> endOfInitNotificationName;
    std::optional<std::string> xml_max_app_index_tag;
    std::optional<std::string> htmlChangedNotificationName;
    std::optional<std::string> majorVersionUpdatedNotificationName;
    std::optional<std::string> prefs_last_update_date_key;
    std::optional<std::string> prefs_html_folder_path_key;
    std::optional<std::string> prefs_html_file_path_key;
    // File name with extension of the built-in page inside `embedded_file_bundle`.
    std::optional<std::string> embedded_file_name;
    // The descriptor's address; only https is fetched.
    std::optional<std::string> xml_url;
    std::optional<std::string> xml_root_tag;
    std::optional<std::string> xml_content_url_tag;
    // The element holding the SHA-256 of the archive, 64 hexadecimal digits;
    // an archive whose digest differs is not installed.
    std::optional<std::string> xml_content_sha256_tag;
    // The page file inside an unpacked bundle.
    std::optional<std::string> file_name_to_load;
    std::optional<std::string> cache_folder_path;
    std::optional<std::string> html_folder_prefix;
    // The folder that holds the built-in page; while unset there is no
    // built-in page file (the application's own resources are compiled in).
    std::optional<std::string> embedded_file_bundle;
    // The store of the state; SettingsStore::standard() while unset.
    std::shared_ptr<foundation::SettingsStore> settingsStore;

    HTMLDownloaderInitDataNumberValue majorVersion;
    HTMLDownloaderInitDataNumberValue version;
    HTMLDownloaderInitDataNumberValue width;
    HTMLDownloaderInitDataNumberValue height;
    HTMLDownloaderInitDataStringValue customData;

    // Names every settings key from one prefix; sets no element names.
    void configureKeysWithPrefix(const std::string& prefix);
    // The validation: true when the downloader can work with this
    // configuration, else the first failed rule's message goes to
    // tellValidationFailed and the answer is false.
    bool isDataPrepareForWork();
    // Receives the message of a failed validation; does nothing further.
    virtual void tellValidationFailed(const std::string& message);
};

}  // namespace tdl::platform
