#pragma once
// What the two rate windows share: reading a list file, showing a parsed list in the grid, and
// the history's file dialog.
#include "uRates.h"

#include "platform/net/Download.h"

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;
namespace kv {
class StringGrid;
}

// The lines of a list file (RatesFileLines); nullopt, with the reason shown, when it cannot be
// read or is no rate list of its bank (CnbListProblem, SkListProblem by `xml`).
std::optional<QStringList> ReadRatesFile(const QString &path, bool xml);

// The window's download limits with the test that the body is a list of its bank: anything
// else fails as a transmission error and the day's earlier file stays.
kv::DownloadOptions AcceptingRatesList(kv::DownloadOptions options, bool xml);

// Replaces everything the grid showed by the list: its titles and its rows.
void ShowRates(kv::StringGrid &grid, const RatesGrid &rates);

// After a download: "Byl k dispozici pouze prázdný kurzovní lístek. Zkuste operaci opakovat
// později." for a list without rates, else the window's text that the rates are up to date.
void ReportDownloadedRates(const RatesGrid &rates, const QString &updatedText);

// A list file chosen from the program's "internet" folder; empty when cancelled.
QString ChooseRatesFile(QWidget *parent, const QString &filter, const QString &defaultSuffix);
