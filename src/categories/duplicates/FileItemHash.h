#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace tdl::categories {

// Which content a key stands for. Part of the key: keys of two kinds never
// compare equal, so a digest of three windows can never match a digest of a
// whole file (or a name) that happens to be the same text.
enum class FileItemHashKind : std::uint8_t {
    // MD5 over every byte of the file.
    wholeContent = 0,
    // MD5 over three windows of the file: only a first filter, never a group.
    partialContent = 1,
    // An empty file: its name followed by ":#filename#"; nothing is read.
    emptyFileName = 2,
};

// The content key a file is filed under, beside its logical size. A value:
// the kind and its text, with the hash of both computed once when made.
class FileItemHash {
public:
    FileItemHash() = delete;
    FileItemHash(FileItemHashKind kind, std::string value);

    FileItemHashKind kind() const { return m_kind; }
    const std::string& value() const { return m_value; }
    std::size_t hash() const { return m_hash; }

    friend bool operator==(const FileItemHash& a, const FileItemHash& b)
    {
        return a.m_hash == b.m_hash && a.m_kind == b.m_kind && a.m_value == b.m_value;
    }

private:
    FileItemHashKind m_kind;
    std::string m_value;
    std::size_t m_hash;
};

// The only kind of FileItemHash there is: one over a text (a digest string or
// an empty file's name key). Adds no state, so it may be kept as a FileItemHash.
class StringFileItemHash final : public FileItemHash {
public:
    StringFileItemHash(FileItemHashKind kind, std::string value) : FileItemHash(kind, std::move(value)) {}

    // The key of an empty file named `name` (bytes as the tree keeps them).
    static StringFileItemHash emptyFileKey(std::string_view name);
};

}  // namespace tdl::categories

template <> struct std::hash<tdl::categories::FileItemHash> {
    std::size_t operator()(const tdl::categories::FileItemHash& key) const noexcept { return key.hash(); }
};
