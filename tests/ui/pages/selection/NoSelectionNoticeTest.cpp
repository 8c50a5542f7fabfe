#include "foundation/ManualExecutor.h"
#include "foundation/MemorySettingsStore.h"
#include "foundation/SettingsStore.h"
#include "ui/frame/WidgetWindowRef.h"
#include "ui/pages/PageModelGateway.h"
#include "ui/pages/selection/AutoSelectCommand.h"
#include "ui/pages/selection/AutoselectionAlertManager.h"
#include "ui/shell/QtAlertPresenter.h"

#include "ui/pages/selection/SelectionFakes.h"
#include "ui/support/UiTestApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace tdl;
using model::DisplayElement;
using ui::AutoSelectCommand;

namespace {

// A gateway that keeps the auto-selection answers until the test gives them.
class AutoSelectingGateway final : public ui::PageModelGateway {
public:
    void autoSelect(DisplayElement element, ui::Answer<bool> nothingSelected) override
    {
        requests.push_back({element, std::nullopt});
        answers.push_back(std::move(nothingSelected));
    }
    void autoSelectInGroup(DisplayElement element, displaylists::Tracker group,
                           ui::Answer<bool> nothingSelected) override
    {
        requests.push_back({element, group.id().value});
        answers.push_back(std::move(nothingSelected));
    }
    void answer(bool nothingSelected)
    {
        auto next = std::move(answers.front());
        answers.pop_front();
        next(nothingSelected);
    }

    // The category, and the group's id for a group row.
    std::vector<std::pair<DisplayElement, std::optional<std::int64_t>>> requests;
    std::deque<ui::Answer<bool>> answers;
};

struct NoticeFixture : uitest::WithApplication {
    NoticeFixture()
    {
        foundation::SettingsStore::setStandard(defaults);
        window.resize(600, 400);
        window.show();
    }
    ~NoticeFixture() { foundation::SettingsStore::setStandard(std::make_shared<foundation::MemorySettingsStore>()); }

    AutoSelectCommand::WindowProvider windowOfPage()
    {
        return [this] { return page ? ui::windowRefOf(page.get()) : platform::WindowRef{}; };
    }
    void autoSelect(std::shared_ptr<platform::AlertPresenter> with)
    {
        AutoSelectCommand::autoSelect(gateway, DisplayElement::duplicateFiles, std::move(with), windowOfPage(),
                                      {page.get(), [this] { ++done; }});
    }
    // The notice open on the window now, if any.
    QMessageBox* openNotice() const
    {
        for (QMessageBox* box : window.findChildren<QMessageBox*>(QStringLiteral("alert")))
            if (box->isVisible())
                return box;
        return nullptr;
    }
    void press(QMessageBox& box, bool tick)
    {
        box.checkBox()->setChecked(tick);
        box.buttons().front()->click();
        QApplication::processEvents();
    }
    bool suppressed() const
    {
        return defaults->objectForKey(ui::AutoselectionAlertManager::noneSelectedAlertKey) ==
            foundation::StoredValue(true);
    }

    std::shared_ptr<foundation::MemorySettingsStore> defaults = std::make_shared<foundation::MemorySettingsStore>();
    QWidget window;
    std::unique_ptr<QWidget> page = std::make_unique<QWidget>(&window);
    std::shared_ptr<AutoSelectingGateway> gateway = std::make_shared<AutoSelectingGateway>();
    std::shared_ptr<foundation::ManualExecutor> queue = std::make_shared<foundation::ManualExecutor>();
    std::shared_ptr<ui::QtAlertPresenter> alerts = std::make_shared<ui::QtAlertPresenter>(queue);
    int done = 0;
};

// The real message box: an auto-selection that ticked nothing new says so on
// the page's window, until the user ticks the box once.
TEST(NoSelectionNotice, NothingNewShowsTheNoticeUntilItsBoxIsTicked)
{
    NoticeFixture f;
    f.autoSelect(f.alerts);
    ASSERT_EQ(f.gateway->requests.size(), 1u);
    EXPECT_EQ(f.gateway->requests[0].first, DisplayElement::duplicateFiles);
    EXPECT_FALSE(f.gateway->requests[0].second);
    EXPECT_EQ(f.openNotice(), nullptr) << "nothing before the answer";
    f.gateway->answer(true);
    QMessageBox* box = f.openNotice();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_EQ(box->text(), QStringLiteral("Auto-Select Duplicate Files"));
    EXPECT_EQ(box->informativeText(),
              QStringLiteral("No duplicates were selected\nAll the duplicate files were selected before."));
    ASSERT_EQ(box->buttons().size(), 1);
    EXPECT_EQ(box->buttons().front()->text(), QStringLiteral("OK"));
    ASSERT_NE(box->checkBox(), nullptr);
    EXPECT_FALSE(box->checkBox()->isChecked());
    EXPECT_EQ(f.done, 0) << "done once the notice is dismissed";

    // OK without the tick: shown again next time.
    f.press(*box, false);
    EXPECT_EQ(f.done, 1);
    EXPECT_FALSE(f.suppressed());
    f.autoSelect(f.alerts);
    f.gateway->answer(true);
    box = f.openNotice();
    ASSERT_NE(box, nullptr) << "not suppressed: shown again";

    // The tick: never again, and the request still runs and ends.
    f.press(*box, true);
    EXPECT_EQ(f.done, 2);
    EXPECT_TRUE(f.suppressed());
    for (int again = 0; again < 2; ++again) {
        f.autoSelect(f.alerts);
        f.gateway->answer(true);
        EXPECT_EQ(f.openNotice(), nullptr);
    }
    EXPECT_EQ(f.done, 4);
    EXPECT_EQ(f.gateway->requests.size(), 4u);

    // A reset of the warnings removes the flag: the notice is back.
    f.defaults->removeObject(ui::AutoselectionAlertManager::noneSelectedAlertKey);
    f.autoSelect(f.alerts);
    f.gateway->answer(true);
    box = f.openNotice();
    ASSERT_NE(box, nullptr);
    // Dismissed by Esc with the box ticked: suppressed all the same.
    box->checkBox()->setChecked(true);
    QTest::keyClick(box, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(f.done, 5);
    EXPECT_TRUE(f.suppressed());
}

TEST(NoSelectionNotice, NoNoticeWhenSomethingWasTickedWithoutAWindowOrForAPageThatHasGone)
{
    NoticeFixture f;
    auto alerts = std::make_shared<uitest::FakeSuppressibleAlerts>();
    f.autoSelect(alerts);
    f.gateway->answer(false);
    EXPECT_TRUE(alerts->shown.empty());
    EXPECT_EQ(f.done, 1);

    // A group row: the same notice for its answer, on the page's window.
    const displaylists::Tracker group(model::AppContentModelChangeCenter::Id{42}, nullptr);
    AutoSelectCommand::autoSelectInGroup(f.gateway, DisplayElement::duplicateFiles, group, alerts, f.windowOfPage(),
                                         [&f] { ++f.done; });
    EXPECT_EQ(f.gateway->requests.back().first, DisplayElement::duplicateFiles);
    EXPECT_EQ(f.gateway->requests.back().second, 42);
    f.gateway->answer(true);
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(alerts->shown[0].window, ui::windowRefOf(&f.window));
    EXPECT_EQ(alerts->shown[0].alert.messageText, "Auto-Select Duplicate Files");
    EXPECT_EQ(alerts->plainAlerts, 0);
    EXPECT_EQ(f.done, 1);
    alerts->answer(0, false);
    EXPECT_EQ(f.done, 2);

    // The page goes before the answer: no window to show it on, nobody to tell.
    f.autoSelect(alerts);
    f.page.reset();
    f.gateway->answer(true);
    EXPECT_TRUE(alerts->shown.empty());
    EXPECT_EQ(f.done, 2);

    // Without a window the notice is skipped and the caller still hears the end.
    std::vector<int> ends;
    ui::AutoselectionAlertManager::showNoneSelectedAlert(*alerts, platform::WindowRef{}, [&] { ends.push_back(1); });
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_TRUE(alerts->shown.empty());
}

}  // namespace
