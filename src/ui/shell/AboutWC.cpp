/*
 * Builds the About dialog once, in the constructor, as a single column of centered labels above a
 * Close button. The texts are read at that moment from PromoManager and QSysInfo and are not
 * refreshed when showWindow() brings the dialog up again.
 */
#include "ui/shell/AboutWC.h"

#include "ui/shell/PromoManager.h"
#include "ui/views/colors/Palette.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

namespace tdl::ui {

namespace {

// The label is made without a parent; adding it to the dialog's layout gives it one, and with it
// an owner. Plain text format keeps markup characters in a name or version from being interpreted.
QLabel* plainLabel(const QString& text, int pixelSize, bool bold)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    QPalette colors = label->palette();
    colors.setColor(QPalette::WindowText, Palette::hex(QStringLiteral("4c4e54")));
    label->setPalette(colors);
    return label;
}

}  // namespace

QString AboutWC::versionDescription(const QString& version)
{
    return QStringLiteral("Version %1").arg(version);
}

AboutWC::AboutWC(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("aboutWindow"));
    const QString name = PromoManager::appName();
    // Without an application name the title is left unset rather than reading "About" with nothing
    // after it.
    if (!name.isEmpty())
        setWindowTitle(QStringLiteral("About %1").arg(name));
    setModal(false);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(236, 236, 236));
    setPalette(background);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 24, 32, 16);
    layout->setSpacing(6);
    auto* icon = new QLabel;
    icon->setAlignment(Qt::AlignHCenter);
    icon->setPixmap(QApplication::windowIcon().pixmap(96, 96));
    // An application without a window icon yields a null pixmap; the built-in image is used then.
    if (icon->pixmap().isNull())
        icon->setPixmap(QIcon(QStringLiteral(":/tandrel/images/tandrel.svg")).pixmap(96, 96));
    layout->addWidget(icon);
    m_name = plainLabel(name, 24, true);
    layout->addWidget(m_name);
    m_version = plainLabel(versionDescription(PromoManager::appReleaseVersionWithBuildNumber()), 13, false);
    m_version->setObjectName(QStringLiteral("aboutVersion"));
    m_version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_version);
    m_system = plainLabel(QSysInfo::prettyProductName(), 12, false);
    layout->addWidget(m_system);
    layout->addSpacing(10);
    layout->addWidget(plainLabel(QStringLiteral("Finds the files that take up space on your disk."), 12, false));
    layout->addSpacing(10);
    layout->addWidget(
        plainLabel(QStringLiteral("Copyright \u00a9 2026 the Tandrel developers.\nAll rights reserved."), 11, false));
    layout->addSpacing(8);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // Close has the reject role, so its click arrives as rejected(), and reject() hides the dialog
    // without deleting it.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Ties the dialog's size to the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(340);
}

void AboutWC::showWindow()
{
    // show() does nothing for a window that is already visible; raise() and activateWindow() are
    // what bring it forward in that case.
    show();
    raise();
    activateWindow();
}

}  // namespace tdl::ui
