/*
 * Turns a section into a list of trackers on the main thread, then resolves those trackers back to
 * files and sets their selection when the request runs on the model queue.
 */
#include "ui/pages/list/ChangeSelectionOfGroupListDisplayItem.h"

#include "displaylists/items/FileItemDisplayImpl.h"
#include "displaylists/sections/DividerSection.h"
#include "model/items/FileItem.h"
#include "model/selection/SelectionBag.h"

namespace tdl::ui {

ChangeSelectionOfGroupListDisplayItem::ChangeSelectionOfGroupListDisplayItem(std::vector<displaylists::Tracker> rows,
                                                                             bool select)
    : CustomAppModelRequest([rows = std::move(rows), select](model::AppModelImpl&) {
          // The whole loop sits inside one batch; a call per row would announce a change per row.
          model::SelectionBag::performBatchUpdate([&] {
              for (const auto& tracker : rows)
                  if (auto item = tracker.contentProvider<model::FileItem>())
                      item->setIsSelected(select);
          });
      })
{}

std::optional<std::vector<displaylists::Tracker>> ChangeSelectionOfGroupListDisplayItem::rowsOf(
    const displaylists::BaseListDisplayItem* section)
{
    // A null section also fails this cast and gives none.
    const auto* files = dynamic_cast<const displaylists::DividerSection<displaylists::FileItemDisplayImpl>*>(section);
    if (!files)
        return std::nullopt;
    // Null rows are left out, so the result can be shorter than the section. A section without
    // rows gives an empty vector, not none.
    std::vector<displaylists::Tracker> rows;
    rows.reserve(files->groups().size());
    for (const auto& row : files->groups())
        if (row)
            rows.push_back(row->tracker());
    return rows;
}

}  // namespace tdl::ui
