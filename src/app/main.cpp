#include "app/AppServices.h"
#include "app/QtMainQueue.h"
#include "assembly/AppModelFactory.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tandrel"));
    QApplication::setApplicationVersion(QStringLiteral(TANDREL_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("tandrel"));

    auto mainQueue = std::make_shared<tdl::app::QtMainQueue>();
    const auto services = tdl::app::installAppServices();
    // The model side is built from here; the windows take their objects from it.
    tdl::assembly::AppModelFactory factory({services, mainQueue, nullptr, nullptr});

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tandrel"));
    window.resize(1000, 640);
    window.show();
    const int status = app.exec();
    services.userDefaults->synchronize();
    return status;
}
