/*
 * Walks the scan roots once, offers each visited node to a bounded candidate list, then sorts the
 * list and turns it into file items of the main group. The list and its threshold are members that
 * belong together, so reset and the start of a search clear both. A cancel during the walk leaves
 * the main group without additions, while one during item making still adds the items made so far.
 */
#include "categories/flat/BiggestModel.h"

#include "categories/common/CollectFileSystemItems.h"
#include "categories/flat/FlatCategoryItems.h"
#include "model/app/SizeLimits.h"

#include <algorithm>

namespace tdl::categories {

namespace {

void sortLargestFirst(std::vector<filetree::FileSystemItemPtr>& items)
{
    std::sort(items.begin(), items.end(),
              [](const filetree::FileSystemItemPtr& a, const filetree::FileSystemItemPtr& b) {
                  return a->logicalSize() > b->logicalSize();
              });
}

}  // namespace

BiggestModel::BiggestModel(std::shared_ptr<model::AppContentModelItemsFactory> factory,
                           std::shared_ptr<model::SettingsModel> settingsModel)
    : AppCommonSubModelAbstract(std::move(factory), std::move(settingsModel), kSortOptionKey)
{}

void BiggestModel::reset(bool scanningEnabled)
{
    AppCommonSubModelAbstract::reset(scanningEnabled);
    m_minSize = 0;
    m_items.clear();
}

void BiggestModel::consider(const filetree::FileSystemItemPtr& item)
{
    // A zero limit must leave here: the heap steps below would otherwise run on an empty vector.
    if (item->logicalSize() < model::minBiggestFileSize || item->hasExcludeContent() || m_maxItemsCount == 0)
        return;
    // Once full, m_items is a heap with its smallest file in front.
    const auto smallerOnTop = [](const filetree::FileSystemItemPtr& a, const filetree::FileSystemItemPtr& b) {
        // The heap functions put the element that compares greatest in front, so the reversed
        // comparison brings the smallest file there.
        return a->logicalSize() > b->logicalSize();
    };
    if (m_items.size() < m_maxItemsCount) {
        m_items.push_back(item);
        if (m_items.size() == m_maxItemsCount) {
            std::make_heap(m_items.begin(), m_items.end(), smallerOnTop);
            m_minSize = m_items.front()->logicalSize();
        }
        return;
    }
    if (item->logicalSize() <= m_minSize)
        return;
    // The smallest file moves to the back, is overwritten, and the new one is sifted into place.
    // With a limit of three and sizes 50, 60 and 90 kept, a file of 70 replaces 50 and the
    // threshold rises to 60.
    std::pop_heap(m_items.begin(), m_items.end(), smallerOnTop);
    m_items.back() = item;
    std::push_heap(m_items.begin(), m_items.end(), smallerOnTop);
    m_minSize = m_items.front()->logicalSize();
}

void BiggestModel::takeScanResult(const std::vector<filetree::FolderSystemItemPtr>& roots,
                                  const std::shared_ptr<foundation::BlockOperation>& operation,
                                  const std::shared_ptr<filetree::FileSystemItemAcceptabilityChecker>& checker)
{
    const auto info = modelInfo();
    if (!startFlatSearch(*info, roots, operation.get(), checker.get(), true))
        return;
    m_items.clear();
    m_minSize = 0;
    visitFileSystemItems(roots, *checker, [&](const filetree::FileSystemItemPtr& item, bool& stop) {
        // Setting stop does not leave the lambda, so this item is still considered; the check
        // after the walk returns before anything is added.
        if (operation->isCancelled())
            stop = true;
        consider(item);
    });
    if (operation->isCancelled()) {
        info->setIsScanning(false);
        return;
    }
    // This ends the heap order, so the list must be cleared before consider is used for another
    // search.
    sortLargestFirst(m_items);
    addToMainGroup(mainGroup(), makeMainGroupFileItems(*factory(), mainGroup(), m_items, operation.get()));
    info->setIsScanning(false);
}

}  // namespace tdl::categories
