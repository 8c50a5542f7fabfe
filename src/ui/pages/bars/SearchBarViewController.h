#pragma once

#include "foundation/Executor.h"
#include "ui/pages/bars/SearchAction.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

class QAbstractButton;
class QLineEdit;

namespace tdl::ui {

// What the search bar's view tells its presenter; the same reports as the
// presenter's listener gets. Main thread.
class SearchBarViewControllerDelegate {
public:
    virtual ~SearchBarViewControllerDelegate() = default;
    virtual void searchTextDidChange(const std::string& text) = 0;
    virtual void searchActionDidHappen(SearchAction action) = 0;
    virtual void searchQueryPresenceDidChange(bool hasQuery) = 0;
};

// The search field with its clear button. The text is plain and is never set
// by code except to empty it. Each edit schedules one report of the text
// 0.5 s later on `mainQueue` (a newer edit replaces the pending report), and
// queues a check of whether the field turned empty or non-empty. Escape
// empties the field and reports at once, Tab is reported, Return is
// swallowed. Main thread.
class SearchBarViewController final : public QWidget {
    Q_OBJECT
public:
    explicit SearchBarViewController(std::shared_ptr<foundation::SerialExecutor> mainQueue, QWidget* parent = nullptr);
    ~SearchBarViewController() override;

    static constexpr int clearButtonRoom = 30;

    // Not owned (the presenter owns this controller).
    void setDelegate(SearchBarViewControllerDelegate* delegate) { m_delegate = delegate; }

    QLineEdit& searchField() const { return *m_searchField; }
    QAbstractButton& clearButton() const { return *m_clearButton; }
    // The room kept right of the field for the clear button: 0 or clearButtonRoom.
    int searchFieldTrailingConstraint() const { return m_searchFieldTrailing; }
    bool hasSearchQuery() const { return m_hasSearchQuery; }

    // Empties the field. With `notifyImmediately` the empty text is reported
    // now (a pending report stays pending), else 0.5 s from now.
    void clear(bool notifyImmediately);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void controlTextDidChange();
    void updateClearButton();
    void scheduleNotify();
    void notify();
    void queueSearchQueryStateUpdate();
    void updateSearchQueryState();
    void layoutField();

    std::shared_ptr<foundation::SerialExecutor> m_mainQueue;
    QLineEdit* m_searchField;
    QAbstractButton* m_clearButton;
    int m_searchFieldTrailing = 0;
    SearchBarViewControllerDelegate* m_delegate = nullptr;
    bool m_hasSearchQuery = false;
    // The pending report is the one whose number is current.
    std::uint64_t m_notifyGeneration = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace tdl::ui
