#pragma once

// A TopLevelItem for a mounted volume, with the properties of its disk. The
// application creates none.

#include "filetree/volumes/TopLevelItem.h"
#include "platform/api/VolumeInfoReader.h"

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace tdl::filetree {

class VolumeItem final : public TopLevelItem {
public:
    // A value of a disk description: text, a number, a flag, or something no
    // text can be made of.
    using DescriptionValue = std::variant<std::monostate, std::string, std::int64_t, bool>;
    using Description = std::map<std::string, DescriptionValue>;

    VolumeItem(std::string path, std::string name, std::int64_t size, std::int64_t nfreesize, std::int64_t nodes);
    VolumeItem(std::string path, std::string name, std::int64_t size, std::int64_t nfreesize, std::int64_t nodes,
               const platform::VolumeInfoReader& reader);

    bool getDeepInfo();
    // The device name of the mounted volume named like this item (ignoring
    // ASCII case; a later one wins); also takes its file and folder counts.
    std::string getBSDName();
    bool dadinfo(const std::string& bsdName);
    static std::string getintrnlProp(const Description& description, const std::string& key);
    static bool getintrnlPropLong(const Description& description, const std::string& key, std::int64_t* value);
    bool ifHavetheSameChars(const VolumeItem& other) const;
    bool isEqual(const TopLevelItem* other) const override;
    void setPropsFrom(const VolumeItem& other);

    std::int64_t isInternal() const { return m_internal; }
    std::int32_t getMediaClass() const { return m_mediaClass; }
    std::int64_t getFilesCount() const { return m_nFiles; }
    std::int64_t getFoldersCount() const { return m_nFolders; }
    bool isBootable() const { return m_bootable; }
    bool isVol() const override { return true; }
    bool isNotScannedVolume() const override { return true; }
    bool getUseFreeSector() const override { return m_useFreeSector; }
    void setUseFreeSector(bool v) override { m_useFreeSector = v; }
    // The hardware name (uname); "Just an Apple Computer" when none is given.
    static std::string machineModel(const platform::VolumeInfoReader& reader = platform::VolumeInfoReader::system());

    // Properties under the object's lock.
    bool removable() const;
    void setRemovable(bool v);
    bool writable() const;
    void setWritable(bool v);
    bool unmountable() const;
    void setUnmountable(bool v);
    bool bEjectable() const;
    void setBEjectable(bool v);
    bool bAutomounted() const;
    void setBAutomounted(bool v);
    std::string DADeviceProtocol() const;
    std::string DADeviceModel() const;
    std::string DAMediaWritable() const;
    std::string DAVolumeKind() const;
    std::string mpBSDName() const;
    void setMpBSDName(std::string v);

private:
    bool m_useFreeSector = false;
    bool m_removable = false;
    bool m_writable = false;
    bool m_unmountable = false;
    bool m_ejectable = false;
    bool m_automounted = false;
    std::int64_t m_nFiles = 0;
    std::int64_t m_nFolders = 0;
    bool m_bootable = false;
    std::int64_t m_internal = -1;  // -1 while not read
    std::int32_t m_mediaClass = 0;
    std::string m_bsdName;
    std::string m_deviceProtocol;
    std::string m_deviceModel;
    std::string m_mediaWritable;
    std::string m_volumeKind;
};

}  // namespace tdl::filetree
