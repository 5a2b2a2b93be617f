/*
 * Describes and builds the searches of the documents tab and the two invoice tabs. SpecForTab
 * gives each tab its SELECT, a fixed unit condition, an initial condition on key -1, the columns
 * that offer distinct values, and the grid colours. BuildWhere turns the user's conditions into a
 * WHERE clause whose parameters follow the fixed ones. SearchStatement then joins the SELECT, the
 * WHERE and the ORDER BY. Column sums, date corrections and the s_cache lock rows of an invoice
 * complete the searches.
 */
#include "uSearch.h"

#include "ledger/core/uMoney.h"

#include "common/uGlot.h"
#include "common/uIBConsts.h"
#include "platform/ui/DateEdit.h"

namespace search {

namespace {

QString T(const char *text)
{
    return Translate(QString::fromUtf8(text));
}

// Each shown column has an alias without '_', while the key column keeps its own name with '_',
// which is how IsSearchField tells them apart. Counted from 0 with dok_gid as 0, Typ is 2, Partner
// 10 and Zahrnuto do DP 12, the indexes that DistinctSpec uses.
const char *const DocumentSelect =
    "select dok_gid,dok_dat as \"Datum\",typ_typ as \"Typ\", typ_naz as \"Druh\",dok_cis as \"Číslo\",dok_why as \"Účel\", "
    "dok_sum as \"Celkem\",dok_pbd as \"bez DPH\", dok_pda as \"DPH\",dok_dph as \"% DPH\", par_fir as \"Partner\", "
    "uck_naz as \"Skupina\",dok_zdp as \"Zahrnuto do DP\" from t_doklady inner join t_def on def_gid =dok_def_gid "
    "inner join t_typ on typ_gid = def_typ_gid left join t_uckody on uck_gid = dok_uck_gid left join t_partneri on "
    "par_gid =dok_par_gid ";

// The invoice SELECT, with the payment method of issued invoices.
QString InvoiceSelect(bool withPaymentMethod)
{
    // The payment method column is inserted only for tab 1. There it becomes index 8, right after
    // Firma at 7, which is why only tab 1's DistinctSpec has a group 8.
    return QStringLiteral("select fak_gid,fak_dvy as \"Vydaná\",fak_dsp as \"Splatná\", fak_cis as \"Číslo\", fak_ccs as "
                          "\"Celkem\",fak_ccb as \"Bez DPH\", fak_ccd as \"DPH\",par_fir as \"Firma\", ")
        + (withPaymentMethod ? QStringLiteral("fak_uhr as \"Způsob úhrady\", ") : QString())
        + QStringLiteral("fak_def_gid from t_faktury inner join t_def on def_gid =fak_def_gid inner join t_typ on typ_gid "
                         "= def_typ_gid left join t_partneri on par_gid =fak_par_gid ");
}

} // namespace

std::optional<SearchSpec> SpecForTab(int tab, int unitId)
{
    SearchSpec s;
    s.mode = tab;
    switch (tab) {
    case 0:
        s.SelectSql = QString::fromUtf8(DocumentSelect);
        s.FixedWhere = {QStringLiteral("dok_uni_gid = ?"), {qint64(unitId)}};
        // InitialWhere joins this to the unit condition, so the first list asks only for key -1
        // and not for the whole unit.
        s.Conditions = QStringLiteral(" dok_gid = -1");
        // Each group is four ';'-ended entries: the field index, the column, the table and an
        // optional where. Here Typ and Druh are limited to types P, N and V.
        s.DistinctSpec = QStringLiteral("2;typ_typ;t_typ;typ_typ in ('P','N','V');3;typ_naz;t_typ;typ_typ in ('P','N','V');"
                                        "10;par_fir;t_partneri;;11;uck_naz;t_uckody;;12;dok_zdp;t_doklady;;");
        s.OrderBySql = QStringLiteral(" order by dok_dat desc,dok_gid desc");
        s.cells = GridColor::StgColor;
        s.header = GridColor::StgFixed;
        return s;
    case 1:
    case 2:
        s.SelectSql = InvoiceSelect(tab == 1);
        // Both tabs bind the unit as their only fixed parameter; they differ only in the typ_gid
        // written into the text.
        s.FixedWhere = {tab == 1 ? QStringLiteral(" fak_uni_gid = ? and typ_gid=14 ") : QStringLiteral("fak_uni_gid = ? and typ_gid=15 "),
                        {qint64(unitId)}};
        s.Conditions = QStringLiteral(" fak_gid = -1");
        // Tab 1's payment method values come from s_info rows whose inf_txt is 'MC Platba'; tab 2
        // offers distinct values only for Firma.
        s.DistinctSpec = tab == 1 ? QStringLiteral("7;par_fir;t_partneri;;8;inf_usr;s_info;inf_txt='MC Platba';")
                                  : QStringLiteral("7;par_fir;t_partneri;;");
        s.OrderBySql = QStringLiteral(" order by fak_dvy desc,fak_gid desc");
        s.cells = GridColor::StgFakColor;
        s.header = GridColor::StgFakFixed;
        return s;
    default:
        // Any other tab has no search.
        return std::nullopt;
    }
}

QString Caption(const QString &tabCaption)
{
    const qsizetype blank = tabCaption.indexOf(u' ');
    // Everything from the tab caption's first blank on, the blank included, is appended. A caption
    // without a blank leaves only the translated prefix.
    return T("Objekt vyhledávání:") + (blank < 0 ? QString() : tabCaption.mid(blank));
}

bool IsSearchField(const QString &fieldName)
{
    return !fieldName.contains(u'_');
}

QStringList Operators(FieldType type)
{
    // BuildWhere relies on this order: index 0 is contains, 1 starts with, 2 ends with.
    if (type == FieldType::Text)
        return {T("obsahuje"), T("začíná"), T("končí")};
    // The blanks are part of each operator: BuildWhere pastes it between column and '?', and it
    // matches a condition's operator only when written exactly so.
    return {QStringLiteral(" = "), QStringLiteral(" > "), QStringLiteral(" < "), QStringLiteral(" <> "), QStringLiteral(" >= "),
            QStringLiteral(" <= ")};
}

QString DefaultOperator(FieldType type)
{
    return type == FieldType::Text ? T("začíná") : QStringLiteral(" = ");
}

QString DistinctListSql(const QString &distinctSpec, int fieldIndex)
{
    // For "7;par_fir;t_partneri;;" and index 7 the split gives "7", "par_fir", "t_partneri", "",
    // "", so the result is "select distinct par_fir from t_partneri order by 1".
    const QStringList entries = distinctSpec.split(u';');
    // Entries that are not the index are skipped one by one, so a group is found wherever it
    // starts; the DistinctSpec's last entry before the final ';' is followed by an empty one.
    for (qsizetype i = 0; i + 3 < entries.size(); ++i) {
        if (entries[i] != QString::number(fieldIndex))
            continue;
        QString sql = QStringLiteral("select distinct ") + entries[i + 1] + QStringLiteral(" from ") + entries[i + 2];
        if (!entries[i + 3].isEmpty())
            sql += QStringLiteral(" where ") + entries[i + 3];
        return sql + QStringLiteral(" order by 1");
    }
    // An index without a group gives an empty string.
    return {};
}

WhereResult BuildWhere(const QString &selectSql, const Statement &fixedWhere, const std::vector<Condition> &conditions)
{
    WhereResult r;
    QStringList lines;
    QVariantList params;
    for (const Condition &c : conditions) {
        // Text values keep their blanks, which become part of the like pattern. Numbers and dates
        // are trimmed, and an empty value skips the condition.
        const QString value = c.type == FieldType::Text ? c.value : c.value.trimmed();
        if (value.isEmpty())
            continue;
        const QString column = ColumnOfAlias(selectSql, c.fieldName);
        // An alias that yields no column stops the whole build: the error is set and the where
        // stays empty.
        if (column.isEmpty()) {
            r.error = T("Ve sloupci nelze vyhledávat:") + u' ' + c.fieldName;
            return r;
        }
        const QStringList ops = Operators(c.type);
        const qsizetype op = ops.indexOf(c.op);
        // The operator must be one of its type's list exactly; another is reported, trimmed, with
        // the field name.
        if (op < 0) {
            r.error = T("Neznámý operátor podmínky:") + u' ' + c.fieldName + QStringLiteral(": ") + c.op.trimmed();
            return r;
        }
        switch (c.type) {
        case FieldType::Text: {
            // obsahuje, začíná, končí
            const QString pattern = op == 0 ? u'%' + value + u'%' : op == 1 ? value + u'%' : u'%' + value;
            // The parameter gets the pattern's own length: it would take the column's, and a
            // pattern longer than a short column would be refused instead of compared.
            lines << column + QStringLiteral(" like cast(? as varchar(") + QString::number(pattern.size())
                    + QStringLiteral("))");
            // For value "abc" with "začíná", the pattern is "abc%", cast to varchar(4).
            params << pattern;
            break;
        }
        case FieldType::Number: {
            const std::optional<db::Decimal> number = money::ParseAmount(value);
            if (!number) {
                r.error = T("Hodnota není číslo:") + u' ' + c.fieldName + QStringLiteral(": ") + value;
                return r;
            }
            // The operator carries its blanks, giving for example "dok_sum = ?" with the amount
            // bound as a Decimal.
            lines << column + c.op + u'?';
            params << QVariant::fromValue(*number);
            break;
        }
        case FieldType::Date: {
            // A date value that does not parse stops the build with its error, like a number that
            // does not parse.
            const QDate date = kv::ParseDateText(value);
            if (!date.isValid()) {
                r.error = T("Hodnota není platné datum:") + u' ' + c.fieldName + QStringLiteral(": ") + value;
                return r;
            }
            lines << column + c.op + u'?';
            params << date;
            break;
        }
        }
    }
    QStringList parts;
    // The fixed condition comes first, then the user's conditions joined by AND, for example "
    // where fak_uni_gid = ? and typ_gid=14  and par_fir like cast(? as varchar(4))".
    if (!fixedWhere.sql.isEmpty())
        parts << fixedWhere.sql;
    if (!lines.isEmpty())
        parts << lines.join(QStringLiteral(" AND "));
    if (!parts.isEmpty())
        r.where.sql = QStringLiteral(" where ") + parts.join(QStringLiteral(" and "));
    // The parameters follow the same order as the placeholders: the fixed ones first, then each
    // condition's in turn.
    r.where.params = fixedWhere.params + params;
    return r;
}

Statement InitialWhere(const Statement &fixedWhere, const QString &conditions)
{
    QStringList parts;
    if (!fixedWhere.sql.isEmpty())
        parts << fixedWhere.sql;
    if (!conditions.isEmpty())
        parts << conditions;
    // With neither part there is no where and no parameter.
    if (parts.isEmpty())
        return {};
    // The conditions text has no placeholders, so only the fixed parameters are bound.
    return {QStringLiteral(" where ") + parts.join(QStringLiteral(" and ")), fixedWhere.params};
}

Statement SearchStatement(const QString &selectSql, const Statement &where, const QString &orderBySql)
{
    // The where starts with " where " or is empty, and the order text begins with a blank, so
    // plain concatenation keeps the words apart.
    return {selectSql + where.sql + orderBySql, where.params};
}

db::Decimal ColumnSum(const std::vector<QVariant> &values)
{
    db::Decimal sum;
    for (const QVariant &v : values) {
        // Decimals, integers, doubles (converted with 6 decimals) and numeric strings are added.
        // An unparsable string, a null or any other type adds nothing.
        if (v.metaType() == QMetaType::fromType<db::Decimal>())
            sum = sum + v.value<db::Decimal>();
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            sum = sum + db::Decimal::fromInt(v.toLongLong());
        else if (v.typeId() == QMetaType::Double)
            sum = sum + db::Decimal::fromDouble(v.toDouble(), 6);
        else if (v.typeId() == QMetaType::QString)
            sum = sum + db::Decimal::parse(v.toString()).value_or(db::Decimal());
    }
    return sum;
}

QString SumText(const QString &fieldName, const db::Decimal &sum)
{
    return T("Součet ve sloupci ") + fieldName + QStringLiteral(": ") + sum.toString(u',', false);
}

std::optional<QDate> CorrectedDate(const QString &typed)
{
    const QDate date = kv::ParseDateText(typed.trimmed());
    // A text that does not parse, or a date before the lower bound in the code, gives no
    // correction.
    if (!date.isValid() || date < QDate(1899, 12, 30))
        return std::nullopt;
    return date;
}

Statement DateCorrection(int mode, qint64 key, const QDate &date)
{
    // Mode 0 corrects a document's dok_dat; any other mode corrects the invoice's fak_dvy.
    if (mode == 0)
        return {QStringLiteral("update t_doklady set dok_dat = ? where dok_gid = ?"), {date, key}};
    return {QStringLiteral("update t_faktury set fak_dvy = ? where fak_gid = ?"), {date, key}};
}

Statement InvoiceLock(qint64 invoiceId)
{
    // InvoiceUnlock deletes exactly the row that this inserts: the pair of 't_faktury' and the
    // invoice key.
    return {QStringLiteral("insert into s_cache (cac_tab, cac_tgi) values ('t_faktury', ?)"), {invoiceId}};
}

Statement InvoiceUnlock(qint64 invoiceId)
{
    return {QStringLiteral("delete from s_cache where cac_tab = 't_faktury' and cac_tgi = ?"), {invoiceId}};
}

} // namespace search
