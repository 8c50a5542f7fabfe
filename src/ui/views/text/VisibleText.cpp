#include "ui/views/text/VisibleText.h"

#include <QChar>
#include <QList>

namespace tdl::ui {

namespace {

bool isHidden(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Format:         // bidi controls, zero-width characters, BOM, soft hyphen, tags
    case QChar::Separator_Line:       // U+2028
    case QChar::Separator_Paragraph:  // U+2029
        return true;
    default: return false;
    }
}

}  // namespace

QString visibleText(const QString& text)
{
    // Most texts hold none: answer them without a copy.
    bool any = false;
    for (const char32_t c : text.toUcs4()) {
        if (isHidden(c)) {
            any = true;
            break;
        }
    }
    if (!any)
        return text;
    QString shown;
    shown.reserve(text.size() + 16);
    for (const char32_t c : text.toUcs4()) {
        if (isHidden(c))
            shown += QStringLiteral("<U+") +
                QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, QLatin1Char('0')) +
                QLatin1Char('>');
        else
            shown += QString::fromUcs4(&c, 1);
    }
    return shown;
}

}  // namespace tdl::ui
