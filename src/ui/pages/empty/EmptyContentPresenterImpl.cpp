/*
 * Puts the wording for each situation with nothing to show on the view, and answers the view's
 * Rescan presses. The calls that offer a rescan also store what a later press needs, such as the
 * element and the action, while the calls that only set texts leave that state alone. For an
 * excluded category a press first switches categories on in the settings and then runs the stored
 * action. After a stopped scan, Rescan runs the action without touching the settings.
 */
#include "ui/pages/empty/EmptyContentPresenterImpl.h"

#include "model/app/DisplayElementTexts.h"

#include <QAbstractButton>
#include <QLabel>

namespace tdl::ui {

using model::DisplayElement;

EmptyContentPresenterImpl::EmptyContentPresenterImpl() : m_vc(new EmptyContentViewController)
{
    // The view keeps a plain pointer back to this presenter; the destructor deletes the view, so
    // that pointer does not outlive its target.
    m_vc->delegate = this;
}

EmptyContentPresenterImpl::~EmptyContentPresenterImpl()
{
    // The view is created without a parent, but a parent widget it was placed in may have deleted
    // it already. The QPointer is then null and the delete does nothing.
    delete m_vc.data();
}

void EmptyContentPresenterImpl::configureCategoryState(DisplayElement element,
                                                       std::shared_ptr<model::CategoriesScanSettings> settings,
                                                       bool afterRemoval, bool isEnabled,
                                                       std::function<void()> rescanAction)
{
    m_element = element;
    m_settingsModel = std::move(settings);
    m_rescanAction = std::move(rescanAction);
    if (isEnabled) {
        const QString files = QString::fromUtf8(model::filesTitle(element));
        m_vc->showTitle(QStringLiteral("No ") + files +
                        (afterRemoval ? QStringLiteral(" ") : QStringLiteral(" were found")));
        m_vc->showDescription(QString());
        return;
    }
    m_vc->showTitle(QStringLiteral("The category is excluded from the scan\n"));
    // Counted on the applied switches; stops at the second category found off.
    int excluded = 0;
    // With three categories off the loop ends at the second, excluded is 2 and the pair of buttons
    // is offered; with one off it is 1 and the lone Rescan is offered. Null settings leave the
    // count at 0, which also gives the lone button.
    if (m_settingsModel)
        for (const DisplayElement each : model::allDisplayElements)
            if (!m_settingsModel->isCategoryEnabled(each, true) && ++excluded == 2)
                break;
    const bool several = excluded >= 2;
    m_vc->showDescription(several ? QStringLiteral("Click Rescan to enable the category and rescan\n\n"
                                                   "Click Rescan All button to enable all the categories and rescan")
                                  : QStringLiteral("Click Rescan to enable the category and rescan"));
    // The pair has a Rescan button of its own, so exactly one of the two arrangements is shown.
    m_vc->buttonsContainer().setVisible(several);
    m_vc->singleRescan().setVisible(!several);
}

void EmptyContentPresenterImpl::configureSearch(const std::string& searchText, model::SelectionFilterOption option)
{
    const QString text = QString::fromStdString(searchText);
    const QString found = QStringLiteral("No files found for \"") + text + QStringLiteral("\"");
    const bool selected = option == model::SelectionFilterOption::selected;
    // Without a search text the filter alone explains the empty list: the selected filter gets a
    // title and a hint, any other filter gets blank texts.
    if (text.isEmpty()) {
        m_vc->showTitle(selected ? QStringLiteral("You have no selected files") : QString());
        // The menu's Show All shortcut.
        m_vc->showDescription(selected ? QStringLiteral("Press Ctrl+L to show all files") : QString());
        return;
    }
    m_vc->showTitle(found);
    m_vc->showDescription(selected ? QStringLiteral("Clear search text to show all selected files")
                                   : QStringLiteral("Clear search text to show all files"));
}

void EmptyContentPresenterImpl::setTitle(const QString& title)
{
    m_vc->showTitle(title);
}

void EmptyContentPresenterImpl::configureScanCanceled(model::ScanCanceledReason reason)
{
    using model::ScanCanceledReason;
    // There is no default label, so a compiler that checks enum switches can point out a reason
    // added later.
    switch (reason) {
    case ScanCanceledReason::noDirectoriesForScan:
        m_vc->showTitle(QStringLiteral("No folders are specified to scan"));
        m_vc->showDescription(QStringLiteral("Open Preferences to choose folders"));
        break;
    case ScanCanceledReason::userCanceled:
        m_vc->showTitle(QStringLiteral("Check the specified folders in Preferences and rescan"));
        m_vc->showDescription(QString());
        break;
    case ScanCanceledReason::noAccessibleFolders:
        m_vc->showTitle(QStringLiteral("Cannot scan the folders."));
        m_vc->showDescription(QStringLiteral("Open Preferences to check permission to the specified folders."));
        break;
    case ScanCanceledReason::noSelectedCategories:
    case ScanCanceledReason::cantAccessUserHomeFolder: break;
    }
}

void EmptyContentPresenterImpl::configureScanStopped(DisplayElement element, std::function<void()> rescanAction)
{
    m_element = element;
    m_rescanAction = std::move(rescanAction);
    // Makes a Rescan press take the branch that needs neither an element nor settings.
    m_stopped = true;
    m_vc->showTitle(QStringLiteral("The scan was stopped before it finished"));
    m_vc->showDescription(QStringLiteral("Not every folder was searched for ") +
                          QString::fromUtf8(model::filesTitle(element)) +
                          QStringLiteral(".\nClick Rescan to scan again."));
    m_vc->buttonsContainer().setVisible(false);
    // An empty action would leave the button with nothing to run, so it is then hidden.
    m_vc->singleRescan().setVisible(static_cast<bool>(m_rescanAction));
}

void EmptyContentPresenterImpl::configureCheckingFolders()
{
    m_vc->showTitle(QStringLiteral("Checking the specified folders to scan..."));
    m_vc->showDescription(QString());
}

void EmptyContentPresenterImpl::rescanCurrentCategory(EmptyContentViewController&)
{
    if (m_stopped && m_rescanAction) {
        // The action may replace this page; nothing is touched after it.
        const auto action = m_rescanAction;
        action();
        return;
    }
    if (!m_element || !m_settingsModel || !m_rescanAction)
        return;
    // Must come before the action, so that the rescan it starts can find the category switched on.
    m_settingsModel->setCategory(*m_element, true);
    // The action may replace this page; nothing is touched after it.
    const auto action = m_rescanAction;
    action();
}

void EmptyContentPresenterImpl::rescanAllCategories(EmptyContentViewController&)
{
    if (!m_settingsModel || !m_rescanAction)
        return;
    // Categories that are already on are set again, so no element is needed here, unlike for a
    // single category.
    for (const DisplayElement each : model::allDisplayElements)
        m_settingsModel->setCategory(each, true);
    const auto action = m_rescanAction;
    action();
}

}  // namespace tdl::ui
