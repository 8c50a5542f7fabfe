#pragma once

#include "model/requests/AppContentModelAction.h"

#include <functional>
#include <utility>

namespace tdl::model {

// An action that is only a stored block. It has no tracker, so it cannot be
// pushed; a caller that holds the model's action performer hands it in directly.
class CustomModelAction final : public AppContentModelAction {
public:
    explicit CustomModelAction(std::function<void()> block) : m_performBlock(std::move(block)) {}

    std::function<void()> performBlock() const override { return m_performBlock; }

private:
    std::function<void()> m_performBlock;
};

}  // namespace tdl::model
