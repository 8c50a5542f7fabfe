/*
 * Creates remove rows from model snapshots and derives their icons. The changeable data goes to
 * the base class, while the file's fixed content is copied into the row.
 */
#include "displaylists/removal/RemoveDisplayItem.h"

#include "foundation/PathText.h"

namespace tdl::displaylists {

std::shared_ptr<RemoveDisplayItem> RemoveDisplayItem::create(const removal::RemoveItemSnapshot& row)
{
    return observe(std::shared_ptr<RemoveDisplayItem>(new RemoveDisplayItem(row)));
}

RemoveDisplayItem::RemoveDisplayItem(const removal::RemoveItemSnapshot& row)
    : AbstractDisplayItem(row.tracker, row.data), m_content(row.content)
{}

RemoveItemIcon RemoveDisplayItem::icon() const
{
    if (m_content.isDirectory)
        return {true, {}};
    const auto components = foundation::pathComponents(m_content.url);
    // The empty check guards back(), which is undefined on an empty list.
    return {false, components.empty() ? std::string() : foundation::extensionOfName(components.back())};
}

}  // namespace tdl::displaylists
