#pragma once

#include "filetree/exclusion/ExcludeTreeChecker.h"
#include "filetree/exclusion/ExcludeTreeNode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tdl::filetree {

class ExcludeTreeFactory {
public:
    // `text` normalises the names of the tree (see ExcludeTreeNode).
    explicit ExcludeTreeFactory(std::shared_ptr<const platform::TextService> text = nullptr)
        : m_text(std::move(text)), m_rootNode(std::make_shared<ExcludeTreeNode>("/", m_text))
    {}

    // Builds the tree with `creation`, propagates the verdicts and answers the
    // root checker (which then owns the tree).
    static std::shared_ptr<ExcludeTreeCheckerByRootNode> generateWithCreation(
        const std::function<void(ExcludeTreeFactory&)>& creation, NameExtensionChecker nameExtensionChecker,
        std::shared_ptr<const platform::TextService> text = nullptr);

    // Marks the node of an absolute path; a relative path adds nothing.
    void includeURL(const std::string& path) { setRelationship(path, UnionRelationship::included); }
    void excludeURL(const std::string& path) { setRelationship(path, UnionRelationship::excluded); }
    void setRelationship(const std::string& path, UnionRelationship relationship);

    const std::shared_ptr<ExcludeTreeNode>& rootNode() const { return m_rootNode; }
    void setRootNode(std::shared_ptr<ExcludeTreeNode> node) { m_rootNode = std::move(node); }

private:
    std::shared_ptr<const platform::TextService> m_text;
    std::shared_ptr<ExcludeTreeNode> m_rootNode;
};

}  // namespace tdl::filetree
