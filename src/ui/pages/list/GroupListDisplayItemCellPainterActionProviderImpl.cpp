/*
 * Translates check box clicks in a file list into gateway calls, taking the new value for a
 * section from the state it showed when clicked.
 */
#include "ui/pages/list/GroupListDisplayItemCellPainterActionProviderImpl.h"

#include "ui/pages/PageModelGateway.h"
#include "ui/pages/list/ChangeSelectionOfGroupListDisplayItem.h"

namespace tdl::ui {

void GroupListDisplayItemCellPainterActionProviderImpl::sectionCheckBoxClicked(
    GroupListDisplayItemCellPainter&, model::SelectionState state, const std::shared_ptr<GroupListDisplayItem>& item)
{
    if (!item || !m_appModel)
        return;
    // Gives none for an item that is not a section of file rows, and then no request is made.
    auto rows = ChangeSelectionOfGroupListDisplayItem::rowsOf(item.get());
    // A selected section passes false; every other state passes true.
    if (rows)
        m_appModel->changeSelection(std::move(*rows), state != model::SelectionState::selected);
}

void GroupListDisplayItemCellPainterActionProviderImpl::fileCheckBoxClicked(
    const displaylists::BaseListDisplayItem& row, bool select)
{
    if (m_appModel)
        m_appModel->setFileSelected(row, select);
}

}  // namespace tdl::ui
