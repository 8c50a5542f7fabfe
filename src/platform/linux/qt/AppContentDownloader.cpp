/*
 * Fills in the configuration and the environment of the application's page downloader and hands
 * both to HTMLDownloader::create. The descriptor address is fixed at build time, and an empty one
 * ends the function before any object is made. The queue, fetcher and XML reader are supplied
 * here.
 */
#include "platform/linux/qt/AppContentDownloader.h"

#include "foundation/SerialQueue.h"
#include "platform/linux/qt/QtStrings.h"
#include "platform/linux/qt/QtWebResourceFetcher.h"
#include "platform/linux/qt/QtXmlDocumentReader.h"

#include <QStandardPaths>

#ifndef TANDREL_CONTENT_DESCRIPTOR_URL
// A definition given to the compiler takes precedence over this default.
#define TANDREL_CONTENT_DESCRIPTOR_URL ""
#endif

namespace tdl::platform {

std::shared_ptr<HTMLDownloader> startAppContentDownloader(std::shared_ptr<foundation::SerialExecutor> mainQueue,
                                                          std::shared_ptr<foundation::SettingsStore> store)
{
    const std::string address = TANDREL_CONTENT_DESCRIPTOR_URL;
    if (address.empty())
        return nullptr;
    auto data = std::make_shared<HTMLDownloaderInitData>();
    data->configureKeysWithPrefix(kAppContentKeyPrefix);
    data->settingsStore = std::move(store);
    // 86400 seconds, so checks are one day apart.
    data->seconds_between_update = 24 * 3600;
    data->xml_url = address;
    data->xml_root_tag = "content";
    data->xml_content_url_tag = "url";
    data->xml_content_sha256_tag = "sha256";
    data->majorVersion.xmlTag = "major_version";
    data->version.xmlTag = "version";
    data->width.xmlTag = "width";
    data->height.xmlTag = "height";
    data->customData.xmlTag = "custom_data";
    // With a name set here, the settings store accepts a downloaded bundle only while this page
    // exists on disk.
    data->file_name_to_load = "index.html";
    data->html_folder_prefix = "page";
    // The generic location carries no application name, so the application's own subfolder is
    // appended by hand.
    data->cache_folder_path =
        toStdString(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)) + "/tandrel/pages";

    HTMLDownloaderEnvironment environment;
    environment.mainQueue = std::move(mainQueue);
    environment.backgroundQueue = std::make_shared<foundation::SerialQueue>("HTMLDownloader.background");
    environment.fetcher = std::make_shared<QtWebResourceFetcher>();
    environment.xmlReader = std::make_shared<QtXmlDocumentReader>();
    return HTMLDownloader::create(std::move(data), std::move(environment));
}

}  // namespace tdl::platform
