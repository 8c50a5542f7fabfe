/*
 * Builds the root node of a scan tree and answers size questions about it and the file system it
 * lies on. The factory functions allocate the node with its path as its name, construct it in
 * place and finish its folder setup before handing it out. The total calculations zero the
 * per-depth maxima before they hand over to the folder code.
 */
#include "filetree/tree/VolumeSystemItem.h"

#include "platform/api/FileAttributeReader.h"

#include <new>

namespace tdl::filetree {

VolumeSystemItem::VolumeSystemItem(std::uint32_t nameLength, std::int64_t diskSize, std::int64_t diskFreeSize)
    : FolderSystemItem(FileSystemItemKind::volume, nameLength, nullptr, 0, 0, false, 0), m_volSize(diskSize),
      m_volFreeSize(diskFreeSize)
{}

VolumeSystemItemPtr VolumeSystemItem::create(std::string_view path, std::int64_t diskSize, std::int64_t diskFreeSize)
{
    void* memory = allocateWithName(FileSystemItemKind::volume, path);
    auto* node = new (memory) VolumeSystemItem(static_cast<std::uint32_t>(path.size()), diskSize, diskFreeSize);
    VolumeSystemItemPtr ref(node);
    node->finishFolderInit(false, false, nullptr, true);
    return ref;
}

VolumeSystemItemPtr VolumeSystemItem::createRootItemForFolderPath(const std::string& path)
{
    auto space = platform::FileAttributeReader::system().fileSystemSpace(path);
    // Two zeros stand for a file system that cannot be read; getFullRatio then answers 1.
    return create(path, space ? space->totalBytes : 0, space ? space->freeBytes : 0);
}

std::int64_t VolumeSystemItem::getTheSize() const
{
    if (m_useFreeSector)
        return m_volSize;
    // A positive size of the tree itself wins over the disk figures. With 500 total, 200 free and
    // a tree size of 0, the answer is 300.
    return m_selfsize > 0 ? m_selfsize : m_volSize - m_volFreeSize;
}

double VolumeSystemItem::getFullRatio() const
{
    // A file system whose size is unknown (0) has no meaningful ratio; answer
    // "full" rather than dividing by zero.
    if (m_volSize <= 0)
        return 1.0;
    return static_cast<double>(getOccSize()) / static_cast<double>(m_volSize);
}

std::int64_t VolumeSystemItem::calctotalsize()
{
    initSizesByLevels();
    return FolderSystemItem::calctotalsize();
}

std::int64_t VolumeSystemItem::calctotalsizeex()
{
    initSizesByLevels();
    return FolderSystemItem::calcTotalSizeWithMaxSizes(m_maxSizesByLevels.data(), 0);
}

bool VolumeSystemItem::removeChildAndRecalc(const FileSystemItem* node)
{
    return FolderSystemItem::removeChildAndRecalc(node);  // clears the maxima for a root
}

}  // namespace tdl::filetree
