#pragma once

// The checkers of the exclusion tree (ExcludeTreeNode.h): one per folder the
// scan will read, made and used by the worker that reads it.

#include "filetree/exclusion/ExcludeTreeNode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tdl::filetree {

// What a scan worker holds for one folder.
class ExcludeTreeChecker : public std::enable_shared_from_this<ExcludeTreeChecker> {
public:
    virtual ~ExcludeTreeChecker() = default;
    // The checker for the subfolder `name` of this folder.
    virtual std::shared_ptr<ExcludeTreeChecker> subCheckerByName(std::string_view name) = 0;
    // The verdict for `name` in this folder: the raw value of a UnionRelationship
    // (only 1, excluded, leaves the entry out).
    virtual std::int64_t checkName(std::string_view name) = 0;
};

// Below the deepest tree node: one fixed verdict for the whole subtree.
class ExcludeTreeCheckerWithValue final : public ExcludeTreeChecker {
public:
    ExcludeTreeCheckerWithValue(UnionRelationship value, NameExtensionChecker nameExtensionChecker)
        : m_value(value), m_nameExtensionChecker(std::move(nameExtensionChecker))
    {}
    std::shared_ptr<ExcludeTreeChecker> subCheckerByName(std::string_view name) override;
    std::int64_t checkName(std::string_view name) override;
    UnionRelationship value() const { return m_value; }

private:
    const UnionRelationship m_value;
    const NameExtensionChecker m_nameExtensionChecker;
};

class ExcludeTreeCheckerByNode : public ExcludeTreeChecker {
public:
    ExcludeTreeCheckerByNode(std::shared_ptr<const ExcludeTreeNode> node, NameExtensionChecker nameExtensionChecker)
        : m_node(std::move(node)), m_nameExtensionChecker(std::move(nameExtensionChecker))
    {}
    std::shared_ptr<ExcludeTreeChecker> subCheckerByName(std::string_view name) override;
    std::int64_t checkName(std::string_view name) override;
    const ExcludeTreeNode& node() const { return *m_node; }

protected:
    const std::shared_ptr<const ExcludeTreeNode> m_node;
    const NameExtensionChecker m_nameExtensionChecker;
};

class ExcludeTreeCheckerByRootNode final : public ExcludeTreeCheckerByNode {
public:
    using ExcludeTreeCheckerByNode::ExcludeTreeCheckerByNode;
    // The checker positioned at the folder `path` (absolute); itself for a
    // relative or empty path.
    std::shared_ptr<ExcludeTreeChecker> subCheckerByURL(const std::string& path);
};

}  // namespace tdl::filetree
