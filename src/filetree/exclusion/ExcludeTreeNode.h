#pragma once

// The exclusion tree of one scan: the exclusion settings turned into a tree of
// path components rooted at "/", consulted by the scan workers folder by folder
// through checkers. Built once on one queue, then only read (from every worker
// at once, no lock). Names are compared case-sensitively under canonical
// equivalence: keys and looked-up names are NFC-normalised by the text service
// the tree was built with (every node holds it; a tree built without one keys
// names by their bytes).

#include "platform/api/TextService.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tdl::filetree {

enum class UnionRelationship : std::int64_t {
    included = 0,
    excluded = 1,
    notSet = 2,  // replaced by the parent's value during propagation
};

// YES when a name passes the extension test.
using NameExtensionChecker = std::function<bool(std::string_view name)>;

class ExcludeTreeNode {
public:
    explicit ExcludeTreeNode(std::string name, std::shared_ptr<const platform::TextService> text = nullptr)
        : m_name(std::move(name)), m_text(std::move(text))
    {}

    const std::string& name() const { return m_name; }
    UnionRelationship relationship() const { return m_relationship; }
    void setRelationship(UnionRelationship r) { m_relationship = r; }
    const std::unordered_map<std::string, std::shared_ptr<ExcludeTreeNode>>& subNodes() const { return m_subNodes; }

    // The sub-node of that name (compared as described above), or null.
    const ExcludeTreeNode* subNode(std::string_view name) const;
    std::shared_ptr<ExcludeTreeNode> sharedSubNode(std::string_view name) const;
    ExcludeTreeNode& subNodeCreatingIfNeeded(std::string_view name);
    // Every notSet node below takes its nearest ruled ancestor's value (iterative).
    void propagateRelationship();

    // The key a name is stored and looked up under: its NFC form (ASCII and
    // text that is not UTF-8 as they are).
    std::string keyForName(std::string_view name) const;

private:
    std::string m_name;
    std::shared_ptr<const platform::TextService> m_text;
    UnionRelationship m_relationship = UnionRelationship::notSet;
    // Shared so that a checker positioned at a sub-node keeps that subtree alive.
    std::unordered_map<std::string, std::shared_ptr<ExcludeTreeNode>> m_subNodes;
};

}  // namespace tdl::filetree
