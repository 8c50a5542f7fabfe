/*
 * Builds a tree of elements from the reader's events with an explicit stack instead of recursion.
 * Whatever goes wrong, the caller gets nothing rather than a partial tree.
 */
#include "platform/linux/qt/QtXmlDocumentReader.h"

#include "platform/linux/qt/QtStrings.h"

#include <QXmlStreamReader>

namespace tdl::platform {

std::optional<XmlElement> QtXmlDocumentReader::parseDocument(std::string_view bytes) const
{
    // The bytes are not copied, so they must outlive the reader; the tree holds its own strings.
    QXmlStreamReader reader(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // The elements being read, outermost first; a finished one moves into its parent.
    std::vector<XmlElement> open;
    std::optional<XmlElement> root;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (root || static_cast<int>(open.size()) >= kMaxDepth)
                return std::nullopt;
            open.push_back(XmlElement{toStdString(reader.qualifiedName().toString()), {}, {}});
            break;
        case QXmlStreamReader::Characters:
            if (!open.empty())
                open.back().text += toStdString(reader.text().toString());
            break;
        case QXmlStreamReader::EndElement: {
            XmlElement done = std::move(open.back());
            open.pop_back();
            if (open.empty()) {
                root = std::move(done);
            } else {
                // A parent's text includes that of its descendants, in document order:
                // <a>x<b>y</b>z</a> gives "xyz" for a. This must come before the move below.
                open.back().text += done.text;
                open.back().children.push_back(std::move(done));
            }
            break;
        }
        default: break;
        }
    }
    if (reader.hasError() || !root)
        return std::nullopt;
    return root;
}

}  // namespace tdl::platform
