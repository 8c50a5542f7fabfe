#pragma once

#include "model/requests/AppContentModelActionPushable.h"

#include <functional>
#include <utility>

namespace tdl::displaylists {

// A row's request to the model: a block run on the model queue with the
// row's tracker (which finds the model item registered under its id).
class DisplayItemAction final : public model::AppContentModelActionPushable {
public:
    using Block = std::function<void(const model::AppContentModelChangeCenter::Tracker&)>;

    DisplayItemAction(model::AppContentModelChangeCenter::Tracker tracker, Block block)
        : m_tracker(std::move(tracker)), m_block(std::move(block))
    {}
    const model::AppContentModelChangeCenter::Tracker& tracker() const override { return m_tracker; }
    std::function<void()> performBlock() const override
    {
        auto self = std::static_pointer_cast<const DisplayItemAction>(shared_from_this());
        return [self] { self->m_block(self->m_tracker); };
    }

    // Pushes a new action; returns at once.
    static void push(model::AppContentModelChangeCenter::Tracker tracker, Block block)
    {
        std::make_shared<DisplayItemAction>(std::move(tracker), std::move(block))->push();
    }
    using model::AppContentModelActionPushable::push;

private:
    model::AppContentModelChangeCenter::Tracker m_tracker;
    Block m_block;
};

}  // namespace tdl::displaylists
