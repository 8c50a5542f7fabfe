#pragma once

// A single-file category page built by the real factory over a model fake
// that keeps every completion until the test answers it, with real file rows
// in the structures it answers. The page's main queue is manual.

#include "app/AppFactory.h"
#include "displaylists/sections/DividerSection.h"
#include "foundation/ManualExecutor.h"
#include "foundation/MemorySettingsStore.h"
#include "foundation/SettingsStore.h"
#include "platform/linux/PosixFileContentReader.h"
#include "support/FakeMimeTypeService.h"
#include "ui/frame/AppLayoutConst.h"
#include "ui/pages/DefaultCategoryWithPreviewPresenterImpl.h"
#include "ui/pages/GroupedCategoryPresenterImpl.h"
#include "ui/pages/LayoutForGroupListPresenterImpl.h"
#include "ui/pages/PageModelGateway.h"
#include "ui/pages/preview/FileInfoAsyncFetcher.h"
#include "ui/views/preview/FilePreviewReader.h"

#include "ui/pages/preview/TableAttributes.h"
#include "ui/pages/selection/SelectionFakes.h"
#include "ui/shell/ShellFakes.h"
#include "ui/support/UiTestApplication.h"
#include "ui/views/outline/OutlineFixtures.h"

#include <QVBoxLayout>
#include <QWidget>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace tdl::uitest {

// Keeps the requests of the pages and their panes; answers come when the test says.
class KeepingPageModelGateway final : public ui::PageModelGateway {
public:
    using StructureCompletion = StructureAnswer;
    using BagCompletion = BagAnswer;
    using ListCompletion = RemoveListAnswer;

    void getDisplayStructure(model::DisplayElement element, StructureCompletion completion) override
    {
        structureRequests.push_back({element, std::move(completion)});
    }
    void getSelectionBag(model::DisplayElement element, BagCompletion completion) override
    {
        bagRequests.push_back({element, std::move(completion)});
    }
    void search(std::string text, model::DisplayElement element) override { searches.push_back({text, element}); }
    void selectAll(model::DisplayElement element) override { selectedAll.push_back(element); }
    void deselectAll(model::DisplayElement element, ui::Answer<>) override { deselected.push_back(element); }
    void changeSelection(std::vector<displaylists::Tracker> rows, bool select) override
    {
        changes.push_back({rows.size(), select});
    }
    void setFileSelected(const displaylists::BaseListDisplayItem& row, bool selected) override
    {
        fileSelections.emplace_back(row.rowId().value_or(displaylists::Id{}).value, selected);
    }
    void getGroupFiles(displaylists::Tracker group, GroupFilesAnswer answer) override
    {
        groupFileRequests.push_back({group.id().value, std::move(answer)});
    }
    void setGroupFilesSelected(displaylists::Tracker group, bool select, ui::Answer<> done) override
    {
        groupSelections.push_back({group.id().value, select});
        groupSelectionAnswers.push_back(std::move(done));
    }
    void autoSelect(model::DisplayElement element, ui::Answer<bool> nothingSelected) override
    {
        autoSelections.push_back({element, std::move(nothingSelected)});
    }
    void autoSelectInGroup(model::DisplayElement element, displaylists::Tracker group,
                           ui::Answer<bool> nothingSelected) override
    {
        groupAutoSelections.push_back({group.id().value, std::move(nothingSelected)});
        (void)element;
    }
    void getRemoveList(model::DisplayElement element, ListCompletion completion) override
    {
        removeListRequests.push_back({element, std::move(completion)});
    }
    void updateRemoveList(model::DisplayElement element, removal::RemoveListView, ListCompletion completion) override
    {
        removeListRequests.push_back({element, std::move(completion)});
    }

    // Answers the oldest structure request (on the test's thread, the main one, as the gateway would).
    void answerStructure(std::shared_ptr<displaylists::ListStructureDisplayItem> structure)
    {
        auto request = std::move(structureRequests.front());
        structureRequests.pop_front();
        request.second(std::move(structure));
    }
    void answerBags(const std::shared_ptr<model::SelectionBagInfo>& info)
    {
        while (!bagRequests.empty()) {
            auto request = std::move(bagRequests.front());
            bagRequests.pop_front();
            request.second(info);
        }
    }

    // Answers the group files request at `index` (in the order they came).
    void answerGroupFiles(std::size_t index, std::shared_ptr<displaylists::ListStructureDisplayItem> structure,
                          std::shared_ptr<model::SelectionBagInfo> summary)
    {
        groupFileRequests.at(index).second(std::move(structure), std::move(summary));
    }

    std::deque<std::pair<model::DisplayElement, StructureCompletion>> structureRequests;
    std::vector<std::pair<std::int64_t, GroupFilesAnswer>> groupFileRequests;
    std::vector<std::pair<std::int64_t, bool>> groupSelections;
    std::vector<ui::Answer<>> groupSelectionAnswers;
    std::deque<std::pair<model::DisplayElement, BagCompletion>> bagRequests;
    std::deque<std::pair<model::DisplayElement, ListCompletion>> removeListRequests;
    std::vector<std::pair<std::string, model::DisplayElement>> searches;
    std::vector<model::DisplayElement> selectedAll;
    std::vector<model::DisplayElement> deselected;
    std::vector<std::pair<std::size_t, bool>> changes;
    std::vector<std::pair<std::int64_t, bool>> fileSelections;
    std::vector<std::pair<model::DisplayElement, ui::Answer<bool>>> autoSelections;
    std::vector<std::pair<std::int64_t, ui::Answer<bool>>> groupAutoSelections;
};

// The coordinator as a page sees it.
class RecordingMoveResponder final : public ui::MoveResponderProtocol {
public:
    void moveResponder(ui::ResponderAction action, ui::AtomPresenter&) override { actions.push_back(action); }
    std::vector<ui::ResponderAction> actions;
};

using FileSection = displaylists::DividerSection<displaylists::FileItemDisplayImpl>;

// Lays a page out in `window` as the main window shows it: the header with
// the page's sort-and-filter pane at its left, the page below.
inline void putInPageFrame(QWidget& window, QWidget* topLeft, QWidget* page)
{
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new QWidget(&window);
    header->setFixedHeight(ui::AppLayoutConst::headerHeight);
    header->setAutoFillBackground(true);
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(12, 0, 0, 0);
    headerLayout->addWidget(topLeft, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(header);
    layout->addWidget(page, 1);
}

struct PageFixture : WithApplication {
    PageFixture()
    {
        foundation::SettingsStore::setStandard(defaults);
        app::AppFactoryEnvironment environment;
        environment.pageModel = model;
        environment.mainQueue = queue;
        environment.clock = clock;
        environment.alerts = alerts;
        environment.sheetContainer = [this]() -> ui::SheetContainerPresenter* { return &sheets; };
        environment.createRemovePresenter = [] { return std::make_shared<FakeRemovePresenter>(); };
        environment.previewReader = std::make_shared<ui::FilePreviewReader>(
            std::make_shared<platform::PosixFileContentReader>(), worker, queue);
        environment.mimeTypes = std::make_shared<testsupport::FakeMimeTypeService>();
        environment.fileAttributes = attributes;
        environment.fileInfoQueue = worker;
        factory = std::make_shared<app::AppFactory>(std::move(environment));
    }
    ~PageFixture()
    {
        pages.clear();
        foundation::SettingsStore::setStandard(std::make_shared<foundation::MemorySettingsStore>());
    }

    // A page of the category, made by the factory, with `responder` as the coordinator.
    ui::DefaultCategoryWithPreviewPresenterImpl& makePage(model::DisplayElement element)
    {
        ui::CategoryPageEnvironment environment;
        environment.factory = factory;
        environment.model = model;
        environment.delegate = responder;
        environment.removeActionsListener = removals;
        pages.push_back(std::make_shared<ui::DefaultCategoryWithPreviewPresenterImpl>(std::move(environment), element));
        return *pages.back();
    }
    // A grouped page of the category, made as the page table makes it, with
    // `responder` as the coordinator; the caller holds it.
    std::shared_ptr<ui::GroupedCategoryPresenterImpl> makeGroupedPage(model::DisplayElement element)
    {
        return std::make_shared<ui::GroupedCategoryPresenterImpl>(
            ui::CategoryPageEnvironment{factory, model, responder, removals}, element);
    }
    // Configures the page and answers with `structure` and `info`; the
    // configuration's answer lands in `hasContent`.
    void configure(ui::DefaultCategoryWithPreviewPresenterImpl& page,
                   std::shared_ptr<displaylists::ListStructureDisplayItem> structure,
                   std::shared_ptr<model::SelectionBagInfo> info = std::make_shared<FakeSelectionBagInfo>())
    {
        page.configure([this](bool answer) { hasContent.push_back(answer); });
        model->answerStructure(std::move(structure));
        settle();
        model->answerBags(info);
        settle();
    }
    void settle() { queue->runUntilIdle(); }
    // The list's choice of a row is reported 0.1 s after the last change.
    void afterSelectionDelay()
    {
        queue->advanceBy(std::chrono::milliseconds(100));
        settle();
    }
    // A flat structure of files `names` under /home/ann/.
    std::shared_ptr<TestStructure> flat(const std::vector<std::string>& names)
    {
        std::vector<TestStructure::Item> rows;
        for (const auto& name : names)
            rows.push_back(items.file("/home/ann/" + name, 1'000'000));
        return std::make_shared<TestStructure>(std::move(rows));
    }

    std::shared_ptr<foundation::MemorySettingsStore> defaults = std::make_shared<foundation::MemorySettingsStore>();
    std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>();
    std::shared_ptr<foundation::ManualExecutor> queue = std::make_shared<foundation::ManualExecutor>(clock);
    // The preview's and the information pane's reads run when the test drains it.
    std::shared_ptr<foundation::ManualExecutor> worker = std::make_shared<foundation::ManualExecutor>(clock);
    std::shared_ptr<TableAttributes> attributes = std::make_shared<TableAttributes>();
    std::shared_ptr<KeepingPageModelGateway> model = std::make_shared<KeepingPageModelGateway>();
    std::shared_ptr<FakeAlertPresenter> alerts = std::make_shared<FakeAlertPresenter>();
    std::shared_ptr<RecordingMoveResponder> responder = std::make_shared<RecordingMoveResponder>();
    std::shared_ptr<FakeFullRemoveActionListener> removals = std::make_shared<FakeFullRemoveActionListener>();
    FakeSheetContainer sheets;
    std::shared_ptr<app::AppFactory> factory;
    DisplayItemsMaker items;
    std::vector<bool> hasContent;
    std::vector<std::shared_ptr<ui::DefaultCategoryWithPreviewPresenterImpl>> pages;
};

}  // namespace tdl::uitest
