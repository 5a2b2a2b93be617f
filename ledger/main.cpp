// Kvora, the income-and-expense ledger.
#include "ledger/shell/uProgram.h"
#include "platform/ui/Application.h"

int main(int argc, char **argv)
{
    kv::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kvora"));
    QApplication::setApplicationVersion(QStringLiteral(KV_VERSION));
    kv::installQtTranslation();
    return RunLedger();
}
