#pragma once
// The one printer of a program: every print that does not ask for its own printer goes to it,
// and the printer setup of the main menu changes it for the rest of the run (printer, paper,
// orientation, copies).
class QPrinter;
class QWidget;

namespace kv {

// The shared printer, made on first use with the system's default printer.
QPrinter &SharedPrinter();

// The printer setup dialog (objectName "dlgPrinterSetup", caption "Nastavení tiskárny") on the
// shared printer, through the dialog seam. OK keeps the choice; Cancel leaves the printer as it
// was. Returns true on OK.
bool PrinterSetup(QWidget *parent);

} // namespace kv
