#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;

namespace tdl::ui {

class AtomPresenterContainerImpl;
class CategoryMainContentPresenter;
class ColoredView;

// The right-hand area of the main window: the app-name header (43 px, the
// page's own left part and colour) above the page shown now. Main thread.
class AppNameWithContentPresenterImpl final {
public:
    AppNameWithContentPresenterImpl();
    ~AppNameWithContentPresenterImpl();

    QWidget* view() const { return m_view; }
    void showContent(CategoryMainContentPresenter& page);
    CategoryMainContentPresenter* shownContent() const { return m_shown; }
    QLabel& appNameLabel() const { return *m_appNameLabel; }

private:
    QPointer<QWidget> m_view;
    ColoredView* m_header;
    QLabel* m_appNameLabel;
    std::unique_ptr<AtomPresenterContainerImpl> m_leftContainer;
    std::unique_ptr<AtomPresenterContainerImpl> m_mainContainer;
    CategoryMainContentPresenter* m_shown = nullptr;
};

}  // namespace tdl::ui
