#pragma once

#include "ui/frame/ConfigurableByWorkflowPresenter.h"
#include "ui/frame/PresenterThatUseLayoutForGroupList.h"

namespace tdl::ui {

// Everything the coordinator asks of a category's page, in one object; the
// page table makes it and the coordinator keeps it by category until the
// next change of scan state. Its parts:
// - CategoryMainContentPresenter: the view under the header, its header
//   parts, didNavigate each time it is put on screen;
// - MainMenuActionsSupport: focus moves in from the sidebar, the menu's
//   page actions and whether they are enabled;
// - ConfigurableByWorkflowPresenter: loads the category's list and answers
//   once whether there is anything to show (else an empty state stands in);
// - PresenterThatUseLayoutForGroupList: the shared frame its table row
//   names, handed in each time the page is shown (never for CategoryPageLayout::own).
// Main thread.
class CategoryPage : public ConfigurableByWorkflowPresenter, public PresenterThatUseLayoutForGroupList {};

}  // namespace tdl::ui
