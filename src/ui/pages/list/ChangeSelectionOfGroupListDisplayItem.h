#pragma once

#include "displaylists/items/BaseListDisplayItem.h"
#include "model/app/AppModel.h"

#include <memory>
#include <optional>
#include <vector>

namespace tdl::ui {

// Ticks or unticks every file of one section in one selection batch, so that
// each touched selection bag announces its change once. Carries the rows'
// trackers, not the rows (which stay on the main thread). A row whose file
// has gone is skipped. Runs on the model queue.
class ChangeSelectionOfGroupListDisplayItem final : public model::CustomAppModelRequest {
public:
    ChangeSelectionOfGroupListDisplayItem(std::vector<displaylists::Tracker> rows, bool select);

    // The trackers of a section of file rows, in row order; none for anything else.
    static std::optional<std::vector<displaylists::Tracker>> rowsOf(const displaylists::BaseListDisplayItem* section);
};

}  // namespace tdl::ui
