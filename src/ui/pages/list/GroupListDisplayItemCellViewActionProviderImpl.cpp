/*
 * Turns a click on a section's check box into one gateway request for all its rows; without an
 * item or a gateway the click is ignored.
 */
#include "ui/pages/list/GroupListDisplayItemCellViewActionProviderImpl.h"

#include "ui/pages/PageModelGateway.h"
#include "ui/pages/list/ChangeSelectionOfGroupListDisplayItem.h"

namespace tdl::ui {

void GroupListDisplayItemCellViewActionProviderImpl::sectionCheckBoxClicked(
    GroupListDisplayItemCellView&, model::SelectionState state, const std::shared_ptr<GroupListDisplayItem>& item)
{
    if (!item || !m_appModel)
        return;
    auto rows = ChangeSelectionOfGroupListDisplayItem::rowsOf(item.get());
    // The rows are moved into the request; select is false only when the section was fully
    // selected.
    if (rows)
        m_appModel->changeSelection(std::move(*rows), state != model::SelectionState::selected);
}

}  // namespace tdl::ui
