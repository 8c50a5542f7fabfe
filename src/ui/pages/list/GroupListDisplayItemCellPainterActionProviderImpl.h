#pragma once

#include "ui/views/cells/GroupListDisplayItem.h"

#include <memory>

namespace tdl::ui {

class PageModelGateway;

// Carries out a click on a file section's check box: a fully ticked section
// is unticked, any other ticked whole, with one request. Holds the model
// strongly for as long as its page keeps it. Main thread.
class GroupListDisplayItemCellPainterActionProviderImpl final : public GroupListDisplayItemCellPainterActionProvider {
public:
    explicit GroupListDisplayItemCellPainterActionProviderImpl(std::shared_ptr<PageModelGateway> appModel)
        : m_appModel(std::move(appModel))
    {}

    void sectionCheckBoxClicked(GroupListDisplayItemCellPainter& cell, model::SelectionState state,
                                const std::shared_ptr<GroupListDisplayItem>& item) override;

private:
    std::shared_ptr<PageModelGateway> m_appModel;
};

}  // namespace tdl::ui
