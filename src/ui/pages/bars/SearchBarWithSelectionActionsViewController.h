#pragma once

#include "foundation/Executor.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

namespace tdl::ui {

class CustomButton;
class SearchBarWithSelectionActionsViewController;
class SelectionActionProgressIndicator;

// What the bar's view tells its presenter. Main thread.
class SearchBarWithSelectionActionsViewControllerListener {
public:
    virtual ~SearchBarWithSelectionActionsViewControllerListener() = default;
    virtual void deselectAllClicked(SearchBarWithSelectionActionsViewController& controller) = 0;
    virtual void selectAllClicked(SearchBarWithSelectionActionsViewController& controller) = 0;
};

// The search-and-selection bar's view: the search bar's slot on the left,
// then Deselect All and the selection-action button with its busy indicator
// on the right. While a search text is entered (isButtonsHidden) the buttons
// move towards the trailing edge into the indicator's room and close up.
// Main thread.
class SearchBarWithSelectionActionsViewController final : public QWidget {
    Q_OBJECT
public:
    SearchBarWithSelectionActionsViewController(std::shared_ptr<foundation::Clock> clock, QWidget* parent = nullptr);
    ~SearchBarWithSelectionActionsViewController() override;

    // Not owned (the presenter owns this controller).
    void setListener(SearchBarWithSelectionActionsViewControllerListener* listener) { m_listener = listener; }

    bool isButtonsHidden() const { return m_isButtonsHidden; }
    void setButtonsHidden(bool hidden);
    // Deselect All is enabled as made; from the first call on it follows this flag.
    bool isDeselectActionEnable() const { return m_isDeselectActionEnable; }
    void setDeselectActionEnable(bool enabled);
    void setSelectionAction(const std::optional<QString>& title, bool enabled);
    void startSelectionActionProgress();
    void stopSelectionActionProgress();

    // Where the search bar's view goes.
    QWidget& searchContainerView() const { return *m_searchContainerView; }
    CustomButton& deselectAllButton() const { return *m_deselectAllButton; }
    CustomButton& selectAllButton() const { return *m_selectAllButton; }
    SelectionActionProgressIndicator& progressIndicator() const { return *m_progressIndicator; }
    // 110 and 10 at rest, 82 and 0 while the buttons are moved aside: the
    // first less 82 is the busy indicator's room at the trailing edge, the
    // second widens the gap between the two buttons.
    int deselectAllTrailingConstraint() const { return m_deselectAllTrailing; }
    int buttonsHorizontalConstraint() const { return m_buttonsHorizontal; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateButtonsLayout();
    void layoutViews();

    SearchBarWithSelectionActionsViewControllerListener* m_listener = nullptr;
    bool m_isButtonsHidden = false;
    int m_deselectAllTrailing = 110;
    int m_buttonsHorizontal = 10;
    QWidget* m_searchContainerView;
    CustomButton* m_deselectAllButton;
    CustomButton* m_selectAllButton;
    SelectionActionProgressIndicator* m_progressIndicator;
    bool m_isDeselectActionEnable = false;
};

}  // namespace tdl::ui
