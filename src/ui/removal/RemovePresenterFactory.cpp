/*
 * Makes the remove sheet behind its interface, so callers need not include RemovePresenterImpl.
 */
#include "ui/removal/RemovePresenterFactory.h"

#include "ui/removal/presenters/RemovePresenterImpl.h"

namespace tdl::ui {

std::shared_ptr<RemovePresenter> createRemovePresenter(const RemovePresenterEnvironment& environment)
{
    return std::make_shared<RemovePresenterImpl>(environment);
}

}  // namespace tdl::ui
