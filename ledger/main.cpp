// Kvora, the income-and-expense ledger.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kvora"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Kvoraf"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
