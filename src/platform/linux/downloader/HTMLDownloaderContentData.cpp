/*
 * Builds the parsed custom data on demand and forms file URLs, percent-encoding the added path but
 * keeping its slashes.
 */
#include "platform/linux/downloader/HTMLDownloaderContentData.h"

#include "foundation/PercentEncoding.h"

namespace tdl::platform {

const HTMLDownloaderCustomData& HTMLDownloaderContentData::customData() const
{
    // Several threads may share this const object; call_once lets one build the data while the
    // others wait for it.
    std::call_once(m_customDataOnce,
                   [this] { m_customData = std::make_unique<HTMLDownloaderCustomData>(customDataValue); });
    return *m_customData;
}

std::optional<std::string> HTMLDownloaderContentData::localUrlOfRemoteContentWithName(
    const std::optional<std::string>& name) const
{
    if (!contentFolderURL || !name)
        return std::nullopt;
    std::string url = *contentFolderURL;
    // Avoids a doubled slash when the folder URL already ends in one.
    if (url.empty() || url.back() != '/')
        url += '/';
    return url + foundation::percentEncoded(*name, "/");
}

std::string fileUrlOfPath(const std::string& path)
{
    return "file://" + foundation::percentEncoded(path, "/");
}

}  // namespace tdl::platform
