#pragma once
// A program folder as the ledger leaves it for the front-end: DATA/KVORA.FDB, and kvora.ini
// naming the network directory "net" with the password file in it (the password "tajne" unless
// told otherwise).
#include "common/uCrypting.h"
#include "frontend/core/uDNGlobal.h"
#include "platform/os/ProgramPaths.h"
#include "tests/support/Fixtures.h"

#include <QDir>

namespace dntest {

inline void addPasswordFile(const kvtest::ProgramFolder &folder, const QByteArray &password = "tajne")
{
    QDir().mkpath(folder.path("net"));
    folder.writeFile("kvora.ini", ("[NET]\r\nDirectory=" + folder.path("net") + "\r\n").toUtf8());
    const QByteArray scrambled = ScrambleBytes(password, 77);
    folder.writeFile("net/Kvoradata.txt", QByteArray("^") + char(scrambled.size()) + scrambled);
}

// The front-end started in the folder, its database named on the command line (embedded engine),
// as a test's data module connects to it.
inline void startFrontendIn(const kvtest::ProgramFolder &folder)
{
    addPasswordFile(folder);
    kv::setProgramDir(folder.dir());
    InitFrontendGlobals({"halvik", folder.databasePath()});
    kv::setProgramDir(folder.dir());
    ApplyMainWindowHint("Kvora");
}

} // namespace dntest
