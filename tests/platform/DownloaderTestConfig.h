/*
 * Builds a filled-in downloader configuration that a test can use as it is or change field by
 * field. Each call makes a new object with its own settings store, so changes in one test do not
 * reach another.
 */
#pragma once

#include "foundation/MemorySettingsStore.h"
#include "platform/linux/downloader/HTMLDownloaderInitData.h"

#include <memory>
#include <string>

namespace tdl::testsupport {

// A configuration that passes validation, with a bundle folder prefix "page"
// under `cacheFolder` and its state in a fresh memory store.
inline std::shared_ptr<platform::HTMLDownloaderInitData> validDownloaderData(const std::string& cacheFolder)
{
    auto data = std::make_shared<platform::HTMLDownloaderInitData>();
    data->configureKeysWithPrefix("test:");
    data->settingsStore = std::make_shared<foundation::MemorySettingsStore>();
    data->seconds_between_update = 600;
    data->xml_url = "https://127.0.0.1/descriptor.xml";
    data->xml_root_tag = "content";
    data->xml_content_url_tag = "url";
    data->xml_content_sha256_tag = "sha256";
    data->xml_max_app_index_tag = "max_app_index";
    data->majorVersion.xmlTag = "major";
    data->version.xmlTag = "version";
    data->width.xmlTag = "width";
    data->height.xmlTag = "height";
    data->customData.xmlTag = "custom";
    // Width, height, version and major version have both a tag and an embedded value, while
    // customData has a tag alone. The embedded size is 640 by 480 and both version numbers are 1.
    data->width.embeddedValue = 640;
    data->height.embeddedValue = 480;
    data->version.setEmbeddedIntValue(1);
    data->majorVersion.setEmbeddedIntValue(1);
    data->file_name_to_load = "index.html";
    data->cache_folder_path = cacheFolder;
    data->html_folder_prefix = "page";
    return data;
}

}  // namespace tdl::testsupport
