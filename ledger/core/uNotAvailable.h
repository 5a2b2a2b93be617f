#pragma once
// What a function says whose window comes with a later part of the ledger: one text for every
// button, key and menu item that leads there.
#include <QString>

// "Toto okno zatím není v programu k dispozici." (through Translate).
QString NotAvailableText();
// Shows NotAvailableText() as an information message.
void ShowNotAvailable();
