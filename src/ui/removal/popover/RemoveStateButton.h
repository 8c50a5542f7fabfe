#pragma once

#include "model/app/AppError.h"
#include "ui/removal/popover/RemoveErrorViewController.h"

#include <QPainter>
#include <QPointer>
#include <QRect>
#include <QString>

#include <optional>

namespace tdl::ui {

// The result mark of a row after a run: a green tick for a removed item, a
// red mark for a failed one, which opens the failure's explanation when
// pressed. Part of the row cell's painting (no widget per row): the cell
// shows, paints and hit-tests it. It keeps the popup it opened last and
// replaces it on the next press. Main thread.
class RemoveStateButton {
public:
    // The push behaviour: only an error can be explained.
    enum class ButtonType {
        momentaryChange = 5,  // no error: pressing does nothing
        momentaryPushIn = 7,  // an error: pressing explains it
    };

    RemoveStateButton() = default;
    ~RemoveStateButton();
    RemoveStateButton(const RemoveStateButton&) = delete;
    RemoveStateButton& operator=(const RemoveStateButton&) = delete;

    // Shows the button: the failure look with an error, else the success look.
    void showError(std::optional<model::AppError> error);
    // Shows the failure look, with the error's explanation when there is one:
    // a failure that carries no error is still no success.
    void showFailed(std::optional<model::AppError> error);
    void setHidden(bool hidden) { m_hidden = hidden; }
    bool isHidden() const { return m_hidden; }
    bool isFailure() const { return m_failed; }
    const std::optional<model::AppError>& error() const { return m_error; }
    // "remove_result_error" for a failure, else "remove_result_ok".
    QString imageName() const;
    ButtonType buttonType() const;

    void paint(QPainter& painter, const QRect& rect) const;
    // The two images, drawn into `rect`.
    static void drawImage(QPainter& painter, const QRectF& rect, bool failure);

    // A press on the button (`globalRect` is the button in screen
    // coordinates): without an error nothing happens; else the open popup, if
    // any, is closed and a new one with the error opens under the button.
    void showErrorPopover(const QRect& globalRect, QWidget* parent);
    // The popup opened last, while it exists (open or closed).
    RemoveErrorViewController* popover() const { return m_popover.data(); }

private:
    std::optional<model::AppError> m_error;
    bool m_failed = false;
    bool m_hidden = true;
    QPointer<RemoveErrorViewController> m_popover;
};

}  // namespace tdl::ui
