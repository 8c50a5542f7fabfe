#pragma once

// The real remove sheet (presenter, view controller, list) over a fake
// representation, on the manual main queue, with fresh defaults and a fake
// alert presenter; shown in a window of its own.

#include "RemoveSheetFakes.h"

#include "foundation/ManualExecutor.h"
#include "foundation/MemorySettingsStore.h"
#include "ui/frame/FilesSizePresenterImpl.h"
#include "ui/removal/RemovePresenterFactory.h"
#include "ui/removal/presenters/RemovePresenterImpl.h"
#include "ui/removal/presenters/RemoveTablePresenterImpl.h"
#include "ui/removal/sheet/RemoveViewController.h"
#include "ui/support/UiTestApplication.h"
#include "ui/views/buttons/CustomButton.h"
#include "ui/views/buttons/kinds/CancelButton.h"
#include "ui/views/outline/CommonOutlineView.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>

namespace tdl::uitest {

inline std::vector<std::shared_ptr<FakeRemoveRow>> sampleRows()
{
    return {std::make_shared<FakeRemoveRow>("/home/ann/a/x/one.jpg", 400),
            std::make_shared<FakeRemoveRow>("/home/ann/a/y/two.jpg", 500),
            std::make_shared<FakeRemoveRow>("/home/ann/a/y/three.txt", 300)};
}

struct RemoveSheetHarness : WithApplication {
    std::shared_ptr<foundation::ManualExecutor> queue = std::make_shared<foundation::ManualExecutor>();
    // The sheet's main queue: `queue`, telling a waiting test when another thread posts.
    std::shared_ptr<SignallingQueue> mainQueue = std::make_shared<SignallingQueue>(queue);
    std::shared_ptr<foundation::MemorySettingsStore> defaults = std::make_shared<foundation::MemorySettingsStore>();
    std::shared_ptr<RecordingAlertPresenter> alerts = std::make_shared<RecordingAlertPresenter>();
    std::shared_ptr<FakeRemovePresenterListener> listener = std::make_shared<FakeRemovePresenterListener>();
    std::shared_ptr<ui::RemovePresenterImpl> presenter;
    std::vector<std::shared_ptr<FakeRemoveRow>> rows = sampleRows();
    std::shared_ptr<FakeRepresentation> list;

    explicit RemoveSheetHarness(bool show = true)
    {
        presenter = std::dynamic_pointer_cast<ui::RemovePresenterImpl>(
            ui::createRemovePresenter({mainQueue, alerts, defaults, std::make_shared<FakeRemoveGateway>()}));
        presenter->listeners().add(listener);
        list = makeList(removal::RemoveListView::plane);
        presenter->setRemoveList(list);
        if (show) {
            sheet().resize(760, 560);
            sheet().show();
        }
    }
    ~RemoveSheetHarness() { presenter.reset(); }

    // A list of the harness's rows in `mode`, 1200 bytes and 3 files selected.
    std::shared_ptr<FakeRepresentation> makeList(removal::RemoveListView mode)
    {
        auto made = std::make_shared<FakeRepresentation>(rows, mode);
        made->size = 1200;
        made->count = 3;
        return made;
    }

    ui::RemoveViewController& sheet() { return *presenter->viewController(); }
    ui::CommonOutlineView& outline() { return presenter->tablePresenter().outlineView(); }
    QString title() { return sheet().viewTitle()->text(); }
    QString sizeText() { return textOf(presenter->fileSizePresenter()); }
    QString countText() { return textOf(presenter->filesCountPresenter()); }
    // The label's three fields as one line.
    static QString textOf(ui::FilesSizePresenterImpl& label)
    {
        auto& vc = label.viewController();
        QStringList parts;
        for (const QLabel* field : {&vc.sizeField(), &vc.sizeMetricField(), &vc.stateField()})
            if (!field->text().isEmpty())
                parts << field->text();
        return parts.join(QLatin1Char(' '));
    }
    // The model's figures change and reach the sheet.
    void report(model::ContinuousUnfailableActionState state, int removed = -1, int failed = 0)
    {
        list->runState = state;
        list->removed = removed;
        list->failed = failed;
        list->announce();
    }
    void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void settle() { queue->runUntilIdle(); }
};

}  // namespace tdl::uitest
