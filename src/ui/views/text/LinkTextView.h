#pragma once

#include "ui/views/markup/AttributedString.h"
#include "ui/views/text/LinkTextViewSizeCalculator.h"

#include <QColor>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace tdl::ui {

class LinkTextViewDelegate;
class UneditableTextView;

// Read-only styled text with clickable links that sizes itself to its text: a
// text whose first paragraph wraps reports the height it needs at the width
// it is given (heightForWidth), any other text its natural one-line size.
// A link click goes to the delegate; unhandled, an http, https or mailto link
// is opened through the URL opener and any other scheme is dropped. Main thread.
class LinkTextView final : public QWidget {
    Q_OBJECT
public:
    using UrlOpener = std::function<void(const QUrl&)>;

    explicit LinkTextView(QWidget* parent = nullptr);
    ~LinkTextView() override;

    const AttributedString& text() const { return m_text; }
    void setText(const AttributedString& text);

    std::optional<QColor> bgColor() const { return m_bgColor; }
    void setBgColor(std::optional<QColor> color);
    std::shared_ptr<LinkTextViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<LinkTextViewDelegate>& delegate) { m_delegate = delegate; }
    // Where allowed links go when the delegate does not take them; the desktop's opener by default.
    void setUrlOpener(UrlOpener opener) { m_urlOpener = std::move(opener); }

    bool usePreferredMaxLayoutWidth() const { return m_usePreferredMaxLayoutWidth; }
    std::optional<qreal> preferredMaxLayoutWidth() const { return m_preferredMaxLayoutWidth; }
    QSize textSize(qreal width);

    UneditableTextView& textView() const { return *m_textView; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_usePreferredMaxLayoutWidth; }
    int heightForWidth(int width) const override;

    // A click on a link of the text, as the text view reports it.
    void linkClicked(const QUrl& link);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateTextViewSize();

    std::optional<QColor> m_bgColor;
    std::weak_ptr<LinkTextViewDelegate> m_delegate;
    UrlOpener m_urlOpener;
    mutable LinkTextViewSizeCalculator m_sizeCalculator;
    UneditableTextView* m_textView;
    bool m_usePreferredMaxLayoutWidth = false;
    std::optional<qreal> m_preferredMaxLayoutWidth;
    AttributedString m_text;
};

}  // namespace tdl::ui
