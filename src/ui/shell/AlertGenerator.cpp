/*
 * Shows one modal alert about a crash and acts on the button that closed it. The crash count is
 * raised first, then the alert runs, then the automatic-sending switch is stored, and only after
 * that is the choice carried out and the report file deleted. Relaunching and mailing go through
 * the hooks in the setup when these are set, and through Qt's own facilities when they are not.
 */
#include "ui/shell/AlertGenerator.h"

#include "foundation/AppInfo.h"
#include "foundation/CacheManager.h"
#include "foundation/EmailGenerator.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSysInfo>
#include <QUrl>

namespace tdl::ui {

namespace {

// The report is ours, written by the crashed process; read at most this much.
constexpr qint64 kMaxReportBytes = 1 << 20;

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

int AlertGenerator::showAlert(const Setup& setup)
{
    // The count rises before the alert, as the report already says.
    foundation::CacheManager::incrementCrashesCount();
    // The identity may be absent: the name then falls back to a fixed one and the release version,
    // further down, to an empty string.
    const auto info = foundation::AppInfo::current();
    const std::string appName = info ? info->appName().value_or("Tandrel") : std::string("Tandrel");

    QMessageBox alert;
    alert.setObjectName(QStringLiteral("crashAlert"));
    alert.setIcon(QMessageBox::Critical);
    alert.setTextFormat(Qt::PlainText);
    alert.setText(QStringLiteral("The application %1 quit unexpectedly.").arg(fromUtf8(appName)));
    alert.setInformativeText(
        QStringLiteral("Your system and other applications are not affected.\n\nClick Relaunch to launch the "
                       "application again. Click Report Us to see more details and send report to the developers "
                       "for improving the application."));
    QPushButton* relaunch = alert.addButton(QStringLiteral("Relaunch"), QMessageBox::AcceptRole);
    // Roles as the other alerts give them, so the buttons keep this order.
    QPushButton* report = alert.addButton(QStringLiteral("Report Us..."), QMessageBox::RejectRole);
    QPushButton* ignore = alert.addButton(QStringLiteral("Ignore"), QMessageBox::RejectRole);
    alert.setDefaultButton(relaunch);
    alert.setEscapeButton(ignore);
    // The box only ever turns automatic sending on.
    const bool boxShown = foundation::CacheManager::sendCrashReportsDisabled();
    if (boxShown)
        alert.setCheckBox(new QCheckBox(QStringLiteral("Send Crash Reports to Brennix automatically")));
    alert.exec();
    // Without the box this writes false, the value just read, and the short circuit keeps the null
    // checkBox() from being used. With the box, unticked stores true and ticked stores false,
    // whichever button closed the alert.
    foundation::CacheManager::setSendCrashReportsDisabled(boxShown && !alert.checkBox()->isChecked());

    QFile file(fromUtf8(setup.reportPath));
    if (alert.clickedButton() == relaunch) {
        if (setup.relaunch)
            setup.relaunch(setup.executablePath);
        else
            QProcess::startDetached(fromUtf8(setup.executablePath), {});
    } else if (alert.clickedButton() == report) {
        QByteArray body;
        // A report that can't be opened leaves the body empty, and the mail is composed all the
        // same.
        if (file.open(QIODevice::ReadOnly))
            body = file.read(kMaxReportBytes);
        foundation::EmailGenerator::Identity identity{
            appName, info ? info->appReleaseVersion().value_or(std::string()) : std::string(),
            QSysInfo::prettyProductName().toStdString(), setup.supportAddress};
        const std::string address =
            foundation::EmailGenerator::createEmailOfTypeWithBody("Crash Report", body.toStdString(), identity);
        if (setup.openAddress)
            setup.openAddress(address);
        else
            QDesktopServices::openUrl(QUrl(fromUtf8(address), QUrl::StrictMode));
    }
    // Reached after every choice, Ignore included. It has to stay behind the read above, which
    // takes the report's text into memory.
    file.remove();
    return 0;
}

}  // namespace tdl::ui
