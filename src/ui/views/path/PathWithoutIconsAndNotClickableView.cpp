/*
 * Turns a folder path into a short run of names and draws it on one line. showPath() or setUrl()
 * splits the path and trims at most one leading name; displayText() joins what is left, and
 * paint() elides that text to the width it is given. The path shown is handled as text only and is
 * not looked up on disk.
 */
#include "ui/views/path/PathWithoutIconsAndNotClickableView.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>

#include <pwd.h>
#include <unistd.h>

namespace tdl::ui {

namespace {

const QString kSeparator = QStringLiteral("  \u203A  ");

QStringList componentsOf(const QString& path)
{
    QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts;
}

}  // namespace

PathWithoutIconsAndNotClickableView::Context PathWithoutIconsAndNotClickableView::Context::current()
{
    Context context;
    // The parent of the home folder: /home/ada gives /home.
    context.usersFolder = QFileInfo(QDir::homePath()).absolutePath();
    // With no account entry the login name stays empty, and since empty components are skipped, it
    // then matches none.
    if (const passwd* entry = ::getpwuid(::getuid()))
        context.loginName = QString::fromLocal8Bit(entry->pw_name);
    return context;
}

const QStringList& PathWithoutIconsAndNotClickableView::standardFolderNames()
{
    // The folders a home holds by default; "Videos" and "Templates" are the
    // XDG names a Linux home has beside the others.
    static const QStringList names{
        QStringLiteral("Home"),      QStringLiteral("Movies"),    QStringLiteral("Pictures"),
        QStringLiteral("Downloads"), QStringLiteral("Desktop"),   QStringLiteral("Developer"),
        QStringLiteral("Documents"), QStringLiteral("Music"),     QStringLiteral("Public"),
        QStringLiteral("Videos"),    QStringLiteral("Templates"),
    };
    return names;
}

void PathWithoutIconsAndNotClickableView::showPath(const QString& folderPath)
{
    m_url = folderPath;
    QStringList parts = componentsOf(folderPath);
    const QString users = m_context.usersFolder;
    // The added slash keeps /home from matching /home2/x, and leaves the path of the users folder
    // itself uncut.
    if (!users.isEmpty() && users != QLatin1String("/") && folderPath.startsWith(users + QLatin1Char('/'))) {
        const qsizetype usersDepth = componentsOf(users).size();
        // With /home as the users folder, /home/ada/Documents/Work becomes ada, Documents, Work;
        // for the login name ada the trim then drops the first.
        parts = parts.mid(usersDepth);
    }
    m_items = parts;
    trimLeadingComponent();
}

void PathWithoutIconsAndNotClickableView::setUrl(const QString& folderPath)
{
    m_url = folderPath;
    m_items = componentsOf(folderPath);
    removeIcons();
    trimLeadingComponent();
}

void PathWithoutIconsAndNotClickableView::trimLeadingComponent()
{
    if (m_items.size() < 2)
        return;
    const QString& first = m_items.at(0);
    const QString& second = m_items.at(1);
    // A leading login name rules out the second test: for ada, the items ada, Applications both
    // stay, while usr, Applications loses usr.
    const bool drop =
        first == m_context.loginName ? standardFolderNames().contains(second) : second == QLatin1String("Applications");
    if (drop)
        m_items.removeFirst();
}

QString PathWithoutIconsAndNotClickableView::displayText() const
{
    return m_items.join(kSeparator);
}

void PathWithoutIconsAndNotClickableView::paint(QPainter& painter, const QRectF& rect) const
{
    const QFontMetricsF metrics(m_font);
    const QString text = metrics.elidedText(displayText(), Qt::ElideMiddle, rect.width());
    painter.save();
    painter.setFont(m_font);
    painter.setPen(m_textColor);
    // drawText with a plain QString never interprets markup.
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter.restore();
}

}  // namespace tdl::ui
