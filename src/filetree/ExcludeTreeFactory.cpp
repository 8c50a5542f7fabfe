/*
 * Turns path rules into a tree with one node per path segment and hands that tree to a checker.
 * The creation callback sets rules on a temporary factory; when it returns, nodes without a value
 * of their own inherit from their parent, and the tree moves into the checker.
 */
#include "filetree/ExcludeTreeFactory.h"

#include <string_view>
#include <utility>
#include <vector>

namespace tdl::filetree {

namespace {

// "/" first for an absolute path, then the non-empty segments.
std::vector<std::string_view> components(std::string_view path)
{
    // The parts are views into `path`, so the caller's string must outlive them. Repeated slashes
    // add nothing: "/a//b/" gives "/", "a", "b".
    std::vector<std::string_view> parts;
    if (!path.empty() && path.front() == '/') parts.emplace_back("/");
    std::size_t i = 0;
    while (i < path.size()) {
        std::size_t slash = path.find('/', i);
        if (slash == std::string_view::npos) slash = path.size();
        if (slash > i) parts.push_back(path.substr(i, slash - i));
        i = slash + 1;
    }
    return parts;
}

}  // namespace

void ExcludeTreeFactory::setRelationship(const std::string& path, UnionRelationship relationship)
{
    auto parts = components(path);
    // A relative or empty path sets no rule at all, since the tree starts at "/".
    if (parts.empty() || parts.front() != m_rootNode->name()) return;
    ExcludeTreeNode* node = m_rootNode.get();
    for (std::size_t i = 1; i < parts.size(); ++i) node = &node->subNodeCreatingIfNeeded(parts[i]);
    node->setRelationship(relationship);
}

std::shared_ptr<ExcludeTreeCheckerByRootNode> ExcludeTreeFactory::generateWithCreation(
    const std::function<void(ExcludeTreeFactory&)>& creation, NameExtensionChecker nameExtensionChecker)
{
    ExcludeTreeFactory factory;
    if (creation) creation(factory);
    // Inheritance has to run after the callback, when every explicit value is in place.
    factory.m_rootNode->propagateRelationship();
    std::shared_ptr<ExcludeTreeNode> tree = std::exchange(factory.m_rootNode, std::make_shared<ExcludeTreeNode>("/"));
    return std::make_shared<ExcludeTreeCheckerByRootNode>(std::move(tree), std::move(nameExtensionChecker));
}

}  // namespace tdl::filetree
