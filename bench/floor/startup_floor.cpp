// The floor of the start-up benchmark: a Qt program that shows one main window (a menu bar, a
// status line and a table) and waits.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Soubor"))->addAction(QStringLiteral("Konec"), &app, &QApplication::quit);
    window.setCentralWidget(new QTableWidget(20, 9, &window));
    window.statusBar()->showMessage(QStringLiteral("Připraveno"));
    window.resize(1000, 680);
    window.show();
    return app.exec();
}
