/*
 * Follows the exclusion tree in step with the folders being read. While the tree has a node for a
 * folder, its checker holds that node; past the deepest node it becomes a fixed verdict that
 * serves the whole subtree. The extension test is handed down at every step, and a name failing it
 * is excluded even where the tree says included.
 */
#include "filetree/exclusion/ExcludeTreeChecker.h"

#include "foundation/PathText.h"

#include <string_view>
#include <vector>

namespace tdl::filetree {

std::shared_ptr<ExcludeTreeChecker> ExcludeTreeCheckerWithValue::subCheckerByName(std::string_view)
{
    return shared_from_this();
}

std::int64_t ExcludeTreeCheckerWithValue::checkName(std::string_view name)
{
    if (m_nameExtensionChecker && !m_nameExtensionChecker(name))
        return static_cast<std::int64_t>(UnionRelationship::excluded);
    return static_cast<std::int64_t>(m_value);
}

std::shared_ptr<ExcludeTreeChecker> ExcludeTreeCheckerByNode::subCheckerByName(std::string_view name)
{
    if (auto sub = m_node->sharedSubNode(name))
        return std::make_shared<ExcludeTreeCheckerByNode>(sub, m_nameExtensionChecker);
    return std::make_shared<ExcludeTreeCheckerWithValue>(m_node->relationship(), m_nameExtensionChecker);
}

std::int64_t ExcludeTreeCheckerByNode::checkName(std::string_view name)
{
    if (m_nameExtensionChecker && !m_nameExtensionChecker(name))
        return static_cast<std::int64_t>(UnionRelationship::excluded);
    // A name without a node takes this folder's verdict: with /a excluded and /a/b included, b in
    // /a gives 0 and c gives 1.
    const ExcludeTreeNode* sub = m_node->subNode(name);
    return static_cast<std::int64_t>(sub ? sub->relationship() : m_node->relationship());
}

std::shared_ptr<ExcludeTreeChecker> ExcludeTreeCheckerByRootNode::subCheckerByURL(const std::string& path)
{
    auto parts = foundation::pathComponents(path, true);
    std::shared_ptr<ExcludeTreeChecker> current = shared_from_this();
    if (parts.empty() || parts.front() != "/")
        return current;
    for (std::size_t i = 1; i < parts.size(); ++i)
        current = current->subCheckerByName(parts[i]);
    return current;
}

}  // namespace tdl::filetree
