/*
 * Keeps a tree of exclusion values by path segment and answers lookups in it. A rule creates the
 * nodes along its path, propagation fills the unset ones from above, and checkers then walk down
 * one name at a time. Where the tree ends, the walk switches to a checker that gives the last
 * node's value for everything below. Rules must all be set before propagation, and propagation
 * must precede the lookups, which do no inheriting of their own.
 */
#include "filetree/ExcludeTreeChecker.h"
#include "filetree/ExcludeTreeFactory.h"
#include "filetree/ExcludeTreeNode.h"

#include "platform/api/TextService.h"

#include <vector>

namespace tdl::filetree {

namespace {

// "/" first for an absolute path, then the non-empty segments.
std::vector<std::string_view> components(std::string_view path)
{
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

bool isAscii(std::string_view s)
{
    // The bytes are read as unsigned because a plain char may be signed, and a byte such as 0xC3
    // would then be negative and pass the test.
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

}  // namespace

// Nodes are stored and searched under this key, so a name typed with a composed accent and one
// read from disk with a decomposed accent reach the same node when a text service is present.
std::string ExcludeTreeNode::keyForName(std::string_view name)
{
    // ASCII is its own NFC form: the common case needs no text service.
    if (isAscii(name) || !platform::TextService::hasShared()) return std::string(name);
    return platform::TextService::shared().normalized(name, platform::NormalizationForm::nfc);
}

const ExcludeTreeNode* ExcludeTreeNode::subNode(std::string_view name) const
{
    // A leaf answers without normalizing the name.
    if (m_subNodes.empty()) return nullptr;
    auto it = m_subNodes.find(keyForName(name));
    return it == m_subNodes.end() ? nullptr : it->second.get();
}

std::shared_ptr<ExcludeTreeNode> ExcludeTreeNode::sharedSubNode(std::string_view name) const
{
    if (m_subNodes.empty()) return nullptr;
    auto it = m_subNodes.find(keyForName(name));
    return it == m_subNodes.end() ? nullptr : it->second;
}

ExcludeTreeNode& ExcludeTreeNode::subNodeCreatingIfNeeded(std::string_view name)
{
    std::string key = keyForName(name);
    // The map lookup inserts a null pointer for a new key, so a null slot means the node has yet
    // to be made; an existing node keeps its value and children.
    auto& slot = m_subNodes[key];
    if (!slot) slot = std::make_shared<ExcludeTreeNode>(key);
    return *slot;
}

void ExcludeTreeNode::propagateRelationship()
{
    // A parent gets its final value before its children are pushed, so a value passes down through
    // several unset levels. With "/" included and only "/a/b" excluded, "a" becomes included and
    // "b" stays excluded.
    std::vector<ExcludeTreeNode*> work{this};
    while (!work.empty()) {
        ExcludeTreeNode* node = work.back();
        work.pop_back();
        for (auto& [key, sub] : node->m_subNodes) {
            if (sub->m_relationship == UnionRelationship::notSet) sub->m_relationship = node->m_relationship;
            work.push_back(sub.get());
        }
    }
}

std::shared_ptr<ExcludeTreeChecker> ExcludeTreeCheckerWithValue::subCheckerByName(std::string_view)
{
    // No rule lies deeper, so the same checker serves the whole subtree.
    return shared_from_this();
}

std::int64_t ExcludeTreeCheckerWithValue::checkName(std::string_view name)
{
    if (m_nameExtensionChecker && !m_nameExtensionChecker(name)) return static_cast<std::int64_t>(UnionRelationship::excluded);
    return static_cast<std::int64_t>(m_value);
}

std::shared_ptr<ExcludeTreeChecker> ExcludeTreeCheckerByNode::subCheckerByName(std::string_view name)
{
    // The name filter travels with each step down, so it applies at every depth.
    if (auto sub = m_node->sharedSubNode(name)) return std::make_shared<ExcludeTreeCheckerByNode>(sub, m_nameExtensionChecker);
    return std::make_shared<ExcludeTreeCheckerWithValue>(m_node->relationship(), m_nameExtensionChecker);
}

std::int64_t ExcludeTreeCheckerByNode::checkName(std::string_view name)
{
    // The name filter comes before the tree: a name it rejects is excluded even where a rule says
    // otherwise. An empty filter rejects nothing.
    if (m_nameExtensionChecker && !m_nameExtensionChecker(name)) return static_cast<std::int64_t>(UnionRelationship::excluded);
    const ExcludeTreeNode* sub = m_node->subNode(name);
    return static_cast<std::int64_t>(sub ? sub->relationship() : m_node->relationship());
}

std::shared_ptr<ExcludeTreeChecker> ExcludeTreeCheckerByRootNode::subCheckerByURL(const std::string& path)
{
    auto parts = components(path);
    std::shared_ptr<ExcludeTreeChecker> current = shared_from_this();
    if (parts.empty() || parts.front() != "/") return current;
    // The first part is the root this checker already stands for, so the walk starts at the
    // second; "/" alone gives the root checker itself.
    for (std::size_t i = 1; i < parts.size(); ++i) current = current->subCheckerByName(parts[i]);
    return current;
}

void ExcludeTreeFactory::setRelationship(const std::string& path, UnionRelationship relationship)
{
    auto parts = components(path);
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
    factory.m_rootNode->propagateRelationship();
    std::shared_ptr<ExcludeTreeNode> tree = std::exchange(factory.m_rootNode, std::make_shared<ExcludeTreeNode>("/"));
    return std::make_shared<ExcludeTreeCheckerByRootNode>(std::move(tree), std::move(nameExtensionChecker));
}

}  // namespace tdl::filetree
