/*
 * Chooses between a whole-content digest and a digest of a few windows for a file, and computes
 * the resulting key. The extension, and for png the first bytes of image data, give a fullHash
 * answer that the caller passes on to the calculate functions; these do not work it out
 * themselves. Functions taking a tree item open the file below the root of its tree, while those
 * taking an opened file reuse the caller's handle, workspace and cancel flag. Failure to open or
 * read shows up as false from the tests and as no key from the calculations.
 */
#include "categories/duplicates/FileSeparator.h"

#include "filetree/tree/FolderSystemItem.h"
#include "foundation/PathText.h"

#include <algorithm>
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
    // The views refer to string literals, which last as long as the program, so the set can hold
    // them without copies. Matching is exact: entries are lower case and have no dot, so "TXT" or
    // ".txt" would miss. png is not listed because its answer depends on the content.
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

// A short read counts as failure just like an error, so callers never look at a buffer that is
// only partly filled.
bool readExactly(platform::OpenedFileContent& file, std::int64_t offset, std::span<std::byte> buffer)
{
    auto read = file.readAt(offset, buffer);
    return read && read.value() == buffer.size();
}

// Compares plain ASCII ranges, so the answer does not depend on the locale as isalpha would.
bool isChunkTypeByte(std::byte b)
{
    auto c = std::to_integer<unsigned char>(b);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// `item` opened below the root of its tree.
foundation::Result<std::unique_ptr<platform::OpenedFileContent>, platform::FileContentError> openBelowRoot(
    const platform::FileContentReader& reader, const filetree::FileSystemItem& item)
{
    std::string relative;
    const filetree::FolderSystemItem* root = FileSeparator::rootAndRelativePath(item, relative);
    // The root itself has no path below a root, so it is refused here before anything is opened.
    if (!root || relative.empty())
        return foundation::Failure{platform::FileContentError{platform::FileContentFailure::cannotOpen, 0}};
    auto folder = reader.openFolder(std::string(root->relativePath()));
    if (!folder)
        return foundation::Failure{folder.error()};
    return folder.value()->openRegularFile(relative);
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

// Only a png costs a file access; other names are settled by the extension alone. A png that
// cannot be opened answers false, the same as one that needs no full digest.
bool FileSeparator::isNeedFullHashBuildForItem(const filetree::FileSystemItem& item) const
{
    std::string extension = foundation::extensionOfName(item.name());
    if (extension.empty())
        return false;
    if (isFullHashExtension(extension))
        return true;
    if (extension != "png")
        return false;
    auto opened = openBelowRoot(*m_reader, item);
    return opened && isNeedFullCheckPNG(*opened.value());
}

// The same decision for a file that is already open, so the png test reads through the given
// handle instead of opening the path again.
bool FileSeparator::isNeedFullHashBuildForName(std::string_view name, platform::OpenedFileContent& file,
                                               const std::atomic<bool>* cancelled)
{
    std::string extension = foundation::extensionOfName(name);
    if (extension.empty())
        return false;
    if (isFullHashExtension(extension))
        return true;
    return extension == "png" && isNeedFullCheckPNG(file, cancelled);
}

bool FileSeparator::isNeedFullCheckPNGAtPath(const std::string& path) const
{
    auto opened = m_reader->openRegularFile(path);
    return opened && isNeedFullCheckPNG(*opened.value());
}

// Walks the PNG chunks up to the first IDAT and decides from the first three bytes of its data. A
// wrong signature, a malformed chunk, a failed read and a cancel all give false, so a caller that
// passes a flag must check it itself to tell a cancel from a real answer.
bool FileSeparator::isNeedFullCheckPNG(platform::OpenedFileContent& file, const std::atomic<bool>* cancelled)
{
    static constexpr std::array<unsigned char, 8> kSignature = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    const std::int64_t size = file.status().size;
    std::array<std::byte, 8> bytes{};
    if (!readExactly(file, 0, bytes) || std::memcmp(bytes.data(), kSignature.data(), kSignature.size()) != 0)
        return false;
    std::int64_t position = 8;
    // Each chunk is 12 bytes at least, so the walk ends within the file's
    // size; the count bounds it on a huge file (a sparse one reads as zeros).
    for (int chunk = 0; chunk < kMaxPngChunks; ++chunk) {
        // Relaxed order is enough because the flag carries no other data with it.
        if (cancelled && cancelled->load(std::memory_order_relaxed))
            return false;
        // Chunk length (big-endian) and type.
        if (position + 12 > size || !readExactly(file, position, bytes))
            return false;
        // Also stops at once in a run of zeros, since a zero byte is no letter.
        if (!std::all_of(bytes.begin() + 4, bytes.end(), isChunkTypeByte))
            return false;
        // Widening to 32 unsigned bits before the shift keeps a top byte of 0x80 or more out of
        // the sign bit. Bytes 00 00 00 0D give 13, so a chunk at position 8 is followed by one at
        // 8 + 8 + 13 + 4 = 33.
        std::uint32_t length = (std::to_integer<std::uint32_t>(bytes[0]) << 24) |
            (std::to_integer<std::uint32_t>(bytes[1]) << 16) | (std::to_integer<std::uint32_t>(bytes[2]) << 8) |
            std::to_integer<std::uint32_t>(bytes[3]);
        // PNG limits a chunk length to 2^31 - 1, so a larger value means the data is not a valid
        // chunk.
        if (length > 0x7FFFFFFFU)
            return false;
        if (std::memcmp(bytes.data() + 4, "IDAT", 4) == 0) {
            std::array<std::byte, 3> header{};
            // Offset 8 skips the chunk's length and type. The walk ends here either way; later
            // IDAT chunks are not examined.
            if (!readExactly(file, position + 8, header))
                return false;
            return header[0] == std::byte{0x78} && header[1] == std::byte{0x01} &&
                (std::to_integer<unsigned>(header[2]) & 0x60U) == 0;
        }
        // Length and type, data and CRC.
        position += 8 + static_cast<std::int64_t>(length) + 4;
    }
    return false;
}

// An empty window list means the size does not call for windows, so the file is read whole even
// when fullHash is false.
bool FileSeparator::isPartialHash(std::int64_t logicalSize, bool fullHash)
{
    return !fullHash && !partialDigestWindows(logicalSize, kHashPartBlockLength, kPartialHashThreshold).empty();
}

// The kind stored in the key follows the digest actually made, not the flag: a file without
// windows gets a wholeContent key even if fullHash was false. There is no special case for empty
// files here; calculateHashForItem handles them before it gets this far.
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
    // Must come before the open: an empty file is keyed by name alone and gets a key even if it
    // cannot be opened.
    if (item.logicalSize() == 0)
        return StringFileItemHash::emptyFileKey(item.name());
    auto opened = openBelowRoot(*m_reader, item);
    // A size that differs from the one in the tree means the file changed since it was recorded,
    // and a key filed under the old size would be wrong.
    if (!opened || opened.value()->status().size != item.logicalSize())
        return std::nullopt;
    auto workspace = makeWorkspace();
    return calculateHashForFile(*opened.value(), item.logicalSize(), fullHash, *workspace);
}

// Two passes up the parent chain: the first adds up the length, the second writes the names
// backwards into a string sized once. For "b.txt" in folder "a" the sum is 6 + 2 = 8, less one for
// the separator that is not needed, giving the 7 characters of "a/b.txt". The root's own path is
// left out, and an item without a parent yields null and an empty string.
const filetree::FolderSystemItem* FileSeparator::rootAndRelativePath(const filetree::FileSystemItem& item,
                                                                     std::string& relative)
{
    relative.clear();
    if (!item.parent())
        return nullptr;
    std::size_t length = 0;
    const filetree::FileSystemItem* node = &item;
    for (; node->parent(); node = node->parent())
        length += node->relativePath().size() + 1;
    relative.resize(length - 1);
    // Filled from the end: the item's name last.
    std::size_t end = relative.size();
    for (const filetree::FileSystemItem* n = &item; n->parent(); n = n->parent()) {
        std::string_view name = n->relativePath();
        end -= name.size();
        std::memcpy(relative.data() + end, name.data(), name.size());
        // No slash goes before the topmost name, where end has reached 0; the result must stay
        // relative to the root.
        if (end > 0)
            relative[--end] = '/';
    }
    return node->asFolder();
}

// Each call makes a new hasher, so a caller with many files can keep one workspace and pass it to
// calculateHashForFile repeatedly.
std::unique_ptr<DigestWorkspace> FileSeparator::makeWorkspace(const std::atomic<bool>* cancelled) const
{
    return std::make_unique<DigestWorkspace>(m_md5->makeMd5Hasher(), kWholeDigestReadSize, cancelled);
}

}  // namespace tdl::categories
