/*
 * Holds the children of a folder in the scanned tree and answers lookups, totals and removals over
 * them. Children sit in a hand-managed array of counted pointers, and parent links lead upwards,
 * so a size change found in one folder can be carried to its ancestors. Adding, replacing and
 * removing children also switch whether the child keeps its parent alive. Totals are stored in the
 * folders and stay as last computed until a total walk or one of the adjusting methods changes
 * them. Whole-subtree walks keep their own stack, so a deep tree does not use up the call stack.
 * Volumes share this interface, and several methods pass the call on to VolumeSystemItem.
 */
#include "filetree/tree/FolderSystemItem.h"

#include "filetree/tree/BundleExtensions.h"
#include "filetree/tree/VolumeSystemItem.h"

#include <atomic>
#include <new>
#include <utility>

namespace tdl::filetree {

namespace {

// Components as the tree names them: "/" first for an absolute path, then
// every non-empty segment.
std::vector<std::string> pathComponents(std::string_view path)
{
    std::vector<std::string> parts;
    if (!path.empty() && path.front() == '/')
        parts.emplace_back("/");
    std::size_t i = 0;
    while (i < path.size()) {
        std::size_t slash = path.find('/', i);
        if (slash == std::string_view::npos)
            slash = path.size();
        // An empty segment is dropped here: "/Users//bob/" gives "/", "Users", "bob". The leading
        // slash also lands here with slash == i, because it was already added as a component of
        // its own.
        if (slash > i)
            parts.emplace_back(path.substr(i, slash - i));
        // Without a further slash, slash equals path.size(), so this steps past the end and stops
        // the loop.
        i = slash + 1;
    }
    return parts;
}

// Whether `file` lies inside `folder`: the folder's path is a prefix of it,
// followed by "/" in it (or itself ending with "/").
bool isFolderParent(std::string_view folder, std::string_view file)
{
    // The length test rejects equal paths and also keeps file[folder.size()] in range below.
    if (folder.empty() || file.size() <= folder.size() || file.substr(0, folder.size()) != folder)
        return false;
    // The separator check tells siblings with a common prefix apart: for folder "/Users",
    // "/Users/bob" has '/' at index 6 and is inside, while "/Users2" has '2' there and is not.
    return folder.back() == '/' || file[folder.size()] == '/';
}

}  // namespace

FolderSystemItem::FolderSystemItem(FileSystemItemKind kind, std::uint32_t nameLength, FolderSystemItem* parent,
                                   std::int64_t itemsize, std::uint8_t timeCode, bool hidden,
                                   std::int64_t logicalFileSize)
    : FileSystemItem(kind, nameLength, parent, itemsize, timeCode, hidden, logicalFileSize)
{}

FolderSystemItem::~FolderSystemItem()
{
    // Normal teardown goes through FileSystemItem::freeChain, which has taken
    // the children already; this only covers a folder freed another way.
    for (std::uint32_t i = 0; i < m_childCount; ++i)
        m_children[i].~FileSystemItemPtr();
    ::operator delete(static_cast<void*>(m_children));
}

void FolderSystemItem::finishFolderInit(bool hidden, bool bPack, FolderSystemItem* parent,
                                        bool parentShouldAppendToChildren)
{
    if (hidden) {
        // The name may itself be a path, so only the part after the last slash is compared:
        // "/Volumes/X/.Trashes" is tested as ".Trashes". Folders not passed in as hidden are never
        // tested.
        std::string_view last = name();
        if (auto slash = last.rfind('/'); slash != std::string_view::npos)
            last = last.substr(slash + 1);
        if (last == ".Trashes" || last == ".Trash")
            setTrashFlag(true);
    }
    if (bPack)
        SetitsLeafPackage();
    if (parentShouldAppendToChildren && parent)
        parent->addChild(FileSystemItemPtr(this));
}

FolderSystemItemPtr FolderSystemItem::create(std::string_view name, FolderSystemItem* parent,
                                             bool parentShouldAppendToChildren, std::int64_t itemsize, bool bPack,
                                             std::uint8_t timeCode, bool hidden, std::int64_t logicalFileSize)
{
    // The constructor receives just the length of the name; the text goes in through
    // allocateWithName, so both must be given the same name.
    void* memory = allocateWithName(FileSystemItemKind::folder, name);
    auto* node = new (memory) FolderSystemItem(FileSystemItemKind::folder, static_cast<std::uint32_t>(name.size()),
                                               parent, itemsize, timeCode, hidden, logicalFileSize);
    // Taken before finishFolderInit, which may create and release further counted pointers to the
    // node. The caller gets this reference, so a node that was not appended to a parent lives as
    // long as the caller holds it.
    FolderSystemItemPtr ref(node);
    node->finishFolderInit(hidden, bPack, parent, parentShouldAppendToChildren);
    return ref;
}

// Hands the raw array over and leaves the folder empty, so its destructor finds nothing to
// release. The caller then owns the block: it has to destroy the first count entries and free the
// memory with ::operator delete. The capacity is not reported.
FileSystemItemPtr* FolderSystemItem::takeChildren(std::uint32_t& count)
{
    count = m_childCount;
    m_childCount = 0;
    m_childCapacity = 0;
    return std::exchange(m_children, nullptr);
}

// ---- children

void FolderSystemItem::addChild(FileSystemItemPtr node)
{
    // Null is refused here and in replaceChild, which is why the lookups can dereference each
    // entry without a check. Neither this method nor removeChild or replaceChild touches the
    // stored sizes; callers adjust those separately.
    if (!node)
        return;
    if (m_childCount == m_childCapacity) {
        // Capacity runs 1, 2, 4, 8 and so on, so a folder with a single child pays for one slot.
        // The block is raw memory: slots from m_childCount upwards hold no constructed pointer, so
        // they must be filled with placement new and never assigned to or destroyed.
        std::uint32_t capacity = m_childCapacity == 0 ? 1 : m_childCapacity * 2;
        auto* grown = static_cast<FileSystemItemPtr*>(::operator new(sizeof(FileSystemItemPtr) * capacity));
        for (std::uint32_t i = 0; i < m_childCount; ++i) {
            new (&grown[i]) FileSystemItemPtr(std::move(m_children[i]));
            m_children[i].~FileSystemItemPtr();
        }
        ::operator delete(static_cast<void*>(m_children));
        m_children = grown;
        m_childCapacity = capacity;
    }
    // Kept as a plain pointer because node is empty after the move below, while its parent link
    // still has to be examined.
    FileSystemItem* raw = node.get();
    new (&m_children[m_childCount++]) FileSystemItemPtr(std::move(node));
    // A folder holds its children, so a child that also held the folder would form a cycle in
    // which neither is ever freed. The counted link is therefore dropped on entering the child's
    // own parent and taken when it leaves.
    if (raw->m_parent == this)
        raw->dropParentLinkIfOwnedBy(this);  // back in its own folder: the folder holds it again
    else
        raw->retainParentLink();  // held by another folder than its parent: keep the parent alive
}

namespace {

// Counts child entries passed over by the removal methods. Removing 3 of 100 children one at a
// time with removeChild adds 100 + 99 + 98 = 297, while one removeChildrenAndRecalc call adds 100.
// Relaxed order is enough, as no other data depends on the count.
std::atomic<std::uint64_t> g_childEntriesVisited{0};

}  // namespace

std::uint64_t FolderSystemItem::childEntriesVisited()
{
    return g_childEntriesVisited.load(std::memory_order_relaxed);
}

void FolderSystemItem::removeChild(const FileSystemItem* node)
{
    // The membership check comes first because retaining the parent link of a node that is not
    // listed here would have no matching release of an entry. The search itself is not added to
    // the counter.
    if (!node || !containsObject(node))
        return;
    g_childEntriesVisited.fetch_add(m_childCount, std::memory_order_relaxed);
    // The node outlives its place here only if someone else holds it; it then
    // holds this folder so that its parent link and old path stay valid. Taken
    // before the entries are released, which may free the node.
    auto* removed = const_cast<FileSystemItem*>(node);
    if (removed->m_parent == this)
        removed->retainParentLink();
    // Entries are closed up in place and keep their order. With children A, N, B and N removed, B
    // moves into slot 1, and slot 2 is then reset and destroyed. The capacity stays as it was.
    std::uint32_t kept = 0;
    for (std::uint32_t i = 0; i < m_childCount; ++i) {
        if (m_children[i].get() == node)
            continue;
        if (kept != i)
            m_children[kept] = std::move(m_children[i]);
        ++kept;
    }
    for (std::uint32_t i = kept; i < m_childCount; ++i)
        m_children[i].reset();
    for (std::uint32_t i = kept; i < m_childCount; ++i)
        m_children[i].~FileSystemItemPtr();
    m_childCount = kept;
}

bool FolderSystemItem::containsObject(const FileSystemItem* node) const
{
    for (const auto& child : childrenArray())
        if (child.get() == node)
            return true;
    return false;
}

FileSystemItem* FolderSystemItem::childAtIndex(std::size_t index) const
{
    return index < m_childCount ? m_children[index].get() : nullptr;
}

FileSystemItem* FolderSystemItem::childWithName(std::string_view name) const
{
    for (const auto& child : childrenArray())
        if (child->name() == name)
            return child.get();
    return nullptr;
}

void FolderSystemItem::replaceChild(const FileSystemItem* oldChild, FileSystemItemPtr newChild)
{
    if (!newChild)
        return;
    for (std::uint32_t i = 0; i < m_childCount; ++i) {
        if (m_children[i].get() != oldChild)
            continue;
        // The local pointer keeps the old child alive until its parent link has been settled.
        // newChild is copied into the slot, not moved, so it is still usable below.
        FileSystemItemPtr old = std::exchange(m_children[i], newChild);
        if (old->m_parent == this)
            old->retainParentLink();
        if (newChild->m_parent == this)
            newChild->dropParentLinkIfOwnedBy(this);
        else
            newChild->retainParentLink();
        // Only the first matching entry is replaced. If oldChild is not listed, the loop ends
        // without any change.
        return;
    }
}

std::vector<FileSystemItemPtr> FolderSystemItem::childrenDeepArray() const
{
    std::vector<FileSystemItemPtr> out;
    struct Frame {
        const FolderSystemItem* folder;
        std::uint32_t next;
    };
    std::vector<Frame> stack;
    // All direct children are listed before any of them is entered. For a folder holding A (with
    // a1) and B (with b1) the result is A, B, a1, b1. The starting folder is not part of it.
    auto enter = [&](const FolderSystemItem* folder) {
        for (const auto& child : folder->childrenArray())
            out.push_back(child);
        stack.push_back({folder, 0});
    };
    enter(this);
    while (!stack.empty()) {
        // This reference is into the vector and becomes invalid when enter pushes a frame. The
        // child index is advanced before that, so the walk resumes after the folder it descended
        // into.
        Frame& top = stack.back();
        const FolderSystemItem* folder = nullptr;
        while (top.next < top.folder->m_childCount && !folder) {
            FileSystemItem* child = top.folder->m_children[top.next++].get();
            if (child->isDir())
                folder = static_cast<const FolderSystemItem*>(child);
        }
        if (folder)
            enter(folder);
        else
            stack.pop_back();
    }
    return out;
}

std::vector<FolderSystemItemPtr> FolderSystemItem::subFoldersDeepArray() const
{
    std::vector<FolderSystemItemPtr> out;
    std::vector<std::pair<const FolderSystemItem*, std::uint32_t>> stack{{this, 0}};
    while (!stack.empty()) {
        auto& [folder, next] = stack.back();
        const FolderSystemItem* sub = nullptr;
        while (next < folder->m_childCount && !sub) {
            FileSystemItem* child = folder->m_children[next++].get();
            if (child->isDir())
                sub = static_cast<const FolderSystemItem*>(child);
        }
        if (!sub) {
            stack.pop_back();
            continue;
        }
        // Each folder is listed before its own subfolders, unlike childrenDeepArray, which lists
        // whole sibling groups first.
        out.emplace_back(const_cast<FolderSystemItem*>(sub));
        stack.emplace_back(sub, 0);
    }
    return out;
}

// ---- sizes

std::int64_t FolderSystemItem::calctotalsize()
{
    if (isVol())
        static_cast<VolumeSystemItem*>(this)->initSizesByLevels();
    return totalSubtree(true, nullptr, 0);
}

std::int64_t FolderSystemItem::calcTotalSizeWithMaxSizes(std::int64_t* maxSizes, int curLevel)
{
    // Entries of maxSizes are only ever raised, so the caller must set starting values. With
    // curLevel 0, a folder holding a 100 byte file and a subfolder with files of 30 and -5 gives
    // 125 in entry 0, 100 in entry 1 (the subfolder's 25 is smaller) and 30 in entry 2, if the
    // files count in totals at their stored size.
    return totalSubtree(false, maxSizes, curLevel);
}

// Post-order walk with an explicit stack: a folder's totals are complete when
// its frame is popped and are then added to its parent's. The plain total
// counts a negative file size as 0; the variant with the largest sizes by
// depth adds it as it stands.
std::int64_t FolderSystemItem::calcTotalSizeAboveLevel(int depth)
{
    if (isVol())
        static_cast<VolumeSystemItem*>(this)->initSizesByLevels();
    // With depth 1 the direct subfolders contribute their stored totals and are not entered; with
    // depth 2 they are recomputed from the stored totals one level further down. A depth of 0 or
    // less recomputes the whole subtree.
    return totalSubtree(true, nullptr, 0, depth);
}

std::int64_t FolderSystemItem::totalSubtree(bool clampNegativeFiles, std::int64_t* maxSizes, int curLevel,
                                            int computedDepth)
{
    auto raise = [maxSizes](int level, std::int64_t size) {
        if (maxSizes && level >= 0 && level < kMaxSizesLevels && maxSizes[level] < size)
            maxSizes[level] = size;
    };
    struct Frame {
        FolderSystemItem* folder;
        std::uint32_t next;
        int level;
    };
    std::vector<Frame> stack;
    auto enter = [&](FolderSystemItem* folder, int level) {
        // Totals are rebuilt from zero, so repeated runs do not add up. The ancestors of the
        // starting folder are not updated by this walk.
        folder->m_selfsize = 0;
        folder->m_selfLogicalSize = 0;
        stack.push_back({folder, 0, level});
    };
    enter(this, curLevel);
    while (!stack.empty()) {
        Frame& top = stack.back();
        // Folder and level are copied out of the frame because enter may reallocate the stack.
        FolderSystemItem* folder = top.folder;
        const int level = top.level;
        FolderSystemItem* sub = nullptr;
        while (top.next < folder->m_childCount && !sub) {
            FileSystemItem* child = folder->m_children[top.next++].get();
            if (child->isDir()) {
                auto* folderChild = static_cast<FolderSystemItem*>(child);
                // Levels are counted from curLevel, so the cut-off does not depend on the level
                // number the caller starts with. The stored totals used here must already be up to
                // date.
                if (computedDepth > 0 && level + 1 - curLevel == computedDepth) {
                    raise(level + 1, folderChild->m_selfsize);
                    folder->m_selfsize += folderChild->m_selfsize;
                    folder->m_selfLogicalSize += folderChild->m_selfLogicalSize;
                } else {
                    sub = folderChild;
                }
            } else {
                raise(level + 1, child->m_selfsize);
                const std::int64_t size = child->sizeInTotals();
                folder->m_selfsize += (clampNegativeFiles && size < 0) ? 0 : size;
                folder->m_selfLogicalSize += child->logicalSizeInTotals();
            }
        }
        if (sub) {
            enter(sub, level + 1);
            continue;
        }
        // Reached only when all children are done, so the folder's total is final before it is
        // compared and passed up.
        raise(level, folder->m_selfsize);
        stack.pop_back();
        if (!stack.empty()) {
            stack.back().folder->m_selfsize += folder->m_selfsize;
            stack.back().folder->m_selfLogicalSize += folder->m_selfLogicalSize;
        }
    }
    return m_selfsize;
}

std::int64_t FolderSystemItem::calctotalsizeex()
{
    if (isVol())
        return static_cast<VolumeSystemItem*>(this)->calctotalsizeex();
    return calctotalsize();
}

void FolderSystemItem::decreaseSizeOfChild(const FileSystemItem* node)
{
    if (!node)
        return;
    std::int64_t size = node->sizeInTotals();
    std::int64_t logical = node->logicalSizeInTotals();
    // Starts at this folder, so its own total shrinks along with that of each ancestor. The node
    // is not checked for being a child.
    for (FolderSystemItem* f = this; f; f = f->m_parent) {
        f->m_selfsize -= size;
        f->m_selfLogicalSize -= logical;
    }
}

std::size_t FolderSystemItem::removeChildrenAndRecalc(const foundation::PointerSet& nodes)
{
    if (nodes.empty())
        return 0;
    g_childEntriesVisited.fetch_add(m_childCount, std::memory_order_relaxed);
    std::int64_t size = 0;
    std::int64_t logical = 0;
    std::uint32_t kept = 0;
    const std::uint32_t count = m_childCount;
    // One pass removes the whole set. With child sizes 10, 20, 30, 40, 50 and the second and
    // fourth in the set, slots 0 to 2 end up with 10, 30, 50, size becomes 60 and the return value
    // is 2. Sizes are read before reset, which may free the child.
    for (std::uint32_t i = 0; i < count; ++i) {
        FileSystemItem* child = m_children[i].get();
        if (!nodes.contains(child)) {
            if (kept != i)
                m_children[kept] = std::move(m_children[i]);
            ++kept;
            continue;
        }
        size += child->sizeInTotals();
        logical += child->logicalSizeInTotals();
        // As removeChild: a node someone else holds keeps its old path.
        if (child->m_parent == this)
            child->retainParentLink();
        m_children[i].reset();
    }
    for (std::uint32_t i = kept; i < count; ++i)
        m_children[i].~FileSystemItemPtr();
    m_childCount = kept;
    const std::size_t removed = count - kept;
    if (removed == 0)
        return 0;
    // The sums are taken off in a single walk up the parents, however many children were removed.
    for (FolderSystemItem* f = this; f; f = f->m_parent) {
        f->m_selfsize -= size;
        f->m_selfLogicalSize -= logical;
    }
    if (isVol())
        static_cast<VolumeSystemItem*>(this)->initSizesByLevels();
    return removed;
}

bool FolderSystemItem::removeChildAndRecalc(const FileSystemItem* node)
{
    if (!node || !containsObject(node))
        return false;
    // Must come before removeChild, which may free the node whose sizes are read here.
    decreaseSizeOfChild(node);
    removeChild(node);
    if (isVol())
        static_cast<VolumeSystemItem*>(this)->initSizesByLevels();
    return true;
}

void FolderSystemItem::decreaseTotalSize(std::int64_t size)
{
    for (FolderSystemItem* f = this; f; f = f->m_parent)
        f->m_selfsize -= size;
}

void FolderSystemItem::increaseTotalSize(std::int64_t size)
{
    for (FolderSystemItem* f = this; f; f = f->m_parent)
        f->m_selfsize += size;
}

bool FolderSystemItem::removeChildAndRecalcTotalSizeWithName(std::string_view name)
{
    FileSystemItem* child = childWithName(name);
    if (!child)
        return false;
    // The size is taken off first because child may no longer exist after removeChild.
    decreaseTotalSize(child->sizeInTotals());
    removeChild(child);
    return true;
}

std::int64_t FolderSystemItem::getOccSize() const
{
    // The kind check is what makes the cast valid. A plain folder answers with its stored total
    // and recomputes nothing; the accessors below follow the same pattern, with 1.0, false or null
    // as the plain folder's answer.
    return isVol() ? static_cast<const VolumeSystemItem*>(this)->getOccSize() : m_selfsize;
}

std::int64_t FolderSystemItem::getTheSize() const
{
    return isVol() ? static_cast<const VolumeSystemItem*>(this)->getTheSize() : m_selfsize;
}

double FolderSystemItem::getFullRatio() const
{
    return isVol() ? static_cast<const VolumeSystemItem*>(this)->getFullRatio() : 1.0;
}

bool FolderSystemItem::getUseFreeSector() const
{
    return isVol() && static_cast<const VolumeSystemItem*>(this)->getUseFreeSector();
}

void FolderSystemItem::setUseFreeSector(bool v)
{
    if (isVol())
        static_cast<VolumeSystemItem*>(this)->setUseFreeSector(v);
}

bool FolderSystemItem::isMaxSizesValid() const
{
    return isVol() && static_cast<const VolumeSystemItem*>(this)->isMaxSizesValid();
}

const std::int64_t* FolderSystemItem::getMaxSizesByLevels() const
{
    return isVol() ? static_cast<const VolumeSystemItem*>(this)->getMaxSizesByLevels() : nullptr;
}

// ---- package state

bool FolderSystemItem::isPackage() const
{
    std::uint8_t marks = m_marks.load(std::memory_order_acquire);
    if (marks & kPackageDecidedMark)
        return marks & kPackageMark;
    // Folders the scanner did not decide (scan roots, folders made for a path
    // lookup) go by the same extension list. Racing deciders reach the same answer.
    const bool package = isPackageFolderName(path());
    // Both bits are set in one atomic step, so no thread can see the decided mark without its
    // answer.
    m_marks.fetch_or(static_cast<std::uint8_t>(kPackageDecidedMark | (package ? kPackageMark : 0)),
                     std::memory_order_acq_rel);
    return package;
}

void FolderSystemItem::SetitsLeafPackage()
{
    // Bits are only added, so this also overrides an earlier decision that the folder is no
    // package.
    m_marks.fetch_or(kPackageDecidedMark | kPackageMark, std::memory_order_acq_rel);
}

// ---- path lookups

FolderSystemItem* FolderSystemItem::getFolderItemByFolderPath(const std::string& folderPath)
{
    std::string own = path();
    if (folderPath == own)
        return this;
    if (!isFolderParent(own, folderPath))
        return nullptr;
    std::vector<std::string> components = pathComponents(folderPath);
    // The number of components in this folder's own path is the index of the first one below it:
    // for "/Users" it is 2, which points at "bob" in "/Users/bob".
    std::size_t offset = pathComponents(own).size();
    for (const auto& child : childrenArray()) {
        FolderSystemItem* result = nullptr;
        if (child->findFolderItemByPathComponents(components, offset, &result))
            return result;
    }
    // No child matched, so the whole remaining chain is created below this folder. A lookup for a
    // path inside this folder can therefore change the tree.
    return createFolderItemByComponents(components, offset);
}

bool FolderSystemItem::findFolderItemByPathComponents(const std::vector<std::string>& components, std::size_t offset,
                                                      FolderSystemItem** result)
{
    if (offset >= components.size() || relativePath() != components[offset])
        return false;
    // Walk down: a folder whose name matches always answers yes, so the first
    // matching child decides and no backtracking is needed.
    FolderSystemItem* current = this;
    std::size_t k = offset;
    while (true) {
        if (k + 1 == components.size()) {
            if (result)
                *result = current;
            return true;
        }
        FileSystemItem* match = nullptr;
        for (const auto& child : current->childrenArray()) {
            if (child->relativePath() == components[k + 1]) {
                match = child.get();
                break;
            }
        }
        if (!match) {
            // Only the missing tail is created: when "a" exists and "a/b/c" is wanted, k + 1 is
            // the index of "b", and "b" and "c" are added.
            FolderSystemItem* made = current->createFolderItemByComponents(components, k + 1);
            if (result)
                *result = made;
            return true;
        }
        if (!match->isDir())
            return true;  // runs into a file: the slot stays empty
        current = static_cast<FolderSystemItem*>(match);
        ++k;
    }
}

FolderSystemItem* FolderSystemItem::createFolderItemByComponents(const std::vector<std::string>& components,
                                                                 std::size_t offset)
{
    FolderSystemItem* previous = this;
    FolderSystemItem* last = nullptr;
    for (std::size_t i = offset; i < components.size(); ++i) {
        const std::string& name = components[i];
        bool hidden = !name.empty() && name.front() == '.';
        // The temporary pointer ends with this statement, so the folder must be appended to its
        // parent for the raw pointer to stay valid. Its sizes are 0, so the totals above remain
        // correct. The package state is left open for isPackage to decide by extension.
        last = create(name, previous, true, 0, false, 1, hidden, 0).get();  // held by `previous`
        previous = last;
    }
    return last;
}

FileSystemItem* FolderSystemItem::getItemByFilePath(const std::string& filePath, bool parentAllowed) const
{
    std::string own = path();
    if (filePath == own)
        return const_cast<FolderSystemItem*>(this);
    if (!isFolderParent(own, filePath))
        return nullptr;
    std::vector<std::string> components = pathComponents(filePath);
    std::size_t offset = pathComponents(own).size();
    // Children with the same name are tried in turn until one reports true. A true answer with an
    // empty result means the path ran into a file, and null is returned. Unlike
    // getFolderItemByFolderPath, nothing is created.
    for (const auto& child : childrenArray()) {
        FileSystemItem* result = nullptr;
        if (child->findItemByPathComponents(components, offset, &result, parentAllowed))
            return result;
    }
    return nullptr;
}

bool FolderSystemItem::findItemByPathComponents(const std::vector<std::string>& components, std::size_t offset,
                                                FileSystemItem** result, bool parentAllowed) const
{
    if (offset >= components.size() || relativePath() != components[offset])
        return false;
    if (offset + 1 == components.size()) {
        if (result)
            *result = const_cast<FolderSystemItem*>(this);
        return true;
    }
    // Depth first over the children that match the next component (names may
    // repeat), with a stack of our own: a path of any depth.
    struct Frame {
        const FolderSystemItem* folder;
        std::size_t offset;  // the component the folder matched
        std::uint32_t next;  // its next child to try
    };
    std::vector<Frame> stack{{this, offset, 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        const std::size_t wanted = top.offset + 1;
        const bool last = wanted + 1 == components.size();
        const FolderSystemItem* descend = nullptr;
        while (top.next < top.folder->m_childCount && !descend) {
            const FileSystemItem* child = top.folder->m_children[top.next++].get();
            if (child->relativePath() != components[wanted])
                continue;
            if (!child->isDir() || last) {
                // A file ends the search: found when it is the last
                // component, else the path runs into it and nothing is found.
                if (last && result)
                    *result = const_cast<FileSystemItem*>(child);
                return true;
            }
            descend = static_cast<const FolderSystemItem*>(child);
        }
        if (descend)
            stack.push_back({descend, wanted, 0});
        else
            stack.pop_back();
    }
    (void)parentAllowed;  // the folder itself answers when the path ends at it
    return false;
}

const FileSystemItem* FolderSystemItem::childWithPath(const std::string& path) const
{
    std::vector<std::string> components = pathComponents(path);
    const FileSystemItem* current = this;
    // Component 0 stands for this folder itself. The search starts from this folder, so the result
    // is never null; a component without a matching child leaves the current item unchanged.
    for (std::size_t i = 1; i < components.size(); ++i) {
        if (const FileSystemItem* match = current->childWithName(components[i]))
            current = match;
    }
    return current;
}

FolderSystemItem* FolderSystemItem::usersFolderSystemItemWithUsername(std::string_view userName) const
{
    if (relativePath() != "/")
        return nullptr;
    for (const auto& child : childrenArray()) {
        if (!child->isDir() || child->relativePath() != "Users")
            continue;
        for (const auto& user : static_cast<const FolderSystemItem*>(child.get())->childrenArray())
            if (user->isDir() && user->relativePath() == userName)
                return static_cast<FolderSystemItem*>(user.get());
        // Only the first folder named "Users" is searched; a user missing there ends the lookup.
        return nullptr;
    }
    return nullptr;
}

}  // namespace tdl::filetree
