#pragma once

#include <QString>
#include <QUrl>

#include <cstdint>

namespace tdl::ui {

// Where a link of the More Apps page leads. The page is our own built-in
// page or, when the build names one, a page of one https host: those stay
// in the pane; other http and https links go to the default browser;
// "app://" links are commands, but only the known names; anything else
// (file:, javascript:, data:, other schemes, unknown commands) is dropped.
class WebPageLinkPolicy {
public:
    WebPageLinkPolicy() = delete;

    enum class Action {
        stayInPane,
        openInBrowser,
        command,
        drop
    };
    struct Decision {
        Action action = Action::drop;
        // For a command: its name.
        QString command;
        bool operator==(const Decision&) const = default;
    };

    // `url` is absolute (resolved against the page shown); `allowedHost` the
    // configured page's host, empty when none.
    static Decision decide(const QUrl& url, const QString& allowedHost);

    // The commands a page may give.
    static bool isKnownCommand(const QString& name);

    // `url` with one more query item "z" = `value`, after the items it has.
    static QUrl withCacheBreaker(QUrl url, std::uint32_t value);
};

}  // namespace tdl::ui
