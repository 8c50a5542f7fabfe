#pragma once

#include "foundation/ManualExecutor.h"
#include "model/changes/AppContentModelChangeCenter.h"
#include "model/requests/AppContentModelAction.h"

#include <chrono>
#include <memory>

namespace tdl::testsupport {

// Plays the model's part for pushed actions: runs each on the manual model
// queue, then publishes what changed; and publishes 0.1 s after a change.
class ModelQueuePerformer final : public model::AppContentModelActionPerformer {
public:
    ModelQueuePerformer(std::shared_ptr<foundation::ManualExecutor> queue,
                        std::weak_ptr<model::AppContentModelChangeCenter> center)
        : m_queue(std::move(queue)), m_center(std::move(center))
    {}
    void performAction(std::shared_ptr<model::AppContentModelAction> action) override
    {
        m_queue->async([action, center = m_center] {
            action->performBlock()();
            if (auto strong = center.lock())
                strong->flushChangedContent();
        });
    }
    void scheduleContentNotification() override
    {
        m_queue->asyncAfter(std::chrono::milliseconds(100), [center = m_center] {
            if (auto strong = center.lock())
                strong->flushChangedContent();
        });
    }

private:
    std::shared_ptr<foundation::ManualExecutor> m_queue;
    std::weak_ptr<model::AppContentModelChangeCenter> m_center;
};

}  // namespace tdl::testsupport
