/*
 * Implements the nodes of the file tree: how they are allocated, counted, freed, named and asked.
 * A node and its name share one block of memory, and calls that differ for folders and volumes are
 * sent on by the node's kind instead of through virtual methods. A folder holds counted references
 * to its children, while a child's link to its parent is a plain pointer unless a mark says it is
 * counted too. Paths, flags and size changes are worked out by climbing those links. Data that few
 * nodes need sits in a side table under striped locks, and a mark in the node tells whether it has
 * an entry there.
 */
#include "filetree/tree/FileSystemItem.h"

#include "filetree/tree/FolderSystemItem.h"
#include "filetree/tree/NodeMemory.h"
#include "filetree/tree/PhotoDateReader.h"
#include "filetree/tree/VolumeSystemItem.h"
#include "foundation/PathText.h"
#include "platform/api/FileAttributeReader.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>

namespace tdl::filetree {

// These sizes are paid once per node of the tree, so a new field, or a first virtual method with
// its table pointer, stops the build here.
static_assert(sizeof(FileSystemItem) == 40, "a file node must stay 40 bytes before its name");
static_assert(sizeof(FolderSystemItem) == 72, "a folder node must stay 72 bytes before its name");
static_assert(sizeof(FileSystemItemPtr) == sizeof(void*), "a node reference is one pointer");

// Loaded on first request; every field is guarded by the node's stripe lock.
struct FileSystemItem::LazyData {
    // A flag of its own is needed because default attributes cannot be told from loaded ones.
    bool attributesLoaded = false;
    FileSystemItemAttributes attributes;
    // Set after the first lookup even if it found no date, so that a missing date is remembered as
    // well.
    bool photoDateLoaded = false;
    std::optional<Date> photoDate;
    bool autoSelectNameBuilt = false;
    std::string autoSelectName;
    // While unset, extension() derives the answer from the name.
    std::optional<std::string> extension;
};

namespace {

// "The node's own lock" without a mutex per node: nodes hash onto a fixed
// table of stripes, each a mutex and the lazily loaded data of its nodes
// (kept out of the node, since only the few nodes a category or a display asks
// about ever get any). Two nodes may share a stripe; nothing holds one stripe
// while taking another, so sharing cannot deadlock.
struct LazyStripe {
    std::mutex lock;
    // Keyed by address, so a dying node must take its entry out: a later node may be given the
    // same address and would inherit the data.
    std::unordered_map<const FileSystemItem*, std::unique_ptr<FileSystemItem::LazyData>> data;
};

LazyStripe& stripeFor(const void* node)
{
    // Never destroyed: a thread that releases the last nodes of a tree while
    // the process exits (a queue tearing down the model) still finds it.
    static LazyStripe* const stripes = new LazyStripe[64];
    // The low four address bits are dropped, and the shift by 58 leaves the top 6 bits of the
    // product, an index from 0 to 63. The shift and the table size of 64 must change together.
    auto key = reinterpret_cast<std::uintptr_t>(node) >> 4;
    return stripes[(key * 0x9E3779B97F4A7C15ull) >> 58];
}

// The part after the last slash, trailing slashes ignored: "/a/b/" gives "b". The root "/" stays
// "/", and a path without a slash comes back whole.
std::string_view lastComponent(std::string_view path)
{
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    if (path == "/")
        return path;
    auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

// ---- allocation and lifetime

std::size_t FileSystemItem::objectSize(FileSystemItemKind kind)
{
    switch (kind) {
    case FileSystemItemKind::file: return sizeof(FileSystemItem);
    case FileSystemItemKind::folder: return sizeof(FolderSystemItem);
    case FileSystemItemKind::volume: return sizeof(VolumeSystemItem);
    }
    // Reached only by a value outside the enum.
    return sizeof(VolumeSystemItem);
}

// The name starts right behind the object, so its place depends on m_kind, which must be the kind
// the block was allocated for. No zero ends the bytes: read them with m_nameLength.
const char* FileSystemItem::nameBytes() const
{
    return reinterpret_cast<const char*>(this) + objectSize(m_kind);
}

void* FileSystemItem::allocateWithName(FileSystemItemKind kind, std::string_view name)
{
    std::size_t head = objectSize(kind);
    void* memory = NodeMemory::allocate(head + name.size());
    // An empty view may have a null data pointer, which memcpy must not be given even for zero
    // bytes. The name can be written before the constructor runs because it lies beyond the
    // object.
    if (!name.empty())
        std::memcpy(static_cast<char*>(memory) + head, name.data(), name.size());
    return memory;
}

FileSystemItem::FileSystemItem(FileSystemItemKind kind, std::uint32_t nameLength, FolderSystemItem* parent,
                               std::int64_t itemsize, std::uint8_t timeCode, bool hidden, std::int64_t logicalFileSize)
    : m_nameLength(nameLength), m_parent(parent), m_selfsize(itemsize), m_selfLogicalSize(logicalFileSize),
      m_timeCode(static_cast<std::uint8_t>(timeCode & kTimeCodeMask)), m_kind(kind)
{
    setHiddenFlag(hidden);
    // The surplus of the item size over the logical size: 8192 against 5000 stores 3192. When the
    // logical size is equal or larger, 0 is stored. The mask keeps the low 16 bits.
    std::int64_t delta = itemsize - logicalFileSize;
    m_deltaSizetoReal = delta > 0 ? static_cast<std::uint16_t>(delta & 0xFFFF) : 0;
}

FileSystemItem::~FileSystemItem()
{
    // Without the mark there is no entry in the table, so a node that never had lazy data is
    // destroyed without taking a lock.
    if (!(m_marks.load(std::memory_order_acquire) & kHasLazyDataMark))
        return;
    LazyStripe& stripe = stripeFor(this);
    // Declared before the guard and therefore destroyed after it, once the stripe is unlocked.
    std::unique_ptr<LazyData> data;  // freed outside the lock
    std::lock_guard lock(stripe.lock);
    if (auto it = stripe.data.find(this); it != stripe.data.end()) {
        data = std::move(it->second);
        stripe.data.erase(it);
    }
}

// With a parent but without appending, the node merely points at the folder and does not keep it
// alive; retainParentLink() adds that count. The kind given to the allocation and to the
// constructor must be the same, or the name would be looked for at the wrong offset.
FileSystemItemPtr FileSystemItem::create(std::string_view name, FolderSystemItem* parent,
                                         bool parentShouldAppendToChildren, std::int64_t itemsize,
                                         std::uint8_t timeCode, bool hidden, std::int64_t logicalFileSize)
{
    void* memory = allocateWithName(FileSystemItemKind::file, name);
    auto* node = new (memory) FileSystemItem(FileSystemItemKind::file, static_cast<std::uint32_t>(name.size()), parent,
                                             itemsize, timeCode, hidden, logicalFileSize);
    FileSystemItemPtr ref(node);
    if (parentShouldAppendToChildren && parent)
        parent->addChild(ref);
    return ref;
}

void FileSystemItem::intrusiveRelease() const noexcept
{
    // fetch_sub returns the count before the change, so 1 means this was the last reference. The
    // acquire-release order makes writes done by earlier holders visible before the node is
    // destroyed.
    if (m_refCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        freeChain(const_cast<FileSystemItem*>(this));
}

// Frees `first` (whose count reached zero) and everything that only it kept
// alive, with an explicit work list instead of recursion, so trees of any
// depth are released on a small stack. Children that survive (someone else
// holds them) lose their link to the freed folder.
void FileSystemItem::freeChain(FileSystemItem* first) noexcept
{
    // Without a virtual destructor the kind has to choose the right one. The nodes were built by
    // placement new, so their memory goes back to NodeMemory in a separate step.
    auto destroyOne = [](FileSystemItem* node) {
        switch (node->m_kind) {
        case FileSystemItemKind::file: node->~FileSystemItem(); break;
        case FileSystemItemKind::folder: static_cast<FolderSystemItem*>(node)->~FolderSystemItem(); break;
        case FileSystemItemKind::volume: static_cast<VolumeSystemItem*>(node)->~VolumeSystemItem(); break;
        }
        NodeMemory::release(static_cast<void*>(node));
    };
    // Drops one reference and queues the node only if that was the last, so a node enters the list
    // once.
    auto releaseInto = [](FileSystemItem* node, std::vector<FileSystemItem*>& pending) {
        if (node->m_refCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
            pending.push_back(node);
    };

    // A file with a plain parent link has nothing further to release, so it is freed without
    // allocating the work list.
    if (!first->isDir() && !first->ownsParentLink()) {
        destroyOne(first);
        return;
    }
    std::vector<FileSystemItem*> pending{first};
    while (!pending.empty()) {
        FileSystemItem* node = pending.back();
        pending.pop_back();
        if (node->isDir()) {
            auto* folder = static_cast<FolderSystemItem*>(node);
            std::uint32_t count = 0;
            // The folder gives up its child array here, and this loop becomes its owner: it drops
            // each reference and then frees the array itself.
            FileSystemItemPtr* children = folder->takeChildren(count);
            for (std::uint32_t i = 0; i < count; ++i) {
                // detach() hands over the pointer without lowering the count; releaseInto() lowers
                // it below. The parent link must be cleared before that, since afterwards another
                // holder may free the child at any time.
                FileSystemItem* child = children[i].detach();
                if (child->m_parent == folder && !child->ownsParentLink())
                    child->m_parent = nullptr;
                releaseInto(child, pending);
            }
            ::operator delete(static_cast<void*>(children));
        }
        // A counted parent link is given back before the node is destroyed, while its fields can
        // still be read. This may queue the parent, so the work can climb as well as descend.
        if (node->ownsParentLink() && node->m_parent)
            releaseInto(node->m_parent, pending);
        destroyOne(node);
    }
}

// Makes the link to the parent a counted one, for a node that must keep its folder alive. The mark
// records that exactly one count was taken, so a second call does nothing.
void FileSystemItem::retainParentLink()
{
    if (!m_parent || ownsParentLink())
        return;
    m_parent->intrusiveRetain();
    m_marks.fetch_or(kOwnsParentMark, std::memory_order_relaxed);
}

// Turns a counted link to this folder back into a plain one. A folder that holds a child which in
// turn counts the folder would form a cycle, and neither count could reach zero.
void FileSystemItem::dropParentLinkIfOwnedBy(const FolderSystemItem* folder)
{
    if (m_parent != folder || !ownsParentLink())
        return;
    m_marks.fetch_and(static_cast<std::uint8_t>(~kOwnsParentMark), std::memory_order_relaxed);
    // The caller holds `folder` (it is adding to it), so this never frees it.
    m_parent->intrusiveRelease();
}

// The new link is always a plain one, even if the old one was counted. Setting the same parent
// again changes nothing and keeps a counted link counted.
void FileSystemItem::setParent(FolderSystemItem* parent)
{
    if (parent == m_parent)
        return;
    FolderSystemItem* old = m_parent;
    bool owned = ownsParentLink();
    m_parent = parent;
    if (owned) {
        m_marks.fetch_and(static_cast<std::uint8_t>(~kOwnsParentMark), std::memory_order_relaxed);
        // Comes last because it may free the old folder; by now the node no longer points to it.
        old->intrusiveRelease();
    }
}

FolderSystemItem* FileSystemItem::asFolder()
{
    return isDir() ? static_cast<FolderSystemItem*>(this) : nullptr;
}

const FolderSystemItem* FileSystemItem::asFolder() const
{
    return isDir() ? static_cast<const FolderSystemItem*>(this) : nullptr;
}

// ---- names and paths

std::string_view FileSystemItem::name() const
{
    // A root may carry a whole path as its name, so "/data/photos" is shown as "photos"; below the
    // root the stored name is already a single component.
    return m_parent ? relativePath() : lastComponent(relativePath());
}

void FileSystemItem::appendPath(std::string& out) const
{
    // Gather the chain first so the path is built in one allocation.
    const FileSystemItem* chain[64];
    // Used only for chains deeper than 64 nodes: the first 64 are copied over once, and from then
    // on the vector holds the entire chain.
    std::vector<const FileSystemItem*> longChain;
    std::size_t depth = 0;
    std::size_t length = 0;
    for (const FileSystemItem* n = this; n; n = n->m_parent) {
        if (depth < 64)
            chain[depth] = n;
        else {
            if (longChain.empty())
                longChain.assign(chain, chain + 64);
            longChain.push_back(n);
        }
        ++depth;
        // One extra byte per node for a separator; at worst this reserves slightly too much.
        length += n->m_nameLength + 1;
    }
    out.reserve(out.size() + length);
    std::size_t start = out.size();
    // The chain was gathered from the node upwards, so it is read backwards to start at the root.
    for (std::size_t i = depth; i-- > 0;) {
        const FileSystemItem* n = longChain.empty() ? chain[i] : longChain[i];
        // No slash goes before the first component, whatever `out` already held, nor after one
        // that ends in a slash: "/" and "usr" give "/usr".
        if (out.size() > start && out.back() != '/')
            out.push_back('/');
        out.append(n->relativePath());
    }
}

std::string FileSystemItem::path() const
{
    std::string out;
    appendPath(out);
    return out;
}

std::string FileSystemItem::extension() const
{
    // An extension set by setExtension() wins over the name. The mark spares nodes without lazy
    // data the lock, and the result is copied while the lock is held.
    if (m_marks.load(std::memory_order_acquire) & kHasLazyDataMark) {
        std::lock_guard lock(lazyLock());
        if (LazyData* data = existingLazyLocked(); data && data->extension)
            return *data->extension;
    }
    return foundation::extensionOfName(lastComponent(relativePath()));
}

void FileSystemItem::setExtension(std::string extension)
{
    std::lock_guard lock(lazyLock());
    lazyLocked().extension = std::move(extension);
}

// The root of the tree, or the node itself when it has no parent; null if that topmost node is a
// plain file.
FolderSystemItem* FileSystemItem::topParent() const
{
    const FileSystemItem* n = this;
    while (n->m_parent)
        n = n->m_parent;
    return n->isDir() ? const_cast<FolderSystemItem*>(static_cast<const FolderSystemItem*>(n)) : nullptr;
}

// Whether `node` is an ancestor at any height, not just the direct parent. A node is not its own
// ancestor.
bool FileSystemItem::isMyParent(const FileSystemItem* node) const
{
    for (const FileSystemItem* p = m_parent; p; p = p->m_parent)
        if (p == node)
            return true;
    return false;
}

int FileSystemItem::getLevel() const
{
    int level = 0;
    for (const FileSystemItem* p = m_parent; p; p = p->m_parent)
        ++level;
    return level;
}

// Counts the steps up to `folder`: 1 for a direct child, 2 for a grandchild. If the folder is not
// above the node, the result is -1000 plus the steps to the root, so a node two levels below the
// root gives -998. Callers can tell a miss by the negative value.
int FileSystemItem::calcLevelsToParent(const FolderSystemItem* folder) const
{
    int levels = 0;
    for (const FileSystemItem* n = this; n; n = n->m_parent) {
        // Tested before the comparison below, so a null `folder` does not match the missing parent
        // of the root.
        if (!n->m_parent)
            return -1000 + levels;
        ++levels;
        if (n->m_parent == folder)
            return levels;
    }
    return -1000;
}

// ---- sizes

std::int64_t FileSystemItem::getWholeItemSize() const
{
    return isVol() ? static_cast<const VolumeSystemItem*>(this)->getWholeItemSize() : m_selfsize;
}

std::int64_t FileSystemItem::calctotalsize()
{
    if (isVol())
        return static_cast<VolumeSystemItem*>(this)->calctotalsize();
    if (isDir())
        return static_cast<FolderSystemItem*>(this)->calctotalsize();
    // A negative size counts as 0 in the total, whereas getWholeItemSize() returns it as stored.
    return m_selfsize < 0 ? 0 : m_selfsize;
}

std::int64_t FileSystemItem::calcTotalSizeWithMaxSizes(std::int64_t* maxSizes, int curLevel)
{
    if (isDir())
        return static_cast<FolderSystemItem*>(this)->calcTotalSizeWithMaxSizes(maxSizes, curLevel);
    // Raises the largest size seen at this level: with 100 stored for level 2, a file of 250 makes
    // it 250. The array is optional, and levels outside 0 to kMaxSizesLevels - 1 are skipped so
    // that nothing is written past it.
    if (maxSizes && curLevel >= 0 && curLevel < kMaxSizesLevels && maxSizes[curLevel] < m_selfsize)
        maxSizes[curLevel] = m_selfsize;
    return m_selfsize;
}

void FileSystemItem::addFileSize(std::int64_t size)
{
    if (isDir())
        static_cast<FolderSystemItem*>(this)->addFileSize(size);
}

// Applies the change to the node and its ancestors. addFileSize() does nothing on a file, so a
// call on a file three folders deep changes those three folders only.
void FileSystemItem::addFileSizeForAll(std::int64_t size)
{
    for (FileSystemItem* n = this; n; n = n->m_parent)
        n->addFileSize(size);
}

// ---- flags

bool FileSystemItem::isTopCollected() const
{
    // Starts at the node itself, so its own mark counts as well as that of any folder above it;
    // the two methods below climb the same way.
    for (const FileSystemItem* n = this; n; n = n->m_parent)
        if (n->isCollected())
            return true;
    return false;
}

bool FileSystemItem::isTopHiddenFlag() const
{
    for (const FileSystemItem* n = this; n; n = n->m_parent)
        if (n->isHiddenFlag())
            return true;
    return false;
}

bool FileSystemItem::isTopTrashFlag() const
{
    for (const FileSystemItem* n = this; n; n = n->m_parent)
        if (n->isTrashFlag())
            return true;
    return false;
}

FolderSystemItem* FileSystemItem::nearestHiddenParentFolder() const
{
    // Starts at the parent: a hidden folder does not name itself, only a hidden one above it.
    for (FolderSystemItem* p = m_parent; p; p = p->m_parent)
        if (p->isHiddenItem())
            return p;
    return nullptr;
}

// Looks at the folders above only, so a package is not "in" a package unless another one encloses
// it.
bool FileSystemItem::isInPackage() const
{
    for (const FolderSystemItem* p = m_parent; p; p = p->m_parent)
        if (p->isPackage())
            return true;
    return false;
}

bool FileSystemItem::isSystemFile() const
{
    // The root has no top-level folder to compare, and the loop below needs a first parent to look
    // through.
    if (!m_parent)
        return false;
    const FileSystemItem* n = this;
    // Stops at the ancestor directly below the root. For "System/a/b" that is "System", which
    // matches; a folder named "Library" deeper down does not count.
    while (n->m_parent->m_parent)
        n = n->m_parent;
    std::string_view top = n->relativePath();
    return top == "Library" || top == "System";
}

void FileSystemItem::markThatHasExcludeContent()
{
    for (const FileSystemItem* n = this; n; n = n->m_parent) {
        // A node already marked had its ancestors marked (or being marked) by
        // whoever marked it first, so the climb may stop there.
        if (n->m_marks.fetch_or(kExcludeMark, std::memory_order_acq_rel) & kExcludeMark)
            break;
    }
}

bool FileSystemItem::canBeDeleted() const
{
    // Asks the file system on every call. Flags that cannot be read do not stand in the way: only
    // an inode known to be immutable or append-only gives false.
    auto flags = platform::FileAttributeReader::system().inodeFlags(path());
    return !(flags && (flags->immutable || flags->appendOnly));
}

// ---- answers that folders override

bool FileSystemItem::isPackage() const
{
    // The cast selects the folder's method of the same name; without it the call would come
    // straight back here. The methods below work the same way and give files a fixed answer.
    return isDir() && static_cast<const FolderSystemItem*>(this)->isPackage();
}

std::size_t FileSystemItem::numberOfChildren() const
{
    return isDir() ? static_cast<const FolderSystemItem*>(this)->numberOfChildren() : 0;
}

FileSystemItem* FileSystemItem::childAtIndex(std::size_t index) const
{
    return isDir() ? static_cast<const FolderSystemItem*>(this)->childAtIndex(index) : nullptr;
}

FileSystemItem* FileSystemItem::childWithName(std::string_view name) const
{
    return isDir() ? static_cast<const FolderSystemItem*>(this)->childWithName(name) : nullptr;
}

void FileSystemItem::SetitsLeafPackage()
{
    if (isDir())
        static_cast<FolderSystemItem*>(this)->SetitsLeafPackage();
}

std::uint64_t FileSystemItem::getCountOfDeepChildren() const
{
    return isDir() ? static_cast<const FolderSystemItem*>(this)->getCountOfDeepChildren() : 0;
}

void FileSystemItem::recalculateCountOfDeepChildren()
{
    if (isDir())
        static_cast<FolderSystemItem*>(this)->recalculateCountOfDeepChildren();
}

std::uint64_t FileSystemItem::getCountOfDeepFilesWithHidden(bool withHidden) const
{
    return isDir() ? static_cast<const FolderSystemItem*>(this)->getCountOfDeepFilesWithHidden(withHidden) : 0;
}

int FileSystemItem::getChildDepth() const
{
    return isDir() ? static_cast<const FolderSystemItem*>(this)->getChildDepth() : 0;
}

std::uint64_t FileSystemItem::countChildDepth() const
{
    // A file counts as 1 here, though getChildDepth() gives 0 for it.
    return isDir() ? static_cast<const FolderSystemItem*>(this)->countChildDepth() : 1;
}

// ---- lazily loaded data

std::mutex& FileSystemItem::lazyLock() const
{
    // The mutex is not recursive and is shared with other nodes, so code holding it must not call
    // a method that locks, such as extension() or attributes(), on this or another node.
    return stripeFor(this).lock;
}

// The caller holds lazyLock(). Returns null instead of creating an entry, for callers that only
// want to look.
FileSystemItem::LazyData* FileSystemItem::existingLazyLocked() const
{
    if (!(m_marks.load(std::memory_order_acquire) & kHasLazyDataMark))
        return nullptr;
    auto& map = stripeFor(this).data;
    auto it = map.find(this);
    return it == map.end() ? nullptr : it->second.get();
}

// The caller holds lazyLock(). Finds or creates the node's entry. Each one is a heap object of its
// own, so its address stays the same when other nodes are added to the map, and references to it
// can outlive the lock for as long as the node lives.
FileSystemItem::LazyData& FileSystemItem::lazyLocked() const
{
    if (LazyData* data = existingLazyLocked())
        return *data;
    auto& slot = stripeFor(this).data[this];
    slot = std::make_unique<LazyData>();
    // Without this mark the destructor would leave the entry in the table, and lookups would not
    // find it.
    m_marks.fetch_or(kHasLazyDataMark, std::memory_order_acq_rel);
    return *slot;
}

const FileSystemItemAttributes& FileSystemItem::treadSafeGetAttributes() const
{
    // The file is read while the lock is held, so concurrent first requests load once.
    std::lock_guard lock(lazyLock());
    // The reference returned below is used after the lock is released; it stays valid until the
    // node is destroyed, and setAttributes() assigns to the same object.
    LazyData& data = lazyLocked();
    if (!data.attributesLoaded) {
        data.attributes = FileSystemItemAttributes(path());
        data.attributesLoaded = true;
    }
    return data.attributes;
}

std::optional<FileSystemItem::Date> FileSystemItem::getFileItemLastModificationDate() const
{
    return treadSafeGetAttributes().fileModificationDate();
}

std::optional<FileSystemItem::Date> FileSystemItem::getFileItemCreationDate() const
{
    return treadSafeGetAttributes().fileCreationDate();
}

std::optional<FileSystemItem::Date> FileSystemItem::getFileItemCreationDateFromExif() const
{
    std::lock_guard lock(lazyLock());
    LazyData& data = lazyLocked();
    if (!data.photoDateLoaded) {
        if (auto reader = PhotoDateReader::installed())
            data.photoDate = reader->creationDate(path());
        // Set also when no reader is installed, so a node asked that early keeps its empty answer.
        data.photoDateLoaded = true;
    }
    return data.photoDate;
}

bool FileSystemItem::isScreenshot() const
{
    // The name is tested first, so attributes are loaded for "png" files only. Each call takes and
    // releases the lock by itself, as the mutex requires.
    return extension() == "png" && treadSafeGetAttributes().isScreenshot();
}

bool FileSystemItem::isPhoto() const
{
    std::string ext = extension();
    return ext == "jpg" || ext == "heic";
}

// The name without its extension, built once and then kept. Ordinary folders keep theirs whole,
// since a dot in a folder name need not start an extension; packages are cut like files.
const std::string& FileSystemItem::getAutoSelectData() const
{
    {
        std::lock_guard lock(lazyLock());
        LazyData& data = lazyLocked();
        if (data.autoSelectNameBuilt)
            return data.autoSelectName;
    }
    // Built outside the lock: isPackage() may decide the package state.
    std::string built(name());
    // A name whose only dot leads it (".bashrc") stays whole: stripped, every
    // such file would rank under the same empty name.
    if ((!isDir() || isPackage()) && built.rfind('.') != 0) {
        std::string ext = foundation::extensionOfName(built);
        // The extra 1 is the dot: "photo.jpg" has 9 characters, less 3 and 1 leaves the 5 of
        // "photo".
        if (!ext.empty())
            built.resize(built.size() - ext.size() - 1);
    }
    std::lock_guard lock(lazyLock());
    LazyData& data = lazyLocked();
    // Another thread may have stored the name while this one was building it. The first stored
    // value stays, so references already handed out do not change.
    if (!data.autoSelectNameBuilt) {
        data.autoSelectName = std::move(built);
        data.autoSelectNameBuilt = true;
    }
    return data.autoSelectName;
}

// Returns only what is already loaded, or null; unlike treadSafeGetAttributes() it does not read
// the file.
const FileSystemItemAttributes* FileSystemItem::attributes() const
{
    std::lock_guard lock(lazyLock());
    LazyData* data = existingLazyLocked();
    return data && data->attributesLoaded ? &data->attributes : nullptr;
}

void FileSystemItem::setAttributes(FileSystemItemAttributes attributes)
{
    std::lock_guard lock(lazyLock());
    LazyData& data = lazyLocked();
    data.attributes = std::move(attributes);
    // Later requests now take these values instead of reading the file.
    data.attributesLoaded = true;
}

}  // namespace tdl::filetree
