#include "ui/views/text/LinkTextViewSizeCalculator.h"

#include <cmath>

namespace tdl::ui {

LinkTextViewSizeCalculator::LinkTextViewSizeCalculator()
{
    m_document.setDocumentMargin(0);
}

QSize LinkTextViewSizeCalculator::sizeOfText(const AttributedString& text, qreal width, const QFont& base)
{
    m_document.setDefaultFont(base);
    text.fillDocument(m_document);
    // Widths beyond any screen count as no limit (the layout engine loses precision there).
    const bool limited = width >= 0 && width < 1e6;
    m_document.setTextWidth(limited ? width : -1);
    const QSizeF used(limited ? qMin(m_document.idealWidth(), width) : m_document.idealWidth(),
                      m_document.size().height());
    return {static_cast<int>(std::ceil(used.width())), static_cast<int>(std::ceil(used.height()))};
}

}  // namespace tdl::ui
