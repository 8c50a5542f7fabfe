// The Largest Files page in the real main window, as a user sees it at the
// usual window sizes: how much of a file's name the list shows, the row's
// tool tip, and the pictures `make screenshots` takes of it.

#include "ui/pages/PageFixture.h"

#include "support/FakeAccessController.h"
#include "support/TempDir.h"
#include "ui/shell/AppWorkflow.h"
#include "ui/shell/MainWindowController.h"
#include "ui/shell/MainWindowPresenterImpl.h"
#include "ui/shell/PreviewWindowController.h"
#include "ui/shell/ShellFakes.h"
#include "ui/support/Screenshots.h"
#include "ui/views/outline/CommonOutlineView.h"
#include "ui/views/outline/OutlineCellDelegate.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMainWindow>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using namespace tdl;
using namespace tdl::uitest;
using model::DisplayElement;

namespace {

// Records the text every drawText puts on it; draws nothing.
class TextRecordingEngine final : public QPaintEngine {
public:
    // With every feature claimed, QPainter hands its calls on and doesn't emulate missing features
    // with other drawing calls.
    TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    // Texts are kept in drawing order, as they are drawn: an elided name arrives with its
    // ellipsis.
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts.push_back(item.text()); }
    Type type() const override { return QPaintEngine::User; }
    QStringList texts;
};

// A paint device without pixels: a widget rendered onto it leaves behind the texts it drew.
class TextRecordingDevice final : public QPaintDevice {
public:
    explicit TextRecordingDevice(QSize size) : m_size(size) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const QStringList& texts() const { return m_engine.texts; }

protected:
    // QPainter asks for these values when it begins. The fixed 96 dpi and the ratio of 1 keep the
    // recording independent of the screen's own scale.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        // Qt reads this metric as a fixed-point number, so a ratio of 1 has to be returned as the
        // scale factor itself and not as 1.
        case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QSize m_size;
    // paintEngine() is const but has to return an engine that can be written to, hence mutable.
    mutable TextRecordingEngine m_engine;
};

constexpr const char* kLongName = "Wedding video 2019 - full ceremony cut.mkv";  // 42 characters

// The files are the list's rows in this order, largest first. Tests refer to them by index: row 0
// has the long name, row 3 a name that looks like markup.
const std::vector<std::pair<std::string, std::int64_t>> kFiles = {
    {std::string("/home/ann/Videos/") + kLongName, 6'200'000'000},
    {"/home/ann/Downloads/debian-12.5.0-amd64-DVD-1.iso", 3'900'000'000},
    {"/home/ann/VMs/old-vm-windows-11-disk.qcow2", 2'100'000'000},
    {"/home/ann/Music/<b>live set.flac", 812'000'000},
    {"/home/ann/Documents/scans.tar", 640'000'000},
};

// The coordinator over the real page table, with the sidebar's model faked:
// after a finished scan it shows the real Largest Files page in the main
// window, answered from PageFixture's model.
struct MainWindowPage : PageFixture {
    MainWindowPage()
    {
        QApplication::setApplicationDisplayName(QStringLiteral("Tandrel"));
        ui::AppWorkflowEnvironment environment;
        environment.model = shell;
        environment.presenters = factory;
        environment.mainQueue = queue;
        environment.clock = clock;
        environment.alerts = alerts;
        environment.accessController = std::make_shared<testsupport::FakeAccessController>();
        environment.saveHomeGrant = [] {};
        environment.notifier = std::make_shared<FakeDesktopNotifier>();
        environment.isApplicationActive = [] { return false; };
        environment.quit = [] {};
        environment.homeFolder = "/home/ann";
        workflow = ui::AppWorkflow::create(std::move(environment));
        // The workflow needs the factory to be created, and the factory needs the workflow for its
        // pages, so the second link is made afterwards.
        factory->setWorkflow(workflow);
        settle();
        // The finished scan is what leads the coordinator on to the page; before it there is no
        // structure request to answer.
        shell->delegate->scanProgressDidChange(model::ScanProgressState::finished());
        settle();
        // The questions and the page's requests come one after another, some only after a delay.
        // Each round answers what has arrived and moves the fake clock on by 0.1 s; a round
        // without a structure request only does the first part.
        for (int round = 0; round < 6; ++round) {
            shell->answerScanQuestions();
            settle();
            afterSelectionDelay();
            if (!model->structureRequests.empty()) {
                // Each request gets rows and a structure of its own, so no two answers share
                // items.
                std::vector<TestStructure::Item> rows;
                for (const auto& [path, size] : kFiles)
                    rows.push_back(items.file(path, size));
                model->answerStructure(std::make_shared<TestStructure>(rows));
                settle();
                model->answerBags(std::make_shared<FakeSelectionBagInfo>());
                settle();
            }
        }
    }
    ~MainWindowPage() { workflow.reset(); }

    ui::MainWindowController& window() { return *workflow->mainWindowPresenter().window(); }
    void show(QSize size)
    {
        // The size is set before the window is shown, so the first layout is already the one under
        // test. The steps after it let the delayed choice of a row, the worker's reads and their
        // results arrive before anyone looks at the window.
        window().resize(size);
        window().show();
        QApplication::processEvents();
        afterSelectionDelay();
        worker->runUntilIdle();
        settle();
        QApplication::processEvents();
    }
    ui::CommonOutlineView* list()
    {
        // The window may hold several outline views. The one wanted is on screen and has a first
        // row, so show() has to come first; without a match the result is null, which callers
        // check.
        for (auto* view : window().findChildren<ui::CommonOutlineView*>())
            if (view->isVisible() && view->itemAtRow(0))
                return view;
        return nullptr;
    }
    // The texts the list draws in its first row.
    QStringList firstRowTexts()
    {
        auto* view = list();
        if (!view)
            return {};
        const QRect row = view->rectOfRow(0);
        TextRecordingDevice device(view->viewport()->size());
        // Only the first row's region is rendered, which keeps the names of the other rows out of
        // the record.
        view->viewport()->render(&device, QPoint(), QRegion(row));
        return device.texts();
    }

    std::shared_ptr<FakeShellModelGateway> shell = std::make_shared<FakeShellModelGateway>();
    std::shared_ptr<ui::AppWorkflow> workflow;
};

// The longest drawn text that is the name, whole or elided in the middle
// ("start…end"); the number of the name's characters it shows.
int shownCharactersOfName(const QStringList& texts, const QString& name)
{
    int best = 0;
    for (const QString& text : texts) {
        // A name drawn whole can't be beaten, so the search ends here with its full length.
        if (text == name)
            return static_cast<int>(name.size());
        const auto parts = text.split(QChar(0x2026));
        // "Wedding vi…cut.mkv" splits into 10 and 7 characters, so 17 are shown. Both ends have to
        // match the name, which rules out other elided texts such as a path.
        if (parts.size() == 2 && name.startsWith(parts[0]) && name.endsWith(parts[1]))
            best = std::max(best, static_cast<int>(parts[0].size() + parts[1].size()));
    }
    return best;
}

}  // namespace

TEST(MainWindowPage, TheListShowsAFileNameWholeAtTheDefaultSizeAndMostOfItInASmallWindow)
{
    struct Case {
        QSize window;
        int atLeast;  // characters of the 42-character name
    };
    // The default and the large window have to show all 42 characters; the small one may elide the
    // name but has to keep at least 20.
    const Case cases[] = {{{1100, 720}, 42}, {{960, 640}, 20}, {{1400, 900}, 42}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window.width());
        MainWindowPage f;
        f.show(c.window);
        ASSERT_TRUE(f.list()) << "Largest Files shows its list";
        const QStringList texts = f.firstRowTexts();
        EXPECT_GE(shownCharactersOfName(texts, QString::fromUtf8(kLongName)), c.atLeast)
            << texts.join(u'|').toStdString();
    }
}

TEST(MainWindowPage, ARowsToolTipIsItsWholeNameAndPathAsPlainText)
{
    MainWindowPage f;
    f.show({960, 640});
    auto* view = f.list();
    ASSERT_TRUE(view);
    struct Case {
        int row;
        QString name, path;
    };
    // Row 3 shows whether the tip escapes what it is given: with "<b>" taken as markup, the text
    // read back would be "live set.flac" without the tag.
    const Case cases[] = {
        {0, QString::fromUtf8(kLongName), QStringLiteral("/home/ann/Videos/") + QString::fromUtf8(kLongName)},
        {3, QStringLiteral("<b>live set.flac"), QStringLiteral("/home/ann/Music/<b>live set.flac")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const QPoint at = view->rectOfRow(c.row).center();
        // The event goes straight to the viewport, with the position in local and in global
        // coordinates, so the test doesn't wait for a hover.
        QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &help);
        ASSERT_TRUE(QToolTip::isVisible());
        // What the reader sees: the markup the tip shows, read back as text.
        QTextDocument shown;
        shown.setHtml(QToolTip::text());
        EXPECT_EQ(shown.toPlainText(), c.name + QLatin1Char('\n') + c.path);
        QToolTip::hideText();
    }
}

namespace {

QString nameOf(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("none");
    // The type is asked before the object name, so an outline view is called "fileList" whatever
    // its own name is. Controls without a name fall back to their class, which keeps a failed walk
    // readable.
    if (qobject_cast<const ui::CommonOutlineView*>(widget))
        return QStringLiteral("fileList");
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    return QString::fromLatin1(widget->metaObject()->className());
}

// Presses the key until the focus is back where it started; the names of the
// controls it passed, the start first.
QStringList walk(ui::MainWindowController& window, Qt::KeyboardModifiers modifiers)
{
    QStringList names{nameOf(QApplication::focusWidget())};
    const QWidget* start = QApplication::focusWidget();
    // The limit ends a walk that never returns to its start; the list then holds the start and 30
    // further names.
    for (int step = 0; step < 30; ++step) {
        // The key goes to the window and not to a chosen widget, so whichever control has the
        // focus handles it, as with a real key press.
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab, modifiers);
        // The start is not added a second time, so each control of a closed walk is named once per
        // stop.
        if (QApplication::focusWidget() == start)
            return names;
        names.push_back(nameOf(QApplication::focusWidget()));
    }
    return names;
}

}  // namespace

TEST(MainWindowPage, TabWalksSidebarBarsListAndBottomBarAndShiftTabWalksBack)
{
    MainWindowPage f;
    f.show({1100, 720});
    // QApplication has a focus widget only while one of its windows is active.
    QApplication::setActiveWindow(&f.window());
    f.workflow->moveResponderToLeftPresenter();
    QApplication::processEvents();
    const QStringList forward = walk(f.window(), Qt::NoModifier);
    const std::string shown = forward.join(QStringLiteral(" > ")).toStdString();
    ASSERT_GE(forward.size(), 5) << shown;
    EXPECT_FALSE(forward.front() == QStringLiteral("fileList")) << "the walk starts in the sidebar: " << shown;
    const auto at = [&](const char* name) { return forward.indexOf(QString::fromLatin1(name)); };
    // indexOf gives -1 for a control that was not reached, and -1 would pass the order checks
    // below, so presence is checked first.
    for (const char* name : {"sortButton", "searchField", "selectionActionButton", "fileList"})
        EXPECT_GE(at(name), 0) << name << " is reached: " << shown;
    EXPECT_LT(at("sortButton"), at("searchField")) << shown;
    EXPECT_LT(at("searchField"), at("selectionActionButton")) << shown;
    EXPECT_LT(at("selectionActionButton"), at("fileList")) << shown;

    QStringList backward = walk(f.window(), Qt::ShiftModifier);
    ASSERT_FALSE(backward.isEmpty());
    // Both walks begin at the same control, so only the rest is turned round: S C B A becomes S A
    // B C. The check above makes begin() + 1 valid.
    std::reverse(backward.begin() + 1, backward.end());
    EXPECT_EQ(backward, forward) << "Shift+Tab walks the same controls back";
}

TEST(MainWindowPageScreenshots, LargestFilesAtTheUsualSizes)
{
    struct Case {
        QSize window;
        const char* name;
    };
    const Case cases[] = {{{1100, 720}, "main-window-largest-files-1100x720"},
                          {{960, 640}, "main-window-largest-files-960x640"}};
    // `make screenshots` runs this once more at QT_SCALE_FACTOR=1.25.
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR");
    // A run at 1.25 adds "-scale-1.25" to the names, so its pictures don't overwrite those of the
    // plain run.
    const QString suffix = scale.isEmpty() ? QString() : QStringLiteral("-scale-") + scale;
    for (const auto& c : cases) {
        MainWindowPage f;
        f.show(c.window);
        EXPECT_TRUE(saveScreenshot(f.window(), QString::fromUtf8(c.name) + suffix));
    }
    // The preview window (Space) over the main window, with a text file.
    {
        // This fixture ends with the block, before the next one is made: each replaces the
        // standard settings store when it is built and again when it is destroyed.
        MainWindowPage page;
        page.show({1100, 720});
        testsupport::TempDir dir;
        const std::string file = dir.pathOf("notes.txt");
        {
            // The temporary stream is destroyed at the end of the statement, which writes out and
            // closes the file before the preview reads it.
            std::ofstream(file) << "Shopping list\n- bread\n- coffee\n";
        }
        // The reader works on the page's own worker and main queue, so the two calls after
        // showPreviewPanel() run the read and then deliver the text.
        ui::PreviewWindowController preview(std::make_shared<ui::FilePreviewReader>(
            std::make_shared<platform::PosixFileContentReader>(), page.worker, page.queue));
        preview.setTransientParent(&page.window());
        preview.setFileItemByPath(file);
        preview.showPreviewPanel();
        page.worker->runUntilIdle();
        page.settle();
        QApplication::processEvents();
        EXPECT_TRUE(
            saveScreenshot(page.window(), *preview.panel(), QStringLiteral("main-window-preview-window") + suffix));
    }
    // The focus indicator: Tab from the sidebar to Select All, then to the list.
    MainWindowPage f;
    f.show({1100, 720});
    QApplication::setActiveWindow(&f.window());
    f.workflow->moveResponderToLeftPresenter();
    // The second stop goes on from where the first one left the focus, at most ten presses for
    // each.
    for (const char* stop : {"selectionActionButton", "fileList"}) {
        for (int step = 0; step < 10 && nameOf(QApplication::focusWidget()) != QString::fromLatin1(stop); ++step)
            QTest::keyClick(f.window().windowHandle(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_TRUE(
            saveScreenshot(f.window(), QStringLiteral("main-window-focus-") + QString::fromLatin1(stop) + suffix));
    }
}
