/*
 * Stores and finds child nodes under one normalised key, so a name matches however its accents
 * were encoded. Creation and both lookups go through the same key function; a name keyed any other
 * way would miss its node.
 */
#include "filetree/exclusion/ExcludeTreeNode.h"

#include "foundation/AsciiText.h"

#include <vector>

namespace tdl::filetree {

std::string ExcludeTreeNode::keyForName(std::string_view name) const
{
    // ASCII is its own NFC form: the common case needs no text service.
    if (!m_text || foundation::isAscii(name))
        return std::string(name);
    return m_text->normalized(name, platform::NormalizationForm::nfc);
}

const ExcludeTreeNode* ExcludeTreeNode::subNode(std::string_view name) const
{
    // A leaf answers before the key is built, which spares a string copy or a normalisation.
    if (m_subNodes.empty())
        return nullptr;
    auto it = m_subNodes.find(keyForName(name));
    return it == m_subNodes.end() ? nullptr : it->second.get();
}

std::shared_ptr<ExcludeTreeNode> ExcludeTreeNode::sharedSubNode(std::string_view name) const
{
    if (m_subNodes.empty())
        return nullptr;
    auto it = m_subNodes.find(keyForName(name));
    return it == m_subNodes.end() ? nullptr : it->second;
}

ExcludeTreeNode& ExcludeTreeNode::subNodeCreatingIfNeeded(std::string_view name)
{
    std::string key = keyForName(name);
    auto& slot = m_subNodes[key];
    if (!slot)
        slot = std::make_shared<ExcludeTreeNode>(key, m_text);
    return *slot;
}

void ExcludeTreeNode::propagateRelationship()
{
    std::vector<ExcludeTreeNode*> work{this};
    while (!work.empty()) {
        ExcludeTreeNode* node = work.back();
        work.pop_back();
        for (auto& [key, sub] : node->m_subNodes) {
            // A parent is settled before its children are visited: with /a excluded, /a/b notSet
            // and /a/b/c included, b becomes excluded and c stays included. Without a marked
            // ancestor, a node remains notSet.
            if (sub->m_relationship == UnionRelationship::notSet)
                sub->m_relationship = node->m_relationship;
            work.push_back(sub.get());
        }
    }
}

}  // namespace tdl::filetree
