#pragma once

#include "model/app/AppError.h"

#include <QUrl>
#include <QWidget>

#include <functional>

class QLabel;

namespace tdl::ui {

class MultilineWordWrapTextField;

// The explanation of one failed removal: a transient popup (Qt::Popup, so a
// click elsewhere or Esc closes it) placed under the row's state button. The
// error's description is plain text, whatever names it holds; the help link
// is shown only when the error carries an http or https link, and a click on
// it hands the link to the URL opener (the desktop's browser by default).
// Main thread.
class RemoveErrorViewController final : public QWidget {
    Q_OBJECT
public:
    using UrlOpener = std::function<void(const QUrl&)>;

    explicit RemoveErrorViewController(QWidget* parent = nullptr);
    ~RemoveErrorViewController() override;

    // Fills the text and the link from the error (its description is the
    // failure's title, a line feed and its message).
    void showError(const model::AppError& error);

    MultilineWordWrapTextField* textField() const { return m_textField; }
    // Hidden when the error has no link that may be opened.
    QLabel* helpLinkLabel() const { return m_helpLink; }
    // The link the label opens; empty when none is shown.
    const QUrl& helpURL() const { return m_helpURL; }
    void setUrlOpener(UrlOpener opener) { m_urlOpener = std::move(opener); }

    // Shows the popup under `anchor` (screen coordinates), moved inside the
    // anchor's screen when it would leave it.
    void popUp(const QRect& anchor);

    // A link the popup may open: http or https with a host.
    static bool isOpenableHelpURL(const QUrl& url);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void openHelpLink();
    void fitToText();

    MultilineWordWrapTextField* m_textField;
    QLabel* m_helpLink;
    QUrl m_helpURL;
    UrlOpener m_urlOpener;
};

}  // namespace tdl::ui
