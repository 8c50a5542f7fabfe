#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace tdl::ui {

// The application's name and versions as the windows show them, the online
// help and the support e-mail. The help address and the support address are
// settings of the build (TANDREL_HELP_URL, TANDREL_SUPPORT_EMAIL), empty by
// default: then there is no help item and no contact item. Main thread.
class PromoManager {
public:
    PromoManager() = delete;

    static QString appName();
    static QString appReleaseVersion();
    static QString appBuildVersion();
    // "2.1 (105)", or "v2.1 (105)" with marks; the release alone without a
    // build version (or when both are the same text).
    static QString appReleaseVersionWithBuildNumber(bool withMarks = false);
    static QString releaseVersionWithBuildNumber(const QString& release, const QString& build, bool withMarks);

    // The configured help page; invalid when none is configured.
    static QUrl helpURL();
    // An https address of `text`, else an invalid URL.
    static QUrl httpsURL(const QString& text);
    // The configured support address; empty when none.
    static QString supportAddress();

    // The support message as a mailto URL: to `recipient`, subject the
    // application's name and `type`, body `body`, two line breaks and what it
    // was sent from (name, marked version, the system's name). Subject and
    // body are percent-encoded as query items. Invalid without a recipient.
    static QUrl createEmail(const QString& recipient, const std::optional<QString>& type, const QString& body,
                            const QString& name, const QString& version, const QString& system);
    // The same for the configured address and this application.
    static QUrl createEmailOfType(const std::optional<QString>& type, const QString& body = {});
};

}  // namespace tdl::ui
