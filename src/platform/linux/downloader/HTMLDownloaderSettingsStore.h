#pragma once

#include "foundation/SettingsStore.h"
#include "platform/linux/downloader/HTMLDownloaderContentData.h"
#include "platform/linux/downloader/HTMLDownloaderInitData.h"
#include "platform/linux/downloader/HTMLDownloaderServerData.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tdl::platform {

// The downloader's state in the settings store, under the configured keys:
// the date of the last check, the installed bundle's folder, page, versions,
// announced size and custom data. Used by one queue at a time (the
// downloader's steps follow each other); the store guards itself.
class HTMLDownloaderSettingsStore {
public:
    using DateSource = std::function<foundation::StoredDate()>;

    // `now` gives the current date (tests move it with their fake clock).
    explicit HTMLDownloaderSettingsStore(
        std::shared_ptr<HTMLDownloaderInitData> initData,
        DateSource now = [] { return std::chrono::system_clock::now(); });

    // The configuration's store, else SettingsStore::standard().
    std::shared_ptr<foundation::SettingsStore> settingsStore() const;
    // The stored value when `key` is given and the value is a T.
    template <typename T> std::optional<T> objectForKey(const std::optional<std::string>& key) const;
    void setObject(const std::optional<std::string>& key, foundation::StoredValue value);
    void removeObjectForKey(const std::optional<std::string>& key);
    void synchronize();

    // The last check's date plus the interval; the Unix epoch when no date is stored.
    foundation::StoredDate getDownloadedHTMLNextUpdateDate() const;
    // Unless the next check date is later than now.
    bool isNeedUpdateDownloadedHTML() const;
    // Stores now as the last check's date.
    void notifyThatHTMLWasDownloaded();
    // The stored version; the built-in one when none is stored.
    int getCurrentDownloadedHTMLVersion() const;
    bool isNeedLoadFromServerNewHTMLWithVersion(int version) const;
    std::optional<std::string> savedDownloadedHTMLFolderPath() const;
    std::optional<std::string> savedDownloadedHTMLFilePath() const;
    // Records a newly unpacked bundle and then deletes the previously
    // recorded folder when it differs (errors ignored); nothing for no path.
    void saveNewHTMLFolder(const std::optional<std::string>& folderPath, const HTMLDownloaderServerData& serverData);
    // The downloaded bundle when it is newer than the built-in content and
    // still on disk, else the built-in content.
    std::shared_ptr<const HTMLDownloaderContentData> buildContentData() const;

    const std::shared_ptr<HTMLDownloaderInitData>& initData() const { return m_initData; }

private:
    std::optional<double> numberForKey(const std::optional<std::string>& key) const;

    std::shared_ptr<HTMLDownloaderInitData> m_initData;
    DateSource m_now;
};

template <typename T>
std::optional<T> HTMLDownloaderSettingsStore::objectForKey(const std::optional<std::string>& key) const
{
    if (!key)
        return std::nullopt;
    const auto value = settingsStore()->objectForKey(*key);
    if (!value)
        return std::nullopt;
    if (const T* typed = std::get_if<T>(&value->value))
        return *typed;
    return std::nullopt;
}

}  // namespace tdl::platform
