#pragma once

#include "platform/api/AlertPresenter.h"

#include <string>
#include <vector>

namespace tdl::ui {

// The texts of the question asked when some items of a run have no usable
// Trash: it names those items only (one by name, several by number) and says
// that the rest of the run still goes to the Trash. `itemsInRun` is the
// number of items the run removes, those without a Trash included.
// The second question of a run in the permanent mode, before anything is
// deleted: it says that nothing can be undone, and "No" is the default.
platform::AlertContent deletePermanentlyQuestionContent(int itemsInRun);

platform::AlertContent removePermanentlyQuestionContent(const std::vector<std::string>& pathsWithoutTrash,
                                                        int itemsInRun);

}  // namespace tdl::ui
