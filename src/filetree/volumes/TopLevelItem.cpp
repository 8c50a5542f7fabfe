/*
 * Holds the figures, dates and scan tree of one scan location. Construction reads the dates and
 * valence through the reader, and initDates can be run again to refresh them. The dates and the
 * scan root have accessors that share one lock, while path lookups and collection updates take a
 * copy of the root and pass the call on to it, doing nothing when no root is set.
 */
#include "filetree/volumes/TopLevelItem.h"

#include "platform/api/VolumeInfoReader.h"

namespace tdl::filetree {

namespace {

// `own` within 5 % of `other`, each bound cut toward zero.
bool withinFivePercent(std::int64_t own, std::int64_t other)
{
    // For other = 10 the bounds 9.5 and 10.5 become 9 and 10, so 9 passes and 11 does not. The
    // band is taken from `other`, so the order matters: 95 fits 100, but 100 does not fit 95,
    // whose upper bound is 99.
    auto low = static_cast<std::int64_t>(static_cast<double>(other) * 0.95);
    auto high = static_cast<std::int64_t>(static_cast<double>(other) * 1.05);
    return own >= low && own <= high;
}

}  // namespace

TopLevelItem::TopLevelItem(std::string path, std::string name, std::int64_t size, std::int64_t nfreesize,
                           std::int64_t nodes)
    : TopLevelItem(std::move(path), std::move(name), size, nfreesize, nodes, platform::VolumeInfoReader::system())
{}

TopLevelItem::TopLevelItem(std::string path, std::string name, std::int64_t size, std::int64_t nfreesize,
                           std::int64_t nodes, const platform::VolumeInfoReader& reader)
    : m_reader(reader), m_pname(std::move(name)), m_ppath(std::move(path)), m_nsize(size), m_nfreesize(nfreesize),
      m_nnodes(nodes)
{
    initDates();
}

void TopLevelItem::initDates()
{
    // Query the reader before taking the lock, so that other threads do not wait for it.
    platform::ItemCatalogInfo info = m_reader.catalogInfo(m_ppath);
    m_valence = info.valence;
    std::lock_guard lock(m_propertyLock);
    m_pcreatedDate = info.creationDate;
    m_pmodDate = info.modificationDate;
    m_paccDate = info.accessDate;
}

bool TopLevelItem::isEqual(const TopLevelItem* other) const
{
    if (!other || other == this)
        return other == this;
    return withinFivePercent(m_nsize, other->m_nsize) && withinFivePercent(m_nfreesize, other->m_nfreesize) &&
        m_nnodes == other->m_nnodes && m_pname == other->m_pname && m_ppath == other->m_ppath &&
        pcreatedDate() == other->pcreatedDate() && pmodDate() == other->pmodDate() && paccDate() == other->paccDate();
}

void TopLevelItem::setPropsFrom(const TopLevelItem& other)
{
    if (&other == this)
        return;
    m_nsize = other.m_nsize;
    m_nfreesize = other.m_nfreesize;
    m_nnodes = other.m_nnodes;
    m_pname = other.m_pname;
    m_ppath = other.m_ppath;
    m_valence = other.m_valence;
    // The accessors lock one object at a time, so two items copied into each other cannot deadlock
    // here. The scan root, child list and completion flag stay as they are.
    setPcreatedDate(other.pcreatedDate());
    setPmodDate(other.pmodDate());
    setPaccDate(other.paccDate());
}

double TopLevelItem::getFullRatio() const
{
    // An unknown size counts as full, which also keeps zero out of the division.
    if (m_nsize <= 0)
        return 1.0;
    return static_cast<double>(getOccSize()) / static_cast<double>(m_nsize);
}

FileSystemItem* TopLevelItem::getItemByFilePath(const std::string& path, bool parentAllowed) const
{
    auto root = scannedRoot();
    // The result is a plain pointer, and this call's own copy of the root is gone once it returns.
    return root ? root->getItemByFilePath(path, parentAllowed) : nullptr;
}

void TopLevelItem::updateAddedItemsToCollection(const std::vector<std::string>& paths)
{
    if (auto root = scannedRoot())
        root->updateAddedItemsToCollection(paths);
}

void TopLevelItem::updateRemovedItemsInCollection(const std::vector<std::string>& paths)
{
    if (auto root = scannedRoot())
        root->updateRemovedItemsInCollection(paths);
}

FolderSystemItemPtr TopLevelItem::scannedRoot() const
{
    std::lock_guard lock(m_propertyLock);
    return m_scannedRoot;
}

void TopLevelItem::setScannedRoot(FolderSystemItemPtr root)
{
    std::lock_guard lock(m_propertyLock);
    m_scannedRoot = std::move(root);
}

// Defines a getter and a setter that each lock the object's mutex. A std::mutex cannot be taken
// twice by one thread, so neither may be called with the lock held; initDates holds it and
// therefore writes the fields directly.
#define TDL_DATE_PROPERTY(getter, setter, field)                                                                       \
    std::optional<TopLevelItem::Date> TopLevelItem::getter() const                                                     \
    {                                                                                                                  \
        std::lock_guard lock(m_propertyLock);                                                                          \
        return field;                                                                                                  \
    }                                                                                                                  \
    void TopLevelItem::setter(std::optional<Date> d)                                                                   \
    {                                                                                                                  \
        std::lock_guard lock(m_propertyLock);                                                                          \
        field = d;                                                                                                     \
    }
TDL_DATE_PROPERTY(pcreatedDate, setPcreatedDate, m_pcreatedDate)
TDL_DATE_PROPERTY(pmodDate, setPmodDate, m_pmodDate)
TDL_DATE_PROPERTY(paccDate, setPaccDate, m_paccDate)
#undef TDL_DATE_PROPERTY

}  // namespace tdl::filetree
