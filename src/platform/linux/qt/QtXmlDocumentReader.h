#pragma once

#include "platform/api/XmlDocumentReader.h"

namespace tdl::platform {

// XmlDocumentReader over QXmlStreamReader: no external entity or DTD is
// fetched, internal entity expansion is bounded by the reader, and documents
// nesting deeper than kMaxDepth elements are refused.
class QtXmlDocumentReader final : public XmlDocumentReader {
public:
    static constexpr int kMaxDepth = 64;

    std::optional<XmlElement> parseDocument(std::string_view bytes) const override;
};

}  // namespace tdl::platform
