#pragma once
// The life of the Kvora process: the guard against a second copy, the creation of every window
// in its fixed order, the message loop.
#include "common/service/uUpdateRun.h"

#include <QString>

class T_frmMain;

// The key under which a running copy of the ledger answers (per user).
QString LedgerInstanceKey();

// What the ledger's update window runs with: "internet/updates.sql" and "internet/updates.ini"
// of the program folder, its kvora.ini, the history in s_updates, the statements on the shared
// transaction (committed with retaining), a failing statement in a message box, the fixed texts
// through Translate.
UpdateSettings LedgerUpdateSettings(db::Database *database, db::Transaction *transaction);

// Creates the main window (which connects the database) and, when that succeeded, every other
// window as one global instance, in the fixed order. Returns the main window, or nullptr when
// the connection failed (then nothing else was created).
T_frmMain *CreateLedgerWindows();
// Frees the windows CreateLedgerWindows made, in the reverse order.
void DestroyLedgerWindows();

// Ends the ledger as "Konec" does, asked from outside (a termination signal): sets
// ShutdownRequested, closes the modal windows from the top one by one (a record window closes as
// with "Ne", the login as cancelled; each step runs from the event loop, after the window above
// has gone), then closes the main window (commit, disconnect, INI and notes written) and ends
// the event loop.
void CloseLedgerFromOutside();

// The whole program: returns the exit code. The main window is shown before the database is
// attached; the attach, the other windows (in their order) and the first activation follow its
// first paint; a failed connection ends the run with 1. The application object must exist.
int RunLedger(const QString &instanceKey = LedgerInstanceKey());
