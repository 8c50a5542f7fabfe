/*
 * Derives settings keys from a prefix and validates the configuration before a downloader accepts
 * it. The rules run in order and the first that fails supplies the message, so one call reports
 * one problem.
 */
#include "platform/linux/downloader/HTMLDownloaderInitData.h"

namespace tdl::platform {

// Fills only the settings half of each value. Since validation wants key and element name
// together, a caller must afterwards set the element names of both versions, width and height, and
// also `file_name_to_load`, because the file path key is now set.
void HTMLDownloaderInitData::configureKeysWithPrefix(const std::string& prefix)
{
    majorVersion.prefsKey = prefix + "major_version";
    prefs_last_update_date_key = prefix + "last_update_date";
    version.prefsKey = prefix + "version";
    prefs_html_folder_path_key = prefix + "folder_path";
    prefs_html_file_path_key = prefix + "file_path";
    width.prefsKey = prefix + "window_width";
    height.prefsKey = prefix + "window_height";
    customData.prefsKey = prefix + "custom_data";
}

bool HTMLDownloaderInitData::isDataPrepareForWork()
{
    // The value objects are members, so they always exist; only their
    // contents can fail a rule.
    const char* failure = nullptr;
    // The versions need both halves, whereas width and height may lack both but not just one. A
    // built-in page also needs a built-in size of at least 1 by 1. The custom data value is not
    // checked at all.
    if (!majorVersion.isValid() || !version.isValid())
        failure = "Versions are not set properly.";
    else if (currentAppIndex >= 0 && !xml_max_app_index_tag)
        failure = "App index is not configured properly.";
    else if (embedded_file_name && (width.embeddedValue < 1 || height.embeddedValue < 1))
        failure = "Embedded file content is not configured properly.";
    else if (!prefs_last_update_date_key)
        failure = "Last used date key must be set.";
    else if (!prefs_html_folder_path_key)
        failure = "prefs_html_folder_path_key must be set.";
    else if (seconds_between_update < 1)
        failure = "seconds_between_update must be set.";
    else if (!xml_url || !xml_root_tag || !xml_content_url_tag)
        failure = "Xml parse settings must be set.";
    else if (file_name_to_load.has_value() != prefs_html_file_path_key.has_value())
        failure = "file_name_to_load & prefs_html_file_path_key is not configured properly.";
    else if (!width.isValidOrNotSet() || !height.isValidOrNotSet())
        failure = "Size is not configured properly.";
    else if (!cache_folder_path || !html_folder_prefix)
        failure = "cache_folder_path & html_folder_prefix must be set.";
    else if (!xml_content_sha256_tag)
        failure = "xml_content_sha256_tag must be set.";
    if (!failure)
        return true;
    tellValidationFailed(failure);
    return false;
}

// The default drops the message; a subclass overrides this to receive it.
void HTMLDownloaderInitData::tellValidationFailed(const std::string&)
{}

}  // namespace tdl::platform
