#pragma once

#include <QDialog>
#include <QPointer>
#include <QSize>
#include <QString>

#include <memory>

class QWidget;

namespace tdl::ui {

class AtomPresenterContainerImpl;

// A window of its own for one presenter's view (the settings window): a
// non-modal dialog over the main window, with a title. Closing it (its
// close button, Esc, Ctrl+W) only hides it; the view stays with its
// presenter. Shown again it comes to the front as it was. Main thread.
class WindowContainerPresenterImpl final {
public:
    // `parent`: the window it belongs to (may be null).
    WindowContainerPresenterImpl(const QString& title, QWidget* parent);
    ~WindowContainerPresenterImpl();

    // Shows the view in the window, replacing the one shown before.
    void showPresenter(QWidget* view);
    // Gives the window that fixed size (it cannot be resized), shows it and
    // brings it to the front with the keyboard focus.
    void showAsWindow(QSize size);
    QDialog* window() const { return m_window; }

private:
    QPointer<QDialog> m_window;
    std::unique_ptr<AtomPresenterContainerImpl> m_container;
};

}  // namespace tdl::ui
