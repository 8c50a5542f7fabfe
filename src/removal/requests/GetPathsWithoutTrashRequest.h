#pragma once
#include "model/requests/AppContentModelActionPushable.h"
#include "removal/list/StandardRemoveList.h"

#include <functional>
#include <string>
#include <vector>

namespace tdl::removal {

// Asks the remove list under the tracker's id which items a run in the given
// mode would hand over without a usable Trash. The completion runs on the
// model queue, with nothing when the list is gone; the run itself starts
// only with a later StartRemoveAppContentModelActionPushable, so the model
// queue never waits for the user.
class GetPathsWithoutTrashRequest final : public model::AppContentModelActionPushable {
public:
    using Completion = std::function<void(std::vector<std::string>)>;

    GetPathsWithoutTrashRequest(model::AppContentModelChangeCenter::Tracker tracker, RemoveMode removeMode,
                                Completion completion)
        : m_tracker(std::move(tracker)), m_removeMode(removeMode), m_completion(std::move(completion))
    {}
    const model::AppContentModelChangeCenter::Tracker& tracker() const override { return m_tracker; }
    std::function<void()> performBlock() const override
    {
        auto self = std::static_pointer_cast<const GetPathsWithoutTrashRequest>(shared_from_this());
        return [self] {
            std::vector<std::string> paths;
            if (auto list = self->m_tracker.contentProvider<StandardRemoveList>())
                paths = list->pathsWithoutTrash(self->m_removeMode);
            if (self->m_completion)
                self->m_completion(std::move(paths));
        };
    }

private:
    model::AppContentModelChangeCenter::Tracker m_tracker;
    RemoveMode m_removeMode;
    Completion m_completion;
};

}  // namespace tdl::removal
