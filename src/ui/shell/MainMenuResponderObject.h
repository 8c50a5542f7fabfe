#pragma once

#include "model/progress/ScanProgressState.h"
#include "ui/frame/MainMenuActionType.h"
#include "ui/frame/MainMenuResponderObjectDeselectValidator.h"
#include "ui/shell/AppCategoryGroupType.h"
#include "ui/shell/MenuItemsValidateProtocol.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QMenuBar;

namespace tdl::ui {

class MainWindowController;

// The main menu: a menu bar on the main window whose items carry their action
// code (and, for the category items, their tag 1 to 8). Items are validated
// when their menu opens, when the scan state or the row shown changes (so
// shortcuts follow them), and once more before any item runs, so a shortcut never runs an
// action that is disabled now. The coordinator answers through the validator
// (held weakly); while a sheet is up every coded item is disabled. Main thread.
class MainMenuResponderObject final : public QObject {
    Q_OBJECT
public:
    struct Environment {
        QPointer<MainWindowController> mainWindow;
        // Whether the main window's sheet is up.
        std::function<bool()> hasSheet;
        // Close on the main window: dismisses the sheet when one is up (answers true then).
        std::function<bool()> dismissSheet;
        std::function<void(const AppCategoryGroupType&)> menuDidSelectCategory;
        std::function<void()> showAll;
        std::function<void()> showSelected;
        std::function<void()> showAbout;
        // The Help and Contact Us items; each is hidden without its action.
        std::function<void()> showHelp;
        std::function<void()> contactUs;
    };

    explicit MainMenuResponderObject(Environment environment);

    void setValidator(std::weak_ptr<MenuItemsValidateProtocol> validator)
    {
        m_validator = std::move(validator);
        validateAll();
    }
    // Held weakly; Deselect All is disabled without one.
    void setDeselectValidator(std::weak_ptr<MainMenuResponderObjectDeselectValidator> validator)
    {
        m_deselectValidator = std::move(validator);
        validateAll();
    }
    std::shared_ptr<MainMenuResponderObjectDeselectValidator> deselectValidator() const
    {
        return m_deselectValidator.lock();
    }
    QMenuBar* menuBar() const { return m_menuBar; }
    QMenu* fileMenu() const { return m_fileMenu; }

    const AppCategoryGroupType& selectedContentGroup() const { return m_selectedContentGroup; }
    void setSelectedContentGroup(const AppCategoryGroupType& type)
    {
        m_selectedContentGroup = type;
        validateAll();
    }
    void setCurrentState(const model::ScanProgressState& state);

    // The item of a code (the first one), or of a category tag.
    QAction* actionFor(MainMenuActionType code) const;
    QAction* categoryAction(int tag) const;
    QAction* closeAction() const { return m_closeAction; }
    QAction* helpAction() const { return m_helpAction; }
    QAction* contactAction() const { return m_contactAction; }
    // Validates one item: enabled state, check mark, visibility and title.
    void validate(QAction* action);
    void validateAll();
    // What Close does: the active window other than the main window closes;
    // on the main window a sheet is dismissed (or stays while it refuses),
    // else the attached dialogs end, else the window closes.
    void closeAction_triggered();

protected:
    // Shortcuts answer the live state: before Qt matches a key combination,
    // every item is validated again.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* add(QMenu* menu, const QString& title, std::optional<MainMenuActionType> code, const QKeySequence& keys);
    void perform(QAction* action);
    void validateMenu(QMenu* menu);

    Environment m_environment;
    std::weak_ptr<MenuItemsValidateProtocol> m_validator;
    std::weak_ptr<MainMenuResponderObjectDeselectValidator> m_deselectValidator;
    AppCategoryGroupType m_selectedContentGroup =
        AppCategoryGroupType::elementType(model::DisplayElement::biggestFiles);
    model::ScanProgressState m_currentState = model::ScanProgressState::initial();
    QMenuBar* m_menuBar;
    QMenu* m_fileMenu = nullptr;
    QAction* m_closeAction = nullptr;
    QAction* m_helpAction = nullptr;
    QAction* m_contactAction = nullptr;
};

}  // namespace tdl::ui
