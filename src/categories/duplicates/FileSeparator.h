#pragma once

// Which content key a candidate file gets, and computing it.
//
//     FileSeparator separator(reader, md5);
//     bool full = separator.isNeedFullHashBuildForItem(*file);
//     auto key = separator.calculateHashForItem(*file, full);   // none: leave the file out

#include "categories/duplicates/ContentDigests.h"
#include "categories/duplicates/FileItemHash.h"
#include "filetree/tree/FileSystemItem.h"
#include "platform/api/FileContentReader.h"
#include "platform/api/Md5Hasher.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tdl::categories {

// Stateless apart from the services it reads through; safe to share between
// threads (each thread brings its own DigestWorkspace).
class FileSeparator final {
public:
    FileSeparator(std::shared_ptr<const platform::FileContentReader> reader,
                  std::shared_ptr<const platform::Md5HasherFactory> md5);

    // Formats whose files of one size often share their start, middle and end.
    static bool isFullHashExtension(std::string_view lowerCaseExtension);

    // Whether the file needs the whole-content digest: its extension is in the
    // table, or it is a PNG stored with the fastest compression (read to tell).
    bool isNeedFullHashBuildForItem(const filetree::FileSystemItem& item) const;
    // The same for a file already open (the PNG test reads `file`).
    static bool isNeedFullHashBuildForName(std::string_view name, platform::OpenedFileContent& file);
    // A PNG whose first IDAT data begins with the zlib header of level 0/1
    // compression. False on every failure or short read.
    bool isNeedFullCheckPNGAtPath(const std::string& path) const;
    static bool isNeedFullCheckPNG(platform::OpenedFileContent& file);

    // The key of a file, found by its path: none for a folder and on
    // every failure. An empty file gets its name key without being opened.
    std::optional<StringFileItemHash> calculateHashForItem(const filetree::FileSystemItem& item, bool fullHash) const;
    // The key of an open file of `logicalSize` bytes (> 0): the whole-content
    // digest with `fullHash` or under kPartialHashThreshold bytes, else the
    // partial one. None on any failure or short read.
    static std::optional<StringFileItemHash> calculateHashForFile(platform::OpenedFileContent& file,
                                                                  std::int64_t logicalSize, bool fullHash,
                                                                  DigestWorkspace& workspace);
    // Whether calculateHashForFile gives a partial key for such a file.
    static bool isPartialHash(std::int64_t logicalSize, bool fullHash);

    const platform::FileContentReader& reader() const { return *m_reader; }
    std::unique_ptr<DigestWorkspace> makeWorkspace() const;

private:
    std::shared_ptr<const platform::FileContentReader> m_reader;
    std::shared_ptr<const platform::Md5HasherFactory> m_md5;
};

}  // namespace tdl::categories
