#pragma once

#include "model/app/AppCommonSortOption.h"
#include "model/app/SelectionFilterOption.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QMenu;

namespace tdl::ui {

class CustomButton;
class SortOptionViewController;

// What the sort-and-filter pane's controller tells its presenter. Main thread.
class SortOptionViewControllerListener {
public:
    virtual ~SortOptionViewControllerListener() = default;
    // The controller's sortOption was set (changed or not).
    virtual void sortOptionChanged(SortOptionViewController& controller) = 0;
    // The user chose a filter item.
    virtual void selectionOptionChanged(model::SelectionFilterOption option) = 0;
};

// The sort-and-filter pane's view: one button whose title names the sort
// order; a click pops up the menu just below it, with a check mark on the
// current sort order and on the current filter. Menu items carry a tag: a
// sort order's number, or 10 plus a filter's number. Main thread.
class SortOptionViewController final : public QWidget {
    Q_OBJECT
public:
    // A tag above this one marks a filter item.
    static constexpr int filterTagBase = 10;

    explicit SortOptionViewController(QWidget* parent = nullptr);
    ~SortOptionViewController() override;

    // The listener is not owned (the presenter owns this controller).
    void setDelegate(SortOptionViewControllerListener* delegate) { m_delegate = delegate; }

    model::SelectionFilterOption selectionOption() const { return m_selectionOption; }
    // Retitles the button.
    void setSelectionOption(model::SelectionFilterOption option);
    model::AppCommonSortOption sortOption() const { return m_sortOption; }
    // Retitles the button, then tells the delegate, whether or not the value changed.
    void setSortOption(model::AppCommonSortOption option);

    CustomButton& sortButton() const { return *m_sortButton; }
    // The pop-up menu, built on first use and kept.
    QMenu& sortMenu();

    // The button's title for a filter and a sort order.
    static QString titleFor(model::SelectionFilterOption filter, model::AppCommonSortOption sort);
    // The menu item's title of a sort order or a filter.
    static QString menuTitle(model::AppCommonSortOption sort);
    static QString menuTitle(model::SelectionFilterOption filter);

    // The menu's actions, by tag (what choosing an item does). A tag that
    // names no option reads as sizeDescending (sort) or all (filter).
    void sortMenuItemSelected(int tag);
    void filterMenuItemSelected(int tag);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateTitle();
    void sortButtonPressed();
    // Puts the check marks on the current sort order and filter.
    void menuWillOpen();
    void layoutButton();

    SortOptionViewControllerListener* m_delegate = nullptr;
    CustomButton* m_sortButton;
    model::SelectionFilterOption m_selectionOption = model::SelectionFilterOption::all;
    QPointer<QMenu> m_sortMenu;
    model::AppCommonSortOption m_sortOption = model::AppCommonSortOption::sizeDescending;
};

}  // namespace tdl::ui
