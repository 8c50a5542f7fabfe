/*
 * Shows styled text in a child text browser that fills the widget, and measures the same text
 * separately to answer the layout system. setText decides from the first paragraph whether the
 * text wraps; that flag then governs the size policy, the minimum size and whether a resize is
 * remembered as the wrapping width. A click travels from the browser through linkClicked to the
 * delegate and, if declined, on to the URL opener. The background is painted here, behind the
 * transparent browser.
 */
#include "ui/views/text/LinkTextView.h"

#include "ui/views/text/LinkTextViewDelegate.h"
#include "ui/views/text/NoticeBox.h"
#include "ui/views/text/UneditableTextView.h"

#include <QDesktopServices>
#include <QPaintEvent>
#include <QPainter>

#include <limits>

namespace tdl::ui {

namespace {

// The scheme is compared whole, so a relative link, whose scheme is empty, is refused as well.
bool mayOpen(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() &&
        (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"));
}

}  // namespace

LinkTextView::LinkTextView(QWidget* parent)
    : QWidget(parent), m_urlOpener([this](const QUrl& url) {
          if (QDesktopServices::openUrl(url))
              return;
          // Nothing answered (no browser, no mail program): say so rather than nothing.
          NoticeBox::show(window(),
                          QStringLiteral("No program could be opened for ") +
                              url.toDisplayString(QUrl::RemoveUserInfo) + QStringLiteral("."));
      }),
      m_textView(new UneditableTextView(this))
{
    connect(m_textView, &QTextBrowser::anchorClicked, this, &LinkTextView::linkClicked);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setSizePolicy(policy);
    updateTextViewSize();
}

LinkTextView::~LinkTextView() = default;

void LinkTextView::setText(const AttributedString& text)
{
    m_text = text;
    const auto paragraph = text.attributesAt(0).paragraphStyle;
    m_usePreferredMaxLayoutWidth = paragraph && paragraph->wraps();
    // The measurements use the same base font, so the shown lines break where the measured ones
    // do.
    m_textView->document()->setDefaultFont(font());
    text.fillDocument(*m_textView->document());
    // A width kept from the previous text no longer counts; until a new one is set, sizeHint
    // measures without a limit.
    m_preferredMaxLayoutWidth.reset();
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(m_usePreferredMaxLayoutWidth);
    setSizePolicy(policy);
    updateGeometry();
    // A shown container is laid out again at once, at the width it has.
    if (m_usePreferredMaxLayoutWidth && isVisible())
        m_preferredMaxLayoutWidth = width();
    updateTextViewSize();
}

void LinkTextView::setBgColor(std::optional<QColor> color)
{
    m_bgColor = color;
    update();
}

QSize LinkTextView::textSize(qreal width)
{
    return m_sizeCalculator.sizeOfText(m_text, width, font());
}

QSize LinkTextView::sizeHint() const
{
    // With no width known, the largest qreal is passed, which the calculator treats as unlimited,
    // like anything from 1e6 up.
    return m_sizeCalculator.sizeOfText(m_text, m_preferredMaxLayoutWidth.value_or(std::numeric_limits<qreal>::max()),
                                       font());
}

QSize LinkTextView::minimumSizeHint() const
{
    if (m_usePreferredMaxLayoutWidth)
        return {0, 0};
    return sizeHint();
}

int LinkTextView::heightForWidth(int width) const
{
    return m_sizeCalculator.sizeOfText(m_text, width, font()).height();
}

void LinkTextView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // An unset width differs from every number, so the first resize counts too. A resize of the
    // height alone stops here; otherwise the layout's answer to updateGeometry could set off
    // another request.
    if (m_usePreferredMaxLayoutWidth && m_preferredMaxLayoutWidth != qreal(width())) {
        // The text is measured again at the new width.
        m_preferredMaxLayoutWidth = width();
        updateGeometry();
    }
    updateTextViewSize();
}

void LinkTextView::updateTextViewSize()
{
    m_textView->setGeometry(rect());
    m_textView->document()->setTextWidth(width());
    m_textView->viewport()->update();
}

void LinkTextView::paintEvent(QPaintEvent* event)
{
    if (!m_bgColor)
        return;
    QPainter painter(this);
    painter.fillRect(event->rect(), *m_bgColor);
}

void LinkTextView::linkClicked(const QUrl& link)
{
    // The lock keeps the delegate alive during the call; one that is already gone counts as
    // declining.
    if (auto delegate = m_delegate.lock()) {
        if (delegate->onLinkTextViewClickedOnLink(*this, link))
            return;
    }
    // Text views open only web and mail links; anything else (file:, a
    // command scheme, a crafted URL) is not followed.
    if (mayOpen(link) && m_urlOpener)
        m_urlOpener(link);
}

}  // namespace tdl::ui
