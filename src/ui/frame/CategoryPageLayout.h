#pragma once

namespace tdl::ui {

// Which of the coordinator's shared page frames a category page fills: the
// one of the categories of single files, the one of the grouped categories,
// or none (the page keeps a frame of its own). A row of the page table names it.
enum class CategoryPageLayout {
    own,
    singleFiles,
    groups,
};

}  // namespace tdl::ui
