#pragma once

#include "ui/views/markup/AttributedString.h"
#include "ui/views/markup/MarkupStyle.h"

#include <QString>

#include <functional>
#include <map>

namespace tdl::ui {

// The styles of a markup text, one per tag name plus a default style for the
// text outside any tag, and the conversion of markup into an attributed
// string. Outside text must go through prepareString() first, so that none of
// its characters is read as markup. Main thread; no lock.
class MarkupStyleBridge {
public:
    MarkupStyleBridge() = default;
    virtual ~MarkupStyleBridge() = default;
    MarkupStyleBridge(const MarkupStyleBridge&) = default;
    MarkupStyleBridge& operator=(const MarkupStyleBridge&) = default;

    const MarkupStyle& defaultStyle() const { return m_defaultStyle; }
    void setDefaultStyle(MarkupStyle style) { m_defaultStyle = std::move(style); }
    const std::map<QString, MarkupStyle>& styles() const { return m_styles; }
    void setStyles(std::map<QString, MarkupStyle> styles) { m_styles = std::move(styles); }

    // An independent bridge with the same styles.
    MarkupStyleBridge copy() const { return *this; }

    // Each setter gives the tag's style one attribute; the empty tag also
    // gives it to the default style, so it reaches the whole text.
    void setFont(const QFont& font, const QString& tag);
    void setKern(float kern, const QString& tag);
    void setBaselineOffset(float offset, const QString& tag);
    void setUnderlineStyle(int style, const QString& tag);
    void setForegroundColor(const QColor& color, const QString& tag);
    void setBackgroundColor(const QColor& color, const QString& tag);
    void setDefaultParagraphStyleWithAlignment(TextAlignment alignment, const QString& tag);
    virtual void setParagraphStyle(const ParagraphStyle& style, const QString& tag);
    void setLink(const QUrl& url, const QString& tag);
    void setCursor(Qt::CursorShape cursor, const QString& tag);

    // The text of the markup with the default style under everything and each
    // tag's style over its range. Tags without a style add nothing.
    AttributedString convertString(const QString& markup) const;

    // The tag that callers pass to style the text outside any tag ("").
    static QString defaultTag();
    static void setDefaultTag(const QString& tag);
    // Plain text made safe for convertString: '&' and '<' become entities, so
    // the text converts back to itself.
    static QString prepareString(const QString& plain);

private:
    void setAttribute(const QString& tag, const std::function<void(TextAttributes&)>& set);

    MarkupStyle m_defaultStyle;
    std::map<QString, MarkupStyle> m_styles;
};

}  // namespace tdl::ui
