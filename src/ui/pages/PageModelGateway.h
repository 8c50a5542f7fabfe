#pragma once

#include "displaylists/removal/RemoveViewRepresentation.h"
#include "displaylists/structures/ListStructureDisplayItem.h"
#include "model/app/AppCommonSortOption.h"
#include "model/app/AppModel.h"
#include "model/app/DisplayElement.h"
#include "model/app/SelectionFilterOption.h"
#include "model/selection/SelectionBag.h"
#include "model/selection/SelectionBagInfo.h"
#include "removal/list/RemoveListView.h"
#include "ui/views/threads/Answer.h"

#include <memory>
#include <string>
#include <vector>

namespace tdl::ui {

// The requests a category page and its panes send to the application model,
// one method each. The real gateway (AppPageModelGateway) builds the request
// objects; widget tests put a fake in its place that keeps the answers and
// gives them when the test says. Every answer is called on the main thread,
// and only while its receiver lives (see Answer): no caller hops to the main
// queue or checks its own lifetime.
//
// Every method has a body that drops the request (an answer never comes), so
// a fake overrides only what its test looks at and a new request breaks none.
class PageModelGateway {
public:
    using StructureAnswer = Answer<std::shared_ptr<displaylists::ListStructureDisplayItem>>;
    using BagAnswer = Answer<std::shared_ptr<model::SelectionBagInfo>>;
    using RemoveListAnswer = Answer<std::shared_ptr<displaylists::RemoveViewRepresentation>>;

    virtual ~PageModelGateway() = default;

    // The category's list structure; null when it has no list.
    virtual void getDisplayStructure(model::DisplayElement /*element*/, StructureAnswer /*answer*/) {}
    // The category's selection summary (a live object, told on the main queue).
    virtual void getSelectionBag(model::DisplayElement /*element*/, BagAnswer /*answer*/) {}
    virtual void search(std::string /*text*/, model::DisplayElement /*element*/) {}
    virtual void selectAll(model::DisplayElement /*element*/) {}
    virtual void deselectAll(model::DisplayElement /*element*/, Answer<> /*done*/) {}
    // Ticks (or unticks) the files of the given rows in one selection batch.
    virtual void changeSelection(std::vector<displaylists::Tracker> /*rows*/, bool /*select*/) {}
    // A file row's check box (a file row of either kind; nothing for other rows).
    virtual void setFileSelected(const displaylists::BaseListDisplayItem& /*row*/, bool /*selected*/) {}
    // A group row's (duplicates or same names) file list and the summary of
    // its bag, made on the model queue with the figures of that moment and
    // told on the main queue after every change (the bag itself is never
    // read on the main thread); an empty list and no summary once the group
    // has gone.
    using GroupFilesAnswer =
        Answer<std::shared_ptr<displaylists::ListStructureDisplayItem>, std::shared_ptr<model::SelectionBagInfo>>;
    virtual void getGroupFiles(displaylists::Tracker /*group*/, GroupFilesAnswer /*answer*/) {}
    // Ticks or unticks every file of a group row in one batch of its bag (a
    // set of copies keeps one file unticked).
    virtual void setGroupFilesSelected(displaylists::Tracker /*group*/, bool /*select*/, Answer<> /*done*/) {}
    // Auto-selection over the groups the category's list shows; the answer
    // is true when nothing new was ticked (always for a flat category).
    virtual void autoSelect(model::DisplayElement /*element*/, Answer<bool> /*nothingSelected*/) {}
    // Auto-selection of one group row of the category's page. The answer is
    // true when a duplicates or photo-series group got no new tick, also when
    // the group has gone; a same-name group always answers false.
    virtual void autoSelectInGroup(model::DisplayElement /*element*/, displaylists::Tracker /*group*/,
                                   Answer<bool> /*nothingSelected*/)
    {}
    virtual void getSortOption(model::DisplayElement /*element*/, Answer<model::AppCommonSortOption> /*answer*/) {}
    virtual void setSortOption(model::AppCommonSortOption /*option*/, model::DisplayElement /*element*/) {}
    virtual void getSelectionOption(model::DisplayElement /*element*/, Answer<model::SelectionFilterOption> /*answer*/)
    {}
    virtual void setSelectionOption(model::SelectionFilterOption /*option*/, model::DisplayElement /*element*/) {}
    // Tells `notice` each time the category's filter option changes, whoever
    // changed it, for as long as its receiver lives.
    virtual void observeSelectionOption(model::DisplayElement /*element*/,
                                        Answer<model::SelectionFilterOption> /*notice*/)
    {}
    // A new remove list from the category's selection; null when none is made.
    virtual void getRemoveList(model::DisplayElement /*element*/, RemoveListAnswer /*answer*/) {}
    // The category's current remove list in another view mode; null when it has none.
    virtual void updateRemoveList(model::DisplayElement /*element*/, removal::RemoveListView /*viewMode*/,
                                  RemoveListAnswer /*answer*/)
    {}
};

// The gateway over the real model; answers move to `mainQueue`.
class AppPageModelGateway final : public PageModelGateway {
public:
    AppPageModelGateway(std::shared_ptr<model::AppModel> model, std::shared_ptr<foundation::Executor> mainQueue);
    ~AppPageModelGateway() override;

    void getDisplayStructure(model::DisplayElement element, StructureAnswer answer) override;
    void getSelectionBag(model::DisplayElement element, BagAnswer answer) override;
    void search(std::string text, model::DisplayElement element) override;
    void selectAll(model::DisplayElement element) override;
    void deselectAll(model::DisplayElement element, Answer<> done) override;
    void changeSelection(std::vector<displaylists::Tracker> rows, bool select) override;
    void setFileSelected(const displaylists::BaseListDisplayItem& row, bool selected) override;
    void getGroupFiles(displaylists::Tracker group, GroupFilesAnswer answer) override;
    void setGroupFilesSelected(displaylists::Tracker group, bool select, Answer<> done) override;
    void autoSelect(model::DisplayElement element, Answer<bool> nothingSelected) override;
    void autoSelectInGroup(model::DisplayElement element, displaylists::Tracker group,
                           Answer<bool> nothingSelected) override;
    void getSortOption(model::DisplayElement element, Answer<model::AppCommonSortOption> answer) override;
    void setSortOption(model::AppCommonSortOption option, model::DisplayElement element) override;
    void getSelectionOption(model::DisplayElement element, Answer<model::SelectionFilterOption> answer) override;
    void setSelectionOption(model::SelectionFilterOption option, model::DisplayElement element) override;
    void observeSelectionOption(model::DisplayElement element, Answer<model::SelectionFilterOption> notice) override;
    void getRemoveList(model::DisplayElement element, RemoveListAnswer answer) override;
    void updateRemoveList(model::DisplayElement element, removal::RemoveListView viewMode,
                          RemoveListAnswer answer) override;

private:
    class OptionRelay;
    std::shared_ptr<model::AppModel> m_model;
    std::shared_ptr<foundation::Executor> m_mainQueue;
    // The relays of live receivers; the model holds them weakly. Main thread.
    std::vector<std::shared_ptr<OptionRelay>> m_optionRelays;
};

}  // namespace tdl::ui
