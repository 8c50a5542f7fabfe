#pragma once

#include <QPointer>
#include <QWidget>

namespace tdl::ui {

// A slot in a parent's view that shows one child's view at a time, filling
// the slot. Showing another view takes the old one out of the slot (it is
// reparented away and hidden, never deleted: its presenter owns it); showing
// the view already shown changes nothing. Main thread.
class AtomPresenterContainerImpl final {
public:
    explicit AtomPresenterContainerImpl(QWidget* container);

    void show(QWidget* view);
    QWidget* containerView() const { return m_container; }
    QWidget* currentVisibleView() const { return m_current; }

private:
    QPointer<QWidget> m_container;
    QPointer<QWidget> m_current;
};

}  // namespace tdl::ui
