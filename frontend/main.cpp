// Halvik, the front-end whose windows are defined by rows of the dn_* tables.
#include "platform/ui/Application.h"

#include <QMainWindow>

int main(int argc, char **argv)
{
    kv::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halvik"));
    kv::installQtTranslation();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Halvik (Kvoraf)"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
