/*
 * Keeps the record of the installed page bundle in a key-value store and decides from it whether a
 * check is due, whether an offered version is newer and which content to show. Reads and writes go
 * through settingsStore(), and an absent key makes a read give nothing and a write do nothing.
 * saveNewHTMLFolder writes the record that buildContentData later reads back. Since
 * buildContentData also looks at the disk, a record whose folder has vanished leads to the
 * built-in content.
 */
#include "platform/linux/downloader/HTMLDownloaderSettingsStore.h"

#include "platform/linux/downloader/ContentCacheFolder.h"

#include <cmath>

namespace tdl::platform {

namespace {

// Cuts towards zero, so 2.9 gives 2 and -2.9 gives -2; no number counts as 0.
int intOf(std::optional<double> number)
{
    return number ? static_cast<int>(std::trunc(*number)) : 0;
}

// Both "/a" and "/a/" with "b" give "/a/b". An empty folder gives the bare name, because a slash
// in front would turn it into an absolute path.
std::string joined(const std::string& folder, const std::string& name)
{
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

HTMLDownloaderSettingsStore::HTMLDownloaderSettingsStore(std::shared_ptr<HTMLDownloaderInitData> initData,
                                                         DateSource now)
    : m_initData(std::move(initData)), m_now(std::move(now))
{}

// Looked up again on each call, so a store set on the shared configuration later is used from the
// next call on.
std::shared_ptr<foundation::SettingsStore> HTMLDownloaderSettingsStore::settingsStore() const
{
    return m_initData->settingsStore ? m_initData->settingsStore : foundation::SettingsStore::standard();
}

void HTMLDownloaderSettingsStore::setObject(const std::optional<std::string>& key, foundation::StoredValue value)
{
    if (key)
        settingsStore()->setObject(*key, std::move(value));
}

void HTMLDownloaderSettingsStore::removeObjectForKey(const std::optional<std::string>& key)
{
    if (key)
        settingsStore()->removeObject(*key);
}

void HTMLDownloaderSettingsStore::synchronize()
{
    settingsStore()->synchronize();
}

// objectForKey matches the stored type exactly and does not convert, so a number has to be asked
// for under both types. The integer is tried first and widened.
std::optional<double> HTMLDownloaderSettingsStore::numberForKey(const std::optional<std::string>& key) const
{
    if (const auto integer = objectForKey<std::int64_t>(key))
        return static_cast<double>(*integer);
    return objectForKey<double>(key);
}

foundation::StoredDate HTMLDownloaderSettingsStore::getDownloadedHTMLNextUpdateDate() const
{
    const auto last = objectForKey<foundation::StoredDate>(m_initData->prefs_last_update_date_key);
    // The epoch lies in the past, so without a stored date isNeedUpdateDownloadedHTML finds a
    // check due at once.
    if (!last)
        return foundation::StoredDate{};
    return *last + std::chrono::seconds(m_initData->seconds_between_update);
}

bool HTMLDownloaderSettingsStore::isNeedUpdateDownloadedHTML() const
{
    // Written as "not later" so that the exact moment counts as due: a check at 12:00 with an
    // interval of 3600 seconds is due again at 13:00 sharp.
    return !(getDownloadedHTMLNextUpdateDate() > m_now());
}

// Restarts the interval from now, whatever date was stored before.
void HTMLDownloaderSettingsStore::notifyThatHTMLWasDownloaded()
{
    setObject(m_initData->prefs_last_update_date_key, m_now());
    synchronize();
}

int HTMLDownloaderSettingsStore::getCurrentDownloadedHTMLVersion() const
{
    const auto stored = numberForKey(m_initData->version.prefsKey);
    // Only an absent number falls back to the built-in version; a stored 0 is returned as 0.
    return stored ? intOf(stored) : m_initData->version.embeddedIntValue();
}

bool HTMLDownloaderSettingsStore::isNeedLoadFromServerNewHTMLWithVersion(int version) const
{
    // Strictly newer: with version 5 installed, an offered 5 is not loaded again and an offered 6
    // is.
    return getCurrentDownloadedHTMLVersion() < version;
}

std::optional<std::string> HTMLDownloaderSettingsStore::savedDownloadedHTMLFolderPath() const
{
    return objectForKey<std::string>(m_initData->prefs_html_folder_path_key);
}

std::optional<std::string> HTMLDownloaderSettingsStore::savedDownloadedHTMLFilePath() const
{
    return objectForKey<std::string>(m_initData->prefs_html_file_path_key);
}

void HTMLDownloaderSettingsStore::saveNewHTMLFolder(const std::optional<std::string>& folderPath,
                                                    const HTMLDownloaderServerData& serverData)
{
    if (!folderPath)
        return;
    const auto& data = *m_initData;
    // Has to be read before the new folder path is written under the same key below, or the old
    // folder could no longer be found for deletion.
    const auto previous = savedDownloadedHTMLFolderPath();
    // Without a configured file name the page key is left as it was; buildContentData does not use
    // the stored page in that case.
    if (data.file_name_to_load)
        setObject(data.prefs_html_file_path_key, joined(*folderPath, *data.file_name_to_load));
    setObject(data.prefs_html_folder_path_key, *folderPath);
    setObject(data.version.prefsKey, serverData.version());
    setObject(data.majorVersion.prefsKey, serverData.majorVersion());
    // The size passes through float, so the stored double has float precision: 640 stays 640,
    // while 0.1 becomes roughly 0.1000000015.
    if (data.width.isValid())
        setObject(data.width.prefsKey, static_cast<double>(static_cast<float>(serverData.windowSize().width)));
    if (data.height.isValid())
        setObject(data.height.prefsKey, static_cast<double>(static_cast<float>(serverData.windowSize().height)));
    // A bundle without custom data removes the stored value; otherwise the previous bundle's data
    // would be reported together with the new pages.
    if (data.customData.prefsKey) {
        if (serverData.customData())
            setObject(data.customData.prefsKey, *serverData.customData());
        else
            removeObjectForKey(data.customData.prefsKey);
    }
    // Comes before the deletion, so the record already names the new folder when the old one goes.
    synchronize();
    // Only a bundle folder of our own cache folder is ever deleted: the
    // stored path is not trusted to point there.
    if (previous && *previous != *folderPath && data.cache_folder_path && data.html_folder_prefix)
        ContentCacheFolder(*data.cache_folder_path, *data.html_folder_prefix).removeFolder(*previous);
}

std::shared_ptr<const HTMLDownloaderContentData> HTMLDownloaderSettingsStore::buildContentData() const
{
    const auto& data = *m_initData;
    const auto storedMajor = numberForKey(data.majorVersion.prefsKey);
    const auto storedVersion = numberForKey(data.version.prefsKey);
    const auto storedCustom = objectForKey<std::string>(data.customData.prefsKey);
    const double storedWidth = data.width.isValid() ? numberForKey(data.width.prefsKey).value_or(0) : 0;
    const double storedHeight = data.height.isValid() ? numberForKey(data.height.prefsKey).value_or(0) : 0;

    const auto folder = savedDownloadedHTMLFolderPath();
    const auto page = savedDownloadedHTMLFilePath();
    // The stored version must exceed the built-in one: with 3 built in, a stored 4 is used, but a
    // stored 3 or a missing number, which counts as 0, is not. When a file name is configured, the
    // page must be recorded and present too, which is what makes the dereference of page below
    // valid.
    const bool downloaded = data.version.embeddedIntValue() < intOf(storedVersion) && folder &&
        ContentCacheFolder::entryExists(*folder) &&
        (!data.file_name_to_load || (page && ContentCacheFolder::entryExists(*page)));

    auto content = std::make_shared<HTMLDownloaderContentData>();
    if (downloaded) {
        content->embeddedContent = false;
        content->majorVersion = intOf(storedMajor);
        content->version = intOf(storedVersion);
        content->contentSize = {storedWidth, storedHeight};
        content->customDataValue = storedCustom;
        if (data.file_name_to_load)
            content->htmlURL = fileUrlOfPath(*page);
        content->contentFolderURL = fileUrlOfPath(*folder);
        return content;
    }
    content->embeddedContent = true;
    content->majorVersion = data.majorVersion.embeddedIntValue();
    content->version = data.version.embeddedIntValue();
    content->contentSize = {data.width.embeddedValue, data.height.embeddedValue};
    content->customDataValue = data.customData.embeddedValue;
    // The page URL is set only when both names are configured and the file exists; otherwise the
    // content is returned without one being assigned.
    if (data.embedded_file_name && data.embedded_file_bundle) {
        const std::string resource = joined(*data.embedded_file_bundle, *data.embedded_file_name);
        if (ContentCacheFolder::entryExists(resource))
            content->htmlURL = fileUrlOfPath(resource);
    }
    return content;
}

}  // namespace tdl::platform
