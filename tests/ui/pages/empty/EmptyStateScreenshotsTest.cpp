// Each empty state, rendered offscreen for `make screenshots`.

#include "ui/pages/empty/EmptyContentPresenterImpl.h"

#include "ui/support/Screenshots.h"
#include "ui/support/UiTestApplication.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace tdl;
using model::DisplayElement;

namespace {

// Reports two categories as off whichever values are asked for, so the page for duplicateFiles
// gets both Rescan and Rescan All. Its setter does nothing, since no button is clicked here.
class TwoOff final : public model::CategoriesScanSettings {
public:
    bool isCategoryEnabled(DisplayElement element, bool) const override
    {
        return element != DisplayElement::duplicateFiles && element != DisplayElement::photosessions;
    }
    void setCategory(DisplayElement, bool) override {}
    bool hasEnabledCategory() const override { return true; }
};

// Reports duplicateFiles alone as off, which gives the page its single Rescan button.
class OneOff final : public model::CategoriesScanSettings {
public:
    bool isCategoryEnabled(DisplayElement element, bool) const override
    {
        return element != DisplayElement::duplicateFiles;
    }
    void setCategory(DisplayElement, bool) override {}
    bool hasEnabledCategory() const override { return true; }
};

}  // namespace

TEST(EmptyStateScreenshots, EachEmptyState)
{
    uitest::application();
    // Each key is the name handed to saveScreenshot(), so it must be unique: the map would drop an
    // entry with a repeated key, and that state would not be rendered. Each closure gets a fresh
    // presenter and makes one configure call on it.
    const std::map<QString, std::function<void(ui::EmptyContentPresenterImpl&)>> states = {
        {QStringLiteral("empty-excluded-one"),
         [](auto& e) {
             e.configureCategoryState(DisplayElement::duplicateFiles, std::make_shared<OneOff>(), false, false, [] {});
         }},
        {QStringLiteral("empty-excluded-several"),
         [](auto& e) {
             e.configureCategoryState(DisplayElement::duplicateFiles, std::make_shared<TwoOff>(), false, false, [] {});
         }},
        {QStringLiteral("empty-nothing-found"),
         [](auto& e) { e.configureCategoryState(DisplayElement::screenshots, nullptr, false, true, {}); }},
        {QStringLiteral("empty-all-removed"),
         [](auto& e) { e.configureCategoryState(DisplayElement::installerPackages, nullptr, true, true, {}); }},
        {QStringLiteral("empty-no-selected-files"),
         [](auto& e) { e.configureSearch("", model::SelectionFilterOption::selected); }},
        {QStringLiteral("empty-search-no-hit"),
         [](auto& e) { e.configureSearch("<b>holiday</b> 2019", model::SelectionFilterOption::all); }},
        {QStringLiteral("empty-no-folders"),
         [](auto& e) { e.configureScanCanceled(model::ScanCanceledReason::noDirectoriesForScan); }},
        {QStringLiteral("empty-user-canceled"),
         [](auto& e) { e.configureScanCanceled(model::ScanCanceledReason::userCanceled); }},
        {QStringLiteral("empty-no-accessible-folders"),
         [](auto& e) { e.configureScanCanceled(model::ScanCanceledReason::noAccessibleFolders); }},
        {QStringLiteral("empty-checking-folders"), [](auto& e) { e.configureCheckingFolders(); }},
        {QStringLiteral("empty-scan-stopped"),
         [](auto& e) { e.configureScanStopped(DisplayElement::installerPackages, [] {}); }},
    };
    for (const auto& [name, configure] : states) {
        // A new presenter per state keeps the texts and buttons of one picture out of the next.
        ui::EmptyContentPresenterImpl empty;
        configure(empty);
        QWidget* view = empty.view();
        // One fixed size gives all the pictures the same frame.
        view->resize(760, 520);
        view->show();
        // Lets pending layout and paint events run, so the picture is not taken of a view that is
        // still being set up.
        QApplication::processEvents();
        // A failed save is reported by name, and the loop goes on with the remaining states.
        EXPECT_TRUE(uitest::saveScreenshot(*view, name)) << name.toStdString();
    }
}
