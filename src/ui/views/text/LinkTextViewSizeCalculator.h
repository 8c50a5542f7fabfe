#pragma once

#include "ui/views/markup/AttributedString.h"

#include <QSize>
#include <QTextDocument>

namespace tdl::ui {

// Measures styled text at a width with one text document that it reuses for
// every measurement. Main thread.
class LinkTextViewSizeCalculator {
public:
    LinkTextViewSizeCalculator();
    // The size the text takes at `width` (no limit for a negative or huge
    // width), each side rounded up to a whole pixel.
    QSize sizeOfText(const AttributedString& text, qreal width, const QFont& base);

private:
    QTextDocument m_document;
};

}  // namespace tdl::ui
