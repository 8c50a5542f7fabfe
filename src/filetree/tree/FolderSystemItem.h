#pragma once

// A folder node of the scanned tree. See FileSystemItem.h for how nodes are
// made, held and threaded.

#include "filetree/tree/FileSystemItem.h"
#include "foundation/PointerSet.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tdl::filetree {

class FolderSystemItem : public FileSystemItem {
public:
    // A folder node. `name` is one path component. A hidden folder named
    // exactly ".Trash" or ".Trashes" gets the Trash flag. `bPack` decides the
    // package state at once (SetitsLeafPackage); otherwise it is decided on the
    // first isPackage().
    static FolderSystemItemPtr create(std::string_view name, FolderSystemItem* parent,
                                      bool parentShouldAppendToChildren, std::int64_t itemsize, bool bPack,
                                      std::uint8_t timeCode, bool hidden, std::int64_t logicalFileSize);

    // ---- children (no lock: see FileSystemItem.h)
    // Appends without a duplicate test; the node's parent link is not changed
    // (create() set it). Room for one is made with the first child.
    void addChild(FileSystemItemPtr node);
    // Removes every entry that is that very node; sizes untouched. The node
    // keeps its parent link (held strongly from now on).
    void removeChild(const FileSystemItem* node);
    bool containsObject(const FileSystemItem* node) const;
    // The direct children in the order they were added; empty before the first.
    std::span<const FileSystemItemPtr> childrenArray() const { return {m_children, m_childCount}; }
    // Whether the children array was made (it is never removed afterwards).
    bool hasChildrenArray() const { return m_children != nullptr; }
    std::size_t numberOfChildren() const { return m_childCount; }
    // Null when index is out of range.
    FileSystemItem* childAtIndex(std::size_t index) const;
    FileSystemItem* childWithName(std::string_view name) const;
    void replaceChild(const FileSystemItem* oldChild, FileSystemItemPtr newChild);
    // Every descendant: a folder's children stand together, before the
    // contents of its subfolders.
    std::vector<FileSystemItemPtr> childrenDeepArray() const;
    // Every descendant folder, depth first (a folder, then its own folders).
    std::vector<FolderSystemItemPtr> subFoldersDeepArray() const;

    // ---- sizes (iterative; a tree of any depth)
    // Recomputes the allocated and logical totals of the subtree; answers the allocated one.
    std::int64_t calctotalsize();
    std::int64_t calcTotalSizeWithMaxSizes(std::int64_t* maxSizes, int curLevel);
    std::int64_t calctotalsizeex();
    // calctotalsize for the folders less than `depth` levels below this one
    // (depth 1: this folder alone), taking each folder `depth` levels below as
    // it stands: its subtree's totals were computed before (calctotalsize,
    // say on another thread). Answers the allocated total.
    std::int64_t calcTotalSizeAboveLevel(int depth);
    void addFileSize(std::int64_t size) { m_selfsize += size; }
    // Subtracts the node's allocated and logical sizes from this folder and every ancestor.
    void decreaseSizeOfChild(const FileSystemItem* node);
    // Takes a direct child out and lowers the totals of this folder and every
    // ancestor by the child's totals; false (nothing changed) for a node that
    // is not a child. A root also clears its maxima by depth.
    bool removeChildAndRecalc(const FileSystemItem* node);
    // removeChildAndRecalc for every direct child in `nodes` at once: one pass
    // over the children, the totals lowered once. Answers how many left.
    std::size_t removeChildrenAndRecalc(const foundation::PointerSet& nodes);
    // Child entries looked at by the removals of every folder so far (one
    // pass of removeChild counts the folder's children); the tests compare it
    // across sizes to see removals stay linear. Any thread.
    static std::uint64_t childEntriesVisited();
    void decreaseTotalSize(std::int64_t size);
    void increaseTotalSize(std::int64_t size);
    bool removeChildAndRecalcTotalSizeWithName(std::string_view name);
    std::int64_t getOccSize() const;
    std::int64_t getTheSize() const;
    double getFullRatio() const;
    bool getUseFreeSector() const;
    void setUseFreeSector(bool v);
    bool isMaxSizesValid() const;
    // The 14 maxima of a root; null for another folder.
    const std::int64_t* getMaxSizesByLevels() const;
    std::int64_t addSize() const { return m_addSize; }

    // ---- package state (decided once)
    bool isPackage() const;
    void SetitsLeafPackage();
    bool isMe(const void* object) const { return object == this; }
    const FolderSystemItem* getObject() const { return this; }

    // ---- path lookups
    // The folder at `folderPath` inside this one, creating missing folders
    // (sizes 0, time code 1, hidden when the name starts with "."); null when
    // the path is outside this folder or runs into a file.
    FolderSystemItem* getFolderItemByFolderPath(const std::string& folderPath);
    bool findFolderItemByPathComponents(const std::vector<std::string>& components, std::size_t offset,
                                        FolderSystemItem** result);
    FolderSystemItem* createFolderItemByComponents(const std::vector<std::string>& components, std::size_t offset);
    // The node at `filePath` inside this one, nothing created; null when missing.
    FileSystemItem* getItemByFilePath(const std::string& filePath, bool parentAllowed) const;
    bool findItemByPathComponents(const std::vector<std::string>& components, std::size_t offset,
                                  FileSystemItem** result, bool parentAllowed) const;
    const FileSystemItem* childWithPath(const std::string& path) const;
    // Only on the node named "/": its "Users"/<userName> folder.
    FolderSystemItem* usersFolderSystemItemWithUsername(std::string_view userName) const;

    // ---- counts, walks, enumeration (FileSystemItemWalks.cpp)
    std::uint64_t getCountOfDeepChildren() const { return m_countOfDeepChildren; }
    void recalculateCountOfDeepChildren();
    std::uint64_t getCountOfDeepFilesWithHidden(bool withHidden) const;
    int getChildDepth() const;
    int calcChildDepth() const { return getChildDepth(); }
    std::uint64_t countChildDepth() const;
    // Calls `block` with this folder, then walks the tree (hidden folders and
    // names starting with "." are reported but not entered). The block may set
    // its stop flag: no further folder is entered. One flag per call, so
    // enumerations may run concurrently.
    template <typename Block> void enumerateAllChildrenWithBlock(Block&& block);
    void logAllChildsToString(std::string& out) const;
    std::string description() const;

protected:
    ~FolderSystemItem();
    FolderSystemItem(FileSystemItemKind kind, std::uint32_t nameLength, FolderSystemItem* parent, std::int64_t itemsize,
                     std::uint8_t timeCode, bool hidden, std::int64_t logicalFileSize);
    // Steps of the folder initializer after the base one.
    void finishFolderInit(bool hidden, bool bPack, FolderSystemItem* parent, bool parentShouldAppendToChildren);
    // Both totals of the subtree, iteratively; see FolderSystemItem.cpp.
    // `computedDepth` > 0: the folders that many levels below are not entered.
    std::int64_t totalSubtree(bool clampNegativeFiles, std::int64_t* maxSizes, int curLevel, int computedDepth = 0);
    void enumerateImpl(void (*call)(void*, FileSystemItem*, bool*), void* context);
    // Frees the children array without releasing its entries (teardown only).
    FileSystemItemPtr* takeChildren(std::uint32_t& count);

    friend class FileSystemItem;

    // Owned array of m_childCapacity slots; the first m_childCount hold references.
    FileSystemItemPtr* m_children = nullptr;
    std::uint32_t m_childCount = 0;
    std::uint32_t m_childCapacity = 0;
    std::int64_t m_addSize = 0;
    std::uint64_t m_countOfDeepChildren = 0;
};

template <typename Block> void FolderSystemItem::enumerateAllChildrenWithBlock(Block&& block)
{
    enumerateImpl([](void* context, FileSystemItem* node, bool* stop) { (*static_cast<Block*>(context))(node, stop); },
                  static_cast<void*>(&block));
}

}  // namespace tdl::filetree
