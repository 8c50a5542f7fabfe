// The walks over a whole subtree: counts and depths, enumeration, the
// biggest-files list, the large-old search, collected marks, copies, debug
// texts and comparison. None takes a lock: the tree must not change while
// they run. Walks use explicit stacks, so any depth is fine.

#include "filetree/tree/FileSystemItem.h"
#include "filetree/tree/FolderSystemItem.h"
#include "filetree/tree/VolumeSystemItem.h"
#include "platform/api/FileAttributeReader.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <set>

namespace tdl::filetree {

namespace {

constexpr std::size_t kBiggestFilesCount = 25;

// Pre-order visit of every node below `folder` (not the folder itself);
// `enter(folder)` decides whether a folder's children are visited.
template <typename Visit, typename Enter> void walkBelow(const FolderSystemItem* folder, Visit&& visit, Enter&& enter)
{
    // Each frame holds a folder and the index of its next child, so the walk resumes there after a
    // subfolder is done.
    std::vector<std::pair<const FolderSystemItem*, std::size_t>> stack{{folder, 0}};
    while (!stack.empty()) {
        auto& [current, next] = stack.back();
        if (next >= current->numberOfChildren()) {
            stack.pop_back();
            continue;
        }
        // The index must advance before the push below: emplace_back may move the stack's storage,
        // after which `current` and `next` are no longer valid references.
        FileSystemItem* child = current->childAtIndex(next++);
        visit(child);
        // A folder that `enter` refuses has already been visited; only its contents are left out.
        if (child->isDir() && enter(static_cast<const FolderSystemItem*>(child)))
            stack.emplace_back(static_cast<const FolderSystemItem*>(child), 0);
    }
}

void appendFormat(std::string& out, const char* format, auto... args)
{
    char buffer[256];
    // snprintf answers the length the full text would need, which may exceed the buffer. A text of
    // 300 characters is therefore appended as its first 255, the last byte being the terminator; a
    // negative result appends nothing.
    int n = std::snprintf(buffer, sizeof buffer, format, args...);
    if (n > 0)
        out.append(buffer, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buffer - 1));
}

// A plain byte prefix that ignores component borders: "/a/bc" has the prefix "/a/b". The callers
// use it only to decide whether to descend, and compare whole paths before they change a mark.
bool pathHasPrefix(const std::string& path, const std::string& prefix)
{
    return path.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

// ---- counts and depths

void FolderSystemItem::recalculateCountOfDeepChildren()
{
    // Post-order: a folder's count is complete when its frame is popped.
    std::vector<std::pair<FolderSystemItem*, std::uint32_t>> stack{{this, 0}};
    // Counts are built up by addition, so this folder here and each subfolder when it is pushed
    // must start from zero, or a second run would add to the old values.
    m_countOfDeepChildren = 0;
    while (!stack.empty()) {
        auto& [folder, next] = stack.back();
        if (next < folder->m_childCount) {
            FileSystemItem* child = folder->m_children[next++].get();
            if (child->isDir()) {
                auto* sub = static_cast<FolderSystemItem*>(child);
                sub->m_countOfDeepChildren = 0;
                stack.emplace_back(sub, 0);
            } else {
                folder->m_countOfDeepChildren += 1;
            }
            continue;
        }
        // `folder` refers into the frame that pop_back destroys, so the pointer is copied out
        // first.
        FolderSystemItem* done = folder;
        stack.pop_back();
        // The extra 1 is the finished folder itself. For a root with one file and a subfolder of
        // two files, the subfolder gets 2 and the root 1 + 2 + 1 = 4.
        if (!stack.empty())
            stack.back().first->m_countOfDeepChildren += done->m_countOfDeepChildren + 1;
    }
}

std::uint64_t FolderSystemItem::getCountOfDeepFilesWithHidden(bool withHidden) const
{
    std::uint64_t count = 0;
    walkBelow(
        this,
        [&](const FileSystemItem* node) {
            // isTopHiddenFlag() also looks at the ancestors, so without hidden items a folder that
            // is hidden, or lies in a hidden one, answers 0 although walkBelow() never puts the
            // starting folder to the `enter` test.
            if (!node->isDir() && (withHidden || !node->isTopHiddenFlag()))
                ++count;
        },
        [&](const FolderSystemItem* folder) { return withHidden || !folder->isTopHiddenFlag(); });
    return count;
}

// Depth counts levels below this folder: an empty folder gives 0, one with only files 1, and one
// whose subfolder holds a file 2. Only the maximum matters, so the order in which folders are
// taken from the stack is free.
int FolderSystemItem::getChildDepth() const
{
    int deepest = 0;
    std::vector<std::pair<const FolderSystemItem*, int>> stack{{this, 0}};
    while (!stack.empty()) {
        // Copied by value, unlike in the other walks, because the frame is popped before its
        // subfolders are pushed.
        auto [folder, depth] = stack.back();
        stack.pop_back();
        if (folder->m_childCount == 0) {
            deepest = std::max(deepest, depth);
            continue;
        }
        deepest = std::max(deepest, depth + 1);
        for (const auto& child : folder->childrenArray())
            if (child->isDir())
                stack.emplace_back(static_cast<const FolderSystemItem*>(child.get()), depth + 1);
    }
    return deepest;
}

std::uint64_t FolderSystemItem::countChildDepth() const
{
    // Starts at 1 for this folder, which walkBelow() does not visit.
    std::uint64_t count = 1;
    walkBelow(
        this, [&](const FileSystemItem*) { ++count; }, [](const FolderSystemItem*) { return true; });
    return count;
}

// ---- enumeration

void FolderSystemItem::enumerateImpl(void (*call)(void*, FileSystemItem*, bool*), void* context)
{
    bool stop = false;
    // The starting folder is reported before it is tested, so a hidden or dot-named one still gets
    // its single call.
    call(context, this, &stop);
    auto entered = [&stop](const FolderSystemItem* f) {
        // Folders with the hidden flag or a leading dot are reported but not entered. The size
        // test protects front(), which must not be called on an empty view.
        return !stop && !f->isHiddenFlag() && !(f->name().size() > 0 && f->name().front() == '.');
    };
    if (!entered(this))
        return;
    // The stop flag is tested only on entering a folder, as the siblings of the
    // node that set it are still reported.
    std::vector<std::pair<FolderSystemItem*, std::uint32_t>> stack{{this, 0}};
    while (!stack.empty()) {
        auto& [folder, next] = stack.back();
        if (next >= folder->m_childCount) {
            stack.pop_back();
            continue;
        }
        FileSystemItem* child = folder->m_children[next++].get();
        // `child` is read again after the callback returns, and the frames keep raw folder
        // pointers, so the callback must not free nodes or change the child lists being walked.
        call(context, child, &stop);
        if (child->isDir() && entered(static_cast<FolderSystemItem*>(child)))
            stack.emplace_back(static_cast<FolderSystemItem*>(child), 0);
    }
}

void FolderSystemItem::logAllChildsToString(std::string& out) const
{
    walkBelow(
        this,
        [&](const FileSystemItem* node) {
            out += node->path();
            out += " \n";
        },
        [](const FolderSystemItem*) { return true; });
}

// Lists the nodes below the folder, not the folder itself; an empty folder gives an empty string.
std::string FolderSystemItem::description() const
{
    std::string out;
    logAllChildsToString(out);
    return out;
}

// ---- biggest files

bool FileSystemItem::insert2BiggestFilesArray(std::vector<FileSystemItemPtr>& biggest) const
{
    // The list holds strong references to non-const nodes, hence the const_cast; a listed file
    // stays alive even if its tree is released. No check for duplicates is made here.
    std::int64_t size = m_selfsize;
    if (biggest.empty()) {
        biggest.emplace_back(const_cast<FileSystemItem*>(this));
        return true;
    }
    // Just after the last entry at least as big (the front when none is).
    std::size_t place = 0;
    // Searching from the small end puts a tie behind its equals: 50 offered to 90, 50, 50, 10 gets
    // place 3. In a full list, a file no bigger than the last entry is turned away after one
    // comparison.
    for (std::size_t i = biggest.size(); i-- > 0;) {
        if (biggest[i]->gettotalsize() >= size) {
            place = i + 1;
            break;
        }
    }
    // Place 25 arises when a full list ends with an entry at least as big. In a shorter list the
    // same position is a normal append.
    if (place >= kBiggestFilesCount)
        return false;
    biggest.insert(biggest.begin() + static_cast<std::ptrdiff_t>(place),
                   FileSystemItemPtr(const_cast<FileSystemItem*>(this)));
    // The insertion may bring the list to 26 entries; dropping the last one removes the smallest
    // and releases its reference.
    if (biggest.size() > kBiggestFilesCount)
        biggest.pop_back();
    return true;
}

// For a node that may already be listed, for example after its size grew. It answers false when
// the node is already first or finds no place, and true when it is found further down, even if it
// does not move.
bool FileSystemItem::insert2BiggestFilesArrayWithCheck_Added(std::vector<FileSystemItemPtr>& biggest) const
{
    if (!biggest.empty() && biggest[0].get() == this)
        return false;
    auto it =
        std::find_if(biggest.begin(), biggest.end(), [this](const FileSystemItemPtr& p) { return p.get() == this; });
    if (it == biggest.end())
        return insert2BiggestFilesArray(biggest);
    // Moves the node towards the front past strictly smaller entries, so it stops behind those of
    // equal size.
    for (auto i = static_cast<std::size_t>(it - biggest.begin()); i > 0 && biggest[i - 1]->gettotalsize() < m_selfsize;
         --i)
        std::swap(biggest[i - 1], biggest[i]);
    return true;
}

void FileSystemItem::fillBiggestFilesArray(std::vector<FileSystemItemPtr>& biggest) const
{
    if (!isDir())
        return;
    // Adds to whatever the list already holds, so several subtrees can compete for one list.
    // Filling it twice from the same subtree would list files twice.
    walkBelow(
        static_cast<const FolderSystemItem*>(this),
        [&](const FileSystemItem* node) {
            if (!node->isDir())
                node->insert2BiggestFilesArray(biggest);
        },
        [](const FolderSystemItem*) { return true; });
}

// ---- large and old files

void FileSystemItem::operateLargeOldFilesArray(std::vector<FileSystemItemPtr>& files, std::int64_t& totalSize,
                                               std::int64_t largeLimit, std::uint8_t oldLimit, Date accessLimitDate,
                                               std::unordered_map<std::string, Date>& accessDates)
{
    // Size and age bucket are already in the node, so most of the cost, building the path and
    // reading the status, falls only on files that pass both limits. Each rejection also clears a
    // flag left by an earlier search.
    if (m_selfsize < largeLimit || getTimeCode() < oldLimit) {
        setLargeOldFlag(false);
        return;
    }
    std::string p = path();
    std::optional<Date> accessed;
    // A date already in the map wins over the file system.
    if (auto found = accessDates.find(p); found != accessDates.end())
        accessed = found->second;
    else if (auto status = platform::FileAttributeReader::system().status(p))
        accessed = status->accessDate;
    // Without a known access date the file is not treated as old.
    if (!accessed) {
        setLargeOldFlag(false);
        return;
    }
    // Stored before the limit is tested, so a file rejected as recently used also needs no second
    // status read when the same map is passed again.
    accessDates[p] = *accessed;
    // An access exactly at the limit still counts as old.
    if (*accessed > accessLimitDate) {
        setLargeOldFlag(false);
        return;
    }
    files.emplace_back(this);
    // Added to the caller's running total, which is not reset here.
    totalSize += m_selfsize;
    setLargeOldFlag(true);
}

void FileSystemItem::fillLargeOldFilesArray(std::vector<FileSystemItemPtr>& files, std::int64_t& totalSize,
                                            std::int64_t largeLimit, std::uint8_t oldLimit, Date accessLimitDate,
                                            std::unordered_map<std::string, Date>& accessDates)
{
    if (!isDir())
        return;
    auto* root = static_cast<FolderSystemItem*>(this);
    // The hidden test looks at this folder's own flag only, not at its ancestors.
    if (root->numberOfChildren() == 0 || isHiddenFlag() || isSystemFile())
        return;
    std::vector<std::pair<FolderSystemItem*, std::size_t>> stack{{root, 0}};
    while (!stack.empty()) {
        auto& [folder, next] = stack.back();
        if (next >= folder->numberOfChildren()) {
            stack.pop_back();
            continue;
        }
        FileSystemItem* child = folder->childAtIndex(next++);
        // Skipping a folder here skips its whole subtree, and the flags of the files in it are
        // left as they were.
        if (child->isHiddenFlag() || child->isSystemFile())
            continue;
        if (child->isDir()) {
            if (child->numberOfChildren() > 0)
                stack.emplace_back(static_cast<FolderSystemItem*>(child), 0);
        } else {
            child->operateLargeOldFilesArray(files, totalSize, largeLimit, oldLimit, accessLimitDate, accessDates);
        }
    }
}

void FileSystemItem::insert2LargeOldFilesArray(std::vector<FileSystemItemPtr>& files) const
{
    if (isLargeOldFlag())
        files.emplace_back(const_cast<FileSystemItem*>(this));
}

// Gathers files by the flag alone, without reading the file system, so the search with limits has
// to run first. The files come in tree order and are appended to the list.
void FileSystemItem::fillLargeOldFilesArray(std::vector<FileSystemItemPtr>& files) const
{
    if (!isDir())
        return;
    walkBelow(
        static_cast<const FolderSystemItem*>(this),
        [&](const FileSystemItem* node) {
            if (!node->isDir())
                node->insert2LargeOldFilesArray(files);
        },
        [](const FolderSystemItem*) { return true; });
}

// ---- collected marks

void FileSystemItem::cleanCollected()
{
    // Cleared separately because the walk starts below this node.
    setCollected(false);
    if (!isDir())
        return;
    walkBelow(
        static_cast<const FolderSystemItem*>(this),
        [](const FileSystemItem* n) { const_cast<FileSystemItem*>(n)->setCollected(false); },
        [](const FolderSystemItem*) { return true; });
}

void FileSystemItem::updateAddedItemsToCollection(const std::vector<std::string>& paths)
{
    // An explicit stack of nodes still to compare; a node's path is built when it is popped.
    std::vector<FileSystemItem*> work{this};
    while (!work.empty()) {
        FileSystemItem* node = work.back();
        work.pop_back();
        std::string p = node->path();
        if (!node->isDir()) {
            if (std::find(paths.begin(), paths.end(), p) != paths.end())
                node->setCollected(true);
            continue;
        }
        bool equal = false;
        bool below = false;
        // An exact match outranks a prefix match, so the loop goes on after finding a prefix and
        // ends early only on equality.
        for (const auto& q : paths) {
            if (q == p) {
                equal = true;
                break;
            }
            if (!below && pathHasPrefix(q, p))
                below = true;
        }
        if (equal) {
            node->setCollected(true);
            // A marked folder stands for its whole subtree, so marks below it are cleared;
            // otherwise a file could be collected both by itself and through its folder.
            for (const auto& child : static_cast<FolderSystemItem*>(node)->childrenArray())
                child->cleanCollected();
        } else if (below) {
            // Only folders that can lead to a listed path are opened: for "/r/d/x", the folder
            // "/r/d" is searched and "/r/e" is dropped with its subtree. Pushing the children in
            // reverse makes them pop in their stored order.
            auto children = static_cast<FolderSystemItem*>(node)->childrenArray();
            for (std::size_t i = children.size(); i-- > 0;)
                work.push_back(children[i].get());
        }
    }
}

void FileSystemItem::updateRemovedItemsInCollection(const std::vector<std::string>& paths)
{
    std::vector<FileSystemItem*> work{this};
    while (!work.empty()) {
        FileSystemItem* node = work.back();
        work.pop_back();
        std::string p = node->path();
        if (std::find(paths.begin(), paths.end(), p) != paths.end()) {
            // Clears the node and all marks below it, so there is no need to search its subtree
            // for further listed paths.
            node->cleanCollected();
            continue;
        }
        if (!node->isDir())
            continue;
        // The same pruning as when adding: a folder whose path begins none of the listed paths is
        // not opened.
        bool below = std::any_of(paths.begin(), paths.end(), [&](const std::string& q) { return pathHasPrefix(q, p); });
        if (!below)
            continue;
        auto children = static_cast<FolderSystemItem*>(node)->childrenArray();
        for (std::size_t i = children.size(); i-- > 0;)
            work.push_back(children[i].get());
    }
}

// ---- copies

FileSystemItemPtr FileSystemItem::addDuplicateToParent(FolderSystemItem* target) const
{
    return addDuplicateToParent(target, relativePath());
}

// `newName` applies to the top node only; descendants keep their names. `target` must not lie
// inside the subtree being copied, or the walk would meet its own copies and not end.
FileSystemItemPtr FileSystemItem::addDuplicateToParent(FolderSystemItem* target, std::string_view newName) const
{
    auto copyOne = [](const FileSystemItem* node, FolderSystemItem* parent,
                      std::string_view name) -> FileSystemItemPtr {
        // A volume takes this branch too, so its copy is an ordinary folder.
        if (node->isDir())
            return FolderSystemItem::create(name, parent, true, node->m_selfsize, false, node->m_timeCode,
                                            node->isHiddenFlag(), node->m_selfLogicalSize);
        // create() keeps only the age bits of the packed byte for a file, so the hidden flag is
        // passed separately and the collected, trash and large-old flags are not carried over.
        FileSystemItemPtr file = FileSystemItem::create(name, parent, true, node->m_selfsize, node->m_timeCode,
                                                        node->isHiddenFlag(), node->m_selfLogicalSize);
        // The mark is not among create()'s arguments. Without it, calctotalsize() on the copied
        // tree would count the additional link as well.
        if (node->isAdditionalHardLink())
            file->markAsAdditionalHardLink();
        return file;
    };
    FileSystemItemPtr top = copyOne(this, target, newName);
    if (!isDir())
        return top;
    // Pairs each source folder with its copy. The raw pointers stay valid after `made` goes out of
    // scope because the parent copy holds its children strongly and `top` holds the first copy.
    std::vector<std::pair<const FolderSystemItem*, FolderSystemItem*>> work{
        {static_cast<const FolderSystemItem*>(this), static_cast<FolderSystemItem*>(top.get())}};
    while (!work.empty()) {
        auto [source, copy] = work.back();
        work.pop_back();
        for (const auto& child : source->childrenArray()) {
            FileSystemItemPtr made = copyOne(child.get(), copy, child->relativePath());
            if (child->isDir())
                work.emplace_back(static_cast<const FolderSystemItem*>(child.get()),
                                  static_cast<FolderSystemItem*>(made.get()));
        }
    }
    return top;
}

// ---- path lookups of a file

bool FileSystemItem::findItemByPathComponents(const std::vector<std::string>& components, std::size_t offset,
                                              FileSystemItem** result, bool parentAllowed) const
{
    // Nodes have no vtable, so the base method forwards to the folder version by kind.
    if (isDir())
        return static_cast<const FolderSystemItem*>(this)->findItemByPathComponents(components, offset, result,
                                                                                    parentAllowed);
    if (offset >= components.size() || relativePath() != components[offset])
        return false;
    // `result` is written only when this file is the last component. For "a.txt" followed by
    // another component the answer is true with `result` untouched, so callers need to look at
    // both.
    if (offset + 1 == components.size() && result)
        *result = const_cast<FileSystemItem*>(this);
    return true;
}

bool FileSystemItem::findFolderItemByPathComponents(const std::vector<std::string>& components, std::size_t offset,
                                                    FolderSystemItem** result)
{
    if (isDir())
        return static_cast<FolderSystemItem*>(this)->findFolderItemByPathComponents(components, offset, result);
    // A file can only confirm its name; it never stores anything in `result`, which takes folders.
    return offset < components.size() && relativePath() == components[offset];
}

// ---- debug comparison

namespace {

bool compareNodes(const FileSystemItem& a, const FileSystemItem& b, std::string& r)
{
    if (a.isDir() && !b.isDir()) {
        r += "--- Differences Classes ---\n";
        return false;
    }
    if (a.relativePath() == b.relativePath() && a.deltaSizetoReal() == b.deltaSizetoReal() &&
        a.gettotalsize() == b.gettotalsize() && a.logicalSize() == b.logicalSize() &&
        a.isHiddenFlag() == b.isHiddenFlag()) {
        std::uint8_t x = a.getPackedTimeCode(), y = b.getPackedTimeCode();
        if (x == y)
            return true;
        // Neighbouring values such as 3 and 4 pass with a note, while 3 and 5 do not. A single
        // differing flag changes the byte by at least 16 and so counts as a difference. Both
        // operands are promoted to int, so the subtraction cannot wrap.
        if (x - y == 1 || y - x == 1) {
            r += "FileSystemItem mntimeCode slitly different.\n";
            return true;
        }
    }
    r += "--- FileSystemItem Differences ---\n";
    r += "paths:\n" + a.path() + "\n" + b.path() + "\n";
    appendFormat(r, "mnselfsize = %" PRId64 " %" PRId64 "\n", a.gettotalsize(), b.gettotalsize());
    appendFormat(r, "mnselfLogicalSize = %" PRId64 " %" PRId64 "\n", a.logicalSize(), b.logicalSize());
    appendFormat(r, "mntimeCode = %u %u\n", unsigned(a.getPackedTimeCode()), unsigned(b.getPackedTimeCode()));
    appendFormat(r, "mnDeltaSizetoReal = %u %u\n", unsigned(a.deltaSizetoReal()), unsigned(b.deltaSizetoReal()));
    r += "relativePath = " + std::string(a.relativePath()) + " " + std::string(b.relativePath()) + "\n";
    appendFormat(r, "isHiddenFlag = %d %d\n", int(a.isHiddenFlag()), int(b.isHiddenFlag()));
    if (a.isDir())
        appendFormat(r, "Children count =  %zu %zu\n", a.numberOfChildren(), b.numberOfChildren());
    return false;
}

bool compareFolders(const FolderSystemItem& a, const FileSystemItem& bNode, std::string& r)
{
    if (!bNode.isDir()) {
        r += "--- Differences Classes ---\n";
        return false;
    }
    const auto& b = static_cast<const FolderSystemItem&>(bNode);
    // Children of `b` not yet paired; each can match one child of `a`, so order does not matter
    // but repeated names do.
    std::vector<const FileSystemItem*> others;
    for (const auto& c : b.childrenArray())
        others.push_back(c.get());
    std::vector<const FileSystemItem*> unmatched;
    for (const auto& c : a.childrenArray()) {
        bool matched = false;
        for (auto it = others.begin(); it != others.end(); ++it) {
            if ((*it)->name() != c->name())
                continue;
            // A failed comparison goes on to the next child of that name, but its report stays in
            // the text even if a later one matches.
            if (c->isEqualTo(**it, r)) {
                others.erase(it);
                matched = true;
                break;
            }
        }
        if (!matched)
            unmatched.push_back(c.get());
    }
    // What is left in `others` was found only in `b`. A child present on both sides but different
    // is listed twice, once for each tree.
    unmatched.insert(unmatched.end(), others.begin(), others.end());
    // Compares the two folders' own values; equal values still give false below when a child is
    // unmatched.
    bool same = compareNodes(a, b, r);
    if (unmatched.empty())
        return same;
    r += "--- FolderSystemItem Differences ---\n";
    r += "paths:\n" + a.path() + "\n" + b.path() + "\n";
    appendFormat(r, "isPack = %d %d\n", int(a.isPack()), int(b.isPack()));
    appendFormat(r, "Children count =  %zu %zu\n", a.numberOfChildren(), b.numberOfChildren());
    for (const FileSystemItem* n : unmatched)
        r += "Not has item: " + n->path() + "\n";
    return false;
}

}  // namespace

bool FileSystemItem::isEqualTo(const FileSystemItem& other, std::string& differences) const
{
    // Recursion through the compared subtrees: a debugging aid only.
    if (isVol())
        return static_cast<const VolumeSystemItem*>(this)->isEqualTo(other, differences);
    // Volumes must be handled before this test, since isDir() is true for them too and their two
    // volume sizes would not be compared.
    if (isDir())
        return compareFolders(*static_cast<const FolderSystemItem*>(this), other, differences);
    return compareNodes(*this, other, differences);
}

bool VolumeSystemItem::isEqualTo(const FileSystemItem& other, std::string& differences) const
{
    if (!other.isVol()) {
        differences += "--- Differences Classes ---\n";
        return false;
    }
    const auto& b = static_cast<const VolumeSystemItem&>(other);
    // The tree is compared first, so its report precedes the volume section, which is also written
    // when only the trees differ.
    bool same = compareFolders(*this, other, differences);
    if (same && m_volSize == b.m_volSize && m_volFreeSize == b.m_volFreeSize)
        return true;
    differences += "--- VolumeSystemItem Differences ---\n";
    differences += "paths:\n" + path() + "\n" + b.path() + "\n";
    appendFormat(differences, "nVolSize = %" PRId64 " %" PRId64 "\n", m_volSize, b.m_volSize);
    appendFormat(differences, "nVolFreeSize = %" PRId64 " %" PRId64 "\n", m_volFreeSize, b.m_volFreeSize);
    return false;
}

}  // namespace tdl::filetree
