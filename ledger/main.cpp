// Kvora, the income-and-expense ledger.
#include "ledger/shell/uProgram.h"
#include "platform/os/TerminationSignals.h"
#include "platform/ui/Application.h"

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    // Before any thread (the database engine's, Qt's) exists: the termination signals are ours.
    kv::BlockTerminationSignals();
    kv::chooseGuiPlatform();
    kv::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kvora"));
    QApplication::setApplicationVersion(QStringLiteral(KV_VERSION));
    kv::installQtTranslation();
    try {
        return RunLedger();
    } catch (const std::exception &error) {
        // Nothing escapes as an abort: the error is recorded and the program ends.
        std::fprintf(stderr, "Kvora: %s\n", error.what());
        return 1;
    }
}
