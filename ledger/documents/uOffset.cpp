/*
 * Builds the SQL, texts and printout of an offset agreement between invoices. Source and target
 * invoice lists come from one grouped select of unpaid invoices and are read into OpenInvoice
 * values. CheckTarget books targets one at a time against a target amount, and ComposeAgreement
 * turns the source, the booked targets and the totals into the agreement's lines. The lines are
 * stored as one CRLF-ended text blob through the statement builders and read back by
 * AgreementLines, and PrintAgreement hands them to a report template. Values travel as bound
 * parameters; only the invoice class character and the fixed partner conditions are written into
 * the SQL text.
 */
#include "uOffset.h"

#include "uInvoice.h"

#include "common/uGlot.h"
#include "platform/db/Database.h"
#include "platform/db/Win1250.h"
#include "platform/os/Formats.h"
#include "platform/report/PrintTemplate.h"

#include <QRegularExpression>

namespace offset {

namespace {

using Statement = BoundStatement;

// Translates a literal given as UTF-8, as the Czech texts in this code are.
QString T(const char *text)
{
    return Translate(QString::fromUtf8(text));
}

// The open invoices of one class ('1' issued, '2' received) of the unit and the partner
// condition after them. The columns are read by their aliases.
Statement openInvoices(QChar invoiceClass, const QString &partnerCondition, const QVariantList &params)
{
    // The first '?' is the unit and the rest belong to partnerCondition, in the order of params.
    // HAVING keeps invoices whose linked entries don't add up to the total, including those with
    // no entry at all (a null sum). "order by 1, 2" sorts by firm, then by invoice number.
    Statement s;
    s.sql = QStringLiteral("select par_fir as \"Firma\", fak_cis as \"Faktura\", fak_dvy as \"Vydána\", "
                           "fak_ccs as \"Celkem\", sum(dok_sum) as \"Uhrazeno\", fak_gid, par_gid, uct_men "
                           "from t_faktury "
                           "left join m_dokfak on mdf_fak_gid = fak_gid "
                           "left join t_doklady on dok_gid = mdf_dok_gid "
                           "inner join t_def on def_gid = fak_def_gid "
                           "left join t_ucty on uct_gid = fak_uct_gid "
                           "inner join t_typ on typ_gid = def_typ_gid and typ_typ = '")
        + invoiceClass
        + QStringLiteral("' inner join t_partneri on par_gid = fak_par_gid "
                         "where fak_uni_gid = ? and ")
        + partnerCondition
        + QStringLiteral(" group by fak_gid, fak_dvy, fak_dsp, fak_dzd, fak_cis, par_fir, fak_ccs, par_gid, uct_men "
                         "having (fak_ccs<>sum(dok_sum)) or (sum(dok_sum) is null) order by 1, 2");
    s.params = params;
    return s;
}

QChar sourceClass(bool issuedOffset)
{
    // An issued offset takes its source from class '1' invoices and its targets from class '2';
    // otherwise it is the other way round.
    return issuedOffset ? u'1' : u'2';
}

QChar targetClass(bool issuedOffset)
{
    return issuedOffset ? u'2' : u'1';
}

// A text blob's value: its WIN1250 bytes, whatever its length.
QVariant textBlob(const QString &text)
{
    return QVariant(db::toWin1250(text));
}

QVariant amount(const db::Decimal &value)
{
    return QVariant::fromValue(value.withScale(2));
}

} // namespace

db::Decimal OpenInvoice::open() const
{
    // With no linked entry (paid is null), the whole total is open.
    return paid ? total - *paid : total;
}

Statement SourceInvoicesSql(bool issuedOffset, int unitId)
{
    // Source invoices are those of partners whose par_typ is "OBO".
    return openInvoices(sourceClass(issuedOffset), QStringLiteral("par_typ = ?"), {unitId, BoundText(QStringLiteral("OBO"))});
}

Statement TargetInvoicesSql(bool issuedOffset, int unitId, const QString &firm)
{
    // Target invoices are those of one firm, matched by its name.
    return openInvoices(targetClass(issuedOffset), QStringLiteral("par_fir = ?"), {unitId, BoundText(firm)});
}

OpenInvoice ReadOpenInvoice(db::Query &query)
{
    OpenInvoice i;
    i.firm = query.FieldByName(QStringLiteral("Firma")).AsString();
    i.number = query.FieldByName(QStringLiteral("Faktura")).AsString();
    const db::Field &issued = query.FieldByName(QStringLiteral("Vydána"));
    // A null issue date leaves issued as a default QDate, and a null total reads as Decimal(0, 2).
    if (!issued.IsNull())
        i.issued = issued.AsDate();
    const db::Field &total = query.FieldByName(QStringLiteral("Celkem"));
    i.total = total.IsNull() ? db::Decimal(0, 2) : total.AsDecimal();
    const db::Field &paid = query.FieldByName(QStringLiteral("Uhrazeno"));
    if (!paid.IsNull())
        i.paid = paid.AsDecimal();
    i.invoiceId = query.FieldByName(QStringLiteral("fak_gid")).AsInteger();
    i.partnerId = query.FieldByName(QStringLiteral("par_gid")).AsInteger();
    i.currency = query.FieldByName(QStringLiteral("uct_men")).AsString();
    return i;
}

QList<OpenInvoice> ReadOpenInvoices(db::Query &query, const Statement &statement)
{
    QList<OpenInvoice> rows;
    // The query is closed on both paths; a database error is rethrown after closing.
    try {
        OpenBound(query, statement);
        for (; !query.Eof(); query.Next())
            rows.append(ReadOpenInvoice(query));
    } catch (const db::DbError &) {
        query.Close();
        throw;
    }
    query.Close();
    return rows;
}

QString Money(const db::Decimal &amount, const QString &currency)
{
    return invoice::MoneyText(currency, amount);
}

QString TargetItemText(const OpenInvoice &target, const QString &currency)
{
    return QStringLiteral("Č. fak.: ") + target.number + QStringLiteral("; Vydána: ")
        + target.issued.toString(kv::formats().shortDateFormat) + QStringLiteral("; Uhradit: ")
        + Money(target.open(), currency) + QStringLiteral("; GID: ") + QString::number(target.invoiceId);
}

QString TargetLine(const OpenInvoice &target, const QString &currency)
{
    // Splitting at ';' and keeping three parts drops the "GID" part and the semicolons: "Č. fak.:
    // 12; Vydána: d; Uhradit: m; GID: 5" becomes "Č. fak.: 12 Vydána: d Uhradit: m".
    const QStringList parts = TargetItemText(target, currency).split(u';');
    return parts.mid(0, 3).join(QString());
}

CheckStep CheckTarget(const db::Decimal &total, const db::Decimal &targetAmount, const db::Decimal &open)
{
    // Adds one target's open amount to the running total. E.g. a total of 300, a targetAmount of
    // 1000 and an open amount of 900: the sum of 1200 passes 1000, so 700 is booked, the total
    // becomes 1000 and the flag is true. When the sum is exactly 1000, the whole open amount is
    // booked and the flag stays false.
    const db::Decimal sum = total + open;
    if (sum > targetAmount)
        return {open - (sum - targetAmount), targetAmount, true};
    return {open, sum, false};
}

QStringList Signatures(const QString &sourceFirm, const QString &unitName)
{
    // Six lines: two blanks, the source firm's signature line, two blanks and the unit's signature
    // line.
    return {QString(), QString(), T("Podpis za: ") + sourceFirm, QString(), QString(), T("Podpis za: ") + unitName};
}

QStringList ComposeAgreement(const AgreementInput &in)
{
    // An issued offset names the unit first; otherwise the source firm comes first.
    const QString &first = in.issuedOffset ? in.unitName : in.source.firm;
    const QString &second = in.issuedOffset ? in.source.firm : in.unitName;
    QStringList lines{QString(),
                      QString(),
                      T("SMLOUVA O ZÁPOČTU"),
                      QString(),
                      T("Dne ") + in.date.toString(kv::formats().shortDateFormat) + T(" byl dohodnut mezi firmami "),
                      first,
                      QStringLiteral("a"),
                      second,
                      QString(),
                      T("zápočet faktury číslo ") + in.source.number + T(" v celkové výši ") + Money(in.source.total, in.currency)
                          + T(" takto: "),
                      QString(),
                      QString()};
    for (const CheckedTarget &t : in.targets) {
        // A target booked only in part is indented and shows the booked amount; a fully booked one
        // shows its bare line.
        if (t.booked < t.invoice.open())
            lines << QStringLiteral("       ") + TargetLine(t.invoice, in.currency) + QStringLiteral(" do zápočtu: ")
                    + Money(t.booked, in.currency);
        else
            lines << TargetLine(t.invoice, in.currency);
    }
    // When the total is below targetAmount, the remainder is stated before the signatures. When
    // they are equal, only the signatures follow. When the total is above targetAmount, no
    // signatures are added.
    if (in.targetAmount > in.total) {
        lines << QString() << QString() << T("Zbývá uhradit: ") + Money(in.targetAmount - in.total, in.currency);
        lines << Signatures(in.source.firm, in.unitName);
    } else if (in.targetAmount == in.total) {
        lines << Signatures(in.source.firm, in.unitName);
    }
    return lines;
}

// --- statements ----------------------------------------------------------------------------------

Statement EntryInsert(qint64 entryId, qint64 partnerId, const QString &sourceNumber, const QDate &date, QChar status,
                      const db::Decimal &value, int unitId)
{
    // The status goes in as a one-character string, and the amount with scale 2.
    return {QStringLiteral("insert into t_doklady (dok_gid, dok_par_gid, dok_cis, dok_dat, dok_sta, dok_sum, dok_uni_gid) "
                           "values (?, ?, ?, ?, ?, ?, ?)"),
            {BoundKey(entryId), BoundKey(partnerId), BoundText(sourceNumber), date, QString(status), amount(value), unitId}};
}

Statement LinkInsert(qint64 entryId, qint64 invoiceId, int unitId)
{
    return {QStringLiteral("insert into m_dokfak (mdf_dok_gid, mdf_fak_gid, mdf_uni_gid) values (?, ?, ?)"),
            {BoundKey(entryId), BoundKey(invoiceId), unitId}};
}

Statement AgreementInsert(const QDate &date, int typeId, qint64 partnerId, const QString &sourceNumber, int unitId,
                          const QString &text)
{
    // The text goes in as WIN1250 bytes through textBlob, the same way AgreementUpdate writes it.
    return {QStringLiteral("insert into t_nepdok (nep_dat, nep_ntd_gid, nep_par_gid, nep_poz, nep_uni_gid, nep_txt) "
                           "values (?, ?, ?, ?, ?, ?)"),
            {date, typeId, BoundKey(partnerId), BoundText(sourceNumber), unitId, textBlob(text)}};
}

Statement AgreementUpdate(qint64 agreementId, const QString &text)
{
    return {QStringLiteral("update t_nepdok set nep_txt = ? where nep_gid = ?"), {textBlob(text), BoundKey(agreementId)}};
}

Statement AgreementSelect(qint64 agreementId)
{
    return {QStringLiteral("select nep_txt from t_nepdok where nep_gid = ?"), {BoundKey(agreementId)}};
}

QString NonCashTypesSql()
{
    return QStringLiteral("select * from t_neptypdok order by ntd_gid");
}

QString AgreementText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

QStringList AgreementLines(const QString &text)
{
    if (text.isEmpty())
        return {};
    static const QRegularExpression lineEnd(QStringLiteral("\r?\n"));
    QStringList lines = text.split(lineEnd);
    // The final line end would otherwise give an extra empty line; ["a", ""] becomes "a\r\n\r\n"
    // and reads back as ["a", ""].
    if (text.endsWith(u'\n'))
        lines.removeLast();
    return lines;
}

QStringList MemoLines(const QString &plainText)
{
    // Unlike AgreementLines, a trailing '\n' here yields an empty last line.
    return plainText.isEmpty() ? QStringList() : plainText.split(u'\n');
}

bool PrintAgreement(const AgreementPrint &agreement, formprint::PrintState state, const QString &pdfPath)
{
    report::DataSource data;
    // Each line is one row of the single column "radek"; the four named values are set apart from
    // the rows.
    data.setColumns({QStringLiteral("radek")});
    for (const QString &line : agreement.lines)
        data.addRow({report::Value::fromText(line)});
    data.setValue(QStringLiteral("firma"), agreement.firm);
    data.setValue(QStringLiteral("faktura"), agreement.invoiceNumber);
    data.setValue(QStringLiteral("datum"), agreement.date);
    data.setValue(QStringLiteral("jednotka"), agreement.unitName);
    // A non-empty pdfPath writes a PDF instead of printing in the mode that state selects.
    if (!pdfPath.isEmpty())
        return report::PrintTemplateToPdf(report::Folder::Forms, AgreementTemplate, data, pdfPath);
    return report::PrintTemplate(report::Folder::Forms, AgreementTemplate, data, formprint::ReportMode(state));
}

} // namespace offset
