#pragma once

#include "ui/views/cells/GroupListDisplayItem.h"

#include <memory>

namespace tdl::ui {

class PageModelGateway;

// Carries out a click on a check box of a file list through the page's
// gateway: a fully ticked section is unticked, any other ticked whole, with
// one request; a file row's box asks for its one file. Holds the gateway
// strongly for as long as its page keeps it. Main thread.
class GroupListDisplayItemCellPainterActionProviderImpl final : public GroupListDisplayItemCellPainterActionProvider {
public:
    explicit GroupListDisplayItemCellPainterActionProviderImpl(std::shared_ptr<PageModelGateway> appModel)
        : m_appModel(std::move(appModel))
    {}

    void sectionCheckBoxClicked(GroupListDisplayItemCellPainter& cell, model::SelectionState state,
                                const std::shared_ptr<GroupListDisplayItem>& item) override;
    void fileCheckBoxClicked(const displaylists::BaseListDisplayItem& row, bool select) override;

private:
    std::shared_ptr<PageModelGateway> m_appModel;
};

}  // namespace tdl::ui
