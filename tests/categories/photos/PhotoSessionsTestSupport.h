/*
 * Gives the session tests a folder on disk, a matching file tree and a model wired to both. The
 * photos are fixture files whose date text is overwritten, so real readers find a chosen moment in
 * them. PhotoScan installs a counting date reader and a settings store for its lifetime, photo
 * adds files and nodes, build runs the model, and sessions or session read the result. As the
 * reader and the settings are installed through static calls, one PhotoScan should live at a time.
 */
#pragma once

// A scanned folder of real photos (the fixtures with their date text
// replaced), its tree, and a photo-sessions model over it.

#include "../GroupsTestWorld.h"
#include "PhotoTestSupport.h"
#include "categories/photos/PhotoDateReaderImpl.h"
#include "categories/photos/PhotoSessionsModel.h"
#include "filetree/tree/PhotoDateReader.h"
#include "foundation/MemorySettingsStore.h"
#include "platform/linux/PosixFileContentReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace tdl::categories::testing {

using Names = std::vector<std::vector<std::string>>;

// Reads photo dates with the real readers, counting the readings.
struct CountingPhotoDates final : filetree::PhotoDateReader {
    PhotoDateReaderImpl real{std::make_shared<const platform::PosixFileContentReader>()};
    // Atomic because the dates are read on several threads, and mutable because the overridden
    // method is const.
    mutable std::atomic<int> readings{0};
    std::optional<Date> creationDate(const std::string& path) const override
    {
        // Counted before the reading, so a photo that yields no date counts too.
        ++readings;
        return real.creationDate(path);
    }
};

// Keeps the reports in the order they arrive. The lock covers the writing alone; the tests read
// the list directly, which requires that no build is still running.
struct ProgressLog final : model::PhotoSessionsModelListener {
    std::mutex lock;
    std::vector<std::pair<double, std::string>> reports;
    void photoSessionsModelDidUpdateProgress(double progress,
                                             std::shared_ptr<const model::ProgressDescriptor> descriptor) override
    {
        std::lock_guard guard(lock);
        reports.emplace_back(progress, descriptor->progressDescription());
    }
};

// The exiftool and heif-enc photos with their date text replaced.
inline const Date kBase = localTime(2019, 5, 4, 13, 45, 10);

// Writes the moment as local time, the inverse of localTime, so a reader that takes the text as
// local time gets the same moment back. For example, kBase plus 59 s becomes "2019:05:04
// 13:46:09".
inline std::string dateText(Date date)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(date);
    std::tm calendar{};
    ::localtime_r(&seconds, &calendar);
    char text[32];
    std::strftime(text, sizeof text, "%Y:%m:%d %H:%M:%S", &calendar);
    return text;
}

// Replaces the first occurrence of the original text. Old and new text are both 19 characters long
// for a four-digit year, so the offsets and lengths stored inside the photo stay valid. If the
// text is missing, the test is marked as failed and the photo comes back unchanged.
inline std::string withDate(std::string photo, const std::string& original, Date date)
{
    const auto at = photo.find(original);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos)
        photo.replace(at, original.size(), dateText(date));
    return photo;
}

// The fixture's own date equals kBase, so an offset of 0 gives the fixture's bytes unaltered.
inline std::string jpegTakenAt(int secondsAfterBase)
{
    return withDate(fixtureBytes("ii.jpg"), "2019:05:04 13:45:10", kBase + std::chrono::seconds(secondsAfterBase));
}

// The fixture's date is in 2021 and is moved to the kBase scale, so HEIF and JPEG photos with
// nearby offsets can share a session.
inline std::string heicTakenAt(int secondsAfterBase)
{
    return withDate(fixtureBytes("mm.heic"), "2021:11:20 08:15:43", kBase + std::chrono::seconds(secondsAfterBase));
}

// One scanned folder of photos, its tree and a photo-sessions model over it,
// reading dates with the real readers.
struct PhotoScan {
    std::shared_ptr<foundation::MemorySettingsStore> defaults = std::make_shared<foundation::MemorySettingsStore>();
    std::shared_ptr<CountingPhotoDates> dates = std::make_shared<CountingPhotoDates>();
    GroupsWorld world;
    std::vector<std::vector<std::shared_ptr<GroupItem>>> forceSelected;
    std::shared_ptr<ProgressLog> progress = std::make_shared<ProgressLog>();
    std::shared_ptr<PhotoSessionsModel> model;

    PhotoScan()
    {
        foundation::SettingsStore::setStandard(defaults);
        filetree::PhotoDateReader::install(dates);
        // Created after the settings and the reader are in place. The callback captures this, so a
        // PhotoScan must not be copied or moved while its model is in use.
        model =
            PhotoSessionsModel::create(world.factory, [this](const auto& groups) { forceSelected.push_back(groups); });
        model->setListener(progress);
    }
    ~PhotoScan()
    {
        // The model goes first, while the reader and the settings it was built with are still
        // installed. The next test then starts with an empty store.
        model.reset();
        filetree::PhotoDateReader::install(nullptr);
        foundation::SettingsStore::setStandard(std::make_shared<foundation::MemorySettingsStore>());
    }

    // A photo in the scanned folder (in `folder` below it when given), with its node in the tree.
    void photo(const std::string& name, const std::string& bytes, const std::string& folder = "")
    {
        filetree::FolderSystemItem* parent = world.root.get();
        if (!folder.empty()) {
            // A folder is created on disk and in the tree the first time it is named and found
            // again on later calls, so several photos can share it.
            parent = world.root->getFolderItemByFolderPath(world.dir.pathOf(folder));
            if (!parent) {
                world.dir.folder(folder);
                filetree::FolderSystemItem::create(folder, world.root.get(), true, 0, false, 1, false, 0);
                parent = world.root->getFolderItemByFolderPath(world.dir.pathOf(folder));
            }
        }
        world.dir.fileWithContent(folder.empty() ? name : folder + "/" + name, bytes);
        // The node gets the real length of the file, so sizes summed from the tree agree with the
        // disk.
        const auto size = static_cast<std::int64_t>(bytes.size());
        filetree::FileSystemItem::create(name, parent, true, size, 1, false, size);
    }
    void build(const std::shared_ptr<foundation::BlockOperation>& operation = nullptr, bool enabled = true)
    {
        // The reset has to come first: it sets whether the category is on and clears the earlier
        // sessions, which lets build be called again on the same tree.
        model->reset(enabled);
        model->takeScanResult({world.root}, operation, nullptr);
    }
    // Each session's photo names, sessions and photos in the order made.
    Names sessions() const
    {
        Names names;
        model->forEachGroup([&](const std::shared_ptr<GroupItem>& group) {
            names.emplace_back();
            for (const auto& item : group->items())
                names.back().push_back(item->name());
        });
        return names;
    }
    std::shared_ptr<GroupItem> session(std::size_t index) const
    {
        std::vector<std::shared_ptr<GroupItem>> all;
        model->forEachGroup([&](const auto& group) { all.push_back(group); });
        // Null when the index is past the end. Indexes match those of sessions and shift when a
        // session leaves the model.
        return index < all.size() ? all[index] : nullptr;
    }
};

}  // namespace tdl::categories::testing
