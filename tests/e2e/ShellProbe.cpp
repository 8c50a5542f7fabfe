/*
 * Drives the running application through its own widgets and prints what it sees as tab-separated
 * lines on stdout, for a process that reads them. An environment variable picks the road, and
 * installShellProbe hooks it to the end of a scan. From there the work goes on in timer ticks on
 * the main thread: each tick calls a step, and a step that is not done yet answers false and is
 * called again. Widgets and presenters are looked up anew in each call, since pages and sheets
 * come and go between ticks. What has to survive from tick to tick lives in shared state such as
 * RemoveRoad. A road ends by quitting the application, or by starting another scan whose end
 * carries it on.
 */
#include "e2e/ShellProbe.h"

#include "displaylists/items/FileItemDisplayImpl.h"
#include "displaylists/items/GroupDisplayItem.h"
#include "displaylists/items/SameNamesFileItemDisplayImpl.h"
#include "displaylists/items/SameNamesGroupDisplayItem.h"
#include "displaylists/removal/RemoveItem.h"
#include "displaylists/removal/RemoveResultNodes.h"
#include "removal/pipeline/RemoveMode.h"
#include "ui/pages/DefaultCategoryWithPreviewPresenterImpl.h"
#include "ui/pages/GroupedCategoryPresenterImpl.h"
#include "ui/pages/groupselection/GroupSelectionActionsController.h"
#include "ui/pages/groupselection/GroupSelectionActionsPresenterImpl.h"
#include "ui/pages/list/FileListPresenterImpl.h"
#include "ui/removal/cells/RemoveItemCellPainter.h"
#include "ui/removal/popover/RemoveErrorViewController.h"
#include "ui/removal/presenters/RemovePresenterImpl.h"
#include "ui/removal/presenters/RemoveTablePresenterImpl.h"
#include "ui/removal/sheet/RemoveViewController.h"
#include "ui/shell/AppContentGroupsModel.h"
#include "ui/shell/AppContentGroupsPresenterImpl.h"
#include "ui/shell/AppWorkflow.h"
#include "ui/shell/LeftColumnPresenterImpl.h"
#include "ui/shell/MainMenuResponderObject.h"
#include "ui/shell/MainWindowController.h"
#include "ui/shell/MainWindowPresenterImpl.h"
#include "ui/shell/WindowContainerPresenterImpl.h"
#include "ui/views/buttons/CustomButton.h"
#include "ui/views/lists/BaseListDisplayItemOutlineViewController.h"
#include "ui/views/lists/DisplayListPresenterImpl.h"
#include "ui/views/outline/CommonOutlineView.h"
#include "ui/views/text/MultilineWordWrapTextField.h"
#include "ui/views/toolbar/ToolbarView.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <unistd.h>
#include <vector>

namespace tdl::e2e {

namespace {

// Milliseconds since the process started (the kernel's start time, in clock
// ticks since boot) and the resident bytes now; -1 where /proc does not say.
std::pair<long long, long long> sinceStartAndResident()
{
    long long startTicks = -1;
    if (std::FILE* stat = std::fopen("/proc/self/stat", "r")) {
        // The read takes one byte less than the buffer holds, which leaves room for the terminator
        // set below.
        char line[1024] = {};
        const std::size_t length = std::fread(line, 1, sizeof line - 1, stat);
        std::fclose(stat);
        line[length] = 0;
        // Field 22; the name in parentheses may hold blanks, so count after its ')'.
        if (const char* at = std::strrchr(line, ')')) {
            // The name is field 2, and each blank after its parenthesis begins the next field. The
            // first blank leads to field 3 and the twentieth to field 22, where the number is read
            // and the loop ends.
            int field = 2;
            for (const char* c = at + 1; *c && field < 22; ++c)
                if (*c == ' ' && ++field == 22)
                    startTicks = std::atoll(c + 1);
        }
    }
    long long sinceStart = -1;
    timespec now{};
    const long ticks = sysconf(_SC_CLK_TCK);
    // The boot clock counts from the same point as the start ticks, so the two can be subtracted.
    // With 100 ticks a second, a start at tick 499900 and a clock of 5000.250 s give 5000250 -
    // 4999000 = 1250 ms. The result is no finer than one tick, here 10 ms.
    if (startTicks >= 0 && ticks > 0 && clock_gettime(CLOCK_BOOTTIME, &now) == 0)
        sinceStart = now.tv_sec * 1000LL + now.tv_nsec / 1'000'000 - startTicks * 1000LL / ticks;
    long long resident = -1;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        // The first number is the whole address space and is read only to reach the second, the
        // resident pages. With pages of 4096 bytes, 25000 of them make 102400000 bytes.
        long long size = 0;
        long long pages = 0;
        if (std::fscanf(statm, "%lld %lld", &size, &pages) == 2)
            resident = pages * sysconf(_SC_PAGESIZE);
        std::fclose(statm);
    }
    return {sinceStart, resident};
}

void printWindowMeasure(const char* tag)
{
    const auto [sinceStart, resident] = sinceStartAndResident();
    std::printf("%s\t%lld\t%lld\n", tag, sinceStart, resident);
    // Into a pipe stdout is buffered in blocks, so without the flush the reader would get the line
    // only when the buffer fills or the process ends.
    std::fflush(stdout);
}

void quitSoon()
{
    // The quit waits for the next turn of the event loop, so the step or event handler that asked
    // for it returns first and can still clean up its timer.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
}

// Prints "grant-access-shown" and quits when the grant-access screen is
// shown: a run that waits for a scan would otherwise wait for nothing.
class GrantScreenWatch final : public QObject {
public:
    using QObject::QObject;

protected:
    // Has to be installed on the application object, since only there does it see the events of
    // every widget. Answering false lets the event go on to its receiver, so watching changes
    // nothing on screen.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QStringLiteral("grantAccessScreen")) {
            std::printf("grant-access-shown\n");
            std::fflush(stdout);
            quitSoon();
        }
        return false;
    }
};

// Prints "shown<TAB>milliseconds since the process started<TAB>resident
// bytes" when the main window is first painted, then lets go of it.
class FirstPaintWatch final : public QObject {
public:
    using QObject::QObject;

protected:
    // A filter runs before the receiver, so the time is taken as the first paint is about to be
    // handled. Removing the filter keeps the line to one, and deleteLater is needed because this
    // object's own method is still running.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            printWindowMeasure("shown");
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

// The page on screen, when it is a page of single files with its list.
ui::DefaultCategoryWithPreviewPresenterImpl* shownFilesPage(ui::AppWorkflow& workflow)
{
    // Another kind of page makes the cast null, and a page whose list has not arrived counts as
    // not shown. Callers treat null as a reason to ask again at the next tick.
    auto* page = dynamic_cast<ui::DefaultCategoryWithPreviewPresenterImpl*>(workflow.shownContent());
    return page && page->page().displayStructure() ? page : nullptr;
}

std::size_t fileRows(ui::DefaultCategoryWithPreviewPresenterImpl& page)
{
    // The structure may hold rows that are not files, so each item's type is checked and only file
    // rows are counted.
    std::size_t files = 0;
    displaylists::enumerateItems(*page.page().displayStructure(),
                                 [&](const std::shared_ptr<displaylists::BaseListDisplayItem>& item, bool&) {
                                     if (dynamic_cast<const displaylists::FileItemDisplayImpl*>(item.get()))
                                         ++files;
                                 });
    return files;
}

// The selection-state bar's texts, read from the page's view.
QString selectionBarTextOf(QWidget* pageView)
{
    QStringList texts;
    // Without a child of that name the labels of the whole page view are read. Hidden and empty
    // labels are left out, so the joined text changes with what the user can see and can be
    // compared before and after a step.
    auto* bar = pageView ? pageView->findChild<QWidget*>(QStringLiteral("selectionStateBar")) : nullptr;
    for (const QLabel* label : (bar ? bar : pageView)->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            texts << label->text();
    return texts.join(QLatin1Char(' '));
}

QString selectionBarText(ui::DefaultCategoryWithPreviewPresenterImpl& page)
{
    return selectionBarTextOf(page.page().selectionStatePresenter()->view());
}

void sendKey(QWidget* target, int key, const QString& text)
{
    // sendEvent delivers directly and returns after the target has handled the event, so both
    // events can live on the stack. Any slot connected directly has run by then as well.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// Runs `step` every 50 ms until it answers true; after 20 s prints the failure and quits.
void every50ms(const char* name, std::function<bool()> step)
{
    auto* timer = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    // The step is tried before the clock is looked at, so a step that succeeds late still counts
    // as done. The clock belongs to this one wait; a wait started from inside a step gets its own
    // 20 s.
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, clock, name, step = std::move(step)] {
        if (step()) {
            timer->deleteLater();
            return;
        }
        if (clock->elapsed() > 20'000) {
            std::printf("page-failed\t%s\n", name);
            std::fflush(stdout);
            timer->deleteLater();
            quitSoon();
        }
    });
    timer->start(50);
}

// Opens the Largest Files page, types a search and ticks the current row, as three waits nested in
// one another. Each wait starts the next when it succeeds, and each prints its own line.
void drivePage(std::weak_ptr<ui::AppWorkflow> weak)
{
    const char* searchVariable = std::getenv("TANDREL_TEST_PROBE_SEARCH");
    const QString search = QString::fromUtf8(searchVariable ? searchVariable : "");
    if (auto workflow = weak.lock())
        workflow->leftColumnPresenter().appContentGroupsPresenter().selectCategory(
            ui::AppCategoryGroupType::elementType(model::DisplayElement::biggestFiles));
    // Shared pointers carry the figures from one wait to the next. The lambdas are const when
    // called and are copied around, so a plain captured value could neither be changed nor be seen
    // by the others.
    auto before = std::make_shared<std::size_t>(0);
    auto barBefore = std::make_shared<QString>();
    every50ms("open", [weak, search, before, barBefore] {
        auto workflow = weak.lock();
        auto* page = workflow ? shownFilesPage(*workflow) : nullptr;
        if (!page || !page->view()->isVisible())
            return false;
        *before = fileRows(*page);
        std::printf("page\t%zu\n", *before);
        std::fflush(stdout);
        auto* field = page->view()->findChild<QLineEdit*>();
        if (!field)
            return false;
        field->setFocus();
        // The letter travels as the event's text, which is what a line edit inserts, so no key
        // code is needed. One event per letter lets the field react to each as it does to typing.
        for (const QChar letter : search)
            sendKey(field, 0, QString(letter));
        every50ms("search", [weak, search, before, barBefore] {
            auto again = weak.lock();
            auto* shown = again ? shownFilesPage(*again) : nullptr;
            // A row count different from the one before is the sign that the search has been
            // applied. The search text must therefore change the number of files, or this wait
            // runs into its bound.
            if (!shown || fileRows(*shown) == *before)
                return false;
            std::printf("search\t%s\t%zu\n", search.toUtf8().constData(), fileRows(*shown));
            std::fflush(stdout);
            *barBefore = selectionBarText(*shown);
            auto* list = shown->page().fileListPresenter()->view();
            // Focus moves from the search field to the list first, for Return has to reach the
            // list. The list's view is the fallback when no widget has the focus.
            shown->page().fileListPresenter()->takeFocus();
            sendKey(QApplication::focusWidget() ? QApplication::focusWidget() : list, Qt::Key_Return,
                    QStringLiteral("\r"));
            every50ms("selection", [weak, barBefore] {
                auto last = weak.lock();
                auto* ticked = last ? shownFilesPage(*last) : nullptr;
                // Ticking is answered through the model, so the bar's text is polled until it
                // differs from the one noted just before Return was sent.
                if (!ticked || selectionBarText(*ticked) == *barBefore)
                    return false;
                std::printf("selection\t%s\t%s\npage-done\n", barBefore->toUtf8().constData(),
                            selectionBarText(*ticked).toUtf8().constData());
                std::fflush(stdout);
                quitSoon();
                return true;
            });
            return true;
        });
        return true;
    });
}

// ---- TANDREL_TEST_PROBE=remove

void printLine(const QStringList& fields)
{
    std::printf("%s\n", fields.join(QLatin1Char('\t')).toUtf8().constData());
    std::fflush(stdout);
}

// One line of a field: line feeds and tabs become spaces.
QString oneLine(QString text)
{
    // A message box text may have several lines. Left as they are, its line feeds would split one
    // record into several and its tabs would add fields.
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return text;
}

QString baseName(const std::string& path)
{
    const QString text = QString::fromStdString(path);
    // Without a slash lastIndexOf gives -1, so the cut starts at 0 and keeps the whole text. For
    // "/scan/a.txt" the slash is at 5 and the name begins at 6.
    return text.mid(text.lastIndexOf(QLatin1Char('/')) + 1);
}

// A left click in the middle of `at` (widget coordinates), as the window system would send it.
void click(QWidget* target, QPoint at)
{
    const QPointF global = target->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    // The buttons still held are part of the event: the left one during the press, none once it is
    // released. The button that caused the event is the left one in both.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

void click(QWidget* target)
{
    click(target, target->rect().center());
}

// Steps run in order on the main thread, one call each 50 ms: a step is
// called again until it answers true. A step not done within `boundMs` of
// the previous one prints "remove-failed<TAB>step", then `onFailure` runs and
// the application quits. The bound is for a hang, not a measure.
struct ProbeStep {
    // Printed when the step runs out of time, so it tells the reader where the road stopped.
    QString name;
    // May be called many times before it answers true, so anything that must happen once needs a
    // guard of its own, such as a flag or a look at the current state.
    std::function<bool()> done;
};

void runSteps(std::vector<ProbeStep> steps, qint64 boundMs, std::function<void()> onFailure)
{
    auto* timer = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    // The timer's handler is const when called, so the position is kept behind a pointer where it
    // can move on.
    auto next = std::make_shared<std::size_t>(0);
    clock->start();
    QObject::connect(timer, &QTimer::timeout, qApp,
                     [timer, clock, next, boundMs, steps = std::move(steps), onFailure = std::move(onFailure)] {
                         // At most one step finishes per tick, and the event loop gets to run
                         // before the next one starts. The clock starts again with each finished
                         // step, so with a 60 s bound a road of eight steps may take longer than a
                         // minute in all.
                         if (*next < steps.size() && steps[*next].done()) {
                             ++*next;
                             clock->restart();
                         }
                         // Checked before the bound, so finishing the last step can't be reported
                         // as a failure. It also keeps the index below within the vector, and an
                         // empty list of steps ends here at the first tick.
                         if (*next == steps.size()) {
                             timer->stop();
                             timer->deleteLater();
                             return;
                         }
                         if (clock->elapsed() <= boundMs)
                             return;
                         printLine({QStringLiteral("remove-failed"), steps[*next].name});
                         // Runs before the quit is asked for, while the application's pages and
                         // windows can still be read. An empty function is allowed and skipped.
                         if (onFailure)
                             onFailure();
                         timer->stop();
                         timer->deleteLater();
                         quitSoon();
                     });
    timer->start(50);
}

// What the remove road has seen so far. Main thread.
struct RemoveRoad {
    // Held weakly, so a road waiting in a timer does not keep the workflow alive. Each lookup
    // below locks it and answers null when it is gone.
    std::weak_ptr<ui::AppWorkflow> workflow;
    // The page the rows are ticked on and the mode chosen in the sheet.
    model::DisplayElement element = model::DisplayElement::biggestFiles;
    removal::RemoveMode mode = removal::RemoveMode::toTrash;
    QStringList names;
    // The figures from before the removal. The last step waits until the page and the sidebar have
    // both fallen below them.
    qint64 sidebarBefore = -1;
    int rowsBefore = 0;
    // Names for which Return has already been sent. The tick shows only after the model has
    // answered, and until then a further tick of the timer must not send the key again.
    std::set<QString> pressed;
    // The list shown when the button was pressed. Keeping it alive also keeps its address taken,
    // so a different pointer later on surely means a different list.
    std::shared_ptr<displaylists::RemoveViewRepresentation> listAtStart;
    // TANDREL_TEST_PROBE_RESCAN=1: scan again after the removal instead of quitting.
    bool rescanAfter = false;

    ui::DefaultCategoryWithPreviewPresenterImpl* page() const
    {
        auto self = workflow.lock();
        return self ? shownFilesPage(*self) : nullptr;
    }
    // The view of the page on screen, of whatever kind.
    QWidget* shownView() const
    {
        auto self = workflow.lock();
        auto* content = self ? self->shownContent() : nullptr;
        return content ? content->view() : nullptr;
    }
    ui::RemovePresenterImpl* sheet() const
    {
        auto self = workflow.lock();
        // Null while no sheet is open and also when the sheet is of another kind, so this serves
        // both to wait for the remove sheet and to notice that it has closed.
        return self ? dynamic_cast<ui::RemovePresenterImpl*>(self->mainWindowPresenter().sheetPresenter().get())
                    : nullptr;
    }
    // The sidebar row of the page: bytes and text; -1 before its figures.
    std::pair<qint64, QString> sidebarFigure() const
    {
        auto self = workflow.lock();
        if (!self)
            return {-1, {}};
        const auto& model = self->leftColumnPresenter().appContentGroupsPresenter().model();
        const auto row = model.rowOf(ui::AppCategoryGroupType::elementType(element));
        // The figure counts as missing when the sidebar has no such row or no infos yet. The
        // opening steps wait for a value of 0 or more before they note it as the starting point.
        if (!row || !model.hasInfos())
            return {-1, {}};
        const QModelIndex index = model.index(*row);
        return {index.data(ui::AppContentGroupsModel::SizeRole).toLongLong(),
                index.data(ui::AppContentGroupsModel::SizeTextRole).toString()};
    }
    static ui::CommonOutlineView* fileList(ui::DefaultCategoryWithPreviewPresenterImpl& shown)
    {
        auto* list = dynamic_cast<ui::FileListPresenterImpl*>(shown.page().fileListPresenter().get());
        // Null when the page's list is of another kind or has no controller yet. The ticking step
        // then simply tries again.
        auto* controller = list ? list->listPresenter().controller() : nullptr;
        return controller ? controller->outlineView() : nullptr;
    }
    static std::shared_ptr<displaylists::FileItemDisplayImpl> fileNamed(
        ui::DefaultCategoryWithPreviewPresenterImpl& shown, const QString& name)
    {
        std::shared_ptr<displaylists::FileItemDisplayImpl> found;
        displaylists::enumerateItems(*shown.page().displayStructure(),
                                     [&](const std::shared_ptr<displaylists::BaseListDisplayItem>& item, bool& stop) {
                                         // Names are compared without their folders, and the first
                                         // match ends the enumeration. Of two files with the same
                                         // name on the page, only the first can be reached.
                                         auto file = std::dynamic_pointer_cast<displaylists::FileItemDisplayImpl>(item);
                                         if (file && baseName(file->url()) == name) {
                                             found = std::move(file);
                                             stop = true;
                                         }
                                     });
        return found;
    }
    QStringList fileNames(ui::DefaultCategoryWithPreviewPresenterImpl& shown) const
    {
        QStringList files;
        displaylists::enumerateItems(*shown.page().displayStructure(),
                                     [&](const std::shared_ptr<displaylists::BaseListDisplayItem>& item, bool&) {
                                         if (auto file =
                                                 std::dynamic_pointer_cast<displaylists::FileItemDisplayImpl>(item))
                                             files << baseName(file->url());
                                     });
        return files;
    }
    void printPageAndSidebar(const QString& pageTag, const QString& sidebarTag) const
    {
        // With another kind of page on screen, or none, only the sidebar line is printed. The
        // failure report relies on this, since it may run at any point of the road.
        if (auto* shown = page()) {
            printLine({pageTag, QString::number(fileRows(*shown)), selectionBarText(*shown)});
            printLine(QStringList{QStringLiteral("page-files")} + fileNames(*shown));
        }
        const auto [bytes, text] = sidebarFigure();
        printLine({sidebarTag, QString::number(bytes), text});
    }

    // Moves the list's current row to the file by arrow keys, then ticks it with Return.
    bool tick(const QString& name)
    {
        auto* shown = page();
        auto* list = shown ? fileList(*shown) : nullptr;
        const auto file = shown ? fileNamed(*shown, name) : nullptr;
        if (!list || !file || !list->isVisible())
            return false;
        // The step's only way to succeed: the line is printed once the display item itself says it
        // is selected, not when the key was sent. A file that is already ticked passes without any
        // key.
        if (file->selected()) {
            printLine({QStringLiteral("ticked"), name});
            return true;
        }
        if (pressed.count(name))
            return false;  // the model's answer is on its way
        // A file may be in the structure without having a row in the view at the moment. The step
        // then waits for one.
        const int target = list->rowForItem(file.get());
        if (target < 0)
            return false;
        list->setFocus(Qt::OtherFocusReason);
        const auto currentItem = shown->page().fileListPresenter()->selectedItem();
        const int current = currentItem ? list->rowForItem(currentItem.get()) : -1;
        // Each call sends a single key. From row 2 to row 5 it takes three calls with Down, a
        // fourth with Return, and at least one more that finds the file ticked. With no current
        // row the value is -1, so the walk begins with Down.
        if (current == target) {
            sendKey(list, Qt::Key_Return, QStringLiteral("\r"));
            pressed.insert(name);
        } else {
            sendKey(list, current < target ? Qt::Key_Down : Qt::Key_Up, QString());
        }
        return false;
    }

    // A question about removing permanently is answered as a careful user
    // would who asked for the Trash: No. One who chose to remove permanently
    // confirms it (the button that accepts, whatever its words).
    void answerQuestions() const
    {
        // Asked again at each tick of the run, since nothing tells the probe when a question
        // opens. Only visible boxes with the alert's object name are touched.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible() || box->objectName() != QStringLiteral("alert"))
                continue;
            printLine({QStringLiteral("question"), oneLine(box->text()), oneLine(box->informativeText())});
            for (QAbstractButton* button : box->buttons()) {
                // The accepting button is known by its role, because its words may differ from
                // question to question. The refusing one is found by its text. One click per box
                // is enough, hence the break.
                const auto role = box->buttonRole(button);
                const bool accepts = role == QMessageBox::AcceptRole || role == QMessageBox::YesRole ||
                    role == QMessageBox::DestructiveRole;
                if (mode == removal::RemoveMode::permanently ? accepts : button->text() == QStringLiteral("No")) {
                    click(button);
                    break;
                }
            }
        }
    }

    // Prints each row of the finished sheet under its result group; a failed
    // row's mark is clicked and the explanation it opens is printed with it.
    bool printResults() const
    {
        auto* shown = sheet();
        if (!shown)
            return false;
        auto& table = shown->tablePresenter();
        ui::CommonOutlineView& outline = table.outlineView();
        auto* controller = table.listPresenter().controller();
        if (!controller)
            return false;
        // The heading last passed applies to the rows below it. It stays empty where the sheet
        // shows no result heading above a row.
        QString group;
        for (int row = 0; row < outline.numberOfRows(); ++row) {
            const auto item = outline.itemAtRow(row);
            if (auto header = std::dynamic_pointer_cast<displaylists::RemoveResultGroupItem>(item)) {
                group = QString::fromStdString(header->title());
                continue;
            }
            // Folder rows are neither headings nor files and are passed over, so the output has
            // one line for each file row.
            const auto file = std::dynamic_pointer_cast<displaylists::RemoveItem>(item);
            if (!file)
                continue;
            QString reason;
            if (file->state().isFailed()) {
                // The row has to be inside the visible part before its rectangle is taken, for the
                // click below goes to a point in the viewport.
                outline.scrollTo(outline.model()->index(row, 0));
                auto* cell = dynamic_cast<ui::RemoveItemCellPainter*>(controller->cellPainterForItem(item));
                if (!cell)
                    return false;
                // The mark belongs to a painted cell and is no widget in the row, so the click
                // goes to the viewport at the place where the cell says the mark lies.
                click(outline.viewport(), cell->stateButtonRect(outline.rectOfRow(row)).center());
                auto* popover = cell->stateButton().popover();
                reason = popover && popover->isVisible() ? oneLine(popover->textField()->text())
                                                         : QStringLiteral("(no explanation opened)");
                // Closed before the next row is handled, so each failed row is read from a popover
                // it opened itself and none is left over the sheet.
                if (popover)
                    popover->close();
            }
            printLine({QStringLiteral("result"), group, baseName(file->url()), reason});
        }
        return true;
    }
};

// Next on the page, the sheet set to the road's mode, the button, the run
// with its questions answered, the results, Close: the road from any page's
// ticks to the page after removal.
void appendSheetSteps(std::vector<ProbeStep>& steps, const std::shared_ptr<RemoveRoad>& road)
{
    steps.push_back({QStringLiteral("next"), [road] {
                         auto* view = road->shownView();
                         // Found by its object name in whatever page is shown, which lets plain
                         // and grouped pages share these steps. The button is waited for until it
                         // is enabled, as the ticks reach the page only through the model.
                         auto* next = view ? view->findChild<QAbstractButton*>(QStringLiteral("nextBtn")) : nullptr;
                         if (!next || !next->isVisible() || !next->isEnabled())
                             return false;
                         printLine({QStringLiteral("page-ticked"), selectionBarTextOf(view)});
                         click(next);
                         return true;
                     }});
    steps.push_back(
        {QStringLiteral("sheet"), [road] {
             auto* shown = road->sheet();
             auto* controller = shown ? shown->viewController() : nullptr;
             // The sheet can be visible before its list has arrived. Only a list in its base
             // state, with the button enabled, is ready to be run.
             if (!controller || !controller->isVisible() || !controller->viewRepresentation() ||
                 !controller->viewRepresentation()->state().isBase() || !controller->buttonRight()->isEnabled())
                 return false;
             // The run goes where the probe says (the Trash unless told): the
             // mode is chosen in the sheet's menu when another is set.
             const QString wanted = QString::fromStdString(removal::removeModeTitle(road->mode));
             // Read before the menu is touched, so the printed line holds the title the sheet
             // opened with as well as the one after the choice.
             const QString stored = controller->removeOptionButton()->title().trimmed();
             if (controller->storedRemoveMode() != road->mode) {
                 click(controller->removeOptionButton());
                 for (QAction* action : controller->sortMenu()->actions())
                     if (action->text() == wanted)
                         action->trigger();
                 // Triggering an action from code does not close the menu as a click on it would,
                 // so it is closed here.
                 controller->sortMenu()->close();
             }
             printLine({QStringLiteral("sheet"), controller->viewTitle()->text(), stored,
                        controller->removeOptionButton()->title().trimmed(), controller->buttonRight()->title()});
             return true;
         }});
    steps.push_back({QStringLiteral("remove"), [road] {
                         auto* shown = road->sheet();
                         auto* controller = shown ? shown->viewController() : nullptr;
                         // The mode is checked again right before the click that removes files. If
                         // the choice in the menu did not take, the step waits here and the run
                         // never starts.
                         if (!controller || !controller->buttonRight()->isEnabled() ||
                             controller->storedRemoveMode() != road->mode)
                             return false;
                         // Noted before the click, since the click is what leads to a new list and
                         // the next step compares against this one.
                         road->listAtStart = controller->viewRepresentation();
                         click(controller->buttonRight());
                         return true;
                     }});
    // The run has ended once the sheet shows the list fetched after it.
    steps.push_back({QStringLiteral("run"), [road] {
                         // Comes before the sheet is looked at, since a run may be waiting for the
                         // answer.
                         road->answerQuestions();
                         auto* shown = road->sheet();
                         auto* controller = shown ? shown->viewController() : nullptr;
                         // All of these are needed. The list from the start may itself turn to
                         // completed, so the sheet must no longer be removing, must show another
                         // list, and that list must be completed.
                         if (!controller || controller->isRemoving() || !controller->viewRepresentation() ||
                             controller->viewRepresentation() == road->listAtStart ||
                             !controller->viewRepresentation()->state().isCompleted())
                             return false;
                         printLine({QStringLiteral("finished"), controller->viewTitle()->text()});
                         return true;
                     }});
    steps.push_back({QStringLiteral("results"), [road] { return road->printResults(); }});
    steps.push_back({QStringLiteral("close"), [road] {
                         auto* shown = road->sheet();
                         // The step is done only when the sheet is gone, never by the click
                         // itself. Until then each call looks for the button again, on either
                         // side, by its title.
                         if (!shown)
                             return true;
                         auto* controller = shown->viewController();
                         for (ui::CustomButton* button : {controller->buttonLeft(), controller->buttonRight()})
                             if (button->isVisible() && button->isEnabled() &&
                                 button->title() == QStringLiteral("Close")) {
                                 click(button);
                                 break;
                             }
                         return false;
                     }});
}

void driveRemoval(std::weak_ptr<ui::AppWorkflow> weak, bool rescanAfter)
{
    // The steps and the failure report share this one road, and it lives as long as the timer's
    // handler that holds them.
    auto road = std::make_shared<RemoveRoad>();
    road->workflow = weak;
    road->rescanAfter = rescanAfter;
    const char* tick = std::getenv("TANDREL_TEST_PROBE_TICK");
    // One file name per line, with empty lines dropped: "a.txt", an empty line and "b.txt" give
    // two names, and so two ticking steps.
    road->names = QString::fromUtf8(tick ? tick : "").split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const char* page = std::getenv("TANDREL_TEST_PROBE_PAGE");
    if (page && std::strcmp(page, "downloads") == 0)
        road->element = model::DisplayElement::downloads;
    // Only the exact word switches to permanent removal. A missing variable or any other value
    // leaves the Trash.
    const char* mode = std::getenv("TANDREL_TEST_PROBE_MODE");
    if (mode && std::strcmp(mode, "permanently") == 0)
        road->mode = removal::RemoveMode::permanently;
    if (auto workflow = weak.lock())
        workflow->leftColumnPresenter().appContentGroupsPresenter().selectCategory(
            ui::AppCategoryGroupType::elementType(road->element));

    std::vector<ProbeStep> steps;
    steps.push_back({QStringLiteral("open"), [road] {
                         auto* shown = road->page();
                         if (!shown || !shown->view()->isVisible() || road->sidebarFigure().first < 0)
                             return false;
                         // Every named file must be on the page before the first is ticked. A name
                         // that never appears makes this step run out of time, and nothing has
                         // been removed by then.
                         for (const QString& name : road->names)
                             if (!RemoveRoad::fileNamed(*shown, name))
                                 return false;
                         road->sidebarBefore = road->sidebarFigure().first;
                         road->rowsBefore = static_cast<int>(fileRows(*shown));
                         road->printPageAndSidebar(QStringLiteral("page-before"), QStringLiteral("sidebar-before"));
                         return true;
                     }});
    // A step for each name gives each its own bound and its own name in a failure line.
    for (const QString& name : road->names)
        steps.push_back({QStringLiteral("tick ") + name, [road, name] { return road->tick(name); }});
    appendSheetSteps(steps, road);
    // The page drops the removed file and the sidebar its size.
    steps.push_back({QStringLiteral("after"), [road] {
                         auto* shown = road->page();
                         // The page and the sidebar may be updated at different moments, so both
                         // are waited for. With 12 rows before, a count of 11 or less is accepted
                         // once the sidebar's bytes have dropped too.
                         if (!shown || static_cast<int>(fileRows(*shown)) >= road->rowsBefore ||
                             road->sidebarFigure().first >= road->sidebarBefore)
                             return false;
                         road->printPageAndSidebar(QStringLiteral("page-after"), QStringLiteral("sidebar-after"));
                         printLine({QStringLiteral("remove-done")});
                         auto self = road->workflow.lock();
                         // With a rescan the application keeps running after this last step. The
                         // observer set in installShellProbe takes over when the scan ends.
                         if (road->rescanAfter && self)
                             self->startScan();  // the scan-finished observer prints and quits
                         else
                             quitSoon();
                         return true;
                     }});
    runSteps(std::move(steps), 60'000,
             [road] { road->printPageAndSidebar(QStringLiteral("page-now"), QStringLiteral("sidebar-now")); });
}

// ---- TANDREL_TEST_PROBE=grouped: a grouped page (TANDREL_TEST_PROBE_CATEGORY
// = sameNameFiles, photosessions or duplicateFiles); TANDREL_TEST_PROBE_TICK
// names the file of the first group to tick with Return, or is "all" for the
// group's Select All, or "category" for the bar's Auto Select of every group.

ui::GroupListWithFileListPresenterImpl* shownGroupedPage(ui::AppWorkflow& workflow)
{
    auto* page = dynamic_cast<ui::GroupedCategoryPresenterImpl*>(workflow.shownContent());
    // A page whose groups have not arrived, or that has none to show, counts as not shown. The
    // step after the removal uses this to recognise a category left empty.
    return page && page->page().groupsStructure() ? &page->page() : nullptr;
}

std::size_t groupRows(ui::GroupListWithFileListPresenterImpl& page)
{
    std::size_t groups = 0;
    displaylists::enumerateItems(*page.groupsStructure(),
                                 [&](const std::shared_ptr<displaylists::BaseListDisplayItem>& item, bool&) {
                                     // Groups come in two unrelated display types, depending on
                                     // the category, and both count as one group. The items of
                                     // other types are passed over.
                                     if (dynamic_cast<const displaylists::GroupDisplayItem*>(item.get()) ||
                                         dynamic_cast<const displaylists::SameNamesGroupDisplayItem*>(item.get()))
                                         ++groups;
                                 });
    return groups;
}

ui::CommonOutlineView* groupFileList(ui::GroupListWithFileListPresenterImpl& page)
{
    auto* controller = page.filesListWithPreviewPresenter().fileListPresenter().listPresenter().controller();
    return controller ? controller->outlineView() : nullptr;
}

// The chosen group's file rows as (name, row, ticked).
struct ShownFile {
    QString name;
    int row;
    bool ticked;
};
// Lists the rows of the chosen group as they stand now; row numbers may change with the list, so
// callers ask again each time. On a same-names page the folder is added to tell equal names apart:
// /scan/x/a.txt becomes "a.txt@x". Without a list the result is empty.
std::vector<ShownFile> groupFiles(ui::GroupListWithFileListPresenterImpl& page)
{
    std::vector<ShownFile> files;
    auto* list = groupFileList(page);
    for (int row = 0; list && row < list->numberOfRows(); ++row) {
        const auto item = list->itemAtRow(row);
        if (auto file = std::dynamic_pointer_cast<displaylists::FileItemDisplayImpl>(item))
            files.push_back({baseName(file->url()), row, file->selected()});
        else if (auto same = std::dynamic_pointer_cast<displaylists::SameNamesFileItemDisplayImpl>(item))
            files.push_back({baseName(same->url()) + QLatin1Char('@') +
                                 QString::fromStdString(same->url()).section(QLatin1Char('/'), -2, -2),
                             row, same->selected()});
    }
    return files;
}

void driveGroupedRemoval(std::weak_ptr<ui::AppWorkflow> weak)
{
    auto road = std::make_shared<RemoveRoad>();
    road->workflow = weak;
    const char* category = std::getenv("TANDREL_TEST_PROBE_CATEGORY");
    // The default for a missing or unknown category name.
    road->element = model::DisplayElement::sameNameFiles;
    if (category && std::strcmp(category, "photosessions") == 0)
        road->element = model::DisplayElement::photosessions;
    else if (category && std::strcmp(category, "duplicateFiles") == 0)
        road->element = model::DisplayElement::duplicateFiles;
    const char* tick = std::getenv("TANDREL_TEST_PROBE_TICK");
    const QString wanted = QString::fromUtf8(tick ? tick : "");
    if (auto workflow = weak.lock())
        workflow->leftColumnPresenter().appContentGroupsPresenter().selectCategory(
            ui::AppCategoryGroupType::elementType(road->element));
    // The page is looked up on each call and not kept, because it may be replaced by the empty
    // state while the road is still running.
    auto page = [road]() -> ui::GroupListWithFileListPresenterImpl* {
        auto self = road->workflow.lock();
        return self ? shownGroupedPage(*self) : nullptr;
    };
    // Holds the number of groups from the opening step for the last one, which needs fewer of them
    // to call the removal finished.
    auto groupsBefore = std::make_shared<std::size_t>(0);
    // A category left without groups shows its empty state instead of the page: no groups, no files.
    auto print = [road, page](const QString& tag) {
        // Also used after the page has gone. It then reports 0 groups and a files line with
        // nothing but its tag.
        auto* shown = page();
        QStringList files{tag + QStringLiteral("-files")};
        if (shown)
            for (const auto& file : groupFiles(*shown))
                files << file.name + (file.ticked ? QStringLiteral(" ticked") : QString());
        printLine({tag, QString::number(shown ? groupRows(*shown) : 0), selectionBarTextOf(road->shownView())});
        printLine(files);
        const auto [bytes, text] = road->sidebarFigure();
        printLine({tag + QStringLiteral("-sidebar"), QString::number(bytes), text});
    };

    std::vector<ProbeStep> steps;
    steps.push_back({QStringLiteral("open"), [road, page, print, groupsBefore] {
                         auto* shown = page();
                         // Groups on the left are not enough: the files of the chosen group must
                         // be listed as well, since the next step works on them.
                         if (!shown || !road->shownView()->isVisible() || road->sidebarFigure().first < 0 ||
                             groupFiles(*shown).empty())
                             return false;
                         *groupsBefore = groupRows(*shown);
                         road->sidebarBefore = road->sidebarFigure().first;
                         print(QStringLiteral("grouped-before"));
                         return true;
                     }});
    // One flag for the whole ticking step. Whichever of the three ways is taken, its click or its
    // Return is sent once, and later calls only look for the effect.
    auto pressed = std::make_shared<bool>(false);
    steps.push_back(
        {QStringLiteral("tick"), [road, page, wanted, pressed] {
             auto* shown = page();
             auto* list = shown ? groupFileList(*shown) : nullptr;
             if (!list)
                 return false;
             const auto files = groupFiles(*shown);
             // "category": the bar's Auto Select over every group,
             // done once the chosen group shows a tick.
             if (wanted == QStringLiteral("category")) {
                 // One tick in the chosen group is enough proof here, since Auto Select may leave
                 // some of a group's files unticked.
                 if (std::any_of(files.begin(), files.end(), [](const ShownFile& f) { return f.ticked; }))
                     return true;
                 auto* button = road->shownView()->findChild<QAbstractButton*>(QStringLiteral("selectionActionButton"));
                 if (!*pressed && button && button->isVisible() && button->isEnabled()) {
                     click(button);
                     *pressed = true;
                 }
                 return false;
             }
             if (wanted == QStringLiteral("all")) {
                 // Select All is done when every listed file of the group shows its tick. The test
                 // stands before the click, so a group that was ticked already needs none.
                 if (std::all_of(files.begin(), files.end(), [](const ShownFile& f) { return f.ticked; }))
                     return true;
                 if (!*pressed) {
                     // The cast is to a reference, so a panel of another type would throw and not
                     // give null.
                     auto& panel = dynamic_cast<ui::GroupSelectionActionsPresenterImpl&>(
                         shown->filesListWithPreviewPresenter().groupSelectionActionsPresenter());
                     click(&panel.viewController().autoSelectButton());
                     *pressed = true;
                 }
                 // The photo series' warning: OK.
                 for (QWidget* widget : QApplication::topLevelWidgets())
                     if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                         for (QAbstractButton* button : box->buttons())
                             if (button->text() == QStringLiteral("OK")) {
                                 // Printed before the click, as the box may be gone after it.
                                 printLine({QStringLiteral("warning"), oneLine(box->text())});
                                 click(button);
                             }
                 return false;
             }
             // The wanted name is compared with the form groupFiles builds, so on a same-names
             // page it has to carry the folder, as in "a.txt@x".
             const auto found =
                 std::find_if(files.begin(), files.end(), [&](const ShownFile& f) { return f.name == wanted; });
             if (found == files.end())
                 return false;
             if (found->ticked)
                 return true;
             if (*pressed)
                 return false;  // the model's answer is on its way
             list->setFocus(Qt::OtherFocusReason);
             const auto currentItem = shown->filesListWithPreviewPresenter().fileListPresenter().selectedItem();
             const int current = currentItem ? list->rowForItem(currentItem.get()) : -1;
             // The same walk as on a plain page: one arrow key per call until the current row is
             // the wanted one, then Return. Going one row at a time sends the list the keys a user
             // would send.
             if (current == found->row) {
                 sendKey(list, Qt::Key_Return, QStringLiteral("\r"));
                 *pressed = true;
             } else {
                 sendKey(list, current < found->row ? Qt::Key_Down : Qt::Key_Up, QString());
             }
             return false;
         }});
    appendSheetSteps(steps, road);
    // The group leaves the list (or keeps only what was not ticked) and the sidebar drops.
    steps.push_back({QStringLiteral("after"), [road, page, print, groupsBefore, wanted] {
                         auto* shown = page();
                         // The view must exist because the printing below reads the bar's texts
                         // from it.
                         if (road->sidebarFigure().first >= road->sidebarBefore || !road->shownView())
                             return false;
                         // While the page still shows groups there must be fewer than before, for
                         // instance 2 after 3. When no groups are left, `shown` is null and the
                         // sidebar's drop alone decides.
                         if (shown && groupRows(*shown) >= *groupsBefore)
                             return false;
                         print(QStringLiteral("grouped-after"));
                         printLine({QStringLiteral("remove-done")});
                         quitSoon();
                         return true;
                     }});
    runSteps(std::move(steps), 60'000, [print, road] {
        print(QStringLiteral("grouped-now"));
        // Lists every visible top-level window, so a dialog nobody answered shows up in the
        // report. The sheet's line adds whether a run is still going and whether the list has
        // changed since the start, each as 1 or 0.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible())
                printLine({QStringLiteral("window"), QString::fromUtf8(widget->metaObject()->className()),
                           widget->objectName(), oneLine(widget->windowTitle())});
        if (auto* shown = road->sheet())
            if (auto* controller = shown->viewController())
                printLine({QStringLiteral("sheet-now"), controller->viewTitle()->text(),
                           QString::number(controller->isRemoving()),
                           QString::number(controller->viewRepresentation() != road->listAtStart)});
    });
}

// ---- TANDREL_TEST_PROBE=settings

void printSidebar(ui::AppWorkflow& workflow, const char* tag)
{
    const auto& model = workflow.leftColumnPresenter().appContentGroupsPresenter().model();
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        // Rows that are not categories have no figure of their own to compare and are left out.
        if (!index.data(ui::AppContentGroupsModel::IsCategoryRole).toBool())
            continue;
        printLine({QString::fromUtf8(tag), model.typeAt(row).title(),
                   QString::number(index.data(ui::AppContentGroupsModel::SizeRole).toLongLong())});
    }
}

// The settings window's road: Preferences from the menu, Add Folder, the
// folder typed into the panel and chosen, Screenshots unticked with Space,
// the window closed with Esc, Start Over from the menu; after that scan the
// sidebar and the Largest Files page.
void driveSettings(std::weak_ptr<ui::AppWorkflow> weak)
{
    const char* folderVariable = std::getenv("TANDREL_TEST_PROBE_FOLDER");
    const QString folder = QString::fromUtf8(folderVariable ? folderVariable : "");
    auto self = weak.lock();
    if (!self)
        return;
    // Taken before anything is changed, so it can be set against the figures printed after the
    // second scan.
    printSidebar(*self, "sidebar-before");
    // Null until the settings window exists. The later steps call it without a check because the
    // opening step has already seen the window.
    auto dialog = [weak]() -> QDialog* {
        auto workflow = weak.lock();
        return workflow && workflow->settingsWindow() ? workflow->settingsWindow()->window() : nullptr;
    };
    auto picker = [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QStringLiteral("folderPicker") && window->isVisible())
                return qobject_cast<QFileDialog*>(window);
        // The cast gives both returns of the lambda the same type. A bare nullptr would have a
        // type of its own, and the return type could not be deduced.
        return static_cast<QFileDialog*>(nullptr);
    };
    std::vector<ProbeStep> steps;
    steps.push_back({QStringLiteral("open"), [weak, dialog] {
                         auto workflow = weak.lock();
                         if (!workflow)
                             return false;
                         workflow->responder().actionFor(ui::MainMenuActionType::preferences)->trigger();
                         // The window is looked for right after the menu action, so this can
                         // succeed in the first call. Otherwise the action is triggered again at
                         // the next tick.
                         return dialog() && dialog()->isVisible();
                     }});
    steps.push_back({QStringLiteral("add"), [dialog, picker] {
                         auto* button = dialog()->findChild<QPushButton*>(QStringLiteral("addFolderButton"));
                         if (!button || !button->isVisible())
                             return false;
                         // The button is clicked only while no panel is open, so repeated calls do
                         // not ask for a second one.
                         if (!picker())
                             click(button);
                         return picker() != nullptr;
                     }});
    steps.push_back({QStringLiteral("choose"), [picker, folder] {
                         auto* panel = picker();
                         // This is the name Qt gives the line edit inside its own file dialog. The
                         // step depends on that dialog being used and not the platform's native
                         // one.
                         auto* name = panel ? panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
                         if (!name)
                             return false;
                         name->setFocus();
                         name->setText(folder);
                         sendKey(name, Qt::Key_Return, QStringLiteral("\r"));
                         return true;
                     }});
    steps.push_back({QStringLiteral("listed"), [dialog, picker, folder] {
                         // Return may leave the panel open for a moment, so its closing is waited
                         // for first. The list is then searched for the exact text, which means
                         // the folder must be written as the list shows it.
                         if (picker())
                             return false;
                         auto* list = dialog()->findChild<QListWidget*>(QStringLiteral("folderList"));
                         if (!list || list->findItems(folder, Qt::MatchExactly).isEmpty())
                             return false;
                         printLine({QStringLiteral("folder-added"), folder});
                         return true;
                     }});
    steps.push_back({QStringLiteral("untick"), [dialog] {
                         auto* bar = dialog()->findChild<ui::ToolbarView*>();
                         if (!bar || bar->buttons().size() < 2)
                             return false;
                         // Switches to the second tab, where the category boxes are looked for.
                         // Doing so again on a later call only chooses the same tab.
                         click(bar->buttons()[1]);
                         // The box's name ends in the numeric value of the category's enumerator,
                         // so it follows the enum if its values change.
                         auto* box = dialog()->findChild<QCheckBox*>(
                             QStringLiteral("category_%1").arg(static_cast<int>(model::DisplayElement::screenshots)));
                         if (!box || !box->isVisible())
                             return false;
                         // Space flips the box, so it is sent only while the box is still checked.
                         // A box that was unticked from the start passes as it is.
                         if (box->isChecked())
                             sendKey(box, Qt::Key_Space, QStringLiteral(" "));
                         return !box->isChecked();
                     }});
    steps.push_back({QStringLiteral("close"), [dialog, weak] {
                         // Esc is sent once more on each call while the window stays open. Start
                         // Over waits until it has closed.
                         sendKey(dialog(), Qt::Key_Escape, QString());
                         if (dialog()->isVisible())
                             return false;
                         auto workflow = weak.lock();
                         workflow->responder().actionFor(ui::MainMenuActionType::startOver)->trigger();
                         return true;
                     }});
    // Nothing here quits on success. Start Over leads to a second scan, and its end brings
    // printSettingsResult. On a failure there is no extra report, so the handler is empty.
    runSteps(std::move(steps), 20'000, {});
}

void printSettingsResult(ui::AppWorkflow& workflow)
{
    printSidebar(workflow, "sidebar-after");
    workflow.leftColumnPresenter().appContentGroupsPresenter().selectCategory(
        ui::AppCategoryGroupType::elementType(model::DisplayElement::biggestFiles));
    // Borrowed only for its way of finding the page and listing its files; nothing is removed on
    // this road.
    auto road = std::make_shared<RemoveRoad>();
    road->workflow = workflow.weak_from_this();
    runSteps({{QStringLiteral("page"),
               [road] {
                   auto* shown = road->page();
                   if (!shown || !shown->view()->isVisible())
                       return false;
                   printLine(QStringList{QStringLiteral("page-files")} + road->fileNames(*shown));
                   printLine({QStringLiteral("settings-done")});
                   quitSoon();
                   return true;
               }}},
             20'000, {});
}

}  // namespace

// Call it before the first scan ends, as all roads start from the scan-finished observer. Without
// the variable, or with an unknown value, it returns and leaves the application as it is.
void installShellProbe(const std::shared_ptr<ui::AppWorkflow>& workflow)
{
    const char* probe = std::getenv("TANDREL_TEST_PROBE");
    if (probe && std::strcmp(probe, "settings") == 0) {
        // The settings road spans two scans. The first end opens the settings window, the second
        // prints the result, and further ones are ignored.
        auto scans = std::make_shared<int>(0);
        // The workflow stores this observer, so a strong pointer inside it would make the workflow
        // keep itself alive.
        workflow->setScanFinishedObserver([weak = std::weak_ptr<ui::AppWorkflow>(workflow), scans] {
            auto self = weak.lock();
            if (!self)
                return;
            ++*scans;
            if (*scans == 1)
                driveSettings(weak);
            else if (*scans == 2)
                printSettingsResult(*self);
        });
        return;
    }
    const bool page = probe && std::strcmp(probe, "page") == 0;
    const bool remove = probe && std::strcmp(probe, "remove") == 0;
    const bool grouped = probe && std::strcmp(probe, "grouped") == 0;
    if (page || remove || grouped) {
        const char* rescan = std::getenv("TANDREL_TEST_PROBE_RESCAN");
        // The second scan is offered for the plain removal road only; on the other roads the
        // variable has no effect.
        const bool rescanAfter = remove && rescan && std::strcmp(rescan, "1") == 0;
        // Driven once, after the first finished scan; with a rescan after the
        // removal, the window measure of both scans.
        auto started = std::make_shared<bool>(false);
        workflow->setScanFinishedObserver(
            [weak = std::weak_ptr<ui::AppWorkflow>(workflow), started, page, grouped, rescanAfter] {
                // Printed before the flag is set, so the first scan gives "window" and the one
                // after the removal "window-rescan".
                if (rescanAfter)
                    printWindowMeasure(*started ? "window-rescan" : "window");
                // A scan that ends later must not start the road again. With a rescan, its end is
                // also the end of the whole run.
                if (*started) {
                    if (rescanAfter)
                        quitSoon();
                    return;
                }
                *started = true;
                if (page)
                    drivePage(weak);
                else if (grouped)
                    driveGroupedRemoval(weak);
                else
                    driveRemoval(weak, rescanAfter);
            });
        return;
    }
    if (!probe || std::strcmp(probe, "sidebar") != 0)
        return;
    // Installed before any scan result is awaited, because the grant-access screen comes up
    // instead of a scan. The application object owns the filter.
    qApp->installEventFilter(new GrantScreenWatch(qApp));
    // The watch is a child of the window, so it goes with the window if no paint ever comes.
    if (QWidget* window = workflow->mainWindow())
        window->installEventFilter(new FirstPaintWatch(window));
    const char* quit = std::getenv("TANDREL_TEST_PROBE_QUIT");
    const bool quitAfter = quit && std::strcmp(quit, "1") == 0;
    workflow->setScanFinishedObserver([weak = std::weak_ptr<ui::AppWorkflow>(workflow), quitAfter] {
        auto self = weak.lock();
        if (!self)
            return;
        const auto& model = self->leftColumnPresenter().appContentGroupsPresenter().model();
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row);
            if (!index.data(ui::AppContentGroupsModel::IsCategoryRole).toBool())
                continue;
            // Each line holds the title, the size in bytes, the size as the sidebar words it, and
            // 1 if the row still counts as scanning. The cast makes the number match the format's
            // %lld on every platform.
            std::printf("row\t%s\t%lld\t%s\t%d\n", model.typeAt(row).title().toUtf8().constData(),
                        static_cast<long long>(index.data(ui::AppContentGroupsModel::SizeRole).toLongLong()),
                        index.data(ui::AppContentGroupsModel::SizeTextRole).toString().toUtf8().constData(),
                        index.data(ui::AppContentGroupsModel::ScanningRole).toBool() ? 1 : 0);
        }
        // The window measure: every sidebar figure is shown now.
        printWindowMeasure("window");
        std::printf("scan-finished\n");
        std::fflush(stdout);
        // Without the quit variable the application stays open after the report, with the scanned
        // window on screen.
        if (quitAfter)
            quitSoon();
    });
}

}  // namespace tdl::e2e
