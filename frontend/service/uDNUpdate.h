#pragma once
// The front-end's use of the common update window: its own package files
// ("internet/updates" + AppCode + ".sql" and ".ini"), its INI file BaseName + ".ini", the
// history in dn_updates, the statements on the data module's TR_Pom with a plain commit after
// each, failures written to the log, the texts as written.
#include "common/service/uUpdateRun.h"

class TDM;

UpdateSettings FrontendUpdateSettings(TDM &dm);
