#pragma once
// The live settings: the values the settings window holds while the program runs (it is created
// at start and never freed, and what its controls show is in force at once, before anything is
// written to the INI file). Windows read them here instead of reading the settings window's
// controls; the settings window registers itself as the source. Without a source (a test that
// starts only record windows, or before the settings window exists) the INI file's values and
// the rules' defaults apply.
#include "ledger/core/uLedgerIni.h"

#include <QColor>
#include <QString>

#include <optional>

class LiveSettingsSource {
public:
    virtual ~LiveSettingsSource() = default;
    virtual QColor GridColorValue(GridColor color) const = 0;
    virtual int RulesDateIndex() const = 0;    // rdgDate
    virtual int RulesDPHIndex() const = 0;     // rdgDPH
    virtual int RulesFakturaIndex() const = 0; // rdgFaktura
    virtual int VatRateValue(int which) const = 0; // 0 edtDPH0, 1 edtDPH5, 2 edtDPH22
    virtual QString VatCheckPage() const = 0;  // edtVAT
    virtual QString FtpCode() const = 0;       // edtFTPKod
};

// The registered source; nullptr when there is none. A source clears itself when it goes.
LiveSettingsSource *LiveSettings();
void SetLiveSettings(LiveSettingsSource *source);

// A list colour: the source's, else the INI file's.
QColor LiveGridColor(GridColor color);
// The rules, nothing without a source (the callers keep their defaults then).
std::optional<int> LiveRulesDate();
std::optional<int> LiveRulesDPH();
std::optional<int> LiveRulesFaktura();

// A VAT rate as the settings window's rate field holds it (0 edtDPH0, 1 edtDPH5, 2 edtDPH22);
// without a source the rates read at start-up (VatRateZero, VatRateReduced, VatRateStandard).
int LiveVatRate(int which);

// New records start on the last entry date (rdgDate "Poslední použité"), else on today.
QDate NewRecordDate();
// The VAT of a document is computed by the program (rdgDPH "Automatické"): its edit is read-only.
bool VatComputedAutomatically();
