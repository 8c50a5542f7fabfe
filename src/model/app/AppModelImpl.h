#pragma once

// The application model: owns the settings, the scan-progress model, the
// change center, the items factory, the seven category models and the scan
// machinery, and is the only object behind AppModel.
//
// Threads. Every request, action, delayed flush and report of the scan driver
// runs on the model queue, one at a time. The category computations run on
// `submodelsOperations` (one at a time, beside the model queue); they get
// copies of what they read (roots, the category list), and the only field they
// share with the model queue is the stop flag, which is atomic. The closing
// operation hands the clearing of the current scan back to the model queue.
//
// Scan road (startScan): checks in order (a scan already current, no category,
// no folder, home folder not readable, no readable folder), questions about
// unreadable folders from the last to the first, then beginScan starts a
// FullScanLogicModel over the folders the user did not skip. Only a scan
// under way blocks a new request; one still waiting for answers is ended as
// cancelled by a new request or a stop, and its late answers are dropped.

#include "filetree/access/FileSystemAccessController.h"
#include "filetree/scan/FileSystemItemAcceptabilityChecker.h"
#include "foundation/Executor.h"
#include "foundation/OperationQueue.h"
#include "model/app/AppCommonSubModel.h"
#include "model/app/AppModel.h"
#include "model/app/GroupedCategoryModels.h"
#include "model/changes/AppContentModelChangeCenter.h"
#include "model/items/AppContentModelItemsFactory.h"
#include "model/progress/ScanProgressModel.h"
#include "model/scan/FullScanLogicModel.h"
#include "model/settings/SettingsModelImpl.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tdl::model {

class AppModelImpl final : public AppModel,
                           public FullScanLogicModelListener,
                           public AppContentModelActionPerformer,
                           public DuplicatesModelDelegate,
                           public SameNamesModelDataSource,
                           public std::enable_shared_from_this<AppModelImpl> {
public:
    static constexpr const char* kQueueLabel = "com.brennix.tandrel.model";

    // The seven category models, indexed by declaration order of DisplayElement,
    // and the grouped-model faces of the duplicates and same-names models.
    struct CategoryModels {
        std::array<std::shared_ptr<AppCommonSubModel>, 7> models;
        std::shared_ptr<DuplicatesModelInterface> duplicates;
        std::shared_ptr<SameNamesModelInterface> sameNames;
    };
    // A new scan driver for one scan, made with the minimum duplicate size (bytes).
    using ScanDriverMaker = std::function<std::shared_ptr<FullScanLogicModel>(std::int64_t minDuplicateFilesSize)>;

    struct Parts {
        std::shared_ptr<filetree::FileSystemAccessController> accessController;
        std::shared_ptr<SettingsModelImpl> settings;
        std::shared_ptr<ScanProgressModel> scanProgress;
        std::shared_ptr<foundation::SerialExecutor> queue;  // the model queue
        std::shared_ptr<AppContentModelChangeCenter> changeCenter;
        std::shared_ptr<AppContentModelItemsFactory> factory;
        std::shared_ptr<foundation::OperationQueue> submodelsOperations;  // width 1
        CategoryModels categories;
        ScanDriverMaker makeScanDriver;
    };

    // Wires the parts: the model becomes the change center's action performer,
    // the duplicates model's delegate and the same-names model's data source.
    static std::shared_ptr<AppModelImpl> create(Parts parts);

    // ---- AppModel
    void perform(std::shared_ptr<AppModelRequest> request) override;
    SelectionFilterOption selectionOption(DisplayElement element) const override;
    std::shared_ptr<SettingsModel> settingsModel() const override { return m_settings; }
    void addSelectionOptionObserver(std::weak_ptr<SelectionOptionObserver> observer) override;

    // ---- used by the request closures (model queue)
    const std::shared_ptr<AppCommonSubModel>& subModel(DisplayElement element) const;
    // Some category has a size above 0.
    bool hasContent() const;
    void findCategoryWithContent(DisplayElement element,
                                 const std::function<void(std::optional<DisplayElement>)>& completion);
    void startScan(std::shared_ptr<ScanProcessDelegate> delegate);
    void stopScan();
    const std::shared_ptr<SettingsModelImpl>& settings() const { return m_settings; }
    const std::shared_ptr<AppContentModelChangeCenter>& changeCenter() const { return m_changeCenter; }
    const std::shared_ptr<ScanProgressModel>& scanProgress() const { return m_scanProgress; }
    const std::shared_ptr<AppContentModelItemsFactory>& factory() const { return m_factory; }
    // The roots of the last scan, in completion order (model queue).
    const std::vector<filetree::FileSystemItemPtr>& rootItems() const { return m_rootItems; }
    bool isScanCurrent() const { return m_currentScanModel != nullptr; }

    // ---- FullScanLogicModelListener (driver's queue; each hops to the model queue)
    void scanDidStart(const std::shared_ptr<FullScanLogicModel>& driver) override;
    void scanDidCompleteFolder(const std::shared_ptr<FullScanLogicModel>& driver,
                               filetree::FileSystemItemPtr root) override;
    void scanDidFinishFolders(const std::shared_ptr<FullScanLogicModel>& driver) override;
    void scanDidFindDuplicates(const std::shared_ptr<FullScanLogicModel>& driver,
                               std::shared_ptr<DuplicatesSearchResult> result) override;
    void scanDidFinish(const std::shared_ptr<FullScanLogicModel>& driver, bool afterDuplicateSearch) override;

    // ---- AppContentModelActionPerformer
    void performAction(std::shared_ptr<AppContentModelAction> action) override;
    void scheduleContentNotification() override;

    // ---- DuplicatesModelDelegate, SameNamesModelDataSource
    void duplicatesModelDidBuildGroups() override;
    std::shared_ptr<GroupItemInterface> duplicatesGroup(const filetree::FileSystemItem& item) override;

    explicit AppModelImpl(Parts parts);

private:
    using Roots = std::vector<filetree::FolderSystemItemPtr>;

    void onQueue(std::function<void(AppModelImpl&)> body);
    void startScanNow(const std::shared_ptr<ScanProcessDelegate>& delegate);
    void refuse(const std::shared_ptr<ScanProcessDelegate>& delegate, ScanCanceledReason askReason,
                ScanCanceledReason finalReason);
    // Runs on the model queue with the outcome of the questions: true when
    // every folder asked about is to be skipped.
    using Continuation = std::function<void(AppModelImpl&, bool)>;
    void askToSkipFolders(std::vector<PathNoAccessItem> items, std::shared_ptr<ScanProcessDelegate> delegate,
                          Continuation continuation);
    void askToSkipNextFolder(std::vector<PathNoAccessItem> remaining, std::shared_ptr<ScanProcessDelegate> delegate,
                             Continuation continuation);
    // Ends the request whose questions are open, as cancelled; nothing when none is.
    void cancelOpenQuestion();
    void beginScan(const std::shared_ptr<ScanProcessDelegate>& delegate,
                   const std::vector<std::string>& excludedFolders);
    void reportFinishingScan();
    void prepareSameNamesForScan();
    void buildSameNames(const std::shared_ptr<foundation::BlockOperation>& operation, const Roots& roots);
    void finishBrokenScan();
    void endStoppedScan();
    bool isCurrent(const std::shared_ptr<FullScanLogicModel>& driver) const;
    bool isScanning(DisplayElement element) const;
    std::optional<Roots> rootsAsFolders() const;
    void addOperation(std::function<void(const std::shared_ptr<foundation::BlockOperation>&)> body);
    void refreshSelectionOptions();

    const std::shared_ptr<filetree::FileSystemAccessController> m_accessController;
    const std::shared_ptr<SettingsModelImpl> m_settings;
    const std::shared_ptr<ScanProgressModel> m_scanProgress;
    const std::shared_ptr<foundation::SerialExecutor> m_queue;
    const std::shared_ptr<AppContentModelChangeCenter> m_changeCenter;
    const std::shared_ptr<AppContentModelItemsFactory> m_factory;
    const std::shared_ptr<foundation::OperationQueue> m_submodelsOperations;
    const CategoryModels m_categories;
    const ScanDriverMaker m_makeScanDriver;
    const std::shared_ptr<filetree::FileSystemItemAcceptabilityCheckerImpl> m_acceptabilityChecker;

    // Model queue only.
    std::shared_ptr<FullScanLogicModel> m_currentScanModel;
    // A driver begun but not yet reported started: a stop must reach it too.
    std::shared_ptr<FullScanLogicModel> m_requestedScanModel;
    // The scan paths of the begun driver, for the progress model at its start.
    std::vector<std::string> m_requestedScanPaths;
    // Questions about unreadable folders are open for the request of
    // m_askingDelegate; a stop or a new scan request ends that request.
    bool m_askingToSkipFolders = false;
    std::weak_ptr<ScanProcessDelegate> m_askingDelegate;
    // The number of the question last asked; answers to any other are dropped.
    std::uint64_t m_questionNumber = 0;
    // The scan folders the user chose to skip in this run (model queue).
    std::set<std::string> m_skippedFolders;
    std::vector<filetree::FileSystemItemPtr> m_rootItems;
    std::vector<DisplayElement> m_modelsForScanning;
    std::weak_ptr<ScanProgressListener> m_stopScanProcessListener;
    // Read by category operations too.
    std::atomic<bool> m_isScanWasBreak{false};
    // Written on the model queue after each request; read from any thread.
    std::array<std::atomic<int>, 7> m_selectionOptions{};
    std::mutex m_selectionOptionObserversMutex;
    // Under m_selectionOptionObserversMutex; told on the model queue.
    std::vector<std::weak_ptr<SelectionOptionObserver>> m_selectionOptionObservers;
};

}  // namespace tdl::model
