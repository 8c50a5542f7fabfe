#pragma once

// One list pane (presenter, controller, outline view) in a shown top-level
// window, over a manual main queue, with a listener that records what the
// list tells its page.

#include "OutlineFixtures.h"

#include "ui/views/lists/BaseListDisplayItemOutlineViewController.h"
#include "ui/views/lists/DisplayListPresenterImpl.h"
#include "ui/views/lists/DisplayListPresenterListener.h"
#include "ui/views/outline/CommonOutlineView.h"

#include "ui/support/UiTestApplication.h"

#include <QVBoxLayout>
#include <QWidget>

#include <chrono>
#include <memory>
#include <vector>

namespace tdl::uitest {

class RecordingListListener final : public ui::DisplayListPresenterListener {
public:
    void moveResponder(ui::ResponderAction action, ui::AtomPresenter&) override { actions.push_back(action); }
    void listSelectionDidChange() override { ++selectionNotices; }
    std::vector<ui::ResponderAction> actions;
    int selectionNotices = 0;
};

struct ListHarness : WithApplication {
    DisplayItemsMaker maker;
    std::shared_ptr<ui::DisplayListOutlineViewConfig> config;
    std::unique_ptr<ui::DisplayListPresenterImpl> presenter;
    RecordingListListener listener;
    QWidget window;

    explicit ListHarness(std::shared_ptr<ui::DisplayListOutlineViewConfig> listConfig, QSize size = QSize(640, 420))
        : config(std::move(listConfig)),
          presenter(std::make_unique<ui::DisplayListPresenterImpl>(config, maker.mainQueue))
    {
        presenter->setListener(&listener);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(presenter->view());
        window.resize(size);
        window.show();
        window.activateWindow();
    }
    ~ListHarness() { presenter.reset(); }

    ui::CommonOutlineView& outline() { return *presenter->controller()->outlineView(); }
    ui::BaseListDisplayItemOutlineViewController& controller() { return *presenter->controller(); }
    // Lets the delayed selection notice fall due.
    void passNoticeDelay() { maker.mainQueue->advanceBy(std::chrono::milliseconds(100)); }
    QPoint rowCentre(int row) { return outline().rectOfRow(row).center(); }
    // Draws the rows on screen, as the window does before anyone acts on them.
    void paint() { outline().grab(); }
};

}  // namespace tdl::uitest
