// The archive of one scan root: a small binary format of our own, read only by
// decodeFormFile. Nodes are written in pre-order; each carries what the keyed
// coding of the tree carried: name ("p"), allocated size ("s"), the whole
// packed byte ("t"), logical size ("l"); a folder its package state ("ip")
// and child count ("ch"); the root its file-system sizes ("vs", "fs").
// Integers are little-endian.

#include "filetree/tree/VolumeSystemItem.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace tdl::filetree {

namespace {

constexpr char kMagic[8] = {'T', 'D', 'L', 'R', 'O', 'O', 'T', '1'};

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

class Writer {
public:
    void bytes(const void* data, std::size_t n) { m_out.append(static_cast<const char*>(data), n); }
    // Works on the unsigned type so that negative values shift predictably, lowest byte first: 258
    // as four bytes becomes 2, 1, 0, 0.
    template <typename T> void number(T v)
    {
        unsigned char b[sizeof(T)];
        auto u = static_cast<std::make_unsigned_t<T>>(v);
        for (std::size_t i = 0; i < sizeof(T); ++i)
            b[i] = static_cast<unsigned char>((u >> (8 * i)) & 0xFF);
        bytes(b, sizeof b);
    }
    const std::string& data() const { return m_out; }

private:
    std::string m_out;
};

class Reader {
public:
    explicit Reader(std::string data) : m_data(std::move(data)) {}
    bool bytes(void* out, std::size_t n)
    {
        // m_at never passes the end, so the subtraction cannot wrap, whereas m_at + n could
        // overflow for a huge n.
        if (m_data.size() - m_at < n)
            return false;
        std::memcpy(out, m_data.data() + m_at, n);
        m_at += n;
        return true;
    }
    template <typename T> bool number(T& v)
    {
        unsigned char b[sizeof(T)];
        if (!bytes(b, sizeof b))
            return false;
        std::make_unsigned_t<T> u = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            u |= static_cast<std::make_unsigned_t<T>>(b[i]) << (8 * i);
        v = static_cast<T>(u);
        return true;
    }
    bool text(std::string& out)
    {
        std::uint32_t n = 0;
        // The length is checked before use because assign() would quietly clamp it, and m_at would
        // then run past the end.
        if (!number(n) || m_data.size() - m_at < n)
            return false;
        out.assign(m_data, m_at, n);
        m_at += n;
        return true;
    }
    std::size_t remaining() const { return m_data.size() - m_at; }

private:
    std::string m_data;
    std::size_t m_at = 0;
};

// The field order and widths must match readNode in decodeFormFile. A file's record ends after the
// logical size.
void writeNode(Writer& w, const FileSystemItem& node)
{
    w.number<std::uint8_t>(static_cast<std::uint8_t>(node.kind()));
    w.number<std::uint32_t>(static_cast<std::uint32_t>(node.relativePath().size()));
    w.bytes(node.relativePath().data(), node.relativePath().size());
    w.number<std::int64_t>(node.gettotalsize());
    w.number<std::int32_t>(node.getPackedTimeCode());
    w.number<std::int64_t>(node.logicalSize());
    if (!node.isDir())
        return;
    w.number<std::uint8_t>(node.isPackage() ? 1 : 0);
    w.number<std::uint32_t>(static_cast<std::uint32_t>(node.numberOfChildren()));
}

}  // namespace

std::string VolumeSystemItem::saveAllFilesPath()
{
    // An unset or empty HOME gives "/rootObject.plist"; a trailing slash is not doubled.
    const char* home = std::getenv("HOME");
    std::string path = home && *home ? home : "";
    if (path.empty() || path.back() != '/')
        path += '/';
    return path + "rootObject.plist";
}

void VolumeSystemItem::clearSavedData(const std::string& path)
{
    std::remove(path.c_str());
}

// Builds the whole archive in memory first, so the file is only created once the tree has been
// walked. Answers false when the file exists or cannot be written.
bool VolumeSystemItem::encodeToFile(const std::string& path) const
{
    Writer w;
    w.bytes(kMagic, sizeof kMagic);
    w.number<std::int64_t>(m_volSize);
    w.number<std::int64_t>(m_volFreeSize);
    writeNode(w, *this);
    // Each entry is a folder and the index of its next child. An explicit stack keeps deep trees
    // off the call stack.
    std::vector<std::pair<const FolderSystemItem*, std::size_t>> stack{{this, 0}};
    while (!stack.empty()) {
        auto& [folder, next] = stack.back();
        if (next >= folder->numberOfChildren()) {
            stack.pop_back();
            continue;
        }
        // The index advances before the emplace_back below, which may reallocate the stack and
        // invalidate `folder` and `next`.
        const FileSystemItem* child = folder->childAtIndex(next++);
        writeNode(w, *child);
        if (child->isDir())
            stack.emplace_back(static_cast<const FolderSystemItem*>(child), 0);
    }
    // "x": never replaces an existing archive.
    File f(std::fopen(path.c_str(), "wbx"));
    if (!f)
        return false;
    bool ok = std::fwrite(w.data().data(), 1, w.data().size(), f.get()) == w.data().size();
    // The flush comes first in the expression so that it runs even after a short write; errors of
    // buffered data show up here.
    ok = std::fflush(f.get()) == 0 && ok;
    f.reset();
    // A partial file would make the next save fail, as the "x" mode refuses an existing path. This
    // call created the file, so no older archive is lost.
    if (!ok)
        std::remove(path.c_str());
    return ok;
}

// Answers null for an unreadable file, a wrong magic, a truncated or inconsistent record, or bytes
// left over. A partly built tree is released with `root`.
VolumeSystemItemPtr VolumeSystemItem::decodeFormFile(const std::string& path)
{
    File f(std::fopen(path.c_str(), "rb"));
    if (!f)
        return nullptr;
    std::string data;
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0)
        data.append(buffer, n);
    // fread answers 0 both at the end and on an error; without this test a half-read file would go
    // on to be decoded.
    if (std::ferror(f.get()))
        return nullptr;

    Reader r(std::move(data));
    char magic[8];
    std::int64_t volSize = 0, freeSize = 0;
    if (!r.bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0 || !r.number(volSize) ||
        !r.number(freeSize))
        return nullptr;

    struct Decoded {
        std::uint8_t kind = 0;
        std::string name;
        std::int64_t size = 0;
        std::int32_t packed = 0;
        std::int64_t logical = 0;
        std::uint8_t package = 0;
        std::uint32_t childCount = 0;
    };
    // The smallest record is a file with an empty name: 1 + 4 + 8 + 4 + 8 = 25 bytes. With 100
    // bytes left, a count of 5 is refused before any child is read.
    auto readNode = [&r](Decoded& d) {
        if (!r.number(d.kind) || d.kind > 2 || !r.text(d.name) || !r.number(d.size) || !r.number(d.packed) ||
            !r.number(d.logical))
            return false;
        if (d.kind == 0)
            return true;
        // Each child takes at least 25 bytes: a count beyond the data is corrupt.
        return r.number(d.package) && r.number(d.childCount) && d.childCount <= r.remaining() / 25;
    };
    Decoded top;
    if (!readNode(top) || top.kind != static_cast<std::uint8_t>(FileSystemItemKind::volume))
        return nullptr;
    VolumeSystemItemPtr root = create(top.name, volSize, freeSize);
    root->m_selfsize = top.size;
    root->m_selfLogicalSize = top.logical;
    root->m_timeCode = static_cast<std::uint8_t>(top.packed);
    // Marking the state as decided makes isPackage() answer the stored value instead of working it
    // out again.
    root->m_marks.fetch_or(kPackageDecidedMark | (top.package ? kPackageMark : 0));

    // Holds raw pointers: `root` keeps the top node alive and each parent's children array keeps
    // the others. For a root holding folder A (with file x) and file b, the records are root, A,
    // x, b: reading A lowers the root's count from 2 to 1 and pushes A with 1; x brings that to 0,
    // A is popped, and b goes to the root.
    std::vector<std::pair<FolderSystemItem*, std::uint32_t>> stack;
    if (top.childCount)
        stack.emplace_back(root.get(), top.childCount);
    while (!stack.empty()) {
        auto& [folder, remaining] = stack.back();
        if (remaining == 0) {
            stack.pop_back();
            continue;
        }
        // Lowered before a subfolder is pushed, because the push may reallocate the stack and
        // leave this reference dangling.
        --remaining;
        FolderSystemItem* parent = folder;
        Decoded d;
        if (!readNode(d) || d.kind == static_cast<std::uint8_t>(FileSystemItemKind::volume))
            return nullptr;
        FileSystemItemPtr node;
        if (d.kind == 0) {
            node = FileSystemItem::create(d.name, parent, false, d.size, 0, false, d.logical);
        } else {
            // Told not to append to the parent, since addChild() below does so without a duplicate
            // test. The time code 0 and hidden false are overwritten from the packed byte.
            node = FolderSystemItem::create(d.name, parent, false, d.size, false, 0, false, d.logical);
            node->m_marks.fetch_or(kPackageDecidedMark | (d.package ? kPackageMark : 0));
        }
        // The whole packed byte as stored: age bucket and all four flags.
        node->m_timeCode = static_cast<std::uint8_t>(d.packed);
        parent->addChild(node);
        node->setParent(parent);
        // Pushed last, so the next record read is this folder's first child, as pre-order demands.
        // Childless folders need no entry.
        if (d.kind != 0 && d.childCount)
            stack.emplace_back(static_cast<FolderSystemItem*>(node.get()), d.childCount);
    }
    // Leftover bytes mean that the child counts and the records disagree.
    if (r.remaining() != 0)
        return nullptr;
    return root;
}

}  // namespace tdl::filetree
