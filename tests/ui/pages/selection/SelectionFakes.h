/*
 * Test doubles for what surrounds the selection bar: the selection figures, the page, the remove
 * sheet and its container, and the alerts. They record what they are asked, and several keep the
 * completion callback until the test answers it, so a test can look at the state between request
 * and answer. Waiting callbacks are answered oldest first. The answering methods take the front of
 * their container unchecked, so something must be waiting when they are called.
 */
#pragma once

#include "displaylists/removal/RemoveViewRepresentation.h"
#include "model/requests/ContinuousUnfailableActionState.h"
#include "model/selection/SelectionBagInfo.h"
#include "platform/api/AlertPresenter.h"
#include "ui/frame/RemovePresenter.h"
#include "ui/frame/SheetPresenter.h"
#include "ui/pages/PageModelGateway.h"
#include "ui/pages/selection/FullRemoveActionListener.h"
#include "ui/pages/selection/RemoveListGenerator.h"

#include <QLabel>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace tdl::uitest {

// A selection summary whose figures the test sets; report() tells the
// listeners as the model does on the main queue.
class FakeSelectionBagInfo final : public model::SelectionBagInfo {
public:
    foundation::WeakObjects<model::SelectionBagInfoListener>& listeners() override { return m_listeners; }
    std::int64_t selectedSize() const override { return size; }
    std::int64_t maxSize() const override { return max; }
    std::size_t selectedCount() const override { return count; }
    // Everything is selected when the size reaches max: with max 10,000,000, report(4, 5'000'000)
    // is partial and report(4, 10'000'000) is full. The count check matters when max is 0, where
    // an empty selection would otherwise count as full.
    bool isAllSelected() const override { return count > 0 && size == max; }
    bool isNothingSelected() const override { return count == 0; }
    // There is no filter here, so the visible files are the same as all files.
    bool isAllVisibleSelected() const override { return isAllSelected(); }
    bool isNothingVisibleSelected() const override { return isNothingSelected(); }
    // Set by the test and not derived, so a count of 0 alone does not mean that files were
    // removed.
    bool isAllItemsWasRemoved() const override { return allRemoved; }

    // Both figures change before anyone is told, so a listener never reads a new count with an old
    // size. Set max and allRemoved beforehand if they change too.
    void report(std::size_t newCount, std::int64_t newSize)
    {
        count = newCount;
        size = newSize;
        report();
    }
    // Can be called alone after the fields were changed directly.
    void report()
    {
        m_listeners.forEach(
            [this](model::SelectionBagInfoListener& listener) { listener.selectionBagInfoChanged(*this); });
    }

    std::size_t count = 0;
    std::int64_t size = 0;
    std::int64_t max = 10'000'000;
    bool allRemoved = false;

private:
    foundation::WeakObjects<model::SelectionBagInfoListener> m_listeners;
};

// A remove list with nothing in it but its view mode.
class FakeRemoveList final : public displaylists::RemoveViewRepresentation {
public:
    explicit FakeRemoveList(removal::RemoveListView mode = removal::RemoveListView::outline) : m_mode(mode) {}
    foundation::WeakObjects<displaylists::RemoveViewRepresentationListener>& listeners() override
    {
        return m_listeners;
    }
    const model::ContinuousUnfailableActionState& state() const override { return m_state; }
    int failedToRemoveItemsCount() const override { return 0; }
    int successfullyRemovedItemsCount() const override { return -1; }
    std::shared_ptr<displaylists::ListStructureDisplayItem> removeList() const override { return nullptr; }
    std::int64_t totalSize() const override { return 0; }
    int totalCount() const override { return 0; }
    removal::RemoveListView viewMode() const override { return m_mode; }
    // Just stores the mode; listeners are not told.
    void setViewMode(removal::RemoveListView mode) override { m_mode = mode; }
    bool isAllItemsSelected() const override { return false; }
    bool hasSelectedItem() const override { return true; }

private:
    foundation::WeakObjects<displaylists::RemoveViewRepresentationListener> m_listeners;
    model::ContinuousUnfailableActionState m_state = model::ContinuousUnfailableActionState::base();
    removal::RemoveListView m_mode;
};

// A page as the bar sees it: keeps the completions until the test answers them.
class FakeRemoveListGenerator final : public ui::RemoveListGenerator {
public:
    // Nothing is answered here, so the size of generated is the number of requests still open.
    void generateRemoveList(Completion completion) override { generated.push_back(std::move(completion)); }
    void updateRemoveList(removal::RemoveListView viewMode, Completion completion) override
    {
        // Kept with the mode that was asked for. No helper answers these; a test takes the
        // completion from the deque itself.
        updates.push_back({viewMode, std::move(completion)});
    }
    void answerGenerate(std::shared_ptr<displaylists::RemoveViewRepresentation> list)
    {
        // The callback leaves the deque before it runs, so it may ask for another list without
        // disturbing this one.
        auto completion = std::move(generated.front());
        generated.pop_front();
        completion(std::move(list));
    }

    std::deque<Completion> generated;
    std::deque<std::pair<removal::RemoveListView, Completion>> updates;
};

// A remove sheet that records what it was given.
class FakeRemovePresenter final : public ui::RemovePresenter {
public:
    FakeRemovePresenter() : m_view(new QLabel(QStringLiteral("remove sheet"))) {}
    // The label may already have been deleted by a Qt parent. The QPointer is null then, and
    // deleting null does nothing.
    ~FakeRemovePresenter() override { delete m_view.data(); }
    QWidget* view() const override { return m_view; }
    void setParentPresenter(ui::SheetContainerPresenter* container) override { parent = container; }
    void setRemoveList(std::shared_ptr<displaylists::RemoveViewRepresentation> newList) override
    {
        list = std::move(newList);
    }
    foundation::WeakObjects<ui::RemovePresenterListener>& listeners() override { return m_listeners; }

    std::shared_ptr<displaylists::RemoveViewRepresentation> list;
    // Not owned; the container sets it when the sheet is presented and clears it on dismissal.
    ui::SheetContainerPresenter* parent = nullptr;

private:
    QPointer<QWidget> m_view;
    foundation::WeakObjects<ui::RemovePresenterListener> m_listeners;
};

// The main window's sheet slot: one sheet at a time; the slide-in ends when
// the test says.
class FakeSheetContainer final : public ui::SheetContainerPresenter {
public:
    // A free slot takes the sheet and keeps the callback until endSlideIn. An occupied slot
    // refuses: the callback gets false before the call returns false, and the sheet in place
    // stays.
    bool presentSheet(std::shared_ptr<ui::SheetPresenter> sheet, std::function<void(bool)> completion) override
    {
        // Refused attempts are counted too.
        ++presentCalls;
        if (m_sheet) {
            completion(false);
            return false;
        }
        m_sheet = std::move(sheet);
        // The slot is filled first, so a sheet that looks at its container during this call finds
        // itself there.
        m_sheet->setParentPresenter(this);
        slideIns.push_back(std::move(completion));
        return true;
    }
    bool dismissSheet() override
    {
        if (!m_sheet)
            return false;
        // The parent is cleared before the reset, because the reset may destroy the sheet. A
        // slide-in callback still waiting stays in slideIns.
        m_sheet->setParentPresenter(nullptr);
        m_sheet.reset();
        return true;
    }
    const std::shared_ptr<ui::SheetPresenter>& sheetPresenter() const override { return m_sheet; }
    void endSlideIn()
    {
        auto completion = std::move(slideIns.front());
        slideIns.pop_front();
        completion(true);
    }

    int presentCalls = 0;
    std::deque<std::function<void(bool)>> slideIns;

private:
    std::shared_ptr<ui::SheetPresenter> m_sheet;
};

class FakeFullRemoveActionListener final : public ui::FullRemoveActionListener {
public:
    void allItemsRemoved(model::DisplayElement element) override
    {
        // Recorded before the hook runs, so the hook already sees this element in the list.
        removed.push_back(element);
        // The hook is optional, and calling an empty std::function throws.
        if (onRemoved)
            onRemoved();
    }
    std::vector<model::DisplayElement> removed;
    std::function<void()> onRemoved;
};

// The page's requests; only select-all is looked at here.
class FakePageModelGateway final : public ui::PageModelGateway {
public:
    // A repeated request for one category is recorded again, so tests can count requests as well
    // as compare them.
    void selectAll(model::DisplayElement element) override { selectedAll.push_back(element); }

    std::vector<model::DisplayElement> selectedAll;
};

// Alerts answered by the test: the button and whether the box was ticked.
class FakeSuppressibleAlerts final : public platform::AlertPresenter {
public:
    struct Shown {
        platform::WindowRef window;
        platform::AlertContent alert;
        std::function<void(int, bool)> completion;
    };
    void beginSheet(platform::WindowRef window, platform::AlertContent alert,
                    std::function<void(int)> completion) override
    {
        // The plain callback is wrapped to drop the tick, so answer() serves both kinds of alert.
        shown.push_back(
            {window, std::move(alert), [completion = std::move(completion)](int index, bool) { completion(index); }});
        ++plainAlerts;
    }
    void beginSheetWithSuppression(platform::WindowRef window, platform::AlertContent alert,
                                   std::function<void(int, bool)> completion) override
    {
        shown.push_back({window, std::move(alert), std::move(completion)});
    }
    void answer(int index, bool ticked)
    {
        // The entry is removed before the callback runs, so the callback may open another alert,
        // which then lands in a list without the answered one. The index is passed on as given and
        // not checked against the alert's buttons.
        auto completion = std::move(shown.front().completion);
        shown.erase(shown.begin());
        completion(index, ticked);
    }

    // Open alerts, oldest first; an answered one is gone, so an empty list means nothing is being
    // asked.
    std::vector<Shown> shown;
    int plainAlerts = 0;
};

}  // namespace tdl::uitest
