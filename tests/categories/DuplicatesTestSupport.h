#pragma once

// Fixtures for the duplicate-search tests: real files in a temporary folder
// with scanned-tree nodes for them, and readers that fail on purpose.

#include "categories/duplicates/DuplicatesSearchStorage.h"
#include "categories/duplicates/DuplicatesSearcherImpl.h"
#include "filetree/tree/FileSystemItem.h"
#include "filetree/tree/FolderSystemItem.h"
#include "filetree/tree/VolumeSystemItem.h"
#include "platform/linux/OpenSslMd5Hasher.h"
#include "platform/linux/PosixFileContentReader.h"
#include "support/TempDir.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tdl::categories::testing {

// A searcher's environment over the real files and OpenSSL.
inline DuplicatesSearcherEnvironment overRealFiles()
{
    DuplicatesSearcherEnvironment environment;
    environment.fileSeparator = std::make_shared<const FileSeparator>(
        std::make_shared<platform::PosixFileContentReader>(), std::make_shared<platform::OpenSslMd5HasherFactory>());
    return environment;
}

// `size` bytes of pseudo-random data, the same for the same seed.
inline std::string randomBytes(std::size_t size, std::uint64_t seed)
{
    std::mt19937_64 generator(seed);
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; i += 8) {
        std::uint64_t word = generator();
        for (std::size_t j = 0; j < 8 && i + j < size; ++j)
            bytes[i + j] = static_cast<char>((word >> (8 * j)) & 0xFF);
    }
    return bytes;
}

// A scan root over a TempDir: files made on disk get nodes under the root
// with the logical size of their content, as the scanner would make them.
class ScannedFolder {
public:
    ScannedFolder() : ScannedFolder(std::make_shared<testsupport::TempDir>("tdl-dups")) {}
    // A second root over the same (or a sub-) folder of `dir`.
    explicit ScannedFolder(std::shared_ptr<testsupport::TempDir> dir, std::string subfolder = {})
        : m_dir(std::move(dir)), m_prefix(subfolder),
          m_root(filetree::VolumeSystemItem::create(subfolder.empty() ? m_dir->path() : m_dir->pathOf(subfolder), 0, 0))
    {}

    testsupport::TempDir& dir() { return *m_dir; }
    const std::shared_ptr<testsupport::TempDir>& sharedDir() const { return m_dir; }
    const filetree::VolumeSystemItemPtr& root() const { return m_root; }

    // A file on disk (under the root's folder) and its node.
    filetree::FileSystemItemPtr file(std::string_view relative, std::string_view content)
    {
        m_dir->fileWithContent(diskPath(relative), content);
        return node(relative, static_cast<std::int64_t>(content.size()));
    }
    // A node for what already lies at `relative` (a link made by the test),
    // or for nothing at all, with the given logical size.
    filetree::FileSystemItemPtr node(std::string_view relative, std::int64_t logicalSize)
    {
        auto [folder, name] = parentOf(relative);
        bool hidden = !name.empty() && name.front() == '.';
        return filetree::FileSystemItem::create(name, folder, true, logicalSize, 0, hidden, logicalSize);
    }
    // A folder node (and the folder on disk); `package` marks a bundle.
    filetree::FolderSystemItem* folder(std::string_view relative, bool package = false)
    {
        m_dir->folder(diskPath(relative));
        auto [parent, name] = parentOf(relative);
        filetree::FolderSystemItem* existing = nullptr;
        if (auto* child = parent->childWithName(name))
            existing = child->asFolder();
        if (existing)
            return existing;
        bool hidden = !name.empty() && name.front() == '.';
        auto made = filetree::FolderSystemItem::create(name, parent, true, 0, package, 0, hidden, 0);
        return made.get();
    }

private:
    std::string diskPath(std::string_view relative) const
    {
        return m_prefix.empty() ? std::string(relative) : m_prefix + "/" + std::string(relative);
    }
    std::pair<filetree::FolderSystemItem*, std::string> parentOf(std::string_view relative)
    {
        auto slash = relative.rfind('/');
        if (slash == std::string_view::npos)
            return {m_root.get(), std::string(relative)};
        return {folder(relative.substr(0, slash)), std::string(relative.substr(slash + 1))};
    }

    std::shared_ptr<testsupport::TempDir> m_dir;
    std::string m_prefix;
    filetree::VolumeSystemItemPtr m_root;
};

// The real reader, with a hook before each open and reads that fail for
// chosen paths: after `failAfterBytes` bytes of a file whose path ends in
// one of `failingSuffixes`, every read fails with EIO.
class FaultyReader final : public platform::FileContentReader {
public:
    std::vector<std::string> failingSuffixes;
    std::int64_t failAfterBytes = 0;
    // Called with each path before it is opened (any thread).
    std::function<void(const std::string&)> beforeOpen;
    mutable std::atomic<int> opens{0};
    mutable std::atomic<int> stats{0};

    foundation::Result<platform::RegularFileStatus, platform::FileContentError> statRegularFile(
        const std::string& path) const override
    {
        ++stats;
        return m_real.statRegularFile(path);
    }
    foundation::Result<std::unique_ptr<platform::OpenedFileContent>, platform::FileContentError> openRegularFile(
        const std::string& path) const override
    {
        ++opens;
        if (beforeOpen)
            beforeOpen(path);
        auto opened = m_real.openRegularFile(path);
        if (!opened || !fails(path))
            return opened;
        return std::unique_ptr<platform::OpenedFileContent>(
            std::make_unique<Failing>(std::move(opened).value(), failAfterBytes));
    }

private:
    class Failing final : public platform::OpenedFileContent {
    public:
        Failing(std::unique_ptr<platform::OpenedFileContent> real, std::int64_t limit)
            : m_real(std::move(real)), m_limit(limit)
        {}
        const platform::RegularFileStatus& status() const override { return m_real->status(); }
        foundation::Result<std::size_t, platform::FileContentError> readAt(std::int64_t offset,
                                                                           std::span<std::byte> buffer) override
        {
            if (offset + static_cast<std::int64_t>(buffer.size()) > m_limit)
                return foundation::Failure{platform::FileContentError{platform::FileContentFailure::readFailed, 5}};
            return m_real->readAt(offset, buffer);
        }

    private:
        std::unique_ptr<platform::OpenedFileContent> m_real;
        std::int64_t m_limit;
    };

    bool fails(const std::string& path) const
    {
        for (const std::string& suffix : failingSuffixes)
            if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
                return true;
        return false;
    }

    platform::PosixFileContentReader m_real;
};

using Groups = std::set<std::set<std::string>>;

// Every bucket of two or more files of a result, as sets of paths.
inline Groups groupsOf(const model::DuplicatesSearchResult* result)
{
    Groups groups;
    const DuplicatesSearchStorage* storage = DuplicatesSearchStorage::from(result);
    if (!storage)
        return groups;
    storage->forEachItems([&](const std::int64_t&, const FileItemHash&, const auto& set) {
        if (set.count() < 2)
            return;
        std::set<std::string> paths;
        set.forEach([&](const filetree::FileSystemItemPtr& item) { paths.insert(item->path()); });
        groups.insert(paths);
    });
    return groups;
}

}  // namespace tdl::categories::testing
