/*
 * Turns one XML descriptor into typed fields, finding elements by the names in the configuration.
 * The constructor does all the reading and returns early when something required is absent; the
 * usable flag is assigned only at its very end. isCanBeUsed() then combines that flag with the
 * application index limit, so callers must ask it before they rely on the version, address or
 * digest.
 */
#include "platform/linux/downloader/HTMLDownloaderServerData.h"

#include "platform/linux/downloader/HTMLDownloaderCustomData.h"

#include <cctype>

namespace tdl::platform {

namespace {

// The index and the sizes are read as 64-bit values and kept in 32 bits.
int truncatedLeadingInteger(const std::string& text)
{
    // Keeps the low 32 bits, unlike leadingInt(), which saturates: "4294967297" gives 1 here.
    return static_cast<int>(leadingInteger(text));
}

// Lower-cases the digits so that the result can be compared directly with sha256Hex(). Nothing is
// trimmed: a single blank around the digits makes the length 65 and the text is refused.
std::optional<std::string> sha256Text(const std::string& text)
{
    if (text.size() != 64)
        return std::nullopt;
    std::string lower;
    for (const char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

}  // namespace

HTMLDownloaderServerData::HTMLDownloaderServerData(std::shared_ptr<const HTMLDownloaderInitData> downloaderData,
                                                   std::string_view xmlData, const XmlDocumentReader& reader)
    : m_downloaderData(std::move(downloaderData))
{
    const auto& data = *m_downloaderData;
    const auto document = reader.parseDocument(xmlData);
    if (!document || !data.xml_root_tag)
        return;
    const XmlElement* content = document->firstChildNamed(*data.xml_root_tag);
    if (!content)
        return;
    // An absent or empty element leaves the index at its initial value instead of reading as 0.
    if (data.xml_max_app_index_tag)
        if (const auto* index = content->firstChildNamed(*data.xml_max_app_index_tag); index && !index->text.empty())
            m_currentAppIndex = truncatedLeadingInteger(index->text);
    if (data.customData.xmlTag)
        if (const auto* custom = content->firstChildNamed(*data.customData.xmlTag))
            m_customData = custom->text;
    if (data.xml_content_sha256_tag)
        if (const auto* digest = content->firstChildNamed(*data.xml_content_sha256_tag))
            m_contentSha256 = sha256Text(digest->text);

    // These three are required. Custom data, index and digest are read before this point, so they
    // may be set even on data that is not usable.
    const auto* major = data.majorVersion.xmlTag ? content->firstChildNamed(*data.majorVersion.xmlTag) : nullptr;
    const auto* version = data.version.xmlTag ? content->firstChildNamed(*data.version.xmlTag) : nullptr;
    const auto* url = data.xml_content_url_tag ? content->firstChildNamed(*data.xml_content_url_tag) : nullptr;
    if (!major || !version || !url)
        return;
    m_windowSize.width = getSubXMLSize(data.width.xmlTag, content, data.width.embeddedIntValue());
    m_windowSize.height = getSubXMLSize(data.height.xmlTag, content, data.height.embeddedIntValue());
    if (major->text.empty() || version->text.empty() || url->text.empty())
        return;
    // Only the leading digits count: "12b" gives 12, "1.5" gives 1, and text without digits gives
    // 0 but is still accepted.
    m_majorVersion = leadingInt(major->text);
    m_version = leadingInt(version->text);
    m_url = url->text;
    // Without a well-formed digest the archive could not be checked.
    m_usable = m_contentSha256.has_value();
}

bool HTMLDownloaderServerData::isCanBeUsed() const
{
    if (!m_usable)
        return false;
    const int own = m_downloaderData->currentAppIndex;
    // The descriptor's index is an upper limit: an application with index 3 accepts 3 or 5 and
    // refuses 2. A negative own index skips the limit.
    return own < 0 || (m_currentAppIndex >= 0 && m_currentAppIndex >= own);
}

int HTMLDownloaderServerData::getSubXMLSize(const std::optional<std::string>& name, const XmlElement* parent,
                                            int defaultValue)
{
    if (!name || !parent)
        return defaultValue;
    const auto* child = parent->firstChildNamed(*name);
    if (!child)
        return defaultValue;
    const int value = truncatedLeadingInteger(child->text);
    // Zero, negative and digitless sizes fall back to the built-in size, just like a missing
    // element.
    return value > 0 ? value : defaultValue;
}

}  // namespace tdl::platform
