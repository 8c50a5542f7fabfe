/*
 * Unpacks a zip archive read from one descriptor into the folder behind another. The zip library
 * reads through a table of stream functions that share one DescriptorStream, owned by Archive for
 * as long as the archive is open. Unpacking walks the entries twice: readEntry first turns each
 * one into checked path parts while the declared sizes are added up, then extractCurrent makes the
 * folders and writes the data, counting real bytes against the same limits. The second walk pairs
 * entries with the checked list by index, so both walks must meet them in the same order.
 */
#include "platform/linux/downloader/ContentArchiveUnpacker.h"

#include "platform/linux/UniqueFd.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>
#include <vector>

namespace tdl::platform {

namespace {

using foundation::Failure;
using foundation::Ok;
using Outcome = foundation::Result<Ok, UnpackFailure>;

// Longer names are refused, not cut; the buffer in readEntry has one byte more for the terminator.
constexpr std::size_t kMaxNameBytes = 4096;
constexpr unsigned kUnixHost = 3;

// minizip reads the archive through these, from the descriptor it is handed
// with pread: the archive is never opened again by name.
struct DescriptorStream {
    int fd = -1;
    // Kept here because pread leaves the descriptor's own offset alone.
    ZPOS64_T position = 0;
    // The errno of a failed read; nothing clears it, so it stays set for the rest of the stream's
    // life.
    int error = 0;
};

// Returns the DescriptorStream given as opaque, which the other functions then receive as their
// stream; name and mode are ignored.
voidpf openStream(voidpf opaque, const void*, int)
{
    return opaque;
}

uLong readStream(voidpf, voidpf stream, void* buffer, uLong size)
{
    auto* s = static_cast<DescriptorStream*>(stream);
    ssize_t n;
    do
        n = ::pread(s->fd, buffer, size, static_cast<off_t>(s->position));
    while (n < 0 && errno == EINTR);
    // A failed read returns 0 bytes just as the end of the file does; errorStream is what tells
    // the two apart.
    if (n < 0) {
        s->error = errno;
        return 0;
    }
    s->position += static_cast<ZPOS64_T>(n);
    return static_cast<uLong>(n);
}

// Reports zero bytes written, since the archive is only read.
uLong writeStream(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

ZPOS64_T tellStream(voidpf, voidpf stream)
{
    return static_cast<DescriptorStream*>(stream)->position;
}

// Only moves the stored position. Seeking to offset 0 from the end of a 1000-byte file sets it to
// 1000, which tellStream then reports. A position past the end is accepted; a read there yields 0
// bytes.
long seekStream(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* s = static_cast<DescriptorStream*>(stream);
    ZPOS64_T base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) {
        base = s->position;
    } else if (origin == ZLIB_FILEFUNC_SEEK_END) {
        struct stat st {};
        if (::fstat(s->fd, &st) != 0)
            return -1;
        base = static_cast<ZPOS64_T>(st.st_size);
    } else if (origin != ZLIB_FILEFUNC_SEEK_SET) {
        return -1;
    }
    s->position = base + offset;
    return 0;
}

// Leaves the descriptor open, because it belongs to the caller of unpack.
int closeStream(voidpf, voidpf)
{
    return 0;
}

int errorStream(voidpf, voidpf stream)
{
    return static_cast<DescriptorStream*>(stream)->error;
}

// Closes the archive however unpacking ends.
class Archive {
public:
    explicit Archive(int fd) : m_stream{fd, 0, 0}
    {
        zlib_filefunc64_def functions{};
        functions.zopen64_file = openStream;
        functions.zread_file = readStream;
        functions.zwrite_file = writeStream;
        functions.ztell64_file = tellStream;
        functions.zseek64_file = seekStream;
        functions.zclose_file = closeStream;
        functions.zerror_file = errorStream;
        // The library keeps this address, so the Archive must stay where it is while m_zip is
        // open.
        functions.opaque = &m_stream;
        m_zip = unzOpen2_64("archive", &functions);
    }
    ~Archive()
    {
        if (m_zip)
            unzClose(m_zip);
    }
    // A copy would close the same handle twice, and its handle would still read through the stream
    // of the first object.
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    unzFile get() const { return m_zip; }

private:
    DescriptorStream m_stream;
    unzFile m_zip = nullptr;
};

// An entry's name after checking: "a/b/c.txt" has folders a and b and file name c.txt, while
// "a/b/" has the same folders and no file name.
struct Entry {
    std::vector<std::string> folders;  // the components before the last
    std::string fileName;              // empty for a folder entry
    std::uint64_t declaredSize = 0;
};

// Keeps empty parts so that readEntry can refuse them: "a//b" gives "a", "", "b". The loop also
// runs with start equal to the size, which gives "a/" its empty last part.
std::vector<std::string> componentsOf(std::string_view name)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= name.size()) {
        const auto end = name.find('/', start);
        parts.emplace_back(name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return parts;
}

foundation::Result<Entry, UnpackFailure> readEntry(unzFile zip)
{
    unz_file_info64 info{};
    char name[kMaxNameBytes + 1] = {};
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
        return Failure{UnpackFailure::unreadableArchive};
    // The archive states this length itself and it can exceed the buffer, so it is checked before
    // the view below is built from it.
    if (info.size_filename > kMaxNameBytes)
        return Failure{UnpackFailure::unsafeName};
    const std::string_view text(name, info.size_filename);
    // A NUL inside the name would end c_str() early, and the file created would not be the one
    // that was checked.
    if (text.empty() || text.front() == '/' || text.find('\0') != std::string_view::npos)
        return Failure{UnpackFailure::unsafeName};
    // The high byte of the version names the host system, and for Unix the upper 16 bits of the
    // attributes hold the file mode: 0xA1FF0000 shifted by 16 is octal 120777, a symbolic link.
    if ((info.version >> 8) == kUnixHost && S_ISLNK(static_cast<mode_t>(info.external_fa >> 16)))
        return Failure{UnpackFailure::linkEntry};

    Entry entry;
    auto parts = componentsOf(text);
    const bool isFolder = text.back() == '/';
    if (isFolder)
        parts.pop_back();  // the empty part after the last "/"
    for (const auto& part : parts)
        if (part.empty() || part == "." || part == "..")
            return Failure{UnpackFailure::unsafeName};
    if (!isFolder) {
        // There is a last part here, since the text is not empty and the loop above refused empty
        // parts.
        entry.fileName = parts.back();
        parts.pop_back();
    }
    entry.folders = std::move(parts);
    entry.declaredSize = info.uncompressed_size;
    return entry;
}

// Opens (making it when missing) each folder of `components` below `root`,
// one step at a time, never following a link.
UniqueFd openFolders(int root, const std::vector<std::string>& components)
{
    // Works on a duplicate, so the caller's root stays open and the result can be closed on its
    // own; with no components the result is the root itself.
    UniqueFd current(::dup(root));
    for (const auto& component : components) {
        if (!current.valid())
            return current;
        if (::mkdirat(current.get(), component.c_str(), 0755) != 0 && errno != EEXIST)
            return UniqueFd();
        // EEXIST above may also mean a file or a link of that name; these flags make the open fail
        // for both.
        current = UniqueFd(::openat(current.get(), component.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    return current;
}

// Goes on after short writes; a write of 0 bytes counts as failure, so the loop cannot spin.
bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Writes the entry the zip handle currently stands on; `total` carries the bytes written so far
// from one entry to the next.
Outcome extractCurrent(unzFile zip, const Entry& entry, int destinationFd, const ArchiveLimits& limits,
                       std::uint64_t& total)
{
    UniqueFd folder = openFolders(destinationFd, entry.folders);
    if (!folder.valid())
        return Failure{UnpackFailure::writeFailed};
    if (entry.fileName.empty())
        return Ok{};
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return Failure{UnpackFailure::unreadableArchive};
    UniqueFd file(
        ::openat(folder.get(), entry.fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    // From here failures are stored instead of returned, so that the open entry is still closed
    // below; the first failure is the one kept.
    Outcome outcome = Ok{};
    if (!file.valid())
        outcome = Failure{UnpackFailure::writeFailed};
    std::uint64_t written = 0;
    std::vector<char> buffer(64 * 1024);
    while (outcome.ok()) {
        const int n = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (n == 0)
            break;
        if (n < 0) {
            outcome = Failure{UnpackFailure::unreadableArchive};
            break;
        }
        // Counted before writing, so the chunk that crosses a limit never reaches the disk. With a
        // limit of 100 KiB and reads of 64 KiB, the first chunk is written and the second, making
        // 128 KiB, ends the entry.
        written += static_cast<std::uint64_t>(n);
        total += static_cast<std::uint64_t>(n);
        if (written > limits.maxEntryBytes)
            outcome = Failure{UnpackFailure::entryTooLarge};
        else if (total > limits.maxTotalBytes)
            outcome = Failure{UnpackFailure::contentTooLarge};
        else if (!writeAll(file.get(), buffer.data(), static_cast<std::size_t>(n)))
            outcome = Failure{UnpackFailure::writeFailed};
    }
    // A damaged entry (its checksum) shows when it is closed.
    if (unzCloseCurrentFile(zip) != UNZ_OK && outcome.ok())
        outcome = Failure{UnpackFailure::unreadableArchive};
    return outcome;
}

}  // namespace

Outcome ContentArchiveUnpacker::unpack(int archiveFd, int destinationFd, const ArchiveLimits& limits)
{
    Archive archive(archiveFd);
    unzFile zip = archive.get();
    if (!zip)
        return Failure{UnpackFailure::unreadableArchive};

    // First every entry is checked, so a refused archive writes nothing.
    std::vector<Entry> entries;
    std::uint64_t declaredTotal = 0;
    for (int status = unzGoToFirstFile(zip); status != UNZ_END_OF_LIST_OF_FILE; status = unzGoToNextFile(zip)) {
        if (status != UNZ_OK)
            return Failure{UnpackFailure::unreadableArchive};
        auto entry = readEntry(zip);
        if (!entry)
            return Failure{entry.error()};
        if (entry.value().declaredSize > limits.maxEntryBytes)
            return Failure{UnpackFailure::entryTooLarge};
        // Each size has passed the entry limit and the sum is checked after every addition, so
        // with limits well below 2^64 it cannot wrap around.
        declaredTotal += entry.value().declaredSize;
        if (declaredTotal > limits.maxTotalBytes)
            return Failure{UnpackFailure::contentTooLarge};
        entries.push_back(std::move(entry.value()));
    }

    // Starts again at zero: the declared sizes only refuse early, while this counts what really
    // comes out.
    std::uint64_t total = 0;
    std::size_t index = 0;
    for (int status = unzGoToFirstFile(zip); status != UNZ_END_OF_LIST_OF_FILE; status = unzGoToNextFile(zip)) {
        // More entries than the first walk found means the archive changed or reads differently,
        // so there is no checked entry to use.
        if (status != UNZ_OK || index >= entries.size())
            return Failure{UnpackFailure::unreadableArchive};
        if (auto done = extractCurrent(zip, entries[index++], destinationFd, limits, total); !done)
            return done;
    }
    return Ok{};
}

}  // namespace tdl::platform
