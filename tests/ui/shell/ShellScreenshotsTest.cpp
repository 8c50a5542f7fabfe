// The main window in its states, rendered offscreen for `make screenshots`.

#include "ui/shell/AppContentGroupsPresenterImpl.h"
#include "ui/shell/LeftColumnPresenterImpl.h"
#include "ui/shell/MainWindowContentPresenterImpl.h"
#include "ui/shell/MainWindowController.h"
#include "ui/shell/MainWindowPresenterImpl.h"

#include "ui/shell/ShellFixture.h"
#include "ui/support/Screenshots.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace tdl;
using namespace tdl::uitest;
using model::DisplayElement;
using model::ScanProgressState;

namespace {

void answerAll(ShellFixture& f)
{
    f.answerAll();
}

// The fixed size gives every picture the same window dimensions, and processing events lets
// pending layout work run before the grab. A failed save is only an EXPECT, so the remaining
// pictures are still attempted.
void render(ShellFixture& f, const QString& name)
{
    auto* window = f.workflow->mainWindowPresenter().window();
    window->resize(1100, 720);
    QApplication::processEvents();
    EXPECT_TRUE(saveScreenshot(*window, name));
}

// Categories left out get size 0 from setSizes(); photosessions is one of them, which the empty
// category picture relies on.
const std::map<DisplayElement, std::int64_t> kFound = {
    {DisplayElement::biggestFiles, 48'300'000'000},   {DisplayElement::downloads, 3'210'000'000},
    {DisplayElement::installerPackages, 912'000'000}, {DisplayElement::screenshots, 86'400'000},
    {DisplayElement::duplicateFiles, 7'450'000'000},  {DisplayElement::sameNameFiles, 1'020'000'000},
};

TEST(ShellScreenshots, MainWindowWhileScanningAfterTheScanCollapsedAndGrantAccess)
{
    {
        // Each block has its own fixture, whose destructor drops the coordinator and puts in a new
        // settings store, so nothing carries over to the next picture.
        ShellFixture f;
        f.model->setSizes({{DisplayElement::biggestFiles, 12'600'000'000}, {DisplayElement::downloads, 812'000'000}},
                          true);
        // Must follow setSizes(), which marks every category as scanning. setScanning() reads the
        // stored size back, so biggestFiles keeps its 12'600'000'000 while its flag turns false.
        f.model->setScanning(DisplayElement::biggestFiles, false);
        f.workflow->scanningPresenter().setScanFolders({"/home/ann"});
        f.report(ScanProgressState::inProgress({0.42F, "Searching for duplicate files", std::string("12,408 files")}));
        answerAll(f);
        render(f, QStringLiteral("shell-main-window-scanning"));
    }
    {
        ShellFixture f;
        // Set before answerAll(), because a tab request is answered with the figures held at that
        // moment.
        f.model->setSizes(kFound);
        f.report(progress(0.9F));
        f.report(ScanProgressState::finished());
        answerAll(f);
        f.workflow->leftColumnPresenter().appContentGroupsPresenter().makeListFirstResponder();
        render(f, QStringLiteral("shell-main-window-after-scan"));
        f.workflow->mainWindowContentPresenter().setExpanded(false);
        answerAll(f);
        render(f, QStringLiteral("shell-main-window-collapsed"));
        // Chosen while the window is still collapsed; the answerAll() below moves the clock past
        // the sidebar's 0.1 s delay so the choice arrives before the picture.
        f.workflow->leftColumnPresenter().appContentGroupsPresenter().selectCategory(
            ui::AppCategoryGroupType::elementType(DisplayElement::photosessions));
        f.workflow->mainWindowContentPresenter().setExpanded(true);
        answerAll(f);
        render(f, QStringLiteral("shell-empty-category"));
    }
    {
        ShellFixture f;
        f.report(ScanProgressState::canceled(model::ScanCanceledReason::cantAccessUserHomeFolder));
        answerAll(f);
        render(f, QStringLiteral("shell-grant-access"));
    }
}

}  // namespace
