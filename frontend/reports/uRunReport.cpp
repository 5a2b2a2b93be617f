/*
 * Runs a menu report from its dn_reports row: it reads the row through the data module's Q_Pom,
 * asks for parameters in F_GenerParam when the row defines any, expands the statement's macros,
 * and binds each dialog row to the statement parameter at the same position on F_Sinea's Q_Print.
 * The result is then shown in F_Sinea or written into a filled spreadsheet template. Database and
 * office errors rise to RunReport, which shows them.
 */
#include "uRunReport.h"

#include "frmExcelGenDlg.h"
#include "frmGenerParam.h"
#include "frmSinea.h"
#include "uExcelTemplate.h"

#include "common/uShowFile.h"
#include "frontend/core/dmMain.h"
#include "frontend/core/uDNGlobal.h"
#include "frontend/core/uDNRoutines.h"
#include "frontend/views/uReportSql.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/office/Office.h"
#include "platform/os/ProgramPaths.h"
#include "platform/report/TemplateFiles.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

void commitIfActive(db::Transaction *tr)
{
    // Commits only a transaction that exists and is active, so it can be called on any path.
    if (tr && tr->Active())
        tr->Commit();
}

// The rows of a "$$" statement, read on the report's read-only transaction.
QList<QStringList> selectRows(const QString &sql)
{
    // Each "$$" statement runs on the report's own transaction; its rows come back as text in
    // field order.
    db::Query q(DM->IBDB, F_Sinea->TR_Print);
    q.SetSQL(sql);
    q.Open();
    QList<QStringList> rows;
    for (; !q.Eof(); q.Next()) {
        QStringList fields;
        for (int f = 0; f < q.FieldCount(); ++f)
            fields << q.Fields(f).AsString();
        rows << fields;
    }
    return rows;
}

void outputTemplate(const meta::DnReport &report)
{
    TF_Sinea &host = *F_Sinea;
    const QList<excelreport::Record> records = host.Records();
    if (records.isEmpty()) {
        kv::ShowInformation(QStringLiteral("Žádné výsledky k výstupu."));
        commitIfActive(host.TR_Print);
        return;
    }
    if (kv::ShowModal(*_frmExcelGenDlg) != QDialog::Accepted)
        return;
    // Choice 0 in the dialog means one sheet per record; any other choice puts all records on the
    // first sheet.
    const bool sheetPerRecord = _frmExcelGenDlg->ListyIndex() == 0;

    // Only a name that report::isTemplateName accepts is looked up under "Sablony/"; anything else
    // ends, like a missing file, with the error below.
    const QString templatePath = report::isTemplateName(report.rep_ses)
                                     ? kv::programPath(QStringLiteral("Sablony/") + report.rep_ses)
                                     : QString();
    if (templatePath.isEmpty() || !QFileInfo(templatePath).isFile()) {
        kv::ShowError(QStringLiteral("Šablona sestavy \"%1\" nebyla ve složce Sablony nalezena.").arg(report.rep_ses));
        commitIfActive(host.TR_Print);
        return;
    }
    const QString folder = ReportOutputFolder();
    const QString output = excelreport::FreePath(folder, excelreport::OutputFileName(report.rep_ses, QDate::currentDate()));
    office::OfficeBackend &office = office::officeBackend();
    {
        // The wait cursor covers only opening, filling and saving, so it is gone before any
        // message appears.
        kv::WaitCursor wait;
        office::Workbook book = office.openWorkbook(templatePath);
        excelreport::FillTemplate(book, records, sheetPerRecord, selectRows);
        office.save(book, output);
    }
    commitIfActive(host.TR_Print);
    // Output outside the program folder means ReportOutputFolder fell back to the documents
    // folder, and the user is told so.
    if (QDir(folder) != QDir(kv::programDir()))
        kv::ShowInformation(QStringLiteral("Složku programu nelze zapisovat, výstup je uložen do %1.").arg(QDir::toNativeSeparators(output)));
    ShowWrittenFile(output);
}

} // namespace

QString ReportOutputFolder()
{
    const QString programDir = kv::programDir();
    // The folder counts as writable when a temporary file can be created in it; the probe file is
    // removed when it goes out of scope.
    QTemporaryFile probe(QDir(programDir).filePath(QStringLiteral("kvXXXXXX.tmp")));
    if (probe.open())
        return programDir;
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    QDir().mkpath(documents);
    return documents;
}

void OutputReport(const meta::DnReport &report, const QStringList &paramLines)
{
    TF_Sinea &host = *F_Sinea;
    // The auxiliary transaction is committed before the report's own query opens.
    commitIfActive(DM->TR_Pom);
    host.Q_Print->Open();
    host.RefreshGrid();
    // Kind 'Q' shows the grid: the print controls appear only when rep_ses is set, the template is
    // looked up by the title, and the transaction is committed after the modal window closes.
    if (report.rep_typ == QLatin1String("Q")) {
        host.Sestava1.Parametry = paramLines;
        host.SetPrintControlsVisible(!report.rep_ses.isEmpty());
        host.setWindowTitle(report.rep_tit);
        host.Sestava1.SetReportName(report.rep_tit);
        kv::ShowModal(host);
        commitIfActive(host.TR_Print);
        return;
    }
    outputTemplate(report);
}

void RunReport(qint64 reportGid)
{
    TF_Sinea &host = *F_Sinea;
    host.EnsureQuery();
    try {
        db::Query &q = *DM->Q_Pom;
        q.Close();
        q.SetSQL(QStringLiteral("select * from dn_reports where rep_gid = :gid"));
        q.Prepare();
        q.ParamByName(QStringLiteral("gid")).SetInteger(reportGid);
        q.Open();
        if (q.Eof()) {
            q.Close();
            return;
        }
        const meta::DnReport report = meta::ReadReport(q);
        q.Close();

        TF_GenerParam &dialog = *F_GenerParam;
        // Reset so that a report without parameters binds no rows left over from an earlier run.
        dialog.ParamCount = 0;
        if (!report.rep_par.isEmpty()) {
            dialog.setWindowTitle(QStringLiteral("Parametry pro: ") + report.rep_tit);
            // Hint is set before showing, because the dialog builds its rows from it when shown.
            dialog.Hint = report.rep_par;
            kv::ShowModal(dialog);
            if (!dialog.Accepted)
                return;
        }

        // _ZARGID_ is replaced before _ZARGID; otherwise the longer macro would leave its trailing
        // underscore after the login value.
        QString sql = dn::ReplaceAll(report.rep_sql, QStringLiteral("_ZARGID_"), LoginGid);
        sql = dn::ReplaceAll(sql, QStringLiteral("_ZARGID"), LoginGid);
        if (sql.contains(QLatin1String("%UZI"))) {
            sql = reportsql::ExpandUserMacro(q, sql, u'"');
            commitIfActive(DM->TR_Pom);
        }

        host.Q_Print->Close();
        host.Q_Print->SetSQL(sql);
        QStringList lines;
        if (!report.rep_par.isEmpty()) {
            // Parameter n takes dialog row n: rows whose edit hint starts with D or S bind as
            // text, and the rest bind as integers, with 0 as dn::StrToIntDefTrim's default.
            host.Q_Print->Prepare();
            for (int n = 0; n < dialog.ParamCount; ++n) {
                const QString label = dialog.LabelText(n);
                const QLineEdit *edit = dialog.Edit(n);
                const QString value = edit ? edit->text() : QString();
                const QString hint = edit ? edit->property("Hint").toString() : QString();
                db::Param &param = host.Q_Print->Params(n);
                if (hint.startsWith(u'D') || hint.startsWith(u'S'))
                    param.SetString(value);
                else
                    param.SetInteger(dn::StrToIntDefTrim(value, 0));
                if (!label.isEmpty())
                    lines << label + u' ' + value;
            }
        }
        OutputReport(report, lines);
    } catch (const db::DbError &e) {
        // A database failure closes Q_Print before the message, so the next run starts from a
        // closed query.
        host.Q_Print->Close();
        kv::ShowError(e.Message());
    } catch (const office::OfficeError &e) {
        kv::ShowError(e.message());
    }
}
