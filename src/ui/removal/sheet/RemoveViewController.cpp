/*
 * Runs the remove sheet: it draws itself from the representation it is given and takes the user
 * from choosing files through the run to the results. updateView is the place that turns the
 * current state into titles and buttons, and it is called after each change of list, stored mode
 * or run. A start goes from rightButtonSelector through startRemove, which may ask a question, to
 * startRun, which hands the work to the model gateway. Progress comes back through Relay to
 * representationDidChange. m_startRequested covers the gap between the start and the first report.
 */
#include "ui/removal/sheet/RemoveViewController.h"

#include "displaylists/removal/RemoveItem.h"
#include "ui/frame/WidgetWindowRef.h"
#include "ui/removal/sheet/RemovePermanentlyQuestion.h"
#include "ui/removal/sheet/RemoveViewControllerDelegate.h"
#include "ui/removal/sheet/SegmentControlBackgroundView.h"
#include "ui/views/buttons/ButtonTitleColors.h"
#include "ui/views/buttons/kinds/AccentButton.h"
#include "ui/views/buttons/kinds/CancelButton.h"
#include "ui/views/buttons/kinds/ListSortTypeCustomButton.h"
#include "ui/views/buttons/kinds/StandardLookButton.h"
#include "ui/views/colors/Palette.h"
#include "ui/views/fonts/FontsFactory.h"
#include "ui/views/small/ColoredView.h"
#include "ui/views/threads/Answer.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace tdl::ui {

using displaylists::RemoveViewRepresentation;
using removal::RemoveListView;
using removal::RemoveMode;
using removal::UnableToMoveToTrashResponse;

namespace {

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

void setShown(QWidget* widget, bool shown)
{
    widget->setVisible(shown);
}

// Shown or hidden, enabled or not, and titled, as one step.
void configure(CustomButton* button, bool shown, bool enabled, const QString& title)
{
    button->setTitle(title);
    button->setEnabled(enabled);
    setShown(button, shown);
}

// Successes come first: with 3 removed and 2 failed the title speaks of the 3 files only, and the
// failures show through the Retry button that updateView offers. The last line is for a run that
// neither removed nor failed anything.
QString completedTitle(int removed, int failed, RemoveMode mode)
{
    if (removed >= 1)
        return QString::number(removed) + (removed == 1 ? QStringLiteral(" file was") : QStringLiteral(" files were")) +
            (mode == RemoveMode::permanently ? QStringLiteral(" deleted")
                                             : QStringLiteral(" moved to the ") + q(removal::trashDisplayName()));
    if (failed == 1)
        return QStringLiteral("The selected file cannot be removed");
    if (failed >= 2)
        return QStringLiteral("The selected files cannot be removed");
    return QStringLiteral("Removal process is completed");
}

}  // namespace

// The sheet's listener registration with the representation (which holds its
// listeners weakly, so the controller keeps this relay).
class RemoveViewController::Relay final : public displaylists::RemoveViewRepresentationListener {
public:
    explicit Relay(RemoveViewController* owner) : m_owner(owner) {}
    void representationDidChange() override
    {
        // The pointer turns null when the controller is destroyed, so a late report is dropped.
        if (m_owner)
            m_owner->representationDidChange();
    }
    QPointer<RemoveViewController> m_owner;
};

void SegmentControlBackgroundView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    painter.fillPath(path, Qt::white);
}

// Builds the widgets without parents and lets the layouts adopt them, wires the signals, and only
// then draws the first state. Alerts may be missing, in which case the questions count as not
// agreed to; the main queue gets no substitute below and has to be supplied.
RemoveViewController::RemoveViewController(RemoveViewControllerEnvironment environment, QWidget* parent)
    : QWidget(parent), m_environment(std::move(environment)), m_relay(std::make_shared<Relay>(this)),
      m_viewTitle(new QLabel), m_permanentNote(new QLabel), m_tableContentView(new QWidget),
      m_fileSizeContainerView(new QWidget), m_filesCountContainerView(new QWidget),
      m_progressBarContainerView(new ColoredView), m_progressBar(new QProgressBar),
      m_buttonLeft(CustomButton::make<StandardLookButton>(QStringLiteral("Cancel"))),
      m_buttonRight(CustomButton::make<AccentButton>(QStringLiteral("Remove"))),
      m_removeOptionButton(CustomButton::make<ListSortTypeCustomButton>(QString())), m_removeOptionLabel(new QLabel),
      m_deselectButton(CustomButton::make<CancelButton>(QStringLiteral("Deselect All"))),
      m_selectButton(CustomButton::make<CancelButton>(QStringLiteral("Select All"))),
      m_viewModeControl(new SegmentControlBackgroundView), m_viewModeButtons(new QButtonGroup(this)),
      m_closeShortcut(new QShortcut(QKeySequence::Close, this))
{
    // Filled in before anything else runs, because storedRemoveMode and the model calls use both
    // pointers unchecked.
    if (!m_environment.defaults)
        m_environment.defaults = foundation::SettingsStore::standard();
    if (!m_environment.model)
        m_environment.model = std::make_shared<RemoveModelGateway>();
    setObjectName(QStringLiteral("removeSheet"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Palette::welcomeBackgroundColor());
    setPalette(palette);
    setMinimumSize(720, 520);

    m_viewTitle->setObjectName(QStringLiteral("viewTitle"));
    m_viewTitle->setTextFormat(Qt::PlainText);
    m_viewTitle->setFont(FontsFactory::fontWithName(FontsFactory::FontName::helveticaNeueMedium, 18));
    m_viewTitle->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::commonTextColor().name()));
    m_permanentNote->setObjectName(QStringLiteral("permanentNote"));
    m_permanentNote->setTextFormat(Qt::PlainText);
    m_permanentNote->setText(QStringLiteral("The files will be deleted permanently. They will not go to the ") +
                             q(removal::trashDisplayName()) + QStringLiteral(" and cannot be restored."));
    m_permanentNote->setFont(FontsFactory::fontWithName(FontsFactory::FontName::system, 13));
    m_permanentNote->setStyleSheet(QStringLiteral("color: #b22424;"));
    m_permanentNote->setWordWrap(true);

    // The view-mode control: three exclusive segments on a white plate.
    auto* segments = new QHBoxLayout(m_viewModeControl);
    segments->setContentsMargins(3, 3, 3, 3);
    segments->setSpacing(2);
    const std::pair<RemoveListView, QString> modes[] = {
        {RemoveListView::outline, QStringLiteral("Tree")},
        {RemoveListView::folders, QStringLiteral("Folders")},
        {RemoveListView::plane, QStringLiteral("List")},
    };
    for (const auto& [mode, title] : modes) {
        auto* segment = new QToolButton;
        segment->setText(title);
        segment->setCheckable(true);
        segment->setAutoRaise(true);
        segment->setToolButtonStyle(Qt::ToolButtonTextOnly);
        segment->setFont(FontsFactory::fontWithName(FontsFactory::FontName::system, 12));
        segment->setStyleSheet(QStringLiteral("QToolButton { color: #5b5a5b; padding: 2px 10px; border: none; }"
                                              "QToolButton:checked { background: #dfe8f5; color: #01465b;"
                                              " border-radius: 3px; }"));
        // The button's id is the raw value of its mode; viewModeSegment and viewModeForSegment
        // rely on that to go from one to the other.
        m_viewModeButtons->addButton(segment, static_cast<int>(mode));
        segments->addWidget(segment);
    }
    m_viewModeControl->setObjectName(QStringLiteral("viewModeControl"));
    // idClicked comes from a click and not from setChecked, so updateView can tick a segment
    // without asking for a new list.
    connect(m_viewModeButtons, &QButtonGroup::idClicked, this, [this](int segment) { viewModeDidChange(segment); });

    m_tableContentView->setObjectName(QStringLiteral("tableContentView"));
    m_tableContentView->setLayout(new QVBoxLayout);
    m_tableContentView->layout()->setContentsMargins(0, 0, 0, 0);
    for (QWidget* container : {m_fileSizeContainerView, m_filesCountContainerView}) {
        auto* layout = new QHBoxLayout(container);
        layout->setContentsMargins(0, 0, 0, 0);
    }

    m_progressBarContainerView->setObjectName(QStringLiteral("progressBarContainerView"));
    // A thousand steps, so the bar moves in tenths of a percent; updateView scales the fraction to
    // this range.
    m_progressBar->setRange(0, 1000);
    m_progressBar->setTextVisible(false);
    m_progressBar->setFixedHeight(8);
    auto* progressLayout = new QVBoxLayout(m_progressBarContainerView);
    progressLayout->setContentsMargins(16, 10, 16, 10);
    progressLayout->addWidget(m_progressBar);

    m_removeOptionLabel->setTextFormat(Qt::PlainText);
    m_removeOptionLabel->setText(QStringLiteral("Action:"));
    m_removeOptionLabel->setFont(FontsFactory::fontWithName(FontsFactory::FontName::system, 13));
    m_buttonLeft->setObjectName(QStringLiteral("buttonLeft"));
    m_buttonRight->setObjectName(QStringLiteral("buttonRight"));
    m_removeOptionButton->setObjectName(QStringLiteral("removeOptionButton"));
    m_removeOptionButton->setCursor(Qt::PointingHandCursor);
    m_removeOptionButton->setToolTip(QStringLiteral("Choose how the files are removed"));
    m_deselectButton->setObjectName(QStringLiteral("deselectButton"));
    m_selectButton->setObjectName(QStringLiteral("selectButton"));

    connect(m_buttonLeft, &QAbstractButton::clicked, this, [this] { leftButtonSelector(); });
    connect(m_buttonRight, &QAbstractButton::clicked, this, [this] { rightButtonSelector(); });
    connect(m_removeOptionButton, &QAbstractButton::clicked, this, [this] { changeRemoveOption(); });
    connect(m_selectButton, &QAbstractButton::clicked, this, [this] { performSelectAll(); });
    connect(m_deselectButton, &QAbstractButton::clicked, this, [this] { performDeselectAll(); });
    // The window-close shortcut of the sheet: closes it like its Close button,
    // and like it refuses while a run is under way.
    m_closeShortcut->setContext(Qt::WindowShortcut);
    connect(m_closeShortcut, &QShortcut::activated, this, [this] { closeRequested(); });

    auto* top = new QHBoxLayout;
    top->addWidget(m_viewTitle, 1);
    top->addWidget(m_viewModeControl);

    auto* counters = new QHBoxLayout;
    counters->setSpacing(24);
    counters->addWidget(m_fileSizeContainerView);
    counters->addWidget(m_filesCountContainerView);
    counters->addStretch(1);
    counters->addWidget(m_deselectButton);
    counters->addWidget(m_selectButton);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(12);
    bottom->addWidget(m_removeOptionLabel);
    bottom->addWidget(m_removeOptionButton);
    bottom->addStretch(1);
    bottom->addWidget(m_buttonLeft);
    bottom->addWidget(m_buttonRight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(12);
    layout->addLayout(top);
    layout->addWidget(m_permanentNote);
    layout->addWidget(m_tableContentView, 1);
    layout->addWidget(m_progressBarContainerView);
    layout->addLayout(counters);
    layout->addLayout(bottom);

    // What loading the view does.
    m_progressBarContainerView->setBackgroundColor(QColor(Qt::white));
    m_sortMenu = new QMenu(this);
    m_sortMenu->setObjectName(QStringLiteral("removeModeMenu"));
    for (RemoveMode mode : {RemoveMode::toTrash, RemoveMode::permanently}) {
        QAction* item = m_sortMenu->addAction(q(removal::removeModeTitle(mode)));
        // The raw mode travels with the action; a value that matches no mode is read as moving to
        // the Trash.
        item->setData(static_cast<int>(mode));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, item] {
            sortMenuItemSelector(removal::removeModeFromRawValue(item->data().toInt()).value_or(RemoveMode::toTrash));
        });
    }
    connect(m_sortMenu, &QMenu::aboutToShow, this, [this] { menuWillOpen(); });
    // There is no list yet, so this shows "No Data" with a Close button and returns early; the
    // option button therefore needs its own call.
    updateView();
    updateRemoveOptionButton();
}

RemoveViewController::~RemoveViewController()
{
    // The representation is shared and can outlive the sheet, for instance in a question still
    // open, so the relay is taken off its listeners.
    if (m_viewRepresentation)
        m_viewRepresentation->listeners().remove(m_relay.get());
}

// Swaps the list the sheet shows; null is allowed and gives the "No Data" state. The relay leaves
// the old list before the pointer changes, or the sheet would go on hearing from a list it no
// longer shows.
void RemoveViewController::setViewRepresentation(std::shared_ptr<RemoveViewRepresentation> representation)
{
    if (m_viewRepresentation)
        m_viewRepresentation->listeners().remove(m_relay.get());
    m_viewRepresentation = std::move(representation);
    if (m_viewRepresentation) {
        m_viewRepresentation->listeners().add(m_relay);
        // A list fetched after a start already shows that run.
        if (!m_viewRepresentation->state().isBase())
            m_startRequested = false;
    }
    updateView();
}

void RemoveViewController::representationDidChange()
{
    assertMainThread("RemoveViewController::representationDidChange");
    // Cleared before updateView, which would otherwise go on showing a run after it has finished.
    if (m_viewRepresentation && !m_viewRepresentation->state().isBase())
        m_startRequested = false;
    updateView();
    if (m_changesCompletion)
        m_changesCompletion(m_viewRepresentation);
}

// Counts a run from the moment startRun sets the flag, before the model has reported anything, and
// then for as long as the state carries progress. A list still in its base state does not clear
// the flag, so one swapped in between cannot reopen the buttons.
bool RemoveViewController::isRemoving() const
{
    return m_startRequested || (m_viewRepresentation && m_viewRepresentation->state().progress());
}

// Only a stored integer 1 means permanent. A missing value, another type or another number falls
// back to the Trash, so a setting that cannot be read does not select deletion.
RemoveMode RemoveViewController::storedRemoveMode() const
{
    const auto stored = m_environment.defaults->objectForKey(removeModeKey());
    if (!stored)
        return RemoveMode::toTrash;
    const auto* number = std::get_if<std::int64_t>(&stored->value);
    if (!number || *number != 1)
        return RemoveMode::toTrash;
    return RemoveMode::permanently;
}

RemoveListView RemoveViewController::viewModeForSegment(int segment)
{
    return removal::removeListViewFromRawValue(segment).value_or(RemoveListView::plane);
}

// Null when no segment carries the mode's number; updateView checks for that.
QAbstractButton* RemoveViewController::viewModeSegment(RemoveListView mode) const
{
    return m_viewModeButtons->button(static_cast<int>(mode));
}

// The order of the tests matters: running comes before the base state, because a start just
// requested may still see a list in its base state, which would bring the confirm button back.
// Widgets keep what the last state gave them, so a new state has to hide as well as show.
void RemoveViewController::updateView()
{
    const auto& representation = m_viewRepresentation;
    if (!representation) {
        m_viewTitle->setText(QStringLiteral("No Data"));
        configure(m_buttonLeft, false, false, QString());
        configure(m_buttonRight, true, true, QStringLiteral("Close"));
        return;
    }
    if (QAbstractButton* segment = viewModeSegment(representation->viewMode()))
        segment->setChecked(true);
    const auto& state = representation->state();
    const auto* progress = state.progress();
    // Reset for every state that has a list; only the base branch turns the two on again.
    m_buttonRight->setDestructive(false);
    setShown(m_permanentNote, false);
    if (progress || m_startRequested) {
        m_viewTitle->setText(QStringLiteral("Processing Removal"));
        configure(m_buttonLeft, false, false, QString());
        configure(m_buttonRight, true, false, QStringLiteral("Close"));
        setShown(m_progressBarContainerView, true);
        // A fraction of 0.25 sets the bar to 250 of 1000; values outside 0 to 1 are clamped, and a
        // start without progress yet shows 0.
        const double fraction = progress ? std::clamp(progress->fraction, 0.0, 1.0) : 0.0;
        m_progressBar->setValue(m_progressBar->minimum() +
                                static_cast<int>((m_progressBar->maximum() - m_progressBar->minimum()) * fraction));
        for (QWidget* widget :
             {static_cast<QWidget*>(m_deselectButton), static_cast<QWidget*>(m_selectButton),
              static_cast<QWidget*>(m_removeOptionButton), static_cast<QWidget*>(m_removeOptionLabel)})
            setShown(widget, false);
        return;
    }
    if (state.isBase()) {
        m_viewTitle->setText(QStringLiteral("Confirm Removal"));
        configure(m_buttonLeft, true, true, QStringLiteral("Cancel"));
        // Read once per pass, so the button's title, its destructive look and the note agree on
        // the mode.
        const bool permanent = storedRemoveMode() == RemoveMode::permanently;
        configure(m_buttonRight, true, representation->hasSelectedItem(),
                  permanent ? QStringLiteral("Delete Permanently") : QStringLiteral("Move to Trash"));
        m_buttonRight->setDestructive(permanent);
        setShown(m_permanentNote, permanent);
        updateRemoveOptionButton();
        setShown(m_progressBarContainerView, false);
        m_deselectButton->setEnabled(representation->hasSelectedItem());
        m_selectButton->setEnabled(!representation->isAllItemsSelected());
        for (QWidget* widget :
             {static_cast<QWidget*>(m_deselectButton), static_cast<QWidget*>(m_selectButton),
              static_cast<QWidget*>(m_removeOptionButton), static_cast<QWidget*>(m_removeOptionLabel)})
            setShown(widget, true);
        return;
    }
    // Finished.
    const int removed = std::max(0, representation->successfullyRemovedItemsCount());
    const int failed = representation->failedToRemoveItemsCount();
    // The mode of the run itself counts, since the stored one may have changed; a sheet that opens
    // on finished results has no run of its own and uses the stored mode.
    m_viewTitle->setText(completedTitle(removed, failed, m_runMode.value_or(storedRemoveMode())));
    // One failure is enough to turn the right button into Retry and move Close to the left one.
    // rightButtonSelector tests the same count, so the two must change together.
    if (failed == 0) {
        configure(m_buttonLeft, false, false, QString());
        configure(m_buttonRight, true, true, QStringLiteral("Close"));
    } else {
        configure(m_buttonLeft, true, true, QStringLiteral("Close"));
        configure(m_buttonRight, true, true, QStringLiteral("Retry"));
    }
    for (QWidget* widget : {static_cast<QWidget*>(m_progressBarContainerView), static_cast<QWidget*>(m_deselectButton),
                            static_cast<QWidget*>(m_selectButton), static_cast<QWidget*>(m_removeOptionButton),
                            static_cast<QWidget*>(m_removeOptionLabel)})
        setShown(widget, false);
    reportFinishedState();
}

// Asks once per run for the list again. The new list arrives through setViewRepresentation, whose
// updateView ends up here once more, so without the flag the requests would repeat endlessly;
// rightButtonSelector clears it for a retry.
void RemoveViewController::reportFinishedState()
{
    if (m_requestWasSend || !m_viewRepresentation)
        return;
    m_requestWasSend = true;
    // The presenter fetches the list again, which then shows the results.
    const RemoveListView mode = m_viewRepresentation->viewMode();
    // Posted rather than called, so updateView finishes before the delegate can replace the list.
    // The sheet may be gone by then, hence the guarded pointer, and the mode is captured now
    // because the list may have changed.
    m_environment.mainQueue->async([self = QPointer<RemoveViewController>(this), mode] {
        if (self && self->m_delegate)
            self->m_delegate->viewModeDidChange(mode);
    });
}

void RemoveViewController::updateRemoveOptionButton()
{
    const QString title = q(removal::removeModeTitle(storedRemoveMode())) + QLatin1Char(' ');
    m_removeOptionButton->setTitle(title);
    setTitleColors(*m_removeOptionButton, Palette::hex(QStringLiteral("747474")),
                   Palette::hex(QStringLiteral("424242")));
    m_removeOptionLabel->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::hex(QStringLiteral("747474")).name()));
}

void RemoveViewController::leftButtonSelector()
{
    closeRequested();
}

// The shared way out for the left button, the right one when it closes, and the shortcut. It
// refuses during a run, so the sheet stays until the results are in; without a delegate nothing
// happens.
void RemoveViewController::closeRequested()
{
    if (isRemoving())
        return;
    if (m_delegate)
        m_delegate->closeRequested();
}

// Decides by state, not by the button's title: no list closes, a base list starts, and a finished
// one closes or, with failures left, starts again.
void RemoveViewController::rightButtonSelector()
{
    if (!m_viewRepresentation) {
        closeRequested();
        return;
    }
    if (isRemoving())
        return;
    if (m_viewRepresentation->state().isBase()) {
        startRemove();
        return;
    }
    if (m_viewRepresentation->failedToRemoveItemsCount() == 0) {
        closeRequested();
        return;
    }
    // The retry ends in a finished state of its own, which has to be reported again.
    m_requestWasSend = false;
    startRemove();
}

// Counts file rows that are selected and not yet removed; other rows fail the cast. Of 5 files
// with 4 selected, 1 of them removed earlier, a retry counts 3. Gives 0 without a list.
int RemoveViewController::itemsForNextRun() const
{
    int count = 0;
    if (const auto structure = m_viewRepresentation ? m_viewRepresentation->removeList() : nullptr)
        displaylists::enumerateItems(*structure,
                                     [&](const std::shared_ptr<displaylists::BaseListDisplayItem>& item, bool&) {
                                         const auto row = std::dynamic_pointer_cast<displaylists::RemoveItem>(item);
                                         if (row && row->isSelected() && !row->state().isRemoved())
                                             ++count;
                                     });
    return count;
}

void RemoveViewController::startRemove()
{
    // Taken before any question, since both questions quote it.
    m_itemsInRun = itemsForNextRun();
    if (storedRemoveMode() == RemoveMode::permanently) {
        // Nothing of a permanent run goes to the Trash: the one question is
        // whether to delete at all.
        askToDeletePermanently([self = QPointer<RemoveViewController>(this)](bool confirmed) {
            if (self && confirmed)
                self->startRun(RemoveMode::permanently);
        });
        return;
    }
    startRun(RemoveMode::toTrash);
}

// Without alerts, or with the sheet not on screen, nobody can be asked, and the answer is no:
// nothing is deleted.
void RemoveViewController::askToDeletePermanently(std::function<void(bool)> answer)
{
    if (!m_environment.alerts || !window() || !isVisible()) {
        answer(false);
        return;
    }
    // Any button other than 0 counts as no. The count is raised to at least 1 so that the question
    // never speaks of 0 files.
    m_environment.alerts->beginSheet(windowRefOf(this), deletePermanentlyQuestionContent(std::max(1, m_itemsInRun)),
                                     [answer = std::move(answer)](int button) { answer(button == 0); });
}

void RemoveViewController::startRun(RemoveMode mode)
{
    // Checked again here because the question may have stayed open while the list went away or a
    // run began.
    if (!m_viewRepresentation || isRemoving())
        return;
    m_runMode = mode;
    // Goes up before updateView, so the sheet locks its buttons at once and a second click cannot
    // start another run.
    m_startRequested = true;
    updateView();
    // First the model says which items have no usable Trash, then the sheet
    // asks about those, then the run starts with the answer: the model queue
    // never waits while the question is open. The representation is held: the
    // start may lead to this sheet being replaced.
    const auto representation = m_viewRepresentation;
    // No question about the Trash and an empty consent, since the user has already agreed to
    // delete the whole run.
    if (mode == RemoveMode::permanently) {
        m_environment.model->startRemove(*representation, mode, {});
        return;
    }
    m_environment.model->getPathsWithoutTrash(
        *representation, mode,
        {this, [this, representation, mode](std::vector<std::string> paths) {
             const auto model = m_environment.model;
             if (paths.empty()) {
                 model->startRemove(*representation, mode, {});
                 return;
             }
             // The answer holds the model, the list, the mode and the paths but not the sheet, so
             // the run can start even if the sheet is gone by then. It starts on either answer:
             // "Yes" passes consent for exactly the paths asked about, "No" passes an empty one.
             askToRemovePermanently(paths, [model, representation, mode, paths](UnableToMoveToTrashResponse response) {
                 model->startRemove(*representation, mode,
                                    response == UnableToMoveToTrashResponse::removePermanently
                                        ? removal::PermanentRemovalConsent(paths)
                                        : removal::PermanentRemovalConsent{});
             });
         }});
}

// Answers useDefault when the question cannot be shown, so that startRun goes on without consent
// to delete.
void RemoveViewController::askToRemovePermanently(const std::vector<std::string>& paths,
                                                  std::function<void(UnableToMoveToTrashResponse)> answer)
{
    if (!m_environment.alerts || !window() || !isVisible()) {
        answer(UnableToMoveToTrashResponse::useDefault);
        return;
    }
    // The total is at least the number of paths, so the count of other items cannot go below zero:
    // a run counted as 2 with 3 such paths is passed as 3.
    m_environment.alerts->beginSheet(windowRefOf(this),
                                     removePermanentlyQuestionContent(paths, std::max<int>(m_itemsInRun, paths.size())),
                                     [answer = std::move(answer)](int button) {
                                         answer(button == 0 ? UnableToMoveToTrashResponse::removePermanently
                                                            : UnableToMoveToTrashResponse::useDefault);
                                     });
}

void RemoveViewController::changeRemoveOption()
{
    m_sortMenu->popup(m_removeOptionButton->mapToGlobal(QPoint(0, m_removeOptionButton->height() + 5)));
}

// A checkable action flips its own mark when clicked, so the marks are set from the stored mode
// each time the menu opens.
void RemoveViewController::menuWillOpen()
{
    const int stored = static_cast<int>(storedRemoveMode());
    for (QAction* item : m_sortMenu->actions())
        item->setChecked(item->data().toInt() == stored);
}

// Choosing the current mode changes nothing. A new one goes into the settings first, because both
// redraws below read it back from there.
void RemoveViewController::sortMenuItemSelector(RemoveMode mode)
{
    if (mode == storedRemoveMode())
        return;
    // storedRemoveMode accepts this integer type only, so the value has to be written as one.
    m_environment.defaults->setObject(removeModeKey(), foundation::StoredValue(static_cast<std::int64_t>(mode)));
    updateRemoveOptionButton();
    updateView();
}

// The sheet redraws nothing here: its buttons follow when the representation reports a change.
// Ignored during a run, and likewise in performDeselectAll.
void RemoveViewController::performSelectAll()
{
    if (m_viewRepresentation && !isRemoving())
        m_environment.model->setAllSelected(*m_viewRepresentation, true);
}

void RemoveViewController::performDeselectAll()
{
    if (m_viewRepresentation && !isRemoving())
        m_environment.model->setAllSelected(*m_viewRepresentation, false);
}

void RemoveViewController::viewModeDidChange(int segment)
{
    if (m_delegate)
        m_delegate->viewModeDidChange(viewModeForSegment(segment));
}

// Accepting the press keeps Qt from passing it on to the parent widget behind the sheet.
void RemoveViewController::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

}  // namespace tdl::ui
