#pragma once

// The scanned tree: FileSystemItem (a file), FolderSystemItem (a folder, in
// FolderSystemItem.h) and VolumeSystemItem (the root of one scan, in
// VolumeSystemItem.h).
//
// Creating nodes. Nodes live only on the heap, each in one allocation with its
// name stored inline after it; make them with the static create() functions:
//     auto root = VolumeSystemItem::create("/home/me", diskSize, freeSize);
//     auto dir  = FolderSystemItem::create("Documents", root.get(), false, 0, false, code, false, 0);
//     root->addChild(dir);
//     auto file = FileSystemItem::create("a.txt", dir.get(), false, 4096, code, false, 3000);
//     dir->addChild(file);
// (or pass parentShouldAppendToChildren = true to have create() append it).
// The time code comes from FileAgeBuckets (one per scan). After the last
// worker finished, call root->calctotalsize() once (iterative; any depth).
//
// Holding references. FileSystemItemPtr / FolderSystemItemPtr /
// VolumeSystemItemPtr (ItemPtr.h) are intrusive strong references: one
// pointer, the count lives in the node. A folder holds its children strongly;
// a child's parent() is a plain back link. Whoever holds the root keeps the
// whole tree; whoever holds a node keeps that node. The link never dangles:
//   - when a folder is freed, every child that survives it (held by someone
//     else) has its parent link cleared, so its path() becomes its name;
//   - a node taken out of its folder (removeChild, removeChildAndRecalc) keeps
//     its parent link and, from then on, holds that former parent strongly, so
//     it still answers its old path() while the root is held (when the root
//     is released later, the folder the node holds loses its own link to it).
// Releasing a tree is iterative: a tree of any depth is freed without
// recursion.
//
// Paths. A node stores only its own name component (a root its full path);
// path() joins the names of the parent chain with "/". Names and paths are
// byte strings: blanks, newlines and bytes that are not UTF-8 are kept exactly.
// extension() is derived from the name. Device and inode numbers are not kept
// (open the file and fstat it when identity matters); the scan marks the
// further links of a hard-linked file instead (markAsAdditionalHardLink).
//
// Threads. The tree has no lock. During a scan a folder's children are added
// only by the worker reading that folder; markThatHasExcludeContent() may run
// from every worker at once (an atomic, set-only mark). After the scan the tree
// is read from many threads; structural changes (addChild, removeChild...,
// releasing the last reference of a folder that other threads still read
// through) must not overlap readers of the same folders. Lazily loaded data
// (attributes, photo date, auto-selection name) is safe from any thread.

#include "filetree/tree/FileSystemItemAttributes.h"
#include "filetree/tree/ItemPtr.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tdl::filetree {

class FileSystemItem;
class FolderSystemItem;
class VolumeSystemItem;

using FileSystemItemPtr = ItemPtr<FileSystemItem>;
using FolderSystemItemPtr = ItemPtr<FolderSystemItem>;
using VolumeSystemItemPtr = ItemPtr<VolumeSystemItem>;

// Which class a node is; kept in the node instead of a vtable.
enum class FileSystemItemKind : std::uint8_t {
    file = 0,
    folder = 1,
    volume = 2,
};

// Number of depths for which a root keeps the largest total (depth 0 = root).
inline constexpr int kMaxSizesLevels = 14;

class FileSystemItem {
public:
    using Date = std::chrono::system_clock::time_point;

    // Bits of the packed byte (getPackedTimeCode).
    static constexpr std::uint8_t kTimeCodeMask = 0x0F;
    static constexpr std::uint8_t kCollectedFlag = 0x10;
    static constexpr std::uint8_t kHiddenFlag = 0x20;
    static constexpr std::uint8_t kTrashFlag = 0x40;
    static constexpr std::uint8_t kLargeOldFlag = 0x80;

    // A file node. `name` is one path component (a root's full path).
    // Only the low four bits of `timeCode` are kept. When
    // `parentShouldAppendToChildren` and a parent is given, the parent's
    // addChild() is called with the new node.
    static FileSystemItemPtr create(std::string_view name, FolderSystemItem* parent, bool parentShouldAppendToChildren,
                                    std::int64_t itemsize, std::uint8_t timeCode, bool hidden,
                                    std::int64_t logicalFileSize);

    FileSystemItem(const FileSystemItem&) = delete;
    FileSystemItem& operator=(const FileSystemItem&) = delete;

    // ---- kind
    FileSystemItemKind kind() const { return m_kind; }
    bool isDir() const { return m_kind != FileSystemItemKind::file; }
    bool isVol() const { return m_kind == FileSystemItemKind::volume; }
    bool isCanHaveChilds() const { return isDir(); }
    // Null for a file.
    FolderSystemItem* asFolder();
    const FolderSystemItem* asFolder() const;

    // ---- names and paths
    // The stored name component (a root: its full path). Bytes, exact.
    std::string_view relativePath() const { return {nameBytes(), m_nameLength}; }
    // With a parent: relativePath(); without: the last path component of it.
    std::string_view name() const;
    // The parent chain's names joined with "/"; rebuilt on every call.
    std::string path() const;
    std::string fullPath() const { return path(); }
    // Appends path() to `out` (no separator added before it).
    void appendPath(std::string& out) const;
    // There is no file-manager display name on Linux desktops apart from the
    // name itself; the name's bytes.
    std::string displayName() const { return std::string(name()); }
    // foundation::extensionOfName of the name: the lower-cased (ASCII) text
    // after its last "." (".bashrc" gives "bashrc"), empty without one. Derived
    // from the name on every call unless setExtension() stored a replacement.
    std::string extension() const;
    void setExtension(std::string extension);

    FolderSystemItem* parent() const { return m_parent; }
    // Sets the parent link (archive decoding, re-parenting by the tree itself).
    void setParent(FolderSystemItem* parent);
    // The root of the node's tree: for a folder without a parent itself, for a
    // file without a parent null.
    FolderSystemItem* topParent() const;
    bool isMyParent(const FileSystemItem* node) const;
    // Number of ancestors: 0 for a root.
    int getLevel() const;
    // 1 when `folder` is the parent, 2 the grandparent...; -1000 + depth when
    // the chain never reaches it.
    int calcLevelsToParent(const FolderSystemItem* folder) const;

    // ---- sizes (bytes)
    std::int64_t gettotalsize() const { return m_selfsize; }
    // A root answers its file system's size.
    std::int64_t getWholeItemSize() const;
    // A file: its allocated size, 0 when negative. A folder: recomputes both
    // totals of its subtree and answers the allocated one.
    std::int64_t calctotalsize();
    std::int64_t calcTotalSizeWithMaxSizes(std::int64_t* maxSizes, int curLevel);
    std::int64_t logicalSize() const { return m_selfLogicalSize; }
    // Allocated minus logical size when positive, low 16 bits only.
    std::uint16_t deltaSizetoReal() const { return m_deltaSizetoReal; }
    // Folder: adds to its allocated total. File: nothing.
    void addFileSize(std::int64_t size);
    // addFileSize on the node and then on every ancestor, parent first.
    void addFileSizeForAll(std::int64_t size);

    // ---- the packed byte and marks
    std::uint8_t getPackedTimeCode() const { return m_timeCode; }
    std::uint8_t getTimeCode() const { return m_timeCode & kTimeCodeMask; }
    void setCollected(bool v) { setBit(kCollectedFlag, v); }
    bool isCollected() const { return m_timeCode & kCollectedFlag; }
    void setHiddenFlag(bool v) { setBit(kHiddenFlag, v); }
    bool isHiddenFlag() const { return m_timeCode & kHiddenFlag; }
    void setTrashFlag(bool v) { setBit(kTrashFlag, v); }
    bool isTrashFlag() const { return m_timeCode & kTrashFlag; }
    void setLargeOldFlag(bool v) { setBit(kLargeOldFlag, v); }
    bool isLargeOldFlag() const { return m_timeCode & kLargeOldFlag; }
    // The flag on the node or on any ancestor.
    bool isTopCollected() const;
    bool isTopHiddenFlag() const;
    bool isTopTrashFlag() const;
    bool isHiddenItem() const { return isHiddenFlag(); }
    // Always false: the hidden state of a node is isHiddenItem().
    bool isHidden() const { return false; }
    FolderSystemItem* nearestHiddenParentFolder() const;
    bool isInHiddenFolder() const { return nearestHiddenParentFolder() != nullptr; }
    bool isInPackage() const;
    // The first component below the root is exactly "Library" or "System".
    bool isSystemFile() const;
    // Sets the exclusion mark on the node and every ancestor. Set-only and
    // atomic: scan workers call it concurrently.
    void markThatHasExcludeContent();
    bool hasExcludeContent() const { return m_marks.load(std::memory_order_acquire) & kExcludeMark; }
    // A file found under several names in one scan (hard links: one device
    // and inode) is counted once in the folder totals: every node of it but
    // one carries this mark. Such a node still answers its own sizes
    // (gettotalsize, logicalSize) but adds nothing to its folders' totals, and
    // removing it lowers them by nothing. Set-only and atomic, set before the
    // totals are computed.
    void markAsAdditionalHardLink() { m_marks.fetch_or(kAdditionalHardLinkMark, std::memory_order_acq_rel); }
    bool isAdditionalHardLink() const { return m_marks.load(std::memory_order_acquire) & kAdditionalHardLinkMark; }
    // What the node adds to its folder's allocated and logical totals.
    std::int64_t sizeInTotals() const { return isAdditionalHardLink() ? 0 : m_selfsize; }
    std::int64_t logicalSizeInTotals() const { return isAdditionalHardLink() ? 0 : m_selfLogicalSize; }
    // False when the item is immutable or append-only (it cannot be removed).
    bool canBeDeleted() const;

    // ---- fixed answers of a file (folders answer their own)
    bool isPackage() const;
    bool isPack() const { return false; }
    bool isFileVaultDir() const { return false; }
    bool isUnscanned() const { return false; }
    bool isCutItem() const { return false; }
    bool replaceToSuperItem() const { return false; }
    bool isScanned() const { return isDir(); }
    std::size_t numberOfChildren() const;
    FileSystemItem* childAtIndex(std::size_t index) const;
    FileSystemItem* childWithName(std::string_view name) const;
    std::optional<Date> lastAccessDate() const { return std::nullopt; }
    std::optional<Date> lastModificationDate() const { return std::nullopt; }
    FileSystemItem* getDuplicateItem() const { return nullptr; }
    std::string getDesc() const { return {}; }
    double getdrawkoef() const { return 1.0; }
    void setdrawkoef(double) {}
    void SetitsLeafPackage();
    // Nothing sets an associated folder object here: always null.
    FolderSystemItem* findFSFolder() const { return nullptr; }

    // ---- counts and depths (iterative)
    std::uint64_t getCountOfDeepChildren() const;
    void recalculateCountOfDeepChildren();
    std::uint64_t getCountOfDeepFilesWithHidden(bool withHidden) const;
    int getChildDepth() const;
    int calcChildDepth() const { return getChildDepth(); }
    // Nodes in the subtree, the node included.
    std::uint64_t countChildDepth() const;

    // ---- lazily loaded data (any thread; loaded once, never refreshed)
    // Loads the attributes on first call under the node's lock.
    const FileSystemItemAttributes& treadSafeGetAttributes() const;
    std::optional<Date> getFileItemLastModificationDate() const;
    std::optional<Date> getFileItemCreationDate() const;
    // The photo's capture date through the installed PhotoDateReader, read once.
    std::optional<Date> getFileItemCreationDateFromExif() const;
    bool isScreenshot() const;
    // "jpg" or "heic".
    bool isPhoto() const;
    // The name used by the auto-selection rules: name() (the last component of
    // a root's path) without its extension for a file or a package; a name
    // whose only dot leads it stays whole.
    const std::string& getAutoSelectData() const;
    // Null before the first load.
    const FileSystemItemAttributes* attributes() const;
    void setAttributes(FileSystemItemAttributes attributes);

    // ---- tree walks (FileSystemItemWalks.cpp)
    // Keeps at most 25 files in descending allocated size.
    void fillBiggestFilesArray(std::vector<FileSystemItemPtr>& biggest) const;
    bool insert2BiggestFilesArray(std::vector<FileSystemItemPtr>& biggest) const;
    bool insert2BiggestFilesArrayWithCheck_Added(std::vector<FileSystemItemPtr>& biggest) const;
    void fillLargeOldFilesArray(std::vector<FileSystemItemPtr>& files, std::int64_t& totalSize, std::int64_t largeLimit,
                                std::uint8_t oldLimit, Date accessLimitDate,
                                std::unordered_map<std::string, Date>& accessDates);
    void operateLargeOldFilesArray(std::vector<FileSystemItemPtr>& files, std::int64_t& totalSize,
                                   std::int64_t largeLimit, std::uint8_t oldLimit, Date accessLimitDate,
                                   std::unordered_map<std::string, Date>& accessDates);
    void fillLargeOldFilesArray(std::vector<FileSystemItemPtr>& files) const;
    void insert2LargeOldFilesArray(std::vector<FileSystemItemPtr>& files) const;
    void updateAddedItemsToCollection(const std::vector<std::string>& paths);
    void updateRemovedItemsInCollection(const std::vector<std::string>& paths);
    void cleanCollected();
    // A copy of the node (a folder: its whole subtree) appended to `target`.
    FileSystemItemPtr addDuplicateToParent(FolderSystemItem* target) const;
    FileSystemItemPtr addDuplicateToParent(FolderSystemItem* target, std::string_view newName) const;
    // Debug comparison; appends a report of the differences.
    bool isEqualTo(const FileSystemItem& other, std::string& differences) const;
    bool findItemByPathComponents(const std::vector<std::string>& components, std::size_t offset,
                                  FileSystemItem** result, bool parentAllowed) const;
    bool findFolderItemByPathComponents(const std::vector<std::string>& components, std::size_t offset,
                                        FolderSystemItem** result);

    // ---- intrusive counting (used by ItemPtr)
    void intrusiveRetain() const noexcept { m_refCount.fetch_add(1, std::memory_order_relaxed); }
    void intrusiveRelease() const noexcept;
    std::uint32_t refCountForTesting() const { return m_refCount.load(std::memory_order_relaxed); }

    // Lazily loaded data of one node, kept in a side table (FileSystemItem.cpp).
    struct LazyData;

protected:
    FileSystemItem(FileSystemItemKind kind, std::uint32_t nameLength, FolderSystemItem* parent, std::int64_t itemsize,
                   std::uint8_t timeCode, bool hidden, std::int64_t logicalFileSize);
    ~FileSystemItem();

    // Bytes reserved after the object of `kind` for the name.
    static std::size_t objectSize(FileSystemItemKind kind);
    const char* nameBytes() const;
    // Allocates room for a node of `kind` with `name` after it and copies the name.
    static void* allocateWithName(FileSystemItemKind kind, std::string_view name);
    static void freeChain(FileSystemItem* first) noexcept;
    void setBit(std::uint8_t bit, bool v) { m_timeCode = v ? (m_timeCode | bit) : (m_timeCode & ~bit); }
    // The node's lazily loaded data, made on first use. Caller holds the
    // node's stripe lock (lazyLock()).
    LazyData& lazyLocked() const;
    // Null when none was made. Caller holds lazyLock().
    LazyData* existingLazyLocked() const;
    std::mutex& lazyLock() const;
    // Makes the (so far weak) parent link strong: the node left its folder.
    void retainParentLink();
    // Undoes retainParentLink when the node goes back into the same folder.
    void dropParentLinkIfOwnedBy(const FolderSystemItem* folder);
    bool ownsParentLink() const { return m_marks.load(std::memory_order_relaxed) & kOwnsParentMark; }

    static constexpr std::uint8_t kExcludeMark = 0x01;
    static constexpr std::uint8_t kPackageDecidedMark = 0x02;
    static constexpr std::uint8_t kPackageMark = 0x04;
    static constexpr std::uint8_t kOwnsParentMark = 0x08;
    // The node has a LazyData entry in the side table (see FileSystemItem.cpp).
    static constexpr std::uint8_t kHasLazyDataMark = 0x10;
    // Another link of a file already counted (see markAsAdditionalHardLink).
    static constexpr std::uint8_t kAdditionalHardLinkMark = 0x20;

    friend class FolderSystemItem;
    friend class VolumeSystemItem;

    mutable std::atomic<std::uint32_t> m_refCount{0};
    std::uint32_t m_nameLength = 0;
    // Weak back link (strong only while kOwnsParentMark is set); see the top.
    FolderSystemItem* m_parent = nullptr;
    std::int64_t m_selfsize = 0;         // allocated bytes; a folder: its subtree's total
    std::int64_t m_selfLogicalSize = 0;  // logical bytes; a folder: its subtree's total
    std::uint16_t m_deltaSizetoReal = 0;
    std::uint8_t m_timeCode = 0;  // packed byte: age bucket and four flags
    // kExcludeMark (set-only, any thread), the package state, kOwnsParentMark
    // and kHasLazyDataMark.
    mutable std::atomic<std::uint8_t> m_marks{0};
    FileSystemItemKind m_kind = FileSystemItemKind::file;
};

}  // namespace tdl::filetree
