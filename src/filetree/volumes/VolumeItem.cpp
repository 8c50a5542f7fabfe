/*
 * Adds device facts to a mounted volume on top of what its base class holds. Construction runs
 * getDeepInfo, which finds the device name by looking up the volume's name among the mounted
 * volumes, then uses it for the disk description and media class, and the path for the boot state.
 * Device texts and boot flags are stored under the lock inherited from the base class, the same
 * one the accessors generated at the end take. Comparison and copying extend the base class's
 * versions.
 */
#include "filetree/volumes/VolumeItem.h"

#include "filetree/volumes/DiskInfo.h"
#include "foundation/AsciiText.h"
#include "platform/api/VolumeInfoReader.h"

namespace tdl::filetree {

VolumeItem::VolumeItem(std::string path, std::string name, std::int64_t size, std::int64_t nfreesize,
                       std::int64_t nodes)
    : VolumeItem(std::move(path), std::move(name), size, nfreesize, nodes, platform::VolumeInfoReader::system())
{}

VolumeItem::VolumeItem(std::string path, std::string name, std::int64_t size, std::int64_t nfreesize,
                       std::int64_t nodes, const platform::VolumeInfoReader& reader)
    : TopLevelItem(std::move(path), std::move(name), size, nfreesize, nodes, reader)
{
    getDeepInfo();
}

bool VolumeItem::getDeepInfo()
{
    std::string bsdName = getBSDName();
    setMpBSDName(bsdName);
    bool described = dadinfo(bsdName);
    // Preset, because isBootable leaves its outputs alone when it has no information.
    bool ejectable = false, automounted = false;
    bool bootable = DiskInfo::isBootable(m_ppath, &ejectable, &automounted, m_reader);
    {
        // The reader was queried before this, so the lock covers just the three assignments, and a
        // thread holding it sees them change together.
        std::lock_guard lock(m_propertyLock);
        m_bootable = bootable;
        m_ejectable = ejectable;
        m_automounted = automounted;
    }
    m_mediaClass = DiskInfo::GetVolumeInfoMediaClass(bsdName, m_reader);
    // False means only that there was no disk description; boot state and media class have been
    // set either way.
    return described;
}

std::string VolumeItem::getBSDName()
{
    std::string found;
    // The loop does not stop at a match. The counts come from the last volume with this name, the
    // device from the last one that has a device name: if the first match has sda1 and the second
    // none, the result is sda1 with the second's counts. Without a match the result is empty and
    // the counts keep their values.
    for (const auto& volume : m_reader.mountedVolumes()) {
        if (!foundation::equalsIgnoringAsciiCase(volume.name, m_pname))
            continue;
        m_nFiles = volume.fileCount;
        m_nFolders = volume.folderCount;
        if (!volume.deviceName.empty())
            found = volume.deviceName;
    }
    return found;
}

bool VolumeItem::dadinfo(const std::string& bsdName)
{
    {
        // Cleared first, so a failed lookup leaves empty texts and not those of an earlier disk.
        // m_internal is not reset.
        std::lock_guard lock(m_propertyLock);
        m_deviceProtocol.clear();
        m_deviceModel.clear();
        m_mediaWritable.clear();
        m_volumeKind.clear();
    }
    auto disk = m_reader.diskDescription(bsdName);
    if (!disk)
        return false;
    Description description{{"DADeviceProtocol", disk->deviceProtocol},
                            {"DADeviceModel", disk->deviceModel},
                            {"DAMediaWritable", disk->mediaWritable},
                            {"DAVolumeKind", disk->volumeKind}};
    // Left out when unknown; getintrnlPropLong then finds no key and m_internal keeps its value.
    if (disk->internal)
        description["DADeviceInternal"] = *disk->internal;
    std::lock_guard lock(m_propertyLock);
    m_deviceProtocol = getintrnlProp(description, "DADeviceProtocol");
    m_deviceModel = getintrnlProp(description, "DADeviceModel");
    m_mediaWritable = getintrnlProp(description, "DAMediaWritable");
    m_volumeKind = getintrnlProp(description, "DAVolumeKind");
    getintrnlPropLong(description, "DADeviceInternal", &m_internal);
    return true;
}

std::string VolumeItem::getintrnlProp(const Description& description, const std::string& key)
{
    auto it = description.find(key);
    // A missing key gives an empty text, which ifHavetheSameChars treats as unknown, while a value
    // of a type not handled here gives "Not available".
    if (it == description.end())
        return {};
    const DescriptionValue& v = it->second;
    if (auto* s = std::get_if<std::string>(&v))
        return *s;
    if (auto* n = std::get_if<std::int64_t>(&v))
        return std::to_string(*n);
    if (auto* b = std::get_if<bool>(&v))
        return *b ? "1" : "0";
    return "Not available";
}

bool VolumeItem::getintrnlPropLong(const Description& description, const std::string& key, std::int64_t* value)
{
    auto it = description.find(key);
    if (it == description.end())
        return false;
    // A value that is neither number nor flag counts as 0 and still returns true, since the result
    // only says that the key exists. A stored -1 comes out as 4294967295.
    std::int64_t number = 0;
    if (auto* n = std::get_if<std::int64_t>(&it->second))
        number = *n;
    if (auto* b = std::get_if<bool>(&it->second))
        number = *b ? 1 : 0;
    // Read as a 32-bit number and widened without sign extension.
    if (value)
        *value = static_cast<std::int64_t>(static_cast<std::uint32_t>(number));
    return true;
}

bool VolumeItem::ifHavetheSameChars(const VolumeItem& other) const
{
    // An unknown protocol matches nothing, so isEqual is false for a volume without one, even
    // against itself.
    std::string mine = DADeviceProtocol(), theirs = other.DADeviceProtocol();
    return !mine.empty() && !theirs.empty() && mine == theirs && m_mediaClass == other.m_mediaClass;
}

bool VolumeItem::isEqual(const TopLevelItem* other) const
{
    if (!TopLevelItem::isEqual(other))
        return false;
    // The base check has already turned null away; the cast rejects a location that is not a
    // volume.
    auto* o = dynamic_cast<const VolumeItem*>(other);
    if (!o || !ifHavetheSameChars(*o))
        return false;
    return isBootable() == o->isBootable() && m_internal == o->m_internal && m_mediaClass == o->m_mediaClass &&
        DADeviceProtocol() == o->DADeviceProtocol() && DADeviceModel() == o->DADeviceModel() &&
        DAMediaWritable() == o->DAMediaWritable() && DAVolumeKind() == o->DAVolumeKind() &&
        mpBSDName() == o->mpBSDName();
}

void VolumeItem::setPropsFrom(const VolumeItem& other)
{
    // Also needed for the locks below, which would otherwise take the same mutex twice.
    if (&other == this)
        return;
    // Has to run before the locks are taken, because its date setters lock the same mutex.
    TopLevelItem::setPropsFrom(other);
    // Takes both mutexes without deadlock, even if another thread copies in the opposite direction
    // at the same time.
    std::scoped_lock lock(m_propertyLock, other.m_propertyLock);
    m_removable = other.m_removable;
    m_writable = other.m_writable;
    m_unmountable = other.m_unmountable;
    m_ejectable = other.m_ejectable;
    m_automounted = other.m_automounted;
    m_bootable = other.m_bootable;
    m_nFiles = other.m_nFiles;
    m_nFolders = other.m_nFolders;
    m_internal = other.m_internal;
    m_mediaClass = other.m_mediaClass;
    m_deviceProtocol = other.m_deviceProtocol;
    m_deviceModel = other.m_deviceModel;
    m_mediaWritable = other.m_mediaWritable;
    m_volumeKind = other.m_volumeKind;
    m_bsdName = other.m_bsdName;
}

std::string VolumeItem::machineModel(const platform::VolumeInfoReader& reader)
{
    std::string name = reader.machineName();
    return name.empty() ? "Just an Apple Computer" : name;
}

// Getters return copies, so a text stays valid after the lock is released and another thread sets
// a new one. Calling an accessor while holding the lock would lock the mutex twice, so
// setPropsFrom copies the fields directly.
#define TDL_LOCKED_PROPERTY(Type, getter, setter, field)                                                               \
    Type VolumeItem::getter() const                                                                                    \
    {                                                                                                                  \
        std::lock_guard lock(m_propertyLock);                                                                          \
        return field;                                                                                                  \
    }                                                                                                                  \
    void VolumeItem::setter(Type v)                                                                                    \
    {                                                                                                                  \
        std::lock_guard lock(m_propertyLock);                                                                          \
        field = std::move(v);                                                                                          \
    }
TDL_LOCKED_PROPERTY(bool, removable, setRemovable, m_removable)
TDL_LOCKED_PROPERTY(bool, writable, setWritable, m_writable)
TDL_LOCKED_PROPERTY(bool, unmountable, setUnmountable, m_unmountable)
TDL_LOCKED_PROPERTY(bool, bEjectable, setBEjectable, m_ejectable)
TDL_LOCKED_PROPERTY(bool, bAutomounted, setBAutomounted, m_automounted)
TDL_LOCKED_PROPERTY(std::string, mpBSDName, setMpBSDName, m_bsdName)
#undef TDL_LOCKED_PROPERTY

#define TDL_LOCKED_GETTER(getter, field)                                                                               \
    std::string VolumeItem::getter() const                                                                             \
    {                                                                                                                  \
        std::lock_guard lock(m_propertyLock);                                                                          \
        return field;                                                                                                  \
    }
TDL_LOCKED_GETTER(DADeviceProtocol, m_deviceProtocol)
TDL_LOCKED_GETTER(DADeviceModel, m_deviceModel)
TDL_LOCKED_GETTER(DAMediaWritable, m_mediaWritable)
TDL_LOCKED_GETTER(DAVolumeKind, m_volumeKind)
#undef TDL_LOCKED_GETTER

}  // namespace tdl::filetree
