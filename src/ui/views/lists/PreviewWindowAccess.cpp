/*
 * Holds one program-wide pointer in a function-local static that starts empty; shared() returns a
 * reference to that slot, so a later setShared() shows through it.
 */
#include "ui/views/lists/PreviewWindowAccess.h"

namespace tdl::ui {

namespace {

std::shared_ptr<PreviewWindowAccess>& sharedSlot()
{
    static std::shared_ptr<PreviewWindowAccess> previewing;
    return previewing;
}

}  // namespace

const std::shared_ptr<PreviewWindowAccess>& PreviewWindowAccess::shared()
{
    return sharedSlot();
}

void PreviewWindowAccess::setShared(std::shared_ptr<PreviewWindowAccess> previewing)
{
    sharedSlot() = std::move(previewing);
}

}  // namespace tdl::ui
