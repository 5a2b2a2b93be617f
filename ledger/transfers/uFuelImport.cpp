/*
 * Turns the logbook's export into receipts and books them. LogbookFilePath finds the file, and
 * LoadLogbookFile and ReadLogbook split it into title and data rows within the period, with
 * ReceiptOfRow deciding whether a row can be read. AlreadyBooked compares the receipts with the
 * series' existing documents by date, text and amount rounded to cents. BookReceipts then inserts
 * them one by one on the caller's transaction inside a savepoint. The query passed to
 * AlreadyBooked and BookReceipts is opened and closed by them, so it can be the same query both
 * times.
 */
#include "uFuelImport.h"

#include "ledger/core/uMoney.h"
#include "ledger/core/uSavepoint.h"
#include "ledger/documents/uNumbering.h"

#include "common/uGlot.h"
#include "common/uRoutines.h"
#include "platform/db/Database.h"
#include "platform/os/ProgramPaths.h"
#include "platform/os/TerminationSignals.h"
#include "platform/os/Win1250.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/TypingLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <tuple>

namespace fuel {

namespace {

// Rounded to cents before binding, as keyOf rounds, so a booked amount and the amount later
// compared with it agree.
QVariant amountValue(const db::Decimal &amount)
{
    return QVariant::fromValue(money::RoundCents(amount));
}

// No key binds a null QVariant, which stores SQL null in the column.
QVariant optionalKey(const std::optional<qint64> &key)
{
    return key ? BoundKey(*key) : QVariant();
}

// A receipt's identity for the test of receipts booked already.
using ReceiptKey = std::tuple<QString, std::int64_t>;
// Amounts that round to the same cents give equal keys, because only the rounded value's integer
// units are kept.
ReceiptKey keyOf(const QString &text, const db::Decimal &amount)
{
    return {text, money::RoundCents(amount).units()};
}

} // namespace

// A blank directory gives an empty result without touching the disk. Backslashes become slashes
// before the name is resolved. A directory that happens to carry the file's name also gives an
// empty result, because only a regular file counts.
QString LogbookFilePath(const QString &directory)
{
    if (directory.trimmed().isEmpty())
        return {};
    QString dir = directory;
    dir.replace(u'\\', u'/');
    const QString path = kv::resolvePath(dir, LogbookFileName);
    return QFileInfo(path).isFile() ? path : QString();
}

// cells.value returns an empty string for a missing index, so a row that is too short has no valid
// date or amount and gives nothing.
std::optional<FuelReceipt> ReceiptOfRow(const QStringList &cells)
{
    const QDate date = kv::ParseDateText(cells.value(ColDate));
    const std::optional<db::Decimal> amount = money::ParseDigits(cells.value(ColAmount));
    if (!date.isValid() || !amount)
        return std::nullopt;
    return FuelReceipt{date, cells.value(ColText), money::RoundCents(*amount)};
}

LogbookRows ReadLogbook(const QByteArray &bytes, const QDate &from, const QDate &to)
{
    QString text = kv::fromWin1250(bytes);
    // CR LF must be replaced before a lone CR. Otherwise each CR LF would become two breaks, and
    // the empty value between them would shift every following cell by one.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the line break after the last value ends no further line
    bool rowsOk = false, colsOk = false;
    // An empty file gives an empty first value, toInt fails, and InOutError follows.
    const int rows = lines.value(0).trimmed().toInt(&rowsOk);
    const int cols = lines.value(1).trimmed().toInt(&colsOk);
    if (!rowsOk || !colsOk || rows < 1 || cols < 1)
        throw InOutError(Translate(QStringLiteral("Soubor %1 nemá očekávaný tvar: na začátku chybí počet řádků a sloupců."))
                             .arg(LogbookFileName));
    // After the two counts are dropped, only the cells remain, row by row.
    lines.remove(0, 2);
    // The counts come from the file: a title row longer than the whole file is no logbook's
    // export, and nothing is made to its size.
    if (cols > lines.size())
        throw InOutError(Translate(QStringLiteral("Soubor %1 nemá očekávaný tvar: udává počet sloupců %2, ale hodnot obsahuje jen %3."))
                             .arg(LogbookFileName, QString::number(cols), QString::number(lines.size())));
    // A value is one line of text, as a typed one: no control characters reach the grid or
    // the documents.
    for (QString &line : lines)
        line = kv::OneLineText(line);

    LogbookRows out;
    out.titles = lines.mid(0, cols);
    while (out.titles.size() < cols)
        out.titles << QString();
    // Row 0 holds the titles, so data rows start at 1, and r is qint64 so r * cols cannot
    // overflow. A row count larger than the file just yields fewer rows. Example: rows 3, cols 4
    // and 10 values give a full row 1 (values 4–7), and row 2 starts at 8 and is padded with two
    // empty cells. Its amount cell (3) is then empty, so row 2 counts as unreadable.
    for (qint64 r = 1; r < rows && r * cols < lines.size(); ++r) {
        QStringList cells = lines.mid(r * cols, cols);
        while (cells.size() < cols)
            cells << QString();
        const std::optional<FuelReceipt> receipt = ReceiptOfRow(cells);
        if (!receipt) {
            ++out.unreadable;
            continue;
        }
        // Readable rows outside the period are skipped without being counted as unreadable.
        if (receipt->date < from || receipt->date > to)
            continue;
        out.rows.push_back(cells);
    }
    return out;
}

LogbookRows LoadLogbookFile(const QString &path, const QDate &from, const QDate &to)
{
    // The error message shows the path with the platform's native separators.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw InOutError(Translate(QStringLiteral("Soubor %1 nelze otevřít: %2")).arg(QDir::toNativeSeparators(path), file.errorString()));
    return ReadLogbook(file.readAll(), from, to);
}

BoundStatement FuelSeriesSelect(int unitId)
{
    // Rows come lowest series key first when a unit has more than one series of the type.
    return {QStringLiteral("select def_gid, def_uct_gid from t_def inner join t_typ on typ_gid = def_typ_gid "
                           " where typ_naz = ? and def_uni_gid = ? order by def_gid"),
            {BoundText(FuelTypeName), BoundKey(unitId)}};
}

QString ExpenseGroupsLookupSql()
{
    // Only active groups (uck_sta not '0') of the expense kind 'V' are offered.
    return QStringLiteral("select uck_gid, uck_naz, uck_zdp from t_uckody where uck_sta<>'0' and uck_typ = 'V' order by uck_naz");
}

BoundStatement FuelDocumentInsert(qint64 gid, const FuelReceipt &receipt, const FuelSeries &series, const QString &number,
                                  const BookingSettings &settings)
{
    // A VAT payer's total is split into base and VAT at the rate. Otherwise base and VAT are zero
    // and the whole rounded amount is the total, and dok_dph is stored as 0.
    const money::VatAmounts vat = settings.vatPayer
        ? money::FromTotal(receipt.amount, db::Decimal::fromInt(settings.rate))
        : money::VatAmounts{db::Decimal(), db::Decimal(), money::RoundCents(receipt.amount)};
    // The values follow the column list: dok_zdp 'A', status '1' and no partner are fixed, dok_pbd
    // takes the base, dok_pda the VAT, and dok_uct_gid the series' cash desk or null.
    return {QStringLiteral("insert into t_doklady (dok_gid, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, "
                           "dok_dat, dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_pbd, dok_pda, dok_uct_gid) "
                           "values (?, 'A', '1', ?, ?, null, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {BoundKey(gid), BoundText(money::AmountWords(receipt.amount)), BoundKey(series.seriesId), BoundKey(settings.unitId),
             QVariant(receipt.date), BoundText(receipt.text), QVariant(settings.vatPayer ? settings.rate : 0),
             amountValue(vat.total), BoundText(number), optionalKey(settings.groupId), amountValue(vat.base),
             amountValue(vat.vat), optionalKey(series.cashDeskId)}};
}

BoundStatement BookedMatchesSelect(const FuelReceipt &receipt, const FuelSeries &series, int unitId)
{
    // Only the date is compared in SQL: a text too long for the column is still no error here.
    return {QStringLiteral("select dok_why, dok_sum from t_doklady where dok_uni_gid = ? and dok_def_gid = ? and dok_dat = ?"),
            {BoundKey(unitId), BoundKey(series.seriesId), QVariant(receipt.date)}};
}

std::vector<bool> AlreadyBooked(db::Query &query, const std::vector<FuelReceipt> &receipts, const FuelSeries &series, int unitId)
{
    // The documents of each date once, counted by text and amount; each receipt takes one.
    std::map<qint64, std::map<ReceiptKey, int>> documents;
    for (const FuelReceipt &r : receipts) {
        // The map is keyed by Julian day, so the database is queried once per distinct date. A
        // date with no documents still gets its empty entry and is not queried again.
        auto [day, added] = documents.try_emplace(r.date.toJulianDay());
        if (!added)
            continue;
        OpenBound(query, BookedMatchesSelect(r, series, unitId));
        for (; !query.Eof(); query.Next()) {
            const db::Field &sum = query.Fields(1);
            // A document without a sum counts as amount zero.
            ++day->second[keyOf(query.Fields(0).AsString(), sum.IsNull() ? db::Decimal() : sum.AsDecimal())];
        }
        query.Close();
    }
    std::vector<bool> booked;
    for (const FuelReceipt &r : receipts) {
        // operator[] creates a zero count for an unmatched key, so that receipt reads as not
        // booked. Example: two equal receipts and one matching document give true, then false.
        int &left = documents[r.date.toJulianDay()][keyOf(r.text, r.amount)];
        booked.push_back(left > 0);
        if (left > 0)
            --left;
    }
    return booked;
}

// The QString is kept beside the std::string given to runtime_error, so Message returns the text
// exactly as it was passed.
ImportRefused::ImportRefused(const QString &message) : std::runtime_error(message.toStdString()), m_message(message)
{
}

QStringList BookReceipts(db::Query &query, db::StoredProc &insertProc, const FuelSeries &series,
                         const std::vector<FuelReceipt> &receipts, const BookingSettings &settings,
                         const std::function<void(int)> &progress)
{
    // The number is drawn from the series of this type and unit, and from its cash desk given as
    // its key's text when the series has one.
    numbering::SeriesChoice choice;
    choice.typeName = FuelTypeName;
    choice.unitId = settings.unitId;
    if (series.cashDeskId)
        choice.cashDeskId = QString::number(*series.cashDeskId);
    QStringList numbers;
    WithinSavepoint(query, QStringLiteral("PRENOS_TANKOVANI"), [&] {
        for (const FuelReceipt &receipt : receipts) {
            // A termination signal stops the import here; the savepoint takes it all back.
            kv::ThrowIfStopRequested();
            // The procedure's output parameter ID is the new document's key.
            insertProc.SetStoredProcName(QStringLiteral("SP_DOK_INS"));
            insertProc.ExecProc();
            const qint64 gid = insertProc.ParamByName(QStringLiteral("ID")).AsInteger();
            numbering::DrawnNumber drawn;
            try {
                // DrawCommit::None leaves the drawn number pending with the run, so rolling back
                // the savepoint also gives the number back.
                drawn = numbering::DrawSeriesNumber(query, choice, numbering::DrawCommit::None);
            } catch (const numbering::NumberDrawError &e) {
                throw ImportRefused(e.Message());
            }
            // No stored number means the series was not found, which refuses the whole run.
            if (!drawn.stored)
                throw ImportRefused(Translate(QStringLiteral("VMR: Neexistuje doklad pro Tankování.")));
            try {
                ExecBound(query, FuelDocumentInsert(gid, receipt, series, drawn.number, settings));
            } catch (const db::DbError &e) {
                // The user learns which receipt the database refused.
                throw ImportRefused(Translate(QStringLiteral("Doklad ze dne %1 „%2“: %3"))
                                        .arg(kv::DateText(receipt.date), receipt.text.left(60), e.Message()));
            }
            numbers << drawn.number;
            // The count passed is the number of receipts booked so far, starting at 1.
            if (progress)
                progress(int(numbers.size()));
        }
    });
    return numbers;
}

} // namespace fuel
