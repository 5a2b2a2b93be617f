#pragma once
// The life of the Halvik process: the unit initializations, the twenty-one objects that live for
// the whole run, created in their fixed order, and the message loop.
#include "uViewWindows.h"

#include <QObject>
#include <QStringList>

#include <vector>

class T_frmMain;

// The opener the start registers: the view window of the start, as the main window asks for it.
StartWindowOpener ViewWindowOpener();

// Creates, each once and as its global instance, in this order: the main window, the login
// window, the data module DM, the update window, the update history, the debug window, the column
// generator, the report parameter dialog, the help window, the look-up window, the phrase
// library, the RSS reader and its dialog, the appearance window, the report host, the sub-detail
// window, the search dialog and its template dialog, the backup window, the Excel output dialog
// and the network settings. The main and login windows are created before DM and do not use the
// database. Returns the main window.
T_frmMain *CreateFrontendObjects();
// The objects CreateFrontendObjects made, in creation order.
const std::vector<QObject *> &FrontendObjects();
// Frees them in the reverse order; each clears its global.
void DestroyFrontendObjects();

// SIGTERM, SIGINT or SIGHUP (kv::TerminationSignals): the message boxes that wait are closed at
// once and the open dialogs as cancelled, then the main window closes as its own closing does
// (logoff; a changed record closes as with "Ne", nobody being there to answer) and the message
// loop ends. A record page that still will not close (a failed save) keeps the program running
// (a further signal tries again).
void CloseHalvikFromOutside();

// The whole program: the unit initializations for the command line, the main window, the login
// window and DM, the main window shown maximised, the other objects (in their order) once it has
// painted, then the login its showing asks for, and the message loop until it closes, the
// termination signals read as CloseHalvikFromOutside. The application object must exist, with
// the termination signals blocked before any thread started (kv::BlockTerminationSignals).
int RunHalvik(const QStringList &commandLine);
