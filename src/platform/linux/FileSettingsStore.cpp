#include "platform/linux/FileSettingsStore.h"

#include "platform/linux/PosixFile.h"
#include "platform/linux/UserBaseDirectories.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tdl::platform {

using foundation::StoredArray;
using foundation::StoredData;
using foundation::StoredDate;
using foundation::StoredDictionary;
using foundation::StoredValue;

namespace {

// File layout:
//   "TANDREL-SETTINGS 1\n" <value> "\nEND " <16 hex digits> "\n"
// where <value> is the top-level dictionary and the hex digits are the FNV-1a
// 64-bit hash of <value>. A value is one tag letter and its payload:
//   F, T                      false, true
//   i<decimal>;               64-bit integer
//   r<16 hex digits>;         double, its IEEE-754 bits (exact, also -0, inf, NaN)
//   s<length>:<bytes>         string, raw bytes
//   d<length>:<bytes>         data, raw bytes
//   t<decimal>;               date, nanoseconds since the Unix epoch
//   a<count>[<value>...]      array
//   m<count>{<length>:<key bytes><value>...}   dictionary, keys ascending and unique
// A newline may stand before any value, key or closing bracket; the writer puts
// one before each top-level key so the file reads one setting per line.
constexpr std::string_view kHeader = "TANDREL-SETTINGS 1\n";
constexpr std::string_view kTrailer = "\nEND ";
constexpr int kMaxDepth = 128;  // deeper nesting is taken as corruption, not recursed into

std::uint64_t fnv1a(std::string_view bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

void appendHex64(std::string& out, std::uint64_t v)
{
    static constexpr char digits[] = "0123456789abcdef";
    for (int shift = 60; shift >= 0; shift -= 4)
        out.push_back(digits[(v >> shift) & 0xf]);
}

void appendDecimal(std::string& out, std::int64_t v)
{
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, end);
}

void appendBytes(std::string& out, char tag, std::string_view bytes)
{
    if (tag)
        out.push_back(tag);
    appendDecimal(out, static_cast<std::int64_t>(bytes.size()));
    out.push_back(':');
    out.append(bytes);
}

void encodeValue(std::string& out, const StoredValue& value, bool topLevel);

void encodeDictionary(std::string& out, const StoredDictionary& dict, bool topLevel)
{
    out.push_back('m');
    appendDecimal(out, static_cast<std::int64_t>(dict.size()));
    out.push_back('{');
    for (const auto& [key, value] : dict) {
        if (topLevel)
            out.push_back('\n');
        appendBytes(out, 0, key);
        encodeValue(out, value, false);
    }
    if (topLevel && !dict.empty())
        out.push_back('\n');
    out.push_back('}');
}

void encodeValue(std::string& out, const StoredValue& value, bool topLevel)
{
    struct Visitor {
        std::string& out;
        bool topLevel;
        void operator()(bool b) const { out.push_back(b ? 'T' : 'F'); }
        void operator()(std::int64_t i) const
        {
            out.push_back('i');
            appendDecimal(out, i);
            out.push_back(';');
        }
        void operator()(double d) const
        {
            std::uint64_t bits;
            static_assert(sizeof bits == sizeof d);
            std::memcpy(&bits, &d, sizeof bits);
            out.push_back('r');
            appendHex64(out, bits);
            out.push_back(';');
        }
        void operator()(const std::string& s) const { appendBytes(out, 's', s); }
        void operator()(const StoredData& data) const
        {
            appendBytes(out, 'd', std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
        }
        void operator()(const StoredDate& date) const
        {
            out.push_back('t');
            appendDecimal(out, std::chrono::duration_cast<std::chrono::nanoseconds>(date.time_since_epoch()).count());
            out.push_back(';');
        }
        void operator()(const StoredArray& array) const
        {
            out.push_back('a');
            appendDecimal(out, static_cast<std::int64_t>(array.size()));
            out.push_back('[');
            for (const auto& element : array)
                encodeValue(out, element, false);
            out.push_back(']');
        }
        void operator()(const StoredDictionary& dict) const { encodeDictionary(out, dict, topLevel); }
    };
    std::visit(Visitor{out, topLevel}, value.value);
}

// A strict reader over the encoded bytes: any deviation fails the whole file.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    bool atEnd() const { return m_pos == m_bytes.size(); }

    std::optional<StoredValue> value(int depth)
    {
        if (depth > kMaxDepth)
            return std::nullopt;
        skipNewlines();
        if (atEnd())
            return std::nullopt;
        const char tag = m_bytes[m_pos++];
        switch (tag) {
        case 'F': return StoredValue(false);
        case 'T': return StoredValue(true);
        case 'i': {
            auto i = integer();
            if (!i || !expect(';'))
                return std::nullopt;
            return StoredValue(*i);
        }
        case 'r': {
            auto bits = hex64();
            if (!bits || !expect(';'))
                return std::nullopt;
            double d;
            std::memcpy(&d, &*bits, sizeof d);
            return StoredValue(d);
        }
        case 's': {
            auto bytes = lengthPrefixed();
            if (!bytes)
                return std::nullopt;
            return StoredValue(std::string(*bytes));
        }
        case 'd': {
            auto bytes = lengthPrefixed();
            if (!bytes)
                return std::nullopt;
            return StoredValue(StoredData(bytes->begin(), bytes->end()));
        }
        case 't': {
            auto ns = integer();
            if (!ns || !expect(';'))
                return std::nullopt;
            const auto sinceEpoch = std::chrono::duration_cast<StoredDate::duration>(std::chrono::nanoseconds(*ns));
            return StoredValue(StoredDate(sinceEpoch));
        }
        case 'a': return array(depth);
        case 'm': {
            auto dict = dictionary(depth);
            if (!dict)
                return std::nullopt;
            return StoredValue(std::move(*dict));
        }
        default: return std::nullopt;
        }
    }

    std::optional<StoredDictionary> dictionary(int depth)
    {
        auto count = length('{');
        if (!count)
            return std::nullopt;
        StoredDictionary dict;
        for (std::size_t n = 0; n < *count; ++n) {
            skipNewlines();
            auto key = lengthPrefixed();
            if (!key)
                return std::nullopt;
            // Keys are written ascending; anything else (a repeat) is damage.
            if (!dict.empty() && !(dict.rbegin()->first < *key))
                return std::nullopt;
            auto element = value(depth + 1);
            if (!element)
                return std::nullopt;
            dict.emplace_hint(dict.end(), std::string(*key), std::move(*element));
        }
        skipNewlines();
        if (!expect('}'))
            return std::nullopt;
        return dict;
    }

private:
    std::optional<StoredValue> array(int depth)
    {
        auto count = length('[');
        if (!count)
            return std::nullopt;
        StoredArray elements;
        for (std::size_t n = 0; n < *count; ++n) {
            auto element = value(depth + 1);
            if (!element)
                return std::nullopt;
            elements.push_back(std::move(*element));
        }
        skipNewlines();
        if (!expect(']'))
            return std::nullopt;
        return StoredValue(std::move(elements));
    }

    void skipNewlines()
    {
        while (m_pos < m_bytes.size() && m_bytes[m_pos] == '\n')
            ++m_pos;
    }

    bool expect(char c)
    {
        if (m_pos >= m_bytes.size() || m_bytes[m_pos] != c)
            return false;
        ++m_pos;
        return true;
    }

    std::optional<std::int64_t> integer()
    {
        std::int64_t v = 0;
        const char* begin = m_bytes.data() + m_pos;
        const char* end = m_bytes.data() + m_bytes.size();
        auto [next, ec] = std::from_chars(begin, end, v);
        if (ec != std::errc() || next == begin)
            return std::nullopt;
        m_pos += static_cast<std::size_t>(next - begin);
        return v;
    }

    std::optional<std::uint64_t> hex64()
    {
        if (m_bytes.size() - m_pos < 16)
            return std::nullopt;
        std::uint64_t v = 0;
        for (int n = 0; n < 16; ++n) {
            const char c = m_bytes[m_pos++];
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else
                return std::nullopt;
            v = (v << 4) | static_cast<std::uint64_t>(digit);
        }
        return v;
    }

    // A count or length followed by `terminator`; never more than the bytes
    // left, so a damaged number cannot make the reader reserve or skip past the end.
    std::optional<std::size_t> length(char terminator)
    {
        auto n = integer();
        if (!n || *n < 0 || static_cast<std::uint64_t>(*n) > m_bytes.size() - m_pos || !expect(terminator))
            return std::nullopt;
        return static_cast<std::size_t>(*n);
    }

    std::optional<std::string_view> lengthPrefixed()
    {
        auto n = length(':');
        if (!n || *n > m_bytes.size() - m_pos)
            return std::nullopt;
        auto bytes = m_bytes.substr(m_pos, *n);
        m_pos += *n;
        return bytes;
    }

    std::string_view m_bytes;
    std::size_t m_pos = 0;
};

std::pair<std::string, std::string> splitPath(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    if (slash == 0)
        return {"/", path.substr(1)};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

std::string tempPrefix(const std::string& name)
{
    return name + ".tmp-";
}

// The file a settings path stands for: a symbolic link there (a dotfile kept
// in a repository and linked into place) is followed to its final target,
// which need not exist yet, so that a write replaces the target and leaves
// the link as it is. A loop or a chain above the kernel's own limit answers
// the path itself.
std::string writtenFile(const std::string& path)
{
    std::string current = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        std::string target(static_cast<std::size_t>(PATH_MAX), '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size())
            return path;
        target.resize(static_cast<std::size_t>(length));
        if (target.front() != '/')
            target = splitPath(current).first + "/" + target;
        current = std::move(target);
    }
    return path;
}

// Creates `dir` and its missing parents, private to the user (0700).
bool makeFolders(const std::string& dir)
{
    struct stat st;
    if (::stat(dir.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    if (errno != ENOENT)
        return false;
    const auto [parent, name] = splitPath(dir);
    if (parent != dir && !makeFolders(parent))
        return false;
    return ::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool fsyncFolder(const std::string& dir)
{
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

enum class ReadOutcome {
    read,
    missing,
    failed
};

ReadOutcome readWholeFile(const std::string& path, std::string& out)
{
    // O_NONBLOCK: a named pipe in the file's place must not make the open wait
    // for a writer; it is refused below like anything that is not a regular file.
    // Reads of a regular file ignore the flag.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return (errno == ENOENT || errno == ENOTDIR) ? ReadOutcome::missing : ReadOutcome::failed;
    // A file above the limit is no settings file this store wrote: it is set
    // aside unread. The read is bounded too, for a file that grows meanwhile.
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
        static_cast<std::uint64_t>(st.st_size) > FileSettingsStore::kMaxFileSize) {
        ::close(fd);
        return ReadOutcome::failed;
    }
    out.clear();
    out.reserve(static_cast<std::size_t>(st.st_size));
    const bool ok = readRemaining(fd, out, FileSettingsStore::kMaxFileSize);
    ::close(fd);
    return ok ? ReadOutcome::read : ReadOutcome::failed;
}

std::string utcTimestamp()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    ::gmtime_r(&now, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &tm);
    return buffer;
}

}  // namespace

std::string FileSettingsStore::encode(const StoredDictionary& values)
{
    std::string body;
    encodeDictionary(body, values, true);
    std::string out;
    out.reserve(kHeader.size() + body.size() + kTrailer.size() + 17);
    out.append(kHeader);
    out.append(body);
    out.append(kTrailer);
    appendHex64(out, fnv1a(body));
    out.push_back('\n');
    return out;
}

std::optional<StoredDictionary> FileSettingsStore::decode(std::string_view bytes)
{
    constexpr std::size_t trailerSize = kTrailer.size() + 16 + 1;
    if (bytes.size() < kHeader.size() + trailerSize || bytes.substr(0, kHeader.size()) != kHeader)
        return std::nullopt;
    const std::string_view body = bytes.substr(kHeader.size(), bytes.size() - kHeader.size() - trailerSize);
    const std::string_view trailer = bytes.substr(bytes.size() - trailerSize);
    if (trailer.substr(0, kTrailer.size()) != kTrailer || trailer.back() != '\n')
        return std::nullopt;
    std::string expected;
    appendHex64(expected, fnv1a(body));
    if (trailer.substr(kTrailer.size(), 16) != expected)
        return std::nullopt;
    // The top level is one dictionary and nothing after it.
    if (body.empty() || body.front() != 'm')
        return std::nullopt;
    Reader reader(body.substr(1));
    auto values = reader.dictionary(0);
    if (!values || !reader.atEnd())
        return std::nullopt;
    return values;
}

std::string FileSettingsStore::defaultPath()
{
    return userBaseDirectory("XDG_CONFIG_HOME", ".config") + "/tandrel/settings";
}

FileSettingsStore::FileSettingsStore(std::string path) : m_path(std::move(path))
{
    load();
}

FileSettingsStore::~FileSettingsStore()
{
    synchronize();
}

void FileSettingsStore::load()
{
    const auto [dir, name] = splitPath(writtenFile(m_path));

    // Temporary files of a write that never reached its rename. Their content
    // is incomplete or superseded; the main file is the last complete state.
    if (DIR* folder = ::opendir(dir.c_str())) {
        const std::string prefix = tempPrefix(name);
        while (const dirent* entry = ::readdir(folder)) {
            if (std::string_view(entry->d_name).starts_with(prefix))
                ::unlinkat(::dirfd(folder), entry->d_name, 0);
        }
        ::closedir(folder);
    }

    std::string bytes;
    switch (readWholeFile(m_path, bytes)) {
    case ReadOutcome::missing: return;
    case ReadOutcome::read:
        if (auto values = decode(bytes)) {
            m_values = std::move(*values);
            return;
        }
        break;
    case ReadOutcome::failed: break;
    }
    if (!setAside())
        m_writable = false;
}

bool FileSettingsStore::setAside()
{
    // The damaged file itself, not a link to it, so that the link stays.
    const std::string file = writtenFile(m_path);
    const std::string base = file + ".corrupt-" + utcTimestamp();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string target = attempt == 0 ? base : base + "-" + std::to_string(attempt);
        // Never replace an earlier set-aside file of the same second.
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno == EEXIST)
            continue;
        if (errno == EINVAL) {
            // The file system cannot rename without replacing; check by hand.
            struct stat st;
            if (::lstat(target.c_str(), &st) == 0)
                continue;
            return ::rename(file.c_str(), target.c_str()) == 0;
        }
        return false;
    }
    return false;
}

std::optional<StoredValue> FileSettingsStore::objectForKey(const std::string& key) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_values.find(key);
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

void FileSettingsStore::setObject(const std::string& key, StoredValue value)
{
    std::lock_guard lock(m_mutex);
    auto it = m_values.find(key);
    if (it != m_values.end() && it->second == value)
        return;
    m_values.insert_or_assign(key, std::move(value));
    m_dirty = true;
    ++m_generation;
}

void FileSettingsStore::removeObject(const std::string& key)
{
    std::lock_guard lock(m_mutex);
    if (m_values.erase(key) == 0)
        return;
    m_dirty = true;
    ++m_generation;
}

std::vector<std::string> FileSettingsStore::allKeys() const
{
    std::lock_guard lock(m_mutex);
    return foundation::keysOf(m_values);
}

bool FileSettingsStore::synchronize()
{
    std::lock_guard writeLock(m_writeMutex);
    std::string bytes;
    std::uint64_t generation;
    {
        std::lock_guard lock(m_mutex);
        if (!m_writable)
            return false;
        if (!m_dirty)
            return true;
        bytes = encode(m_values);
        generation = m_generation;
    }
    // A file the next load would set aside unread is not written: the old
    // file stays, and the values stay in memory, dirty.
    const bool ok = bytes.size() <= kMaxFileSize && writeAtomically(bytes);
    std::lock_guard lock(m_mutex);
    // A change made during the write is not in the file yet: stay dirty.
    if (ok && generation == m_generation)
        m_dirty = false;
    return ok;
}

bool FileSettingsStore::writeAtomically(const std::string& bytes) const
{
    // Written next to the link's target and renamed onto it: atomic there.
    const std::string file = writtenFile(m_path);
    const auto [dir, name] = splitPath(file);
    if (!makeFolders(dir))
        return false;

    // A unique name per write: two processes writing at once never share a temporary file.
    std::string temp = dir + "/" + tempPrefix(name) + "XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);  // created 0600: the settings hold the user's paths
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temp.c_str(), file.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // Without this the rename itself may not survive a power loss.
    return fsyncFolder(dir);
}

}  // namespace tdl::platform
