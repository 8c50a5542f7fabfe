/*
 * Runs the update cycle as steps that hop between two queues. The descriptor fetch and the archive
 * install run on the background queue, and each ends with a main-queue step that lowers the count
 * of open tasks. A check reads the descriptor, parses it and, when its bundle is wanted, starts
 * the install as a second task. Once the count is back at zero the end notifications go out and
 * the next check is scheduled. The settings store holds the lasting state; the content description
 * is rebuilt from it and swapped whole under a mutex.
 */
#include "platform/linux/downloader/HTMLDownloader.h"

#include "platform/linux/downloader/ContentCacheFolder.h"
#include "platform/linux/downloader/ContentDigest.h"

#include <chrono>

namespace tdl::platform {

namespace {

// Automatic re-checks and raised refresh rates start at this interval.
constexpr int kMinimumAutomaticInterval = 3600;
// Added to the interval when the next check is scheduled: 3600 waits 3605 seconds.
constexpr int kScheduleSlackSeconds = 5;

}  // namespace

HTMLDownloader::HTMLDownloader(HTMLDownloaderEnvironment environment) : m_environment(std::move(environment))
{
    if (!m_environment.currentDate)
        m_environment.currentDate = [] { return std::chrono::system_clock::now(); };
}

std::shared_ptr<HTMLDownloader> HTMLDownloader::create(std::shared_ptr<HTMLDownloaderInitData> data,
                                                       HTMLDownloaderEnvironment environment)
{
    std::shared_ptr<HTMLDownloader> downloader(new HTMLDownloader(std::move(environment)));
    if (!data || !data->isDataPrepareForWork())
        return downloader;
    downloader->m_pData = std::move(data);
    downloader->ud =
        std::make_unique<HTMLDownloaderSettingsStore>(downloader->m_pData, downloader->m_environment.currentDate);
    downloader->m_nTaskForComplete = 0;
    // Must follow the creation of the shared_ptr: the first check calls shared_from_this(), which
    // would throw inside the constructor.
    downloader->prepareData();
    return downloader;
}

std::shared_ptr<const HTMLDownloaderContentData> HTMLDownloader::contentData() const
{
    std::lock_guard lock(m_contentMutex);
    return m_contentData;
}

void HTMLDownloader::setContentData(std::shared_ptr<const HTMLDownloaderContentData> content)
{
    std::lock_guard lock(m_contentMutex);
    m_contentData = std::move(content);
}

std::optional<std::string> HTMLDownloader::htmlChangedNotificationName() const
{
    // An inert downloader has neither configuration nor store, hence the null checks here and in
    // buildContentData().
    return m_pData ? m_pData->htmlChangedNotificationName : std::nullopt;
}

std::shared_ptr<const HTMLDownloaderContentData> HTMLDownloader::buildContentData() const
{
    return ud ? ud->buildContentData() : nullptr;
}

void HTMLDownloader::prepareData()
{
    updateCachedInfoUsingServerData(nullptr);
    checkUpdate();
}

void HTMLDownloader::checkUpdate()
{
    const auto content = contentData();
    // Without a page to show, the descriptor is read whatever the store answers.
    if (ud->isNeedUpdateDownloadedHTML() || !content || !content->htmlURL) {
        // Recorded before the outcome is known: a failed check waits for the interval too.
        ud->notifyThatHTMLWasDownloaded();
        updateHTML();
    }
    // After updateHTML() the count is above zero and this does nothing; the fetch's own main-queue
    // step reports the end. When no fetch was due, it reports and schedules right away.
    notifyThatUpdateFinishedIfZeroTaskForComplete();
}

void HTMLDownloader::updateHTML()
{
    ++m_nTaskForComplete;
    // The background step holds the downloader strongly, so its members outlive the fetch; the
    // main-queue step that follows holds it only weakly.
    m_environment.backgroundQueue->async([self = shared_from_this()] {
        auto data = self->m_environment.fetcher->fetch(self->m_pData->xml_url.value_or(std::string()),
                                                       self->m_environment.maxDescriptorBytes);
        self->onMainQueue([data = std::move(data)](HTMLDownloader& downloader) {
            // Lowered before parsing, because parsing may start the install and raise the count
            // again. It then goes 1, 0, 1, and the call below stays silent until the install's own
            // step brings it back to 0.
            --downloader.m_nTaskForComplete;
            // Where a redirect led is not judged: only the configured server
            // can redirect, and it names any archive it likes anyway.
            if (data)
                downloader.parseLoadedData(data->body);
            downloader.notifyThatUpdateFinishedIfZeroTaskForComplete();
        });
    });
}

void HTMLDownloader::parseLoadedData(const std::string& data)
{
    auto serverData = std::make_shared<const HTMLDownloaderServerData>(m_pData, data, *m_environment.xmlReader);
    if (serverData->isCanBeUsed())
        updateIfNeededDownloadedHTMLByServerData(std::move(serverData));
}

void HTMLDownloader::updateIfNeededDownloadedHTMLByServerData(
    std::shared_ptr<const HTMLDownloaderServerData> serverData)
{
    const auto content = contentData();
    // An unwanted version is skipped only while there is a page to show; with none, even a version
    // the store does not ask for is installed.
    if (!ud->isNeedLoadFromServerNewHTMLWithVersion(serverData->version()) && content && content->htmlURL)
        return;
    ++m_nTaskForComplete;
    m_environment.backgroundQueue->async([self = shared_from_this(), serverData = std::move(serverData)] {
        self->downloadAndSaveNewHTMLWithServerData(*serverData);
        self->onMainQueue([](HTMLDownloader& downloader) {
            --downloader.m_nTaskForComplete;
            downloader.notifyThatUpdateFinishedIfZeroTaskForComplete();
        });
    });
}

void HTMLDownloader::downloadAndSaveNewHTMLWithServerData(const HTMLDownloaderServerData& serverData)
{
    // The name is one that nothing occupies, even for a version unpacked before, so the bundle now
    // shown stays untouched during the install.
    const auto folder = buildLocalPathForHTMLFolderWithVersion(serverData.version());
    if (!folder || !m_pData->html_folder_prefix)
        return;
    const ContentCacheFolder cache(*m_pData->cache_folder_path, *m_pData->html_folder_prefix);
    // Returning here skips the removal at the end, which could otherwise delete a folder that this
    // step did not make.
    if (!cache.createFolder(*folder))
        return;
    bool installed = false;
    const auto archive = serverData.url()
        ? m_environment.fetcher->fetch(*serverData.url(), m_environment.maxArchiveBytes)
        : std::nullopt;
    const std::string archiveName = "tmp_download_v" + std::to_string(serverData.version());
    // The digest is compared before anything is written. Both sides are lower-case hex, so plain
    // string equality is enough, and a missing digest or a failed fetch ends in the removal of the
    // new folder.
    if (archive && serverData.contentSha256() && sha256Hex(archive->body) == *serverData.contentSha256() &&
        cache.writeFile(*folder, archiveName, archive->body)) {
        if (cache.unpack(*folder, archiveName, m_environment.unpackLimits)) {
            // The store must be written first: the next call rebuilds the content description from
            // it.
            ud->saveNewHTMLFolder(*folder, serverData);
            updateCachedInfoUsingServerData(&serverData);
            installed = true;
        }
        // The archive goes whether or not it unpacked; the folder stays only when `installed` is
        // set.
        cache.removeFile(*folder, archiveName);
    }
    if (!installed)
        cache.removeFolder(*folder);
}

std::optional<std::string> HTMLDownloader::buildLocalPathForHTMLFolderWithVersion(int version) const
{
    if (!m_pData->cache_folder_path)
        return std::nullopt;
    return ContentCacheFolder(*m_pData->cache_folder_path, m_pData->html_folder_prefix.value_or(std::string()))
        .folderPathForVersion(version);
}

// Publishes the content that the store now describes. With null, as at start, it posts nothing.
// With server data it posts the change, and also the major-version notification when that number
// differs from the one published before: 2 to 2 posts one, 2 to 3 posts both. The old number is
// read before the swap, which would hide it.
void HTMLDownloader::updateCachedInfoUsingServerData(const HTMLDownloaderServerData* serverData)
{
    const auto previous = contentData();
    const int previousMajor = previous ? previous->majorVersion : 0;
    auto content = ud->buildContentData();
    const int major = content->majorVersion;
    setContentData(std::move(content));
    updateRefreshRate();
    if (!serverData)
        return;
    post(m_pData->htmlChangedNotificationName);
    if (major != previousMajor)
        post(m_pData->majorVersionUpdatedNotificationName);
}

void HTMLDownloader::updateRefreshRate()
{
    const auto content = contentData();
    const int rate = content ? content->customData().refreshRate() : 0;
    // A rate of 7200 replaces the interval, even a longer one; 600, or no rate at all, leaves the
    // last value in force.
    if (rate >= kMinimumAutomaticInterval)
        m_pData->seconds_between_update = rate;
}

void HTMLDownloader::notifyThatUpdateFinishedIfZeroTaskForComplete()
{
    if (m_nTaskForComplete != 0)
        return;
    post(m_pData->endOfUpdateNotificationName);
    // The name is cleared once posted, so later rounds post only the end of the update.
    if (m_pData->endOfInitNotificationName) {
        post(m_pData->endOfInitNotificationName);
        m_pData->endOfInitNotificationName.reset();
    }
    const int interval = m_pData->seconds_between_update;
    if (interval < kMinimumAutomaticInterval)
        return;
    // Each round overtakes the timer before it: if the number was 4 when a timer was set and is
    // now 5, that timer finds a mismatch and does nothing. The weak pointer keeps a waiting timer
    // from holding the downloader alive.
    const std::uint64_t scheduled = ++m_scheduledCheck;
    std::weak_ptr<HTMLDownloader> weak = weak_from_this();
    m_environment.mainQueue->asyncAfter(std::chrono::seconds(interval + kScheduleSlackSeconds), [weak, scheduled] {
        if (auto self = weak.lock(); self && self->m_scheduledCheck == scheduled)
            self->checkUpdate();
    });
}

void HTMLDownloader::post(const std::optional<std::string>& name)
{
    if (!name || !m_environment.postNotification)
        return;
    // Callback and name are copied into the step, so it does not need the downloader to be alive;
    // this also lets the background queue post.
    m_environment.mainQueue->async([post = m_environment.postNotification, name = *name] { post(name); });
}

void HTMLDownloader::onMainQueue(std::function<void(HTMLDownloader&)> step)
{
    m_environment.mainQueue->async([weak = weak_from_this(), step = std::move(step)] {
        if (auto self = weak.lock())
            step(*self);
    });
}

}  // namespace tdl::platform
