// Halvik, the front-end whose windows are defined by rows of the dn_* tables.
#include "frontend/shell/uDNProgram.h"
#include "platform/os/TerminationSignals.h"
#include "platform/ui/Application.h"

int main(int argc, char **argv)
{
    // Before any thread (the database engine's, Qt's) exists: the termination signals are ours.
    kv::BlockTerminationSignals();
    kv::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halvik"));
    QApplication::setApplicationVersion(QStringLiteral(KV_VERSION));
    kv::installQtTranslation();
    return RunHalvik(QCoreApplication::arguments());
}
