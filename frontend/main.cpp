// Halvik, the front-end whose windows are defined by rows of the dn_* tables.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halvik"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Halvik (Kvoraf)"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
