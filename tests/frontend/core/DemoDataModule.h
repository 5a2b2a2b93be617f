#pragma once
// The data module of the front-end on a program folder's copy of the demo database, connected
// through the embedded engine, with unit 1 logged in holding the role E.
#include "frontend/core/dmMain.h"
#include "frontend/core/uDNGlobal.h"
#include "tests/frontend/core/DnProgramFolder.h"
#include "tests/support/Fixtures.h"

#include <memory>

namespace dntest {

inline std::unique_ptr<TDM> startDemoDataModule(const kvtest::ProgramFolder &folder)
{
    folder.useDemoDatabase();
    startFrontendIn(folder);
    auto dm = std::make_unique<TDM>();
    dm->EnsureConnected();
    UserGid = LoginGid = "1";
    UserRoles = "E";
    ActiveLanguage = "CZ";
    return dm;
}

// What the start and the login set, cleared again.
inline void stopDemoDataModule(std::unique_ptr<TDM> &dm)
{
    dm.reset();
    UserGid.clear();
    LoginGid.clear();
    CommandLine.clear();
}

} // namespace dntest
