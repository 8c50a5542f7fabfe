#include "platform/linux/downloader/HTMLDownloaderContentData.h"

namespace tdl::platform {

namespace {

void appendEncoded(std::string& out, const std::string& text)
{
    static const char* const kHex = "0123456789ABCDEF";
    for (const unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~' || c == '/';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
}

}  // namespace

const HTMLDownloaderCustomData& HTMLDownloaderContentData::customData() const
{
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
    if (url.empty() || url.back() != '/')
        url += '/';
    appendEncoded(url, *name);
    return url;
}

std::string fileUrlOfPath(const std::string& path)
{
    std::string url = "file://";
    appendEncoded(url, path);
    return url;
}

}  // namespace tdl::platform
