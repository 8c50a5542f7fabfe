/*
 * Grows a tree from absolute paths, then hands it to a root checker. The callback may mark paths
 * in any order, because verdicts spread to unmarked nodes only after it returns.
 */
#include "filetree/exclusion/ExcludeTreeFactory.h"

#include "foundation/PathText.h"

#include <string_view>
#include <utility>
#include <vector>

namespace tdl::filetree {

void ExcludeTreeFactory::setRelationship(const std::string& path, UnionRelationship relationship)
{
    auto parts = foundation::pathComponents(path, true);
    if (parts.empty() || parts.front() != m_rootNode->name())
        return;
    ExcludeTreeNode* node = m_rootNode.get();
    for (std::size_t i = 1; i < parts.size(); ++i)
        node = &node->subNodeCreatingIfNeeded(parts[i]);
    // Only the last component is marked: for /a/b, a node newly made for a stays notSet until
    // propagation. Marking the same path again overwrites the earlier value.
    node->setRelationship(relationship);
}

std::shared_ptr<ExcludeTreeCheckerByRootNode> ExcludeTreeFactory::generateWithCreation(
    const std::function<void(ExcludeTreeFactory&)>& creation, NameExtensionChecker nameExtensionChecker,
    std::shared_ptr<const platform::TextService> text)
{
    ExcludeTreeFactory factory(std::move(text));
    if (creation)
        creation(factory);
    factory.m_rootNode->propagateRelationship();
    // The factory gets a fresh root in exchange, so the finished tree leaves with the checker.
    std::shared_ptr<ExcludeTreeNode> tree =
        std::exchange(factory.m_rootNode, std::make_shared<ExcludeTreeNode>("/", factory.m_text));
    return std::make_shared<ExcludeTreeCheckerByRootNode>(std::move(tree), std::move(nameExtensionChecker));
}

}  // namespace tdl::filetree
