#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tandrel"));
    QApplication::setOrganizationName(QStringLiteral("Tandrel"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tandrel"));
    window.resize(1000, 640);
    window.show();
    return app.exec();
}
