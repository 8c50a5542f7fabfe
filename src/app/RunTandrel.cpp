#include "app/RunTandrel.h"

#include "app/AppFactory.h"
#include "app/AppServices.h"
#include "app/AppStartRecord.h"
#include "app/QtClock.h"
#include "app/QtMainQueue.h"
#include "assembly/AppModelFactory.h"
#include "foundation/SerialQueue.h"
#include "platform/linux/qt/AppContentDownloader.h"
#include "platform/linux/qt/AppCrashReporter.h"
#include "platform/linux/qt/DBusDesktopNotifier.h"
#include "platform/linux/qt/QtWebResourceFetcher.h"
#include "ui/pages/PageModelGateway.h"
#include "ui/removal/RemovePresenterFactory.h"
#include "ui/shell/AlertGenerator.h"
#include "ui/shell/AppWorkflow.h"
#include "ui/shell/MainWindowController.h"
#include "ui/shell/MainWindowPresenterImpl.h"
#include "ui/shell/PreviewWindowController.h"
#include "ui/shell/PromoManager.h"
#include "ui/shell/QtAlertPresenter.h"
#include "ui/shell/QtFolderPicker.h"
#include "ui/shell/ShellModelGateway.h"
#include "ui/views/cells/FileIconCache.h"
#include "ui/views/colors/ApplicationLook.h"
#include "ui/views/lists/PreviewWindowAccess.h"
#include "ui/views/preview/FilePreviewReader.h"

#include <QApplication>
#include <QDesktopServices>
#include <QIcon>
#include <QNetworkInformation>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tdl::app {

int runTandrel(int argc, char* argv[], const AppHooks& hooks)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tandrel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tandrel"));
    QApplication::setApplicationVersion(QStringLiteral(TANDREL_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("tandrel"));
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("tandrel"), QIcon(QStringLiteral(":/tandrel/app/tandrel.svg"))));
    tdl::ui::ApplicationLook::apply();

    auto mainQueue = std::make_shared<tdl::app::QtMainQueue>();
    const auto services = tdl::app::installAppServices(hooks.userFolders);
    // Started again by the crash reporter with one of its own reports: show
    // the crash alert and nothing else.
    if (argc >= 2 && std::strcmp(argv[1], tdl::platform::kCrashReportArgument) == 0) {
        const auto report = tdl::platform::crashReportToShow(argc, argv);
        if (!report)
            return 1;
        tdl::ui::AlertGenerator::Setup setup;
        setup.reportPath = *report;
        setup.executablePath = QCoreApplication::applicationFilePath().toStdString();
        return tdl::ui::AlertGenerator::showAlert(setup);
    }
    tdl::platform::startAppCrashReporter();
    // Null unless the build names a content descriptor address.
    const auto contentDownloader = tdl::platform::startAppContentDownloader(mainQueue, services.settingsStore);
    auto alerts = std::make_shared<tdl::ui::QtAlertPresenter>(mainQueue);
    auto folderPicker = std::make_shared<tdl::ui::QtFolderPicker>(mainQueue);
    // The model side is built from here; the windows take their objects from it.
    // The stored scan folders (there may be tens of thousands to look up) are
    // resolved on a queue of their own while the window is built; the
    // resolved lists are installed on the main queue, and the first scan and
    // the settings window wait for them.
    tdl::assembly::AppModelFactoryEnvironment modelEnvironment{services, mainQueue, folderPicker, alerts};
    modelEnvironment.scanFoldersQueue = std::make_shared<tdl::foundation::SerialQueue>("SettingsModelImpl.resolve");
    tdl::assembly::AppModelFactory factory(std::move(modelEnvironment));
    auto accessController = factory.makeAccessController();
    auto appModel = factory.makeAppModel(accessController);
    auto model = std::make_shared<tdl::ui::AppModelGateway>(appModel, mainQueue);
    tdl::app::AppFactoryEnvironment pages;
    pages.model = model;
    pages.pageModel = std::make_shared<tdl::ui::AppPageModelGateway>(appModel, mainQueue);
    pages.mainQueue = mainQueue;
    pages.clock = std::make_shared<tdl::app::QtClock>();
    pages.alerts = alerts;
    pages.createRemovePresenter = [mainQueue, alerts, defaults = services.settingsStore,
                                   removals = std::make_shared<tdl::ui::AppRemoveModelGateway>(mainQueue)] {
        return tdl::ui::createRemovePresenter({mainQueue, alerts, defaults, removals});
    };
    // The coordinator makes the main window; the pages find its sheet container through it.
    auto workflowSlot = std::make_shared<std::weak_ptr<tdl::ui::AppWorkflow>>();
    pages.sheetContainer = [workflowSlot]() -> tdl::ui::SheetContainerPresenter* {
        auto workflow = workflowSlot->lock();
        return workflow ? &workflow->mainWindowPresenter() : nullptr;
    };
    // One reader for the preview window and the pages' preview panes.
    auto previewReader = std::make_shared<tdl::ui::FilePreviewReader>(
        services.fileContentReader, std::make_shared<tdl::foundation::SerialQueue>("FilePreviewReader.read"),
        mainQueue);
    pages.previewReader = previewReader;
    pages.mimeTypes = services.mimeTypes;
    pages.fileAttributes = services.fileAttributes;
    pages.fileInfoQueue = std::make_shared<tdl::foundation::SerialQueue>("FileInfoAsyncFetcher.read");
    pages.settingsWindow = {folderPicker,
                            alerts,
                            services.folderAccessProbe,
                            services.mountTable,
                            services.removalFileSystem,
                            services.paths->getHomeDirectory()};
    // Only web and mail addresses leave the application.
    const auto openUrl = [](const QUrl& url) {
        const QString scheme = url.scheme();
        if (scheme == QStringLiteral("https") || scheme == QStringLiteral("http") || scheme == QStringLiteral("mailto"))
            QDesktopServices::openUrl(url);
    };
    pages.moreAppsUrl = tdl::ui::PromoManager::httpsURL(QStringLiteral(TANDREL_MORE_APPS_URL));
    if (pages.moreAppsUrl.isValid()) {
        pages.webFetcher = std::make_shared<tdl::platform::QtWebResourceFetcher>();
        pages.webFetchQueue = std::make_shared<tdl::foundation::SerialQueue>("WebViewWithDefaultUrlPresenter.fetch");
        // No reachability backend: treated as unreachable.
        pages.isNetworkReachable = [] {
            if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend())
                return false;
            return QNetworkInformation::instance()->reachability() == QNetworkInformation::Reachability::Online;
        };
    }
    pages.openUrl = openUrl;
    auto presenters = std::make_shared<tdl::app::AppFactory>(std::move(pages));

    tdl::ui::AppWorkflowEnvironment environment;
    environment.model = model;
    environment.presenters = presenters;
    environment.mainQueue = mainQueue;
    environment.clock = std::make_shared<tdl::app::QtClock>();
    environment.alerts = alerts;
    environment.accessController = accessController;
    environment.saveHomeGrant = [grants = factory.accessGrants()] {
        grants->saveAccessToUserFolder();
        grants->updateIsUserFolderAccessibleCachedValue();
    };
    environment.notifier = std::make_shared<tdl::platform::DBusDesktopNotifier>();
    environment.isApplicationActive = [] { return QApplication::applicationState() == Qt::ApplicationActive; };
    environment.quit = [] { QCoreApplication::quit(); };
    environment.homeFolder = services.paths->getHomeDirectory();
    environment.openUrl = openUrl;
    environment.helpUrl = tdl::ui::PromoManager::helpURL();
    environment.supportAddress = tdl::ui::PromoManager::supportAddress();
    environment.previewWindow = std::make_shared<tdl::ui::PreviewWindowController>(previewReader);
    // The lists reach the preview window through this; keys other than Space
    // typed in it go on to the main window's focused widget.
    tdl::ui::PreviewWindowAccess::setShared(environment.previewWindow);
    environment.previewWindow->setKeyForwarding([workflowSlot]() -> QWidget* {
        auto workflow = workflowSlot->lock();
        QWidget* window = workflow ? workflow->mainWindowPresenter().window() : nullptr;
        return window ? window->focusWidget() : nullptr;
    });
    auto workflow = tdl::ui::AppWorkflow::create(std::move(environment));
    *workflowSlot = workflow;
    presenters->setWorkflow(workflow);
    if (hooks.workflowMade)
        hooks.workflowMade(workflow);
    tdl::app::registerAppStart(*services.settingsStore, TANDREL_VERSION);

    // The first activation gives the keyboard focus to the category list.
    auto focused = std::make_shared<bool>(false);
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, &app,
                     [focused, weak = std::weak_ptr<tdl::ui::AppWorkflow>(workflow)](Qt::ApplicationState state) {
                         if (state != Qt::ApplicationActive || *focused)
                             return;
                         *focused = true;
                         if (auto self = weak.lock())
                             self->moveResponderToLeftPresenter();
                     });

    // However the event loop ends, the staged settings are kept for the next start.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app,
                     [weak = std::weak_ptr<tdl::ui::AppWorkflow>(workflow)] {
                         if (auto self = weak.lock())
                             self->applicationWillTerminate();
                     });
    // While the first scan runs, not when its first list is painted.
    mainQueue->async([] { tdl::ui::FileIconCache::shared().warmUp(); });
    const int status = app.exec();
    workflow.reset();
    // The preview window goes before the application object.
    tdl::ui::PreviewWindowAccess::setShared(nullptr);
    services.settingsStore->synchronize();
    if (tdl::platform::DBusDesktopNotifier::connectionsUnderWay() > 0) {
        // A session bus that never answered still holds a thread inside Qt's
        // D-Bus code; the static destructors would pull its locks from under
        // it. Everything of ours is saved: end here.
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

}  // namespace tdl::app
