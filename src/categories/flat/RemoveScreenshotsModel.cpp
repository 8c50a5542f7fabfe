#include "categories/flat/RemoveScreenshotsModel.h"

#include "categories/common/AppModelConcurrencySettings.h"
#include "categories/common/CollectFileSystemItems.h"
#include "categories/flat/FlatCategoryItems.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

namespace tdl::categories {

namespace {

constexpr double kTestsShare = 0.8;

}  // namespace

RemoveScreenshotsModel::RemoveScreenshotsModel(std::shared_ptr<model::AppContentModelItemsFactory> factory,
                                               std::shared_ptr<model::SettingsModel> settingsModel)
    : AppCommonSubModelAbstract(std::move(factory), std::move(settingsModel), kSortOptionKey)
{}

void RemoveScreenshotsModel::reset(bool scanningEnabled)
{
    AppCommonSubModelAbstract::reset(scanningEnabled);
    m_items.clear();
}

void RemoveScreenshotsModel::report(double progress, std::shared_ptr<const model::ProgressDescriptor> descriptor) const
{
    if (auto listener = m_listener.lock())
        listener->removeScreenshotsModelDidUpdateProgress(progress, std::move(descriptor));
}

void RemoveScreenshotsModel::takeScanResult(
    const std::vector<filetree::FolderSystemItemPtr>& roots,
    const std::shared_ptr<foundation::BlockOperation>& operation,
    const std::shared_ptr<filetree::FileSystemItemAcceptabilityChecker>& checker)
{
    const auto info = modelInfo();
    if (!info->isScanning())
        return;
    if (checker)
        m_items = collectFileSystemItems(roots, *checker, [&](const filetree::FileSystemItemPtr&, bool& stop) {
            if (isOperationCancelled(operation.get()))
                stop = true;
            return true;
        });
    if (!operation || operation->isCancelled()) {
        info->setIsScanning(false);
        return;
    }

    {
        // Declared before the queue: its destructor waits for the running
        // tests, which use them.
        std::mutex lock;
        const auto total = static_cast<std::int64_t>(m_items.size());
        std::int64_t done = 0;
        foundation::OperationQueue tests("RemoveScreenshotsModel.tests",
                                         AppModelConcurrencySettings::screenshotsQueueWidth);
        // One report per slice, under the lock, so the counts never go back.
        const auto sliceDone = [&](std::size_t count) {
            std::lock_guard guard(lock);
            done += static_cast<std::int64_t>(count);
            if (done >= total)
                report(kTestsShare, std::make_shared<const model::StaticProgressDescriptor>("Making groups"));
            else
                report(static_cast<double>(done) / static_cast<double>(total) * kTestsShare,
                       std::make_shared<const model::ProcessingProgressDescriptor>(total, done));
        };
        // One operation per slice of files rather than per file: a scan of a
        // million files would otherwise hold a million queued operations.
        for (std::size_t begin = 0; begin < m_items.size(); begin += kFilesPerProgressStep) {
            if (operation->isCancelled()) {
                tests.cancelAllOperations();
                info->setIsScanning(false);
                return;
            }
            const std::size_t end = std::min(m_items.size(), begin + kFilesPerProgressStep);
            tests.addOperation([&, begin, end] {
                for (std::size_t i = begin; i < end; ++i) {
                    if (operation->isCancelled()) {
                        tests.cancelAllOperations();
                        return;
                    }
                    // The name comes first and costs nothing; only a ".png"
                    // loads and keeps its attributes, which the filter below
                    // then reads from memory.
                    (void)m_items[i]->isScreenshot();
                }
                sliceDone(end - begin);
            });
        }
        tests.waitUntilAllOperationsAreFinished();
    }
    if (operation->isCancelled()) {
        info->setIsScanning(false);
        return;
    }

    std::erase_if(m_items, [](const filetree::FileSystemItemPtr& item) { return !item->isScreenshot(); });
    // The candidates were every file of the scan; the screenshots are few.
    m_items.shrink_to_fit();
    std::vector<std::shared_ptr<model::FileItem>> files;
    files.reserve(m_items.size());
    for (const filetree::FileSystemItemPtr& item : m_items) {
        if (operation->isCancelled())
            break;
        files.push_back(makeMainGroupFileItem(*factory(), mainGroup(), item));
    }
    addToMainGroup(mainGroup(), files);
    report(1.0, std::make_shared<const model::StaticProgressDescriptor>("Finished"));
    info->setIsScanning(false);
}

}  // namespace tdl::categories
