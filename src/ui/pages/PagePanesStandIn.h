#pragma once

// Placeholders for the page's panes that other folders provide; each goes as
// soon as its real pane is merged. Interfaces only, as the page calls them.

#include "displaylists/removal/RemoveViewRepresentation.h"
#include "foundation/WeakObjects.h"
#include "model/app/DisplayElement.h"
#include "model/app/SelectionFilterOption.h"
#include "model/selection/SelectionBagInfo.h"
#include "removal/list/RemoveListView.h"
#include "ui/shell/CategoryMainContentPresenter.h"
#include "ui/views/lists/AtomPresenter.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tdl::ui {

class PageModelGateway;

// ---- selection-state bar
class RemoveListGenerator {
public:
    using Completion = std::function<void(std::shared_ptr<displaylists::RemoveViewRepresentation>)>;
    virtual ~RemoveListGenerator() = default;
    virtual void generateRemoveList(Completion completion) = 0;
    virtual void updateRemoveList(removal::RemoveListView viewMode, Completion completion) = 0;
};

class FullRemoveActionListener {
public:
    virtual ~FullRemoveActionListener() = default;
    virtual void allItemsRemoved(model::DisplayElement element) = 0;
};

class SelectionStatePresenter : public AtomPresenter {
public:
    virtual void configure(const std::shared_ptr<PageModelGateway>& model, model::DisplayElement element) = 0;
    virtual void setSelectionState(std::shared_ptr<model::SelectionBagInfo> info,
                                   std::weak_ptr<RemoveListGenerator> generator) = 0;
    virtual std::shared_ptr<FullRemoveActionListener> removeActionsListener() const = 0;
    virtual void setRemoveActionsListener(std::weak_ptr<FullRemoveActionListener> listener) = 0;
};

// ---- empty state
class EmptyContentPresenter : public CategoryMainContentPresenter {
public:
    virtual void configureSearch(const QString& text, model::SelectionFilterOption option) = 0;
};

// ---- sort and filter pane
class SortOptionPresenter;
class SortOptionPresenterListener {
public:
    virtual ~SortOptionPresenterListener() = default;
    virtual void selectionOptionDidChange(SortOptionPresenter& presenter, model::SelectionFilterOption option) = 0;
};
class SortOptionPresenter : public AtomPresenter {
public:
    virtual void configure(const std::shared_ptr<PageModelGateway>& model, model::DisplayElement element) = 0;
    virtual foundation::WeakObjects<SortOptionPresenterListener>& listeners() = 0;
};

// ---- search bar with selection actions
enum class SearchAction {
    escape,
    tab
};
class SearchBarWithSelectionActionsPresenter;
class SearchBarWithSelectionActionsPresenterListener {
public:
    virtual ~SearchBarWithSelectionActionsPresenterListener() = default;
    virtual void searchTextDidChange(const QString& text) = 0;
    virtual void searchActionDidHappen(SearchAction action) = 0;
    virtual void deselectAllPressed(SearchBarWithSelectionActionsPresenter& presenter) = 0;
    virtual void selectionActionPressed(SearchBarWithSelectionActionsPresenter& presenter) = 0;
};
class SearchBarWithSelectionActionsPresenter : public AtomPresenter, public MainMenuActionsSupport {
public:
    virtual void configure(const std::shared_ptr<PageModelGateway>& model, model::DisplayElement element) = 0;
    virtual void setListener(SearchBarWithSelectionActionsPresenterListener* listener) = 0;
    virtual bool canPerformDeselectAllAction() const = 0;
    virtual void setCanPerformDeselectAllAction(bool can) = 0;
    virtual void setSelectionAction(std::optional<QString> title, bool enabled) = 0;
    virtual void disableDeselectAll() = 0;
};

// ---- preview and file information
class PreviewItem {
public:
    virtual ~PreviewItem() = default;
    virtual std::int64_t size() const = 0;
    virtual const std::string& title() const = 0;
    virtual const std::string& previewItemURL() const = 0;
};
class PreviewInfoItem {
public:
    using Date = std::chrono::system_clock::time_point;
    virtual ~PreviewInfoItem() = default;
    virtual std::optional<Date> creationDate() const = 0;
    virtual std::optional<Date> modificationDate() const = 0;
    virtual const std::string& url() const = 0;
};
class QuickLookPresenter : public AtomPresenter {
public:
    virtual void showPreviewItem(std::shared_ptr<PreviewItem> item) = 0;
};
class FileInfoPresenter : public AtomPresenter {
public:
    virtual void showInfo(std::shared_ptr<PreviewInfoItem> item) = 0;
};

// ---- plain panes: an empty view each, remembering what they were told
class StandInPane {
public:
    StandInPane() : m_view(new QWidget) {}
    ~StandInPane() { delete m_view.data(); }
    QWidget* paneView() const { return m_view; }

private:
    QPointer<QWidget> m_view;
};

class StandInSelectionStatePresenter final : public SelectionStatePresenter, public StandInPane {
public:
    QWidget* view() override { return paneView(); }
    void configure(const std::shared_ptr<PageModelGateway>&, model::DisplayElement) override {}
    void setSelectionState(std::shared_ptr<model::SelectionBagInfo> newInfo,
                           std::weak_ptr<RemoveListGenerator> newGenerator) override
    {
        info = std::move(newInfo);
        generator = std::move(newGenerator);
    }
    std::shared_ptr<FullRemoveActionListener> removeActionsListener() const override { return listener.lock(); }
    void setRemoveActionsListener(std::weak_ptr<FullRemoveActionListener> l) override { listener = std::move(l); }
    std::shared_ptr<model::SelectionBagInfo> info;
    std::weak_ptr<RemoveListGenerator> generator;
    std::weak_ptr<FullRemoveActionListener> listener;
};

class StandInEmptyContentPresenter final : public EmptyContentPresenter, public StandInPane {
public:
    QWidget* view() const override { return paneView(); }
    void configureSearch(const QString& text, model::SelectionFilterOption) override { searchText = text; }
    QString searchText;
};

class StandInSortOptionPresenter final : public SortOptionPresenter, public StandInPane {
public:
    QWidget* view() override { return paneView(); }
    void configure(const std::shared_ptr<PageModelGateway>&, model::DisplayElement) override {}
    foundation::WeakObjects<SortOptionPresenterListener>& listeners() override { return m_listeners; }

private:
    foundation::WeakObjects<SortOptionPresenterListener> m_listeners;
};

class StandInSearchBarPresenter final : public SearchBarWithSelectionActionsPresenter, public StandInPane {
public:
    QWidget* view() override { return paneView(); }
    void configure(const std::shared_ptr<PageModelGateway>&, model::DisplayElement) override {}
    void setListener(SearchBarWithSelectionActionsPresenterListener* l) override { listener = l; }
    bool canPerformDeselectAllAction() const override { return canDeselect; }
    void setCanPerformDeselectAllAction(bool can) override { canDeselect = can; }
    void setSelectionAction(std::optional<QString> title, bool enabled) override
    {
        selectionTitle = std::move(title);
        selectionEnabled = enabled;
    }
    void disableDeselectAll() override { deselectDisabled = true; }
    void moveFocus(ResponderAction) override {}
    void performMenuAction(MainMenuActionType) override {}
    bool canPerformMenuAction(MainMenuActionType) const override { return true; }
    SearchBarWithSelectionActionsPresenterListener* listener = nullptr;
    bool canDeselect = false;
    bool deselectDisabled = false;
    std::optional<QString> selectionTitle;
    bool selectionEnabled = false;
};

class StandInQuickLookPresenter final : public QuickLookPresenter, public StandInPane {
public:
    QWidget* view() override { return paneView(); }
    void showPreviewItem(std::shared_ptr<PreviewItem> item) override { shown = std::move(item); }
    std::shared_ptr<PreviewItem> shown;
};

class StandInFileInfoPresenter final : public FileInfoPresenter, public StandInPane {
public:
    QWidget* view() override { return paneView(); }
    void showInfo(std::shared_ptr<PreviewInfoItem> item) override
    {
        if (item)
            shown = std::move(item);
    }
    std::shared_ptr<PreviewInfoItem> shown;
};

}  // namespace tdl::ui
