/*
 * Each run() looks its group up when it executes, not when it is made, and completes after the
 * work is done.
 */
#include "categories/groups/GroupItemAction.h"

namespace tdl::categories {

void GroupItemAction::RequestFilesStructure::run() const
{
    answerFilesStructure();
}

void GroupItemAction::SelectAllRequest::run() const
{
    if (const auto found = group()) {
        model::SelectionBag::performBatchUpdate([&] {
            for (const auto& item : found->items())
                item->selectItemForced(true);
        });
    }
    completeOnMainQueue();
}

void GroupItemAction::DeselectAllRequest::run() const
{
    deselectGroup();
}

void GroupItemAction::AutoSelectRequest::run() const
{
    bool nothingSelected = true;
    if (const auto found = group()) {
        // Comparing bag counts gives the answer: 3 before and 3 after is true, 5 after is false.
        // Without a listener nothing runs, so it stays true.
        const std::size_t before = found->selectionBag()->selectedCount();
        if (const auto owner = found->changeListener())
            owner->autoselectGroup(found);
        nothingSelected = found->selectionBag()->selectedCount() == before;
    }
    completeOnMainQueue(nothingSelected);
}

}  // namespace tdl::categories
