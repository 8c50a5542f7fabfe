/*
 * Ticks and previews files for lists whose rows may be of two file classes. withFile() hides the
 * difference by running one generic callback on whichever class the item has. The Return key goes
 * through toggleFile() to setFileSelected(), which applies the last-copy rule and sends the
 * request through the provider; the item itself is not changed here.
 */
#include "ui/views/lists/LastCopyGuardedListConfig.h"

#include "displaylists/items/FileItemDisplayImpl.h"
#include "displaylists/items/SameNamesFileItemDisplayImpl.h"
#include "ui/views/lists/PreviewWindowAccess.h"

namespace tdl::ui {

using namespace displaylists;

namespace {

// The body must compile for both file classes. False also stands for a row that is not a file, so
// a body that only collects data returns true.
template <typename Body> bool withFile(const BaseListDisplayItem& item, Body&& body)
{
    if (const auto* file = dynamic_cast<const FileItemDisplayImpl*>(&item))
        return body(*file);
    if (const auto* sameNamesFile = dynamic_cast<const SameNamesFileItemDisplayImpl*>(&item))
        return body(*sameNamesFile);
    return false;
}

}  // namespace

bool LastCopyGuardedListConfig::isProtectedLastCopy(bool canDisableLastItem, const BaseListDisplayItem& item)
{
    if (!canDisableLastItem)
        return false;
    return withFile(item, [](const auto& file) { return file.lastSelected() && !file.selected(); });
}

bool LastCopyGuardedListConfig::setFileSelected(const ActionProvider& provider, bool canDisableLastItem,
                                                const BaseListDisplayItem& item, bool selected)
{
    // Only ticking can be refused; unticking passes even with the rule on.
    if (selected && isProtectedLastCopy(canDisableLastItem, item))
        return false;
    const auto sender = provider.lock();
    // A body that just answers true turns withFile() into a plain test for a file row.
    if (!sender || !withFile(item, [](const auto&) { return true; }))
        return false;
    sender->fileCheckBoxClicked(item, selected);
    return true;
}

bool LastCopyGuardedListConfig::toggleFile(const ActionProvider& provider, bool canDisableLastItem,
                                           const BaseListDisplayItem& item)
{
    bool current = false;
    if (!withFile(item, [&current](const auto& file) {
            current = file.selected();
            return true;
        }))
        return false;
    return setFileSelected(provider, canDisableLastItem, item, !current);
}

void LastCopyGuardedListConfig::enterKeyPressed(const Item& item)
{
    if (item)
        toggleFile(m_actionProvider, m_canDisableLastItem, *item);
}

void LastCopyGuardedListConfig::showPreview(const Item& item)
{
    if (!item)
        return;
    std::string path;
    withFile(*item, [&path](const auto& file) {
        path = file.url();
        return true;
    });
    if (path.empty())
        return;
    if (const auto& previewing = PreviewWindowAccess::shared()) {
        // The file is set before the toggle, so a panel that opens has already been told what to
        // show.
        previewing->setFileItemByPath(path);
        previewing->togglePreviewPanel();
    }
}

}  // namespace tdl::ui
