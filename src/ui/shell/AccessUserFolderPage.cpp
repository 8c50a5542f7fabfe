/*
 * Asks the user to confirm access to the home folder, either by a click or by dropping that folder
 * on the page. Clicks on the panel, its text or the button end in openPanel(), which hands over to
 * onOpenPanel. A drop is compared with the home path, checked to be a directory and passed to
 * folderAdded(), which calls onHomeFolderDropped. The page opens no file dialog itself: the
 * callbacks do the work, and an unset one is skipped. An arrow beside the button moves while the
 * page is shown.
 */
#include "ui/shell/AccessUserFolderPage.h"

#include "filetree/access/AccessUserFolderLocalizable.h"
#include "ui/shell/AppCategoryGroupType.h"
#include "ui/views/buttons/CustomButton.h"
#include "ui/views/buttons/ResourceImage.h"
#include "ui/views/buttons/kinds/ConfirmAccessToHomeFolderButton.h"
#include "ui/views/colors/Palette.h"
#include "ui/views/fonts/FontsFactory.h"
#include "ui/views/markup/MarkupStyleBridge.h"
#include "ui/views/markup/MarkupStyleBridgePredefined.h"
#include "ui/views/text/LinkTextView.h"

#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <sys/stat.h>

namespace tdl::ui {

using filetree::AccessUserFolderLocalizable;

namespace {

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

// The clickable panel: a light blue band with a line above and below.
class AccessUserFolderInnerView final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(231, 243, 255));
        painter.fillRect(QRect(0, 0, width(), 1), QColor(147, 186, 226));
        painter.fillRect(QRect(0, height() - 1, width(), 1), QColor(147, 186, 226));
    }
};

// A URL that is not a local file becomes an empty string instead of being left out.
// acceptsDraggedPaths() refuses a list with an empty entry, so a drag mixing the home folder with
// a remote address is refused as a whole.
std::vector<std::string> localPaths(const QMimeData* mime)
{
    std::vector<std::string> paths;
    if (!mime || !mime->hasUrls())
        return paths;
    for (const QUrl& url : mime->urls())
        paths.push_back(url.isLocalFile() ? url.toLocalFile().toStdString() : std::string());
    return paths;
}

// Makes paths comparable whether or not they end in a slash: "/home/user//" becomes "/home/user",
// while "/" stays as it is. This is a text operation; links and ".." are not resolved.
QString trimmedSlash(const std::string& path)
{
    QString text = QString::fromStdString(path);
    while (text.size() > 1 && text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

}  // namespace

AccessUserFolderPage::AccessUserFolderPage(std::string homeFolder, QWidget* parent)
    : QWidget(parent), m_homeFolder(std::move(homeFolder)), m_title(new LinkTextView),
      m_panel(new AccessUserFolderInnerView), m_explanation(new LinkTextView), m_confirmLabel(new QLabel),
      m_arrow(new QLabel), m_confirmButton(CustomButton::make<ConfirmAccessToHomeFolderButton>(
                               q(AccessUserFolderLocalizable::confirmButton()))),
      m_bounce(new QVariantAnimation(this))
{
    ensureShellResources();
    setObjectName(QStringLiteral("grantAccessScreen"));
    setAcceptDrops(true);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    m_title->setText(MarkupStyleBridgePredefined::grandAccessMarkupStyleBridge().convertString(
        q(AccessUserFolderLocalizable::grantAccessToFolder())));
    m_title->setBgColor(Qt::white);

    MarkupStyleBridge bridge;
    const QString tag = MarkupStyleBridge::defaultTag();
    ParagraphStyle paragraph = MarkupStyleBridgePredefined::defaultParagraph();
    paragraph.alignment = TextAlignment::center;
    // Styles are attached by tag: the default tag carries the base look, "b" the bold font and "a"
    // the link.
    bridge.setParagraphStyle(paragraph, tag);
    bridge.setForegroundColor(Palette::welcomeTextColor(), tag);
    bridge.setCursor(Qt::ArrowCursor, tag);
    bridge.setFont(FontsFactory::fontWithName(FontsFactory::FontName::system, 14), tag);
    bridge.setFont(FontsFactory::fontWithName(FontsFactory::FontName::boldSystem, 14), QStringLiteral("b"));
    const QUrl link(q(AccessUserFolderLocalizable::clickConfirmMessageLink()));
    // An empty, malformed or relative address leaves the "a" text without a link, underline or
    // hand cursor.
    if (link.isValid() && !link.isRelative()) {
        bridge.setLink(link, QStringLiteral("a"));
        bridge.setForegroundColor(Palette::welcomeButtonTextColor(), QStringLiteral("a"));
        bridge.setUnderlineStyle(1, QStringLiteral("a"));
        bridge.setCursor(Qt::PointingHandCursor, QStringLiteral("a"));
    }
    m_explanation->setText(bridge.convertString(q(AccessUserFolderLocalizable::clickConfirmMessage())));
    // The same color as the band painted by AccessUserFolderInnerView; the two have to change
    // together or the text shows as a box on the panel.
    m_explanation->setBgColor(QColor(231, 243, 255));

    m_confirmLabel->setTextFormat(Qt::PlainText);
    m_confirmLabel->setText(q(AccessUserFolderLocalizable::confirmLabel()));
    m_confirmLabel->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::welcomeButtonTextColor().name()));
    m_confirmLabel->setFont(FontsFactory::fontWithName(FontsFactory::FontName::helveticaNeueMedium, 15));
    m_arrow->setTextFormat(Qt::PlainText);
    m_arrow->setText(QStringLiteral("➜"));
    m_arrow->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::welcomeButtonTextColor().name()));
    m_arrow->setFont(FontsFactory::fontWithName(FontsFactory::FontName::system, 26));
    m_arrow->setFixedWidth(40);

    auto* icon = new QLabel;
    if (auto image = ResourceImage::named(QStringLiteral("home_folder")))
        icon->setPixmap(image->pixmap(QSize(128, 128), devicePixelRatioF()));
    icon->setAlignment(Qt::AlignHCenter);
    icon->setAcceptDrops(false);

    auto* panelLayout = new QVBoxLayout(m_panel);
    panelLayout->setContentsMargins(24, 18, 24, 18);
    panelLayout->addWidget(m_explanation);
    m_panel->setCursor(Qt::PointingHandCursor);
    // The panel is a bare widget without a clicked signal, so its clicks are picked up in
    // eventFilter(). The explanation lies on top of it and receives mouse events first, which is
    // why it is watched as well.
    m_panel->installEventFilter(this);
    m_explanation->installEventFilter(this);

    auto* confirmRow = new QHBoxLayout;
    confirmRow->addStretch(1);
    confirmRow->addWidget(m_confirmLabel);
    auto* arrowHolder = new QWidget;
    arrowHolder->setFixedSize(84, 40);
    // The arrow is placed by hand in a holder of fixed size and not added to a layout. The
    // animation can then move it without a layout pulling it back or the label and button beside
    // it shifting.
    m_arrow->setParent(arrowHolder);
    m_arrow->setGeometry(44, 0, 40, 40);
    confirmRow->addWidget(arrowHolder);
    confirmRow->addWidget(m_confirmButton);
    confirmRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 30, 0, 30);
    layout->setSpacing(18);
    layout->addStretch(2);
    layout->addWidget(icon);
    layout->addWidget(m_title);
    layout->addWidget(m_panel);
    layout->addLayout(confirmRow);
    layout->addStretch(3);

    connect(m_confirmButton, &QAbstractButton::clicked, this, [this] { openPanel(); });
    // Start and end values are equal, so the endless loop repeats without a jump.
    m_bounce->setStartValue(0.0);
    m_bounce->setKeyValueAt(0.5, -50.0);  // pixels left of the rest position
    m_bounce->setEndValue(0.0);
    m_bounce->setDuration(1000);
    m_bounce->setEasingCurve(QEasingCurve::InOutQuad);
    m_bounce->setLoopCount(-1);
    // The animated value is scaled by 0.8 and added to the rest position 44: at -50 the arrow is
    // at 44 - 40 = 4, at 0 it is back at 44. Being 40 wide, it stays within the 84 pixels of its
    // holder throughout.
    connect(m_bounce, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { m_arrow->move(44 + static_cast<int>(value.toDouble() * 0.8), 0); });
}

QString AccessUserFolderPage::titleText() const
{
    return m_title->text().text();
}

void AccessUserFolderPage::openPanel()
{
    // Also reached from the answer to the wrong-folder alert, which may come when the page is no
    // longer visible; nothing is opened then.
    if (!window() || !isVisible())
        return;
    if (onOpenPanel)
        onOpenPanel();
}

bool AccessUserFolderPage::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on the release of the left button. The event is not consumed: the base class's result
    // is returned, so the watched widget still handles it.
    if ((watched == m_panel || watched == m_explanation) && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            openPanel();
    }
    return QWidget::eventFilter(watched, event);
}

// True when the list is not empty and every path in it is the home folder; one other path refuses
// the whole drag. The test for an empty path also keeps a remote URL from matching when the home
// folder itself is an empty string.
bool AccessUserFolderPage::acceptsDraggedPaths(const std::vector<std::string>& paths) const
{
    if (paths.empty())
        return false;
    const QString home = trimmedSlash(m_homeFolder);
    for (const auto& path : paths)
        if (path.empty() || trimmedSlash(path) != home)
            return false;
    return true;
}

// Qt sends the moves and the drop to a widget that accepted the enter event, so a refusal here
// ends the matter for that drag.
void AccessUserFolderPage::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptsDraggedPaths(localPaths(event->mimeData())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void AccessUserFolderPage::dragMoveEvent(QDragMoveEvent* event)
{
    if (acceptsDraggedPaths(localPaths(event->mimeData())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void AccessUserFolderPage::dropEvent(QDropEvent* event)
{
    const auto paths = localPaths(event->mimeData());
    if (!acceptsDraggedPaths(paths)) {
        event->ignore();
        return;
    }
    // The drop is accepted on its paths alone. What lies at each path is checked afterwards, so
    // something that is not a directory, or for which lstat() fails, calls no callback.
    event->acceptProposedAction();
    for (const auto& path : paths) {
        // A folder itself, never a link to one.
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            folderAdded(path);
    }
}

// Paths from dropEvent() have passed this same comparison already; the alert is for a call with
// some other path. Agreeing to the alert leads to openPanel(), and the home-folder callback is not
// called for that path.
void AccessUserFolderPage::folderAdded(const std::string& path)
{
    if (trimmedSlash(path) != trimmedSlash(m_homeFolder)) {
        // The answer holds a bare pointer to the page, so it must not be called once the page is
        // destroyed.
        if (onWrongFolderAlert)
            onWrongFolderAlert([this](bool ok) {
                if (ok)
                    openPanel();
            });
        return;
    }
    if (onHomeFolderDropped)
        onHomeFolderDropped();
}

void AccessUserFolderPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The animation loops without end, so it is tied to visibility: started here and stopped in
    // hideEvent(), it does not keep running behind a hidden page. Starting it while it already
    // runs has no effect.
    m_bounce->start();
}

void AccessUserFolderPage::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_bounce->stop();
}

}  // namespace tdl::ui
