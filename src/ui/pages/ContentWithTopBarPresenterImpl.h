#pragma once

#include "ui/pages/ContentWithTopBarPresenter.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace tdl::ui {

// The top bar along the upper edge over the main area (the bar starts 0
// pixels high). Owns its view. Main thread.
class ContentWithTopBarPresenterImpl final : public ContentWithTopBarPresenter {
public:
    ContentWithTopBarPresenterImpl();
    ~ContentWithTopBarPresenterImpl() override;

    QWidget* view() override { return m_view; }
    AtomPresenterContainerImpl& topContainer() override { return *m_topContainer; }
    AtomPresenterContainerImpl& mainContainer() override { return *m_mainContainer; }
    qreal topBarHeight() const override { return m_topBarHeight; }
    void setTopBarHeight(qreal height) override;

private:
    QPointer<QWidget> m_view;
    QWidget* m_topView;
    QWidget* m_mainView;
    std::unique_ptr<AtomPresenterContainerImpl> m_topContainer;
    std::unique_ptr<AtomPresenterContainerImpl> m_mainContainer;
    qreal m_topBarHeight = 0;
};

}  // namespace tdl::ui
