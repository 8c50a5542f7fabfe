#pragma once

#include "foundation/Executor.h"
#include "ui/shell/AppContentGroupsPresenterListener.h"

#include <QListView>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>

namespace tdl::ui {

class AppContentGroupCell;
class AppContentGroupsModel;

// The sidebar's list view: no scrolling by wheel, Tab and Right arrow pass
// the focus on, Space passes it on with the preview.
class AppContentGroupsListView final : public QListView {
    Q_OBJECT
public:
    using QListView::QListView;
Q_SIGNALS:
    void moveResponder(tdl::ui::ResponderAction action);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyboardSearch(const QString&) override {}
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// The category sidebar: nine rows over AppContentGroupsModel, painted by
// AppContentGroupCell. Only category rows and More Apps can be chosen; a
// choice reaches the listener 0.1 s after the last change (a burst gives one
// call). The listener is held weakly. Main thread.
class AppContentGroupsPresenterImpl final : public QObject {
    Q_OBJECT
public:
    AppContentGroupsPresenterImpl(bool isExpanded, std::shared_ptr<foundation::SerialExecutor> mainQueue,
                                  std::shared_ptr<foundation::Clock> clock);
    ~AppContentGroupsPresenterImpl() override;

    QWidget* view() const { return m_view; }
    AppContentGroupsListView& listView() const { return *m_view; }
    AppContentGroupsModel& model() const { return *m_model; }

    void setListener(std::weak_ptr<AppContentGroupsPresenterListener> listener) { m_listener = std::move(listener); }
    std::optional<AppCategoryGroupType> selectedCategoryItem() const;
    void selectCategory(const AppCategoryGroupType& type);
    void makeListFirstResponder();
    bool isExpanded() const { return m_isExpanded; }
    // Redraws every row in the new form and keeps the chosen row.
    void setExpanded(bool expanded);
    // Whether a spinner is turning (a category is being searched).
    bool isSpinning() const { return m_spinTicker->isActive(); }

private:
    void selectionDidChange();
    void updateSpinner();

    std::shared_ptr<foundation::SerialExecutor> m_mainQueue;
    AppContentGroupsModel* m_model;
    AppContentGroupCell* m_cell;
    QPointer<AppContentGroupsListView> m_view;
    std::weak_ptr<AppContentGroupsPresenterListener> m_listener;
    bool m_isExpanded = true;
    std::uint64_t m_selectionGeneration = 0;
    std::optional<AppCategoryGroupType> m_lastSelected;
    bool m_reportedOnce = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::unique_ptr<foundation::Ticker> m_spinTicker;
};

}  // namespace tdl::ui
