/*
 * Builds the main window's menu bar and keeps its items' titles, enabled states, check marks and
 * visibility in step with the application. Items made by add() can carry an action code as a
 * dynamic property: validate() works out the item's state from it by asking the validators and the
 * environment, and perform() routes a trigger by the same code. Validation runs when a menu opens,
 * when the scan state changes, before a key combination is matched and again just before an action
 * runs. Close has no code and follows its own path.
 */
#include "ui/shell/MainMenuResponderObject.h"

#include <QActionGroup>
#include <QKeyEvent>

#include "model/app/DisplayElementTexts.h"
#include "ui/shell/MainWindowController.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>

namespace tdl::ui {

using model::SelectionFilterOption;

namespace {

// Names of the dynamic properties on a QAction. The code that sets them and the code that reads
// them must share these constants, as a mistyped name would simply read as an unset property.
constexpr const char* kCode = "tdlCode";
constexpr const char* kTag = "tdlTag";

std::optional<MainMenuActionType> codeOf(const QAction* action)
{
    // An unset property is invalid, which keeps an item without a code apart from one whose code
    // has the integer value 0. Close, Quit, Help and Contact Us have no code.
    const QVariant value = action->property(kCode);
    if (!value.isValid())
        return std::nullopt;
    return static_cast<MainMenuActionType>(value.toInt());
}

}  // namespace

MainMenuResponderObject::MainMenuResponderObject(Environment environment)
    : m_environment(std::move(environment)), m_menuBar(new QMenuBar(m_environment.mainWindow))
{
    // The menu bar owns this object, so the connections and the event filter end together with the
    // bar.
    setParent(m_menuBar);
    using C = MainMenuActionType;
    m_fileMenu = m_menuBar->addMenu(QStringLiteral("&File"));
    m_fileMenu->setObjectName(QStringLiteral("fileMenu"));
    add(m_fileMenu, QStringLiteral("Start Over"), C::startOver, QKeySequence(QStringLiteral("Ctrl+R")));
    add(m_fileMenu, QStringLiteral("Stop Scanning"), C::stopScanning, QKeySequence(QStringLiteral("Ctrl+.")));
    m_fileMenu->addSeparator();
    // Without a code, Close is recognised by its pointer in validate() and perform().
    m_closeAction = add(m_fileMenu, QStringLiteral("Close"), std::nullopt, QKeySequence::Close);
    const QString appName = QApplication::applicationDisplayName();
    QAction* quit = m_fileMenu->addAction(QStringLiteral("Quit %1").arg(appName));
    quit->setShortcut(QKeySequence::Quit);
    quit->setMenuRole(QAction::QuitRole);
    // Quit asks the window to close instead of ending the application directly, so the window can
    // still refuse.
    connect(quit, &QAction::triggered, this, [this] {
        if (m_environment.mainWindow)
            m_environment.mainWindow->close();
    });

    QMenu* edit = m_menuBar->addMenu(QStringLiteral("&Edit"));
    add(edit, QStringLiteral("Find"), C::search, QKeySequence::Find);
    edit->addSeparator();
    add(edit, QStringLiteral("Select All"), C::autoselect, QKeySequence(QStringLiteral("Ctrl+A")));
    add(edit, QStringLiteral("Deselect All"), C::deselectAll, QKeySequence(QStringLiteral("Ctrl+Shift+A")));
    add(edit, QStringLiteral("Select All in Group"), C::autoselectInGroup, QKeySequence(QStringLiteral("Ctrl+G")));
    add(edit, QStringLiteral("Deselect in Group"), C::deselectInGroup, QKeySequence(QStringLiteral("Ctrl+Shift+G")));
    edit->addSeparator();
    add(edit, QStringLiteral("Preferences…"), C::preferences, QKeySequence(QStringLiteral("Ctrl+,")));

    QMenu* view = m_menuBar->addMenu(QStringLiteral("&View"));
    add(view, QStringLiteral("Show All"), C::showAll, QKeySequence(QStringLiteral("Ctrl+L")))->setCheckable(true);
    add(view, QStringLiteral("Show Selected"), C::showSelected, QKeySequence(QStringLiteral("Ctrl+Shift+L")))
        ->setCheckable(true);
    view->addSeparator();
    add(view, QStringLiteral("Collapse Category List"), C::expandCollapseCategoryList, QKeySequence(Qt::Key_F9));
    // F11 on every Linux desktop (the standard key differs between them).
    add(view, QStringLiteral("Enter Full Screen"), C::zoom, QKeySequence(Qt::Key_F11));

    QMenu* go = m_menuBar->addMenu(QStringLiteral("&Categories"));
    // One category at a time: radio items.
    auto* categories = new QActionGroup(go);
    categories->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (const AppCategoryGroupType& row : AppCategoryGroupType::allRows()) {
        // Tag 0 means no menu item. It is also what an item without the tag property reads as, so
        // a real tag must differ from 0.
        if (row.menuTag() == 0)
            continue;
        if (row.kind() == AppCategoryGroupType::Case::moreApps)
            go->addSeparator();
        // The tag also gives the shortcut its digit: tag 3 becomes Ctrl+3.
        QAction* item =
            add(go, row.title(), C::selectCategory, QKeySequence(QStringLiteral("Ctrl+%1").arg(row.menuTag())));
        item->setProperty(kTag, row.menuTag());
        item->setCheckable(true);
        categories->addAction(item);
    }

    QMenu* help = m_menuBar->addMenu(QStringLiteral("&Help"));
    // Help and Contact Us open the build's help page and support address;
    // without them the items are not there at all.
    m_helpAction = help->addAction(QStringLiteral("%1 Help").arg(appName));
    m_helpAction->setShortcut(QKeySequence::HelpContents);
    // Visibility is settled once here; these items have no code, so validate() leaves them alone.
    m_helpAction->setVisible(static_cast<bool>(m_environment.showHelp));
    connect(m_helpAction, &QAction::triggered, this, [this] {
        if (m_environment.showHelp)
            m_environment.showHelp();
    });
    m_contactAction = help->addAction(QStringLiteral("Contact Us"));
    m_contactAction->setVisible(static_cast<bool>(m_environment.contactUs));
    connect(m_contactAction, &QAction::triggered, this, [this] {
        if (m_environment.contactUs)
            m_environment.contactUs();
    });
    if (m_environment.showHelp || m_environment.contactUs)
        help->addSeparator();
    add(help, QStringLiteral("About %1").arg(appName), C::about, {})->setMenuRole(QAction::AboutRole);

    for (QMenu* menu : {m_fileMenu, edit, view, go, help})
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { validateMenu(menu); });
    // Selection, search and page changes do not reach the menu: a key
    // combination validates the items before Qt matches it to one.
    qApp->installEventFilter(this);
    if (m_environment.mainWindow)
        m_environment.mainWindow->setMenuBar(m_menuBar);
    // Gives the items their first state, since a shortcut can be used before any menu has been
    // opened.
    validateAll();
}

// Creates an item and sends its trigger to perform(). Without a code the property stays unset, and
// with empty keys, as for About, the item has no shortcut.
QAction* MainMenuResponderObject::add(QMenu* menu, const QString& title, std::optional<MainMenuActionType> code,
                                      const QKeySequence& keys)
{
    QAction* action = menu->addAction(title);
    if (code)
        action->setProperty(kCode, static_cast<int>(*code));
    if (!keys.isEmpty())
        action->setShortcut(keys);
    // Shortcuts stay live while the window is shown; perform() validates first.
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, action] { perform(action); });
    return action;
}

// Returns the first item with this code, or null. The category items all share selectCategory, so
// use categoryAction() to tell them apart.
QAction* MainMenuResponderObject::actionFor(MainMenuActionType code) const
{
    for (QAction* action : m_menuBar->findChildren<QAction*>())
        if (codeOf(action) == code)
            return action;
    return nullptr;
}

// Finds a category item by its tag, which must not be 0: items without the property read as 0 and
// would match.
QAction* MainMenuResponderObject::categoryAction(int tag) const
{
    for (QAction* action : m_menuBar->findChildren<QAction*>())
        if (action->property(kTag).toInt() == tag)
            return action;
    return nullptr;
}

void MainMenuResponderObject::setCurrentState(const model::ScanProgressState& state)
{
    m_currentState = state;
    // Also while the File menu is open: its items change under the pointer.
    validateAll();
}

// Watches the whole application for ShortcutOverride, which Qt sends before it looks for a
// matching shortcut. It returns false on every path, so the event goes on to its receiver
// unchanged.
bool MainMenuResponderObject::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride || !m_environment.mainWindow)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != m_environment.mainWindow.data())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Shift alone does not count, as it belongs to ordinary typing: Shift+A is passed over, while
    // Ctrl+Shift+A and a plain F9 lead to validation.
    const bool combination = (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) ||
        (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35);
    // The event climbs from the focus widget up to the window: validate where
    // it starts and at the window (which is where it starts when sent there).
    if (combination && (widget == QApplication::focusWidget() || widget == m_environment.mainWindow.data()))
        validateAll();
    return false;
}

void MainMenuResponderObject::validateMenu(QMenu* menu)
{
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            validate(action);
}

void MainMenuResponderObject::validateAll()
{
    for (QMenu* menu : m_menuBar->findChildren<QMenu*>())
        validateMenu(menu);
}

// Works out the item's state from the current answers each time. Items that depend on a validator
// are disabled once it is gone, and an open sheet disables every item with a code, because each
// case goes through enable().
void MainMenuResponderObject::validate(QAction* action)
{
    const auto code = codeOf(action);
    if (!code) {
        // Close ignores the sheet check, because closeAction_triggered() uses it to dismiss the
        // sheet. It needs a visible window: the active one or the main one.
        if (action == m_closeAction) {
            QWidget* active = QApplication::activeWindow();
            action->setEnabled((active && active->isVisible()) ||
                               (m_environment.mainWindow && m_environment.mainWindow->isVisible()));
        }
        return;
    }
    const auto validator = m_validator.lock();
    const bool sheet = m_environment.hasSheet && m_environment.hasSheet();
    using C = MainMenuActionType;
    auto enable = [&](bool value) { action->setEnabled(!sheet && value); };
    switch (*code) {
    case C::deselectAll: {
        // Deselect All is validated by an object of its own, although perform() sends the action
        // to m_validator.
        const auto deselect = m_deselectValidator.lock();
        enable(deselect && deselect->canDeselect());
        break;
    }
    case C::autoselect:
        action->setText(validator ? validator->titleForAction(*code) : QStringLiteral("Auto Select"));
        enable(validator && validator->validateAction(*code));
        break;
    case C::autoselectInGroup:
        action->setText(validator ? validator->titleForAction(*code) : QStringLiteral("Auto Select in group"));
        enable(validator && validator->validateAction(*code));
        break;
    case C::startOver:
    case C::stopScanning:
        // With no validator, or no answer from it, the item keeps the visibility it had.
        if (validator)
            if (auto visible = validator->visibilityForAction(*code))
                action->setVisible(*visible);
        enable(validator && validator->validateAction(*code));
        break;
    case C::preferences: enable(validator && validator->validateAction(*code)); break;
    case C::about: enable(true); break;
    case C::zoom: {
        const auto* window = m_environment.mainWindow.data();
        if (window)
            action->setText(window->isFullScreen() ? QStringLiteral("Exit Full Screen")
                                                   : QStringLiteral("Enter Full Screen"));
        enable(window && window->isVisible() && window->windowShouldZoom());
        break;
    }
    case C::selectCategory: {
        const auto row = AppCategoryGroupType::fromMenuTag(action->property(kTag).toInt());
        action->setChecked(row == m_selectedContentGroup);
        const auto* window = m_environment.mainWindow.data();
        // Besides hasSheet, the window itself is asked about an attached sheet. With no window
        // this part passes.
        enable(!window || !window->hasAttachedSheet());
        break;
    }
    case C::showAll:
    case C::showSelected: {
        // An empty option matches neither item, so both are unchecked and disabled. With the
        // option `selected` and no sheet, Show Selected is checked and Show All is not.
        const auto option = validator ? validator->currentSelectionOption() : std::nullopt;
        const auto wanted = *code == C::showAll ? SelectionFilterOption::all : SelectionFilterOption::selected;
        action->setChecked(!sheet && option == wanted);
        enable(option.has_value());
        break;
    }
    case C::expandCollapseCategoryList:
        action->setText(validator ? validator->titleForAction(*code) : QStringLiteral("Collapse Category List"));
        enable(true);
        break;
    case C::search:
    case C::deselectInGroup: enable(validator && validator->validateAction(*code)); break;
    }
}

// Runs a triggered item. Close is handled before validation; the rest must pass it, then go to an
// environment callback, the main window or the validator, depending on the code.
void MainMenuResponderObject::perform(QAction* action)
{
    if (action == m_closeAction) {
        closeAction_triggered();
        return;
    }
    // A shortcut reaches here without its menu having opened: check again.
    validate(action);
    // Validation may just have disabled or hidden the item, in which case the trigger is dropped.
    if (!action->isEnabled() || !action->isVisible())
        return;
    const auto code = codeOf(action);
    if (!code)
        return;
    using C = MainMenuActionType;
    switch (*code) {
    case C::about:
        if (m_environment.showAbout)
            m_environment.showAbout();
        return;
    case C::zoom:
        if (m_environment.mainWindow)
            m_environment.mainWindow->performZoom();
        return;
    case C::showAll:
        if (m_environment.showAll)
            m_environment.showAll();
        // Qt toggles a checkable item before it reports the trigger. Validating after the callback
        // makes the mark follow the option now in force, not that toggle.
        validate(action);
        return;
    case C::showSelected:
        if (m_environment.showSelected)
            m_environment.showSelected();
        validate(action);
        return;
    case C::selectCategory: {
        const auto row = AppCategoryGroupType::fromMenuTag(action->property(kTag).toInt());
        // The click has already moved the radio mark to this item; this sets it again from
        // m_selectedContentGroup, so the mark does not run ahead of the actual selection.
        validate(action);
        // Choosing the current category again ends here and does not report a selection.
        if (row == m_selectedContentGroup)
            return;
        if (m_environment.menuDidSelectCategory)
            m_environment.menuDidSelectCategory(row);
        return;
    }
    // The remaining codes, such as startOver, search and deselectAll, belong to the validator; if
    // it is gone, nothing happens.
    default:
        if (auto validator = m_validator.lock())
            validator->performAction(*code);
        return;
    }
}

// Closes the innermost thing first: another active window, then a sheet, then modal dialogs, and
// the main window only when none of these was there. One trigger handles just one of these levels.
void MainMenuResponderObject::closeAction_triggered()
{
    QWidget* main = m_environment.mainWindow;
    QWidget* active = QApplication::activeWindow();
    if (active && active != main) {
        // A window-modal dialog of the main window (alert, panel, sheet) is
        // part of it; any other window of the application (settings, About) closes.
        const bool attached = active->parentWidget() && active->parentWidget()->window() == main &&
            active->windowModality() != Qt::NonModal;
        if (!attached) {
            active->close();
            return;
        }
    }
    if (!main)
        return;
    if (m_environment.hasSheet && m_environment.hasSheet()) {
        // The sheet goes, or stays while it refuses; the window stays either way.
        if (m_environment.dismissSheet)
            m_environment.dismissSheet();
        return;
    }
    bool endedDialog = false;
    // All visible modal dialogs below the main window are rejected in one go, and a single one is
    // enough to keep the window open this time. With two dialogs up, one Close rejects both; once
    // they are gone, the next one reaches the window.
    for (QDialog* dialog : main->findChildren<QDialog*>())
        if (dialog->isVisible() && dialog->windowModality() != Qt::NonModal) {
            dialog->reject();
            endedDialog = true;
        }
    if (!endedDialog)
        main->close();
}

}  // namespace tdl::ui
