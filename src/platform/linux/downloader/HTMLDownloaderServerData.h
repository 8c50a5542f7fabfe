#pragma once

#include "platform/api/XmlDocumentReader.h"
#include "platform/linux/downloader/HTMLDownloaderInitData.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tdl::platform {

// One content descriptor as parsed. Immutable after construction.
class HTMLDownloaderServerData {
public:
    struct WindowSize {
        double width = 0;
        double height = 0;
    };

    // Parses `xmlData` with the element names of `downloaderData`. A
    // descriptor that does not parse or lacks a required element is kept as
    // one that cannot be used.
    HTMLDownloaderServerData(std::shared_ptr<const HTMLDownloaderInitData> downloaderData, std::string_view xmlData,
                             const XmlDocumentReader& reader);

    // Parsed with every required element, and this application's index is
    // allowed by the descriptor's highest index (when the client set one).
    bool isCanBeUsed() const;

    const std::shared_ptr<const HTMLDownloaderInitData>& downloaderData() const { return m_downloaderData; }
    int majorVersion() const { return m_majorVersion; }
    int version() const { return m_version; }
    // The descriptor's highest allowed application index; -1 when absent.
    int currentAppIndex() const { return m_currentAppIndex; }
    const std::optional<std::string>& url() const { return m_url; }
    const std::optional<std::string>& customData() const { return m_customData; }
    // 64 lower-case hexadecimal digits; nothing when the element is missing or malformed.
    const std::optional<std::string>& contentSha256() const { return m_contentSha256; }
    WindowSize windowSize() const { return m_windowSize; }

    // The integer of `parent`'s child `name` when it is above 0; else (also
    // for no name, no parent or no such child) `defaultValue`.
    static int getSubXMLSize(const std::optional<std::string>& name, const XmlElement* parent, int defaultValue);

private:
    std::shared_ptr<const HTMLDownloaderInitData> m_downloaderData;
    bool m_usable = false;
    int m_majorVersion = 0;
    int m_version = 0;
    int m_currentAppIndex = -1;
    std::optional<std::string> m_url;
    std::optional<std::string> m_customData;
    std::optional<std::string> m_contentSha256;
    WindowSize m_windowSize;
};

}  // namespace tdl::platform
