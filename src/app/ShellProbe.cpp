/*
 * Lets an end-to-end test watch and drive the running windows from inside the process, answering
 * with tab-separated lines on standard output. installShellProbe picks the mode and sets at most
 * one scan-finished observer. For the page probe that observer starts drivePage, a chain of polled
 * steps: each step sends its input and then starts the next one, which waits for the effect
 * without blocking the event loop. The steps hold the workflow weakly and hand earlier readings on
 * through shared values.
 */
#include "app/ShellProbe.h"

#include "displaylists/items/FileItemDisplayImpl.h"
#include "ui/pages/DefaultCategoryWithPreviewPresenterImpl.h"
#include "ui/shell/AppContentGroupsModel.h"
#include "ui/shell/AppContentGroupsPresenterImpl.h"
#include "ui/shell/AppWorkflow.h"
#include "ui/shell/LeftColumnPresenterIml.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tdl::app {

namespace {

// The quit is posted, so the timer step or observer that asks for it returns before the event loop
// ends.
void quitSoon()
{
    QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
}

// The page on screen, when it is a page of single files with its list.
ui::DefaultCategoryWithPreviewPresenterImpl* shownFilesPage(ui::AppWorkflow& workflow)
{
    auto* page = dynamic_cast<ui::DefaultCategoryWithPreviewPresenterImpl*>(workflow.shownContent());
    return page && page->page().displayStructure() ? page : nullptr;
}

// Needs a page from shownFilesPage, which has checked that the display structure is not null.
// Items of other classes are passed over, so the number is of files, not of all items in the list.
std::size_t fileRows(ui::DefaultCategoryWithPreviewPresenterImpl& page)
{
    std::size_t files = 0;
    displaylists::enumerateItems(*page.page().displayStructure(),
                                 [&](const std::shared_ptr<displaylists::BaseListDisplayItem>& item, bool&) {
                                     if (dynamic_cast<const displaylists::FileItemDisplayImpl*>(item.get()))
                                         ++files;
                                 });
    return files;
}

// Hidden and empty labels are left out, so a label that appears or goes changes the result just as
// a new text does.
QString selectionBarText(ui::DefaultCategoryWithPreviewPresenterImpl& page)
{
    QStringList texts;
    for (const QLabel* label : page.page().selectionStatePresenter()->view()->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            texts << label->text();
    return texts.join(QLatin1Char(' '));
}

void sendKey(QWidget* target, int key, const QString& text)
{
    // sendEvent delivers before it returns and takes no ownership, so both events can live on the
    // stack.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// Runs `step` every 50 ms until it answers true; after 20 s prints the failure and quits.
void every50ms(const char* name, std::function<bool()> step)
{
    // qApp owns the timer until the step succeeds or time runs out. It then goes by deleteLater,
    // because it must not be deleted inside its own timeout signal.
    auto* timer = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, clock, name, step = std::move(step)] {
        // The step is tried before the clock is read, so one that comes true on a late tick, say
        // at 20.03 s, still passes.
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

void drivePage(std::weak_ptr<ui::AppWorkflow> weak)
{
    const char* searchVariable = std::getenv("TANDREL_TEST_PROBE_SEARCH");
    const QString search = QString::fromUtf8(searchVariable ? searchVariable : "");
    if (auto workflow = weak.lock())
        workflow->leftColumnPresenter().appContentGroupsPresenter().selectCategory(
            ui::AppCategoryGroupType::elementType(model::DisplayElement::biggestFiles));
    // The open step writes this count and the search step compares against it; barBefore passes
    // from the search step to the selection step in the same way.
    auto before = std::make_shared<std::size_t>(0);
    auto barBefore = std::make_shared<QString>();
    every50ms("open", [weak, search, before, barBefore] {
        auto workflow = weak.lock();
        auto* page = workflow ? shownFilesPage(*workflow) : nullptr;
        if (!page || !page->view()->isVisible())
            return false;
        *before = fileRows(*page);
        std::printf("page\t%zu\n", *before);
        // Standard output into a pipe is block-buffered, so without the flush a waiting test would
        // not see the line until much later.
        std::fflush(stdout);
        auto* field = page->view()->findChild<QLineEdit*>();
        if (!field)
            return false;
        field->setFocus();
        // The line edit inserts the text an event carries, so the letters need no key codes and 0
        // will do.
        for (const QChar letter : search)
            sendKey(field, 0, QString(letter));
        // This timer has 20 s of its own, counted from the end of the typing. The file count has
        // to differ from the first one: with 120 files before, a search that still shows 120 ends
        // as page-failed.
        every50ms("search", [weak, search, before, barBefore] {
            auto again = weak.lock();
            auto* shown = again ? shownFilesPage(*again) : nullptr;
            if (!shown || fileRows(*shown) == *before)
                return false;
            std::printf("search\t%s\t%zu\n", search.toUtf8().constData(), fileRows(*shown));
            std::fflush(stdout);
            *barBefore = selectionBarText(*shown);
            // The bar has to be read before Return is sent, since the selection step waits for a
            // text that differs from that reading.
            auto* list = shown->page().fileListPresenter()->view();
            shown->page().fileListPresenter()->takeFocus();
            // The key goes to whichever widget takeFocus left with the focus; the list's view
            // stands in when no widget of the application has it.
            sendKey(QApplication::focusWidget() ? QApplication::focusWidget() : list, Qt::Key_Return,
                    QStringLiteral("\r"));
            every50ms("selection", [weak, barBefore] {
                auto last = weak.lock();
                auto* ticked = last ? shownFilesPage(*last) : nullptr;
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

}  // namespace

void installShellProbe(const std::shared_ptr<ui::AppWorkflow>& workflow)
{
    const char* probe = std::getenv("TANDREL_TEST_PROBE");
    if (probe && std::strcmp(probe, "page") == 0) {
        // Shared by all copies of the observer, so that only the first finished scan starts the
        // drive; a later scan would otherwise type into the page again.
        auto started = std::make_shared<bool>(false);
        workflow->setScanFinishedObserver([weak = std::weak_ptr<ui::AppWorkflow>(workflow), started] {
            if (*started)
                return;
            *started = true;
            drivePage(weak);
        });
        return;
    }
    if (!probe || std::strcmp(probe, "sidebar") != 0)
        return;
    const char* quit = std::getenv("TANDREL_TEST_PROBE_QUIT");
    // Only the exact value 1 counts; with anything else the application keeps running and prints
    // again after the next scan.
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
            std::printf("row\t%s\t%lld\t%s\t%d\n", model.typeAt(row).title().toUtf8().constData(),
                        static_cast<long long>(index.data(ui::AppContentGroupsModel::SizeRole).toLongLong()),
                        index.data(ui::AppContentGroupsModel::SizeTextRole).toString().toUtf8().constData(),
                        index.data(ui::AppContentGroupsModel::ScanningRole).toBool() ? 1 : 0);
        }
        std::printf("scan-finished\n");
        std::fflush(stdout);
        if (quitAfter)
            quitSoon();
    });
}

}  // namespace tdl::app
