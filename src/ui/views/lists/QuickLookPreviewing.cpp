/*
 * Keeps one program-wide pointer in a function-local static; shared() gives null until setShared()
 * fills it, and each new value releases the former reference.
 */
#include "ui/views/lists/QuickLookPreviewing.h"

namespace tdl::ui {

namespace {

std::shared_ptr<QuickLookPreviewing>& sharedSlot()
{
    static std::shared_ptr<QuickLookPreviewing> previewing;
    return previewing;
}

}  // namespace

const std::shared_ptr<QuickLookPreviewing>& QuickLookPreviewing::shared()
{
    return sharedSlot();
}

void QuickLookPreviewing::setShared(std::shared_ptr<QuickLookPreviewing> previewing)
{
    sharedSlot() = std::move(previewing);
}

}  // namespace tdl::ui
