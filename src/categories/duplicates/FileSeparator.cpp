#include "categories/duplicates/FileSeparator.h"

#include "foundation/PathText.h"

#include <array>
#include <cstring>
#include <span>
#include <unordered_set>

namespace tdl::categories {

namespace {

// Built once on first use (a function-local static: thread-safe
// initialisation), read-only afterwards.
const std::unordered_set<std::string_view>& fullHashExtensions()
{
    static const std::unordered_set<std::string_view> table = {
        "3fr",   "aif",      "aiff",    "ari",   "arw",   "as",  "asp",          "bay",     "bmp",  "c",      "c++",
        "cap",   "cc",       "cfg",     "cfm",   "conf",  "cp",  "cpp",          "cri",     "crw",  "css",    "csv",
        "cx",    "dat",      "data",    "dcs",   "dng",   "dxf", "editorconfig", "erb",     "erf",  "etx",    "f",
        "f2k",   "f77",      "f90",     "f95",   "fff",   "for", "ftn",          "h",       "hh",   "hpp",    "htm",
        "html",  "incl",     "ini",     "j",     "java",  "js",  "json",         "jsp",     "log",  "lua",    "m",
        "mark",  "markdown", "md",      "mdc",   "mdown", "mef", "mk",           "mm",      "mos",  "mrw",    "mssql",
        "mysql", "nef",      "orf",     "p",     "pas",   "pch", "pef",          "pgsql",   "php",  "php3",   "php4",
        "php5",  "pis",      "pl",      "plist", "pm",    "pp",  "pxn",          "py",      "r",    "r3d",    "raf",
        "raw",   "rb",       "rez",     "rhtml", "rss",   "rtf", "rwl",          "rwz",     "scss", "setext", "shtml",
        "sql",   "srw",      "strings", "stx",   "tcl",   "tex", "text",         "textile", "tif",  "tiff",   "tmpl",
        "tql",   "tsv",      "txt",     "v",     "vbs",   "vhd", "vhdl",         "vl",      "vs",   "vss",    "webloc",
        "wml",   "x3f",      "xhtml",   "xml",   "yaml",  "yml",
    };
    return table;
}

bool readExactly(platform::OpenedFileContent& file, std::int64_t offset, std::span<std::byte> buffer)
{
    auto read = file.readAt(offset, buffer);
    return read && read.value() == buffer.size();
}

}  // namespace

FileSeparator::FileSeparator(std::shared_ptr<const platform::FileContentReader> reader,
                             std::shared_ptr<const platform::Md5HasherFactory> md5)
    : m_reader(std::move(reader)), m_md5(std::move(md5))
{}

bool FileSeparator::isFullHashExtension(std::string_view lowerCaseExtension)
{
    return fullHashExtensions().count(lowerCaseExtension) != 0;
}

bool FileSeparator::isNeedFullHashBuildForItem(const filetree::FileSystemItem& item) const
{
    std::string extension = foundation::extensionOfName(item.name());
    if (extension.empty())
        return false;
    if (isFullHashExtension(extension))
        return true;
    return extension == "png" && isNeedFullCheckPNGAtPath(item.path());
}

bool FileSeparator::isNeedFullHashBuildForName(std::string_view name, platform::OpenedFileContent& file)
{
    std::string extension = foundation::extensionOfName(name);
    if (extension.empty())
        return false;
    if (isFullHashExtension(extension))
        return true;
    return extension == "png" && isNeedFullCheckPNG(file);
}

bool FileSeparator::isNeedFullCheckPNGAtPath(const std::string& path) const
{
    auto opened = m_reader->openRegularFile(path);
    return opened && isNeedFullCheckPNG(*opened.value());
}

bool FileSeparator::isNeedFullCheckPNG(platform::OpenedFileContent& file)
{
    static constexpr std::array<unsigned char, 8> kSignature = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    std::array<std::byte, 8> bytes{};
    if (!readExactly(file, 0, bytes) || std::memcmp(bytes.data(), kSignature.data(), kSignature.size()) != 0)
        return false;
    std::int64_t position = 8;
    while (true) {
        // Chunk length (big-endian) and type.
        if (!readExactly(file, position, bytes))
            return false;
        if (std::memcmp(bytes.data() + 4, "IDAT", 4) == 0) {
            std::array<std::byte, 3> header{};
            if (!readExactly(file, position + 8, header))
                return false;
            return header[0] == std::byte{0x78} && header[1] == std::byte{0x01} &&
                (std::to_integer<unsigned>(header[2]) & 0x60U) == 0;
        }
        std::uint32_t length = (std::to_integer<std::uint32_t>(bytes[0]) << 24) |
            (std::to_integer<std::uint32_t>(bytes[1]) << 16) | (std::to_integer<std::uint32_t>(bytes[2]) << 8) |
            std::to_integer<std::uint32_t>(bytes[3]);
        // Type, data and CRC; the length field was read already.
        position += 8 + static_cast<std::int64_t>(length) + 4;
    }
}

bool FileSeparator::isPartialHash(std::int64_t logicalSize, bool fullHash)
{
    return !fullHash && !partialDigestWindows(logicalSize, kHashPartBlockLength, kPartialHashThreshold).empty();
}

std::optional<StringFileItemHash> FileSeparator::calculateHashForFile(platform::OpenedFileContent& file,
                                                                      std::int64_t logicalSize, bool fullHash,
                                                                      DigestWorkspace& workspace)
{
    if (isPartialHash(logicalSize, fullHash)) {
        auto digest = md5HashOfFileParts(file, logicalSize, kPartialHashThreshold, kHashPartBlockLength, workspace);
        if (!digest)
            return std::nullopt;
        return StringFileItemHash(FileItemHashKind::partialContent, std::move(*digest));
    }
    auto digest = md5HashOfFile(file, logicalSize, workspace);
    if (!digest)
        return std::nullopt;
    return StringFileItemHash(FileItemHashKind::wholeContent, std::move(*digest));
}

std::optional<StringFileItemHash> FileSeparator::calculateHashForItem(const filetree::FileSystemItem& item,
                                                                      bool fullHash) const
{
    if (item.isDir())
        return std::nullopt;
    if (item.logicalSize() == 0)
        return StringFileItemHash::emptyFileKey(item.name());
    auto opened = m_reader->openRegularFile(item.path());
    if (!opened || opened.value()->status().size != item.logicalSize())
        return std::nullopt;
    auto workspace = makeWorkspace();
    return calculateHashForFile(*opened.value(), item.logicalSize(), fullHash, *workspace);
}

std::unique_ptr<DigestWorkspace> FileSeparator::makeWorkspace() const
{
    return std::make_unique<DigestWorkspace>(m_md5->makeMd5Hasher());
}

}  // namespace tdl::categories
