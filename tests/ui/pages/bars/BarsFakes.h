#pragma once

#include "foundation/ManualExecutor.h"
#include "ui/pages/PageModelGateway.h"
#include "ui/pages/bars/SearchAction.h"
#include "ui/support/UiTestApplication.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tdl::uitest::bars {

// A page gateway that records what the bars send and keeps the answers of
// the two reads (and the filter's observers) until the test gives them.
class RecordingGateway final : public ui::PageModelGateway {
public:
    void search(std::string text, model::DisplayElement) override { searches.push_back(std::move(text)); }
    void selectAll(model::DisplayElement) override { ++selectAllCount; }
    void deselectAll(model::DisplayElement, ui::Answer<> completion) override
    {
        ++deselectAllCount;
        completion();
    }
    void getSortOption(model::DisplayElement element, ui::Answer<model::AppCommonSortOption> completion) override
    {
        sortReads.push_back(element);
        sortCompletions.push_back(std::move(completion));
    }
    void setSortOption(model::AppCommonSortOption option, model::DisplayElement element) override
    {
        sortWrites.emplace_back(option, element);
    }
    void getSelectionOption(model::DisplayElement element, ui::Answer<model::SelectionFilterOption> completion) override
    {
        selectionReads.push_back(element);
        selectionCompletions.push_back(std::move(completion));
    }
    void setSelectionOption(model::SelectionFilterOption option, model::DisplayElement element) override
    {
        selectionWrites.emplace_back(option, element);
    }
    void observeSelectionOption(model::DisplayElement element, ui::Answer<model::SelectionFilterOption> notice) override
    {
        selectionObservers.emplace_back(element, std::move(notice));
    }

    // Answers every kept read (oldest first) and forgets them.
    void answerSort(model::AppCommonSortOption option)
    {
        auto completions = std::exchange(sortCompletions, {});
        for (auto& completion : completions)
            completion(option);
    }
    void answerSelection(model::SelectionFilterOption option)
    {
        auto completions = std::exchange(selectionCompletions, {});
        for (auto& completion : completions)
            completion(option);
    }
    // The model's notice that the category's filter changed.
    void noticeSelection(model::DisplayElement element, model::SelectionFilterOption option)
    {
        for (auto& [observed, notice] : selectionObservers)
            if (observed == element)
                notice(option);
    }

    std::vector<std::string> searches;
    int selectAllCount = 0;
    int deselectAllCount = 0;
    std::vector<model::DisplayElement> sortReads;
    std::vector<ui::Answer<model::AppCommonSortOption>> sortCompletions;
    std::vector<std::pair<model::AppCommonSortOption, model::DisplayElement>> sortWrites;
    std::vector<model::DisplayElement> selectionReads;
    std::vector<ui::Answer<model::SelectionFilterOption>> selectionCompletions;
    std::vector<std::pair<model::DisplayElement, ui::Answer<model::SelectionFilterOption>>> selectionObservers;
    std::vector<std::pair<model::SelectionFilterOption, model::DisplayElement>> selectionWrites;
};

// What a listener of a bar was told, in order, one line each: "text:...",
// "action:cancel", "action:tap", and whatever else the listener records.
struct EventLog {
    void textReported(const std::string& text) { events.push_back("text:" + text); }
    void actionReported(ui::SearchAction action)
    {
        events.emplace_back(action == ui::SearchAction::cancel ? "action:cancel" : "action:tap");
    }
    std::vector<std::string> take() { return std::exchange(events, {}); }
    std::vector<std::string> events;
};
using Events = std::vector<std::string>;

// The application, a manual main queue with its fake clock, and a gateway.
struct BarsFixture : WithApplication {
    std::shared_ptr<foundation::ManualExecutor> queue = std::make_shared<foundation::ManualExecutor>();
    std::shared_ptr<RecordingGateway> gateway = std::make_shared<RecordingGateway>();
};

}  // namespace tdl::uitest::bars
