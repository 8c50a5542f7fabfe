#include "app/AppServices.h"
#include "app/QtMainQueue.h"
#include "foundation/UserDefaults.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tandrel"));
    QApplication::setApplicationVersion(QStringLiteral(TANDREL_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("tandrel"));

    auto mainQueue = std::make_shared<tdl::app::QtMainQueue>();
    tdl::app::installAppServices(mainQueue);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tandrel"));
    window.resize(1000, 640);
    window.show();
    const int status = app.exec();
    tdl::foundation::UserDefaults::standard()->synchronize();
    return status;
}
