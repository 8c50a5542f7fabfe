#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tdl::platform {

// One element of a parsed XML document, with its child elements in document
// order. `text` is the text of the element and of everything below it, in
// document order, entities resolved.
struct XmlElement {
    std::string name;
    std::string text;
    std::vector<XmlElement> children;

    // The first child element called `childName`; null when there is none.
    const XmlElement* firstChildNamed(std::string_view childName) const
    {
        for (const auto& child : children)
            if (child.name == childName)
                return &child;
        return nullptr;
    }
};

// Parses XML documents from bytes. Safe from any thread.
class XmlDocumentReader {
public:
    virtual ~XmlDocumentReader() = default;
    // The document's root element; nothing when the bytes are not one
    // well-formed document (or nest deeper than the reader allows).
    virtual std::optional<XmlElement> parseDocument(std::string_view bytes) const = 0;
};

}  // namespace tdl::platform
