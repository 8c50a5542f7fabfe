#pragma once

// The screenshots category: the scanned files the tree reports as screen
// captures (FileSystemItem::isScreenshot: a ".png" whose name is a screenshot
// tool's or which carries the screen-capture attribute). That test reads each
// file's attributes from disk, so the model runs it for all candidates on an
// operation queue of its own, AppModelConcurrencySettings::screenshotsQueueWidth
// at a time, in slices of kFilesPerProgressStep files, and reports progress
// to its listener as each slice finishes: "Processed <n> out of <total>" at
// n / total * 0.8 for all but the last, "Making groups" at 0.8 for the last,
// then "Finished" at 1.0 once the list is made (no "Finished" after a cancel
// during the tests).
//
// takeScanResult runs on the category operation queue and blocks it until its
// own tests are done; the listener hears the test reports on the worker
// threads, one at a time, the fraction never decreasing, and "Finished" on the
// calling thread. Everything else on the model queue.

#include "model/app/AppCommonSubModelAbstract.h"
#include "model/app/RemoveScreenshotsModelListener.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace tdl::categories {

class RemoveScreenshotsModel final : public model::AppCommonSubModelAbstract {
public:
    static constexpr const char* kSortOptionKey = "RemoveScreenshotsModel";
    // Files tested per operation and per progress report.
    static constexpr std::size_t kFilesPerProgressStep = 2048;

    RemoveScreenshotsModel(std::shared_ptr<model::AppContentModelItemsFactory> factory,
                           std::shared_ptr<model::SettingsModel> settingsModel);

    model::DisplayElement element() const override { return model::DisplayElement::screenshots; }
    // Without an operation nothing is added.
    void takeScanResult(const std::vector<filetree::FolderSystemItemPtr>& roots,
                        const std::shared_ptr<foundation::BlockOperation>& operation,
                        const std::shared_ptr<filetree::FileSystemItemAcceptabilityChecker>& checker) override;
    void reset(bool scanningEnabled) override;

    // Held weakly; set before a scan.
    std::shared_ptr<model::RemoveScreenshotsModelListener> listener() const { return m_listener.lock(); }
    void setListener(std::weak_ptr<model::RemoveScreenshotsModelListener> listener)
    {
        m_listener = std::move(listener);
    }
    // The last search's candidates, then its screenshots.
    const std::vector<filetree::FileSystemItemPtr>& items() const { return m_items; }

private:
    void report(double progress, std::shared_ptr<const model::ProgressDescriptor> descriptor) const;

    std::weak_ptr<model::RemoveScreenshotsModelListener> m_listener;
    std::vector<filetree::FileSystemItemPtr> m_items;
};

}  // namespace tdl::categories
