#pragma once
// The reports of the main menu's "Tiskové sestavy" (dn_reports of kind 'Q' and 'E'): RunReport
// asks for the parameters in F_GenerParam, prepares the report's statement with its macros and
// bound parameters on F_Sinea's Q_Print and hands it to OutputReport, which shows the result in
// F_Sinea (kind 'Q') or fills the spreadsheet template named by rep_ses from "Sablony/" (any
// other kind) after asking for the options in _frmExcelGenDlg.
//
// Every failure is shown through the dialog seam and ends the run.
#include "frontend/core/uMetadata.h"

#include <QStringList>

// Runs the report of the row rep_gid.
void RunReport(qint64 reportGid);
// Shows or writes the prepared report (Q_Print holds its statement and parameters).
void OutputReport(const meta::DnReport &report, const QStringList &paramLines);

// Where the output of a spreadsheet template is written: the program folder, or the user's
// documents folder when the program folder cannot be written.
QString ReportOutputFolder();
