/*
 * Implements printing for record windows. A menu-backed tool button keeps its caption and checked
 * action in step with one print state. That state is converted to and from the INI mode text and
 * the report layer's mode. Each window's print query is loaded from and stored in t_sestavy.
 * PrintRecord appends the record's numeric key to that query, loads the rows into a report data
 * source, and passes them to the template printer or the PDF writer. RegisterLedgerFormatters
 * makes the "slovy" and "vs" formats available to templates.
 */
#include "uFormPrint.h"

#include "ledger/core/uMoney.h"

#include "common/uIBConsts.h"
#include "common/uRoutines.h"
#include "platform/db/Database.h"
#include "platform/report/DataSource.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace formprint {

PrintButton::PrintButton(QWidget *parent) : QToolButton(parent)
{
    setPopupMode(QToolButton::MenuButtonPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_menu = new QMenu(this);
    auto *group = new QActionGroup(m_menu);
    // Each state gets one checkable action in a QActionGroup, which is exclusive by default, so
    // checking one action unchecks the others. Triggers go through SetState, so the edit guard
    // applies to menu clicks too.
    auto add = [&](PrintState state) {
        QAction *a = m_menu->addAction(Caption(state));
        a->setCheckable(true);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, state] { SetState(state); });
        return a;
    };
    m_print = add(PrintState::Print);
    m_preview = add(PrintState::Preview);
    m_edit = add(PrintState::Edit);
    // The edit action starts disabled, matching m_editEnabled's default of false; SetEditEnabled
    // switches both together.
    m_edit->setEnabled(false);
    setMenu(m_menu);
    // m_state starts as Preview, so the button opens with the preview caption and the preview
    // action checked.
    updateCaption();
}

QString PrintButton::Caption(PrintState state)
{
    switch (state) {
    case PrintState::Print: return QStringLiteral("&TISK");
    case PrintState::Preview: return QStringLiteral("&PřEDTISK");
    case PrintState::Edit: return QStringLiteral("&EDITACE");
    }
    return {};
}

void PrintButton::SetState(PrintState state)
{
    // A request for the edit state while editing is off is dropped entirely, leaving the state,
    // caption and checks as they were.
    if (state == PrintState::Edit && !m_editEnabled)
        return;
    const bool changed = state != m_state;
    m_state = state;
    // The caption and checks are refreshed on every accepted call; stateChanged is emitted only
    // when the state differs from the previous one.
    updateCaption();
    if (changed)
        emit stateChanged(state);
}

void PrintButton::SetEditEnabled(bool enabled)
{
    // Turning editing off does not move a button that is already in the edit state; it only
    // refuses later requests for it.
    m_editEnabled = enabled;
    m_edit->setEnabled(enabled);
}

void PrintButton::updateCaption()
{
    setText(Caption(m_state));
    m_print->setChecked(m_state == PrintState::Print);
    m_preview->setChecked(m_state == PrintState::Preview);
    m_edit->setChecked(m_state == PrintState::Edit);
}

PrintModeEffect FormPrintModeEffect(const QString &mode)
{
    // Matching is exact and case-sensitive, so "print" or "Preview " also leave the state as it
    // is.
    if (mode == QLatin1String("Print"))
        return {PrintState::Print, false};
    if (mode == QLatin1String("Preview"))
        return {PrintState::Preview, false};
    if (mode == QLatin1String("Editace"))
        return {PrintState::Edit, true};
    return {std::nullopt, false};
}

QString FormPrintModeText(PrintState state)
{
    switch (state) {
    case PrintState::Print: return QStringLiteral("Print");
    case PrintState::Preview: return QStringLiteral("Preview");
    case PrintState::Edit: return QStringLiteral("Editace");
    }
    // Unreachable for the three enumerators; an out-of-range value falls back to the preview text,
    // just as ReportMode falls back to preview.
    return QStringLiteral("Preview");
}

report::Mode ReportMode(PrintState state)
{
    switch (state) {
    case PrintState::Print: return report::Mode::Print;
    case PrintState::Preview: return report::Mode::Preview;
    case PrintState::Edit: return report::Mode::Edit;
    }
    return report::Mode::Preview;
}

std::optional<QString> LoadFormPrintSql(db::Query &query, const QString &windowName)
{
    // Only the first row the query returns is read, so a second row with the same title and type
    // is ignored.
    SetQuerySQL(query, QStringLiteral("select ses_sql from t_sestavy where ses_typ = 'F' and ses_tit = ") + QuoteSQL(windowName));
    query.Open();
    std::optional<QString> sql;
    if (!query.Eof())
        sql = query.FieldByName(QStringLiteral("ses_sql")).AsString();
    query.Close();
    return sql;
}

bool StoreFormPrintSql(db::Query &query, const QString &windowName, const QString &sql)
{
    // A blank or whitespace-only query returns false before any database call, so this function
    // does not replace a stored query with an empty one.
    if (sql.trimmed().isEmpty())
        return false;
    SetQuerySQL(query, QStringLiteral("select ses_tit from t_sestavy  where ses_tit = ") + QuoteSQL(windowName)
                           + QStringLiteral(" and ses_typ='F'"));
    query.Open();
    // A row whose ses_tit reads back empty counts as missing, which leads to the insert branch.
    const bool exists = !query.Eof() && !query.Fields(0).AsString().isEmpty();
    query.Close();
    if (exists) {
        SetQuerySQL(query, QStringLiteral("update t_sestavy set ses_sql = :ses_sql where ses_tit = ") + QuoteSQL(windowName)
                               + QStringLiteral(" and ses_typ='F'"));
    } else {
        // The stored procedure runs on the query's own database and transaction, so the new key
        // and the insert belong to the same uncommitted work; its ID output becomes ses_gid.
        db::StoredProc sp(query.DatabaseObj(), query.TransactionObj());
        sp.SetStoredProcName(QStringLiteral("SP_SES_INS"));
        sp.ExecProc();
        const qint64 id = sp.ParamByName(QStringLiteral("ID")).AsInteger();
        SetQuerySQL(query, QStringLiteral("insert into t_sestavy (ses_gid, ses_typ, ses_tit, ses_sql) values ( ")
                               + QString::number(id) + QStringLiteral(", 'F', ") + QuoteSQL(windowName)
                               + QStringLiteral(", :ses_sql)"));
    }
    // Both branches leave a :ses_sql parameter in the statement; the query text is bound to it
    // here as a text blob.
    query.ParamByName(QStringLiteral("ses_sql")).SetTextBlob(sql);
    query.ExecSQL();
    return true;
}

QString VariableSymbol(const QString &number)
{
    QString digits;
    for (const QChar c : number)
        if (c >= u'0' && c <= u'9')
            digits += c;
    // Example: "FV-2026/0041" gives "20260041" (8 digits, kept); "12345678901" has 11 digits and
    // gives an empty text.
    return digits.size() <= 10 ? digits : QString();
}

void RegisterLedgerFormatters()
{
    report::registerFormatter(QStringLiteral("slovy"), [](const report::Value &value, const QString &) {
        const auto number = value.asNumber();
        // A value that reads as a number is spelled out in words; any other value prints its text
        // unchanged.
        return number ? money::AmountWords(*number) : value.text;
    });
    report::registerFormatter(QStringLiteral("vs"),
                              [](const report::Value &value, const QString &) { return VariableSymbol(value.text); });
}

bool PrintRecord(db::Query &reportQuery, const QString &printSql, const QString &key, const QString &templateName,
                 PrintState state, const QString &pdfPath)
{
    // If no number can be read from the key text, the record counts as not yet saved: an error is
    // shown and nothing is printed.
    const std::optional<qint64> id = KeyOf(key);
    if (!id) {
        kv::ShowError(QStringLiteral("Záznam pro tisk není uložen."));
        return false;
    }
    report::DataSource data;
    // The numeric key is appended directly to printSql, so the stored query must end where a value
    // can follow: with printSql "select ... where x = " and key 123, the statement ends "= 123".
    if (!report::LoadPrintData(reportQuery, printSql + QString::number(*id), data))
        return false;
    if (!pdfPath.isEmpty())
        return report::PrintTemplateToPdf(report::Folder::Forms, templateName, data, pdfPath);
    return report::PrintTemplate(report::Folder::Forms, templateName, data, ReportMode(state));
}

} // namespace formprint
