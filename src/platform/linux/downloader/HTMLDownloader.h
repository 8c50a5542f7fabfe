#pragma once

#include "foundation/Executor.h"
#include "platform/api/WebResourceFetcher.h"
#include "platform/api/XmlDocumentReader.h"
#include "platform/linux/downloader/ContentArchiveUnpacker.h"
#include "platform/linux/downloader/HTMLDownloaderContentData.h"
#include "platform/linux/downloader/HTMLDownloaderInitData.h"
#include "platform/linux/downloader/HTMLDownloaderServerData.h"
#include "platform/linux/downloader/HTMLDownloaderSettingsStore.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace tdl::platform {

// What a downloader runs on and talks to.
struct HTMLDownloaderEnvironment {
    // Where the downloader is driven: its timer, its count of steps, every
    // notification. Tests pass a ManualExecutor.
    std::shared_ptr<foundation::SerialExecutor> mainQueue;
    // Where the network reads and the unpacking run, one step at a time.
    std::shared_ptr<foundation::Executor> backgroundQueue;
    std::shared_ptr<const WebResourceFetcher> fetcher;
    std::shared_ptr<const XmlDocumentReader> xmlReader;
    // Receives each notification name, on the main queue.
    std::function<void(const std::string&)> postNotification;
    // The current date, for the check schedule; the system's while unset.
    HTMLDownloaderSettingsStore::DateSource currentDate;
    // Answers longer than these are not read.
    std::size_t maxDescriptorBytes = 256 * 1024;
    std::size_t maxArchiveBytes = 32u << 20;
    ArchiveLimits unpackLimits;
};

// Keeps a bundle of web pages up to date: at start and then every
// `seconds_between_update` (only from 3600 s up) it reads a small descriptor;
// when that announces a newer bundle it downloads the zip archive, checks its
// SHA-256 against the descriptor's, unpacks it into a new folder of the cache
// folder, records the new state and posts the configured notifications.
// Made and driven on the main queue; clients may read contentData() from any
// thread. Downloaded content is only ever shown, never run.
class HTMLDownloader : public std::enable_shared_from_this<HTMLDownloader> {
public:
    // Validates the configuration; when it fails the downloader stays inert
    // (it fetches and posts nothing and has no content data). Otherwise the
    // first check starts at once. Call on the main queue.
    static std::shared_ptr<HTMLDownloader> create(std::shared_ptr<HTMLDownloaderInitData> data,
                                                  HTMLDownloaderEnvironment environment);

    // The current content description; null for an inert downloader.
    std::shared_ptr<const HTMLDownloaderContentData> contentData() const;
    std::optional<std::string> htmlChangedNotificationName() const;
    std::shared_ptr<const HTMLDownloaderContentData> buildContentData() const;

    HTMLDownloader(const HTMLDownloader&) = delete;
    HTMLDownloader& operator=(const HTMLDownloader&) = delete;

private:
    explicit HTMLDownloader(HTMLDownloaderEnvironment environment);

    void prepareData();
    void checkUpdate();
    void updateHTML();
    void parseLoadedData(const std::string& data);
    void updateIfNeededDownloadedHTMLByServerData(std::shared_ptr<const HTMLDownloaderServerData> serverData);
    // Runs on the background queue.
    void downloadAndSaveNewHTMLWithServerData(const HTMLDownloaderServerData& serverData);
    std::optional<std::string> buildLocalPathForHTMLFolderWithVersion(int version) const;
    void updateCachedInfoUsingServerData(const HTMLDownloaderServerData* serverData);
    void updateRefreshRate();
    void notifyThatUpdateFinishedIfZeroTaskForComplete();

    void setContentData(std::shared_ptr<const HTMLDownloaderContentData> content);
    void post(const std::optional<std::string>& name);
    // Runs `step` on the main queue while the downloader lives.
    void onMainQueue(std::function<void(HTMLDownloader&)> step);

    HTMLDownloaderEnvironment m_environment;
    // Set only when the configuration passed validation. Changed on the
    // background queue (the refresh rate) and the main queue (the end-of-init
    // name), never at the same time: the steps follow each other.
    std::shared_ptr<HTMLDownloaderInitData> m_pData;
    std::unique_ptr<HTMLDownloaderSettingsStore> ud;
    // Background steps under way; main queue only.
    int m_nTaskForComplete = 0;
    // Bumped at each scheduling, so that an older scheduled check does nothing
    // (a scheduled check cannot be taken back from the queue); main queue only.
    std::uint64_t m_scheduledCheck = 0;

    mutable std::mutex m_contentMutex;
    std::shared_ptr<const HTMLDownloaderContentData> m_contentData;
};

}  // namespace tdl::platform
