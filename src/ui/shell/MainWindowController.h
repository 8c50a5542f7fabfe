#pragma once

#include "foundation/SettingsStore.h"

#include <QMainWindow>

#include <functional>

namespace tdl::ui {

// The main window: the native frame with the app name as title, a content
// area the presenter fills, Esc handed to a listener after the window's own
// handling, and a close action (the coordinator quits). Main thread.
class MainWindowController final : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindowController(QWidget* parent = nullptr);

    QWidget& workView() const { return *m_workView; }
    std::function<void()> onWindowWillCloseAction;
    // Asked before the window closes (title bar, Quit, the session ending);
    // false keeps it open. Empty: the window always closes.
    std::function<bool()> windowShouldClose;
    std::function<void()> onEscape;

    // A window-modal dialog (alert, folder panel, sheet) is up on the window.
    bool hasAttachedSheet() const;
    // Full screen stands in for zooming; refused while a dialog is attached.
    bool windowShouldZoom() const { return !hasAttachedSheet(); }
    void performZoom();

    // The window's size, place and maximised state as the defaults keep
    // them ("mainWindowPlacement"), written when it closes and put back
    // before it is first shown; a stored value that is not a placement is
    // ignored (Qt keeps a restored window on a screen that exists).
    static constexpr const char* kPlacementKey = "mainWindowPlacement";
    void storePlacement(foundation::SettingsStore& defaults) const;
    void restorePlacement(const foundation::SettingsStore& defaults);

    // The controls Tab walks, in order: the category list, then in the page
    // the header bar, the search and selection bar, the list, the preview,
    // the bottom bar, then the left column's own buttons. Only controls that
    // are shown, enabled and take the focus by Tab.
    QList<QWidget*> tabOrder() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* m_workView;
};

}  // namespace tdl::ui
