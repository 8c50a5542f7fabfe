#include "ui/removal/popover/RemoveErrorViewController.h"
#include "ui/views/text/VisibleText.h"

#include "ui/views/text/MultilineWordWrapTextField.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

namespace tdl::ui {

namespace {

constexpr int kWidth = 340;
constexpr int kMargin = 14;
constexpr int kGapToAnchor = 4;

}  // namespace

RemoveErrorViewController::RemoveErrorViewController(QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint),
      m_textField(new MultilineWordWrapTextField(QString(), this)), m_helpLink(new QLabel(this)),
      m_urlOpener([](const QUrl& url) { QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("removeErrorPopover"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedWidth(kWidth);

    QFont font = QApplication::font();
    font.setPixelSize(13);
    m_textField->setObjectName(QStringLiteral("textField"));
    m_textField->setFont(font);
    QPalette palette = m_textField->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    m_textField->setPalette(palette);
    m_textField->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_helpLink->setObjectName(QStringLiteral("helpLink"));
    m_helpLink->setFont(font);
    m_helpLink->setTextFormat(Qt::RichText);
    m_helpLink->setOpenExternalLinks(false);
    m_helpLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_helpLink->hide();
    connect(m_helpLink, &QLabel::linkActivated, this, [this](const QString&) { openHelpLink(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin - 2, kMargin, kMargin);
    layout->setSpacing(8);
    layout->addWidget(m_textField);
    layout->addWidget(m_helpLink);
    // The height comes from the wrapped text at the fixed width (fitToText),
    // not from the label's narrow minimum.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
}

RemoveErrorViewController::~RemoveErrorViewController() = default;

bool RemoveErrorViewController::isOpenableHelpURL(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
        (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void RemoveErrorViewController::showError(const model::AppError& error)
{
    // The message ends its last sentence with a line feed; the popup shows no empty last line.
    // The message names the file that failed.
    QString text = visibleText(QString::fromStdString(error.localizedDescription().value_or(std::string())));
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    m_textField->setText(text);
    m_helpURL.clear();
    if (const auto link = error.helpURL(); link && !link->text.empty()) {
        const QUrl url(QString::fromStdString(link->text), QUrl::StrictMode);
        if (isOpenableHelpURL(url))
            m_helpURL = url;
    }
    if (m_helpURL.isEmpty()) {
        m_helpLink->clear();
        m_helpLink->hide();
    } else {
        // The only markup of the popup: an escaped, encoded link around a fixed caption.
        m_helpLink->setText(QStringLiteral("<a href=\"%1\">Learn More</a>")
                                .arg(m_helpURL.toString(QUrl::FullyEncoded).toHtmlEscaped()));
        m_helpLink->show();
    }
    fitToText();
}

void RemoveErrorViewController::fitToText()
{
    // The wrapped text decides the height at the popup's fixed width.
    resize(kWidth, layout()->totalHeightForWidth(kWidth));
}

void RemoveErrorViewController::openHelpLink()
{
    if (isOpenableHelpURL(m_helpURL) && m_urlOpener)
        m_urlOpener(m_helpURL);
}

void RemoveErrorViewController::popUp(const QRect& anchor)
{
    fitToText();
    // Under the button, starting a little left of it, so the text begins
    // near the row it explains.
    QPoint at(anchor.left() - kMargin / 2, anchor.bottom() + 1 + kGapToAnchor);
    if (QScreen* screen = QGuiApplication::screenAt(anchor.center())) {
        const QRect area = screen->availableGeometry();
        // Above the anchor when there is no room below it.
        if (at.y() + height() > area.bottom() + 1)
            at.setY(anchor.top() - kGapToAnchor - height());
        at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() + 1 - width())));
        at.setY(qBound(area.top(), at.y(), qMax(area.top(), area.bottom() + 1 - height())));
    }
    move(at);
    show();
}

void RemoveErrorViewController::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    painter.fillPath(shape, Qt::white);
    painter.setPen(QPen(QColor(0xc9, 0xcd, 0xd6), 1));
    painter.drawPath(shape);
}

}  // namespace tdl::ui
