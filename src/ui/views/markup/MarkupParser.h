#pragma once

#include <QString>

#include <vector>

namespace tdl::ui {

// Splits a markup text into its plain text and the ranges of its tags. Tags
// are written in angle brackets ("<b>", "</b>", "<a href=...>"; attributes are
// read by nobody); the start tag "br" becomes a line break. The entities
// &amp; &lt; &gt; &quot; &apos; and numeric ones are decoded. A '<' that does
// not open a well-formed tag, and an unknown entity, stay literal text, so no
// input fails; nothing of the input is ever run or fetched.
class MarkupParser {
public:
    struct TagRange {
        QString name;
        qsizetype start = 0;
        qsizetype end = 0;  // one past the last character
        bool operator==(const TagRange&) const = default;
    };
    struct Result {
        QString text;
        // In the order the tags were opened.
        std::vector<TagRange> tags;
    };

    MarkupParser() = delete;
    static Result parse(const QString& markup);
};

}  // namespace tdl::ui
