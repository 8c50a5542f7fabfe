#pragma once

#include "ui/shell/AppCategoryGroupType.h"
#include "ui/views/lists/ResponderAction.h"

namespace tdl::ui {

// The coordinator's side of the category sidebar. Main thread.
class AppContentGroupsPresenterListener {
public:
    virtual ~AppContentGroupsPresenterListener() = default;
    // A category or More Apps row became the chosen one (0.1 s after the last change).
    virtual void categoryItemSelected(const AppCategoryGroupType& type) = 0;
    virtual void moveFocusFromCategories(ResponderAction action) = 0;
};

}  // namespace tdl::ui
