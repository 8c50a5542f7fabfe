#include "app/ShellProbe.h"

#include "ui/shell/AppContentGroupsModel.h"
#include "ui/shell/AppContentGroupsPresenterImpl.h"
#include "ui/shell/AppWorkflow.h"
#include "ui/shell/LeftColumnPresenterIml.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tdl::app {

void installShellProbe(const std::shared_ptr<ui::AppWorkflow>& workflow)
{
    const char* probe = std::getenv("TANDREL_TEST_PROBE");
    if (!probe || std::strcmp(probe, "sidebar") != 0)
        return;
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
            std::printf("row\t%s\t%lld\t%s\t%d\n", model.typeAt(row).title().toUtf8().constData(),
                        static_cast<long long>(index.data(ui::AppContentGroupsModel::SizeRole).toLongLong()),
                        index.data(ui::AppContentGroupsModel::SizeTextRole).toString().toUtf8().constData(),
                        index.data(ui::AppContentGroupsModel::ScanningRole).toBool() ? 1 : 0);
        }
        std::printf("scan-finished\n");
        std::fflush(stdout);
        if (quitAfter)
            QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
    });
}

}  // namespace tdl::app
