/*
 * Carries out the requests on one group, which is looked up through its tracker only when a
 * request runs. The steps shared by requests, such as deselecting, sit in the base class.
 */
#include "categories/samenames/SameNameFilesActions.h"

namespace tdl::categories {

void SameNameFilesActions::AutoselectRequest::run() const
{
    // The group's listener does the selecting, so without one nothing is ticked.
    if (const auto found = group())
        if (const auto owner = found->changeListener())
            owner->autoselectGroup(found);
    completeOnMainQueue();
}

void SameNameFilesActions::SelectAllRequest::run() const
{
    if (const auto found = group()) {
        model::SelectionBag::performBatchUpdate([&] {
            for (const auto& item : found->items())
                item->setIsSelected(true);
        });
    }
    completeOnMainQueue();
}

void SameNameFilesActions::RequestFilesStructure::run() const
{
    answerFilesStructure();
}

void SameNameFilesActions::DeselectAllRequest::run() const
{
    deselectGroup();
}

}  // namespace tdl::categories
