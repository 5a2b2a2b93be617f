/*
 * Register plumbing shared by the register windows. It composes a register's SELECT, reads rows
 * through a caller's row maker, builds the update of changed columns, and runs a window's writes
 * all or nothing, plus the panel-storing and line-end helpers and two translated texts. A grid
 * column's index is its index in RegisterTable::columns throughout, so a row, its loaded copy and
 * the column names line up by position.
 */
#include "uRegister.h"

#include "common/uGlot.h"
#include "common/uIBConsts.h"
#include "common/uRoutines.h"
#include "ledger/core/uColumnSizes.h"
#include "ledger/core/uSavepoint.h"
#include "platform/db/Database.h"

namespace registers {

QString SelectSql(const RegisterTable &table, const QString &tail)
{
    return QStringLiteral("select ") + table.columns.join(QStringLiteral(", ")) + QStringLiteral(" from ") + table.table + tail;
}

QStringList RowFromQuery(const RegisterTable &table, db::Query &query)
{
    QStringList row;
    for (const QString &column : table.columns)
        row << query.FieldByName(column).AsString();
    return row;
}

std::vector<QStringList> ReadRows(db::Query &query, const QString &sql, const std::function<QStringList(db::Query &)> &row)
{
    std::vector<QStringList> rows;
    try {
        SetQuerySQL(query, sql);
        query.Open();
        // The catch closes the query before rethrowing, so it is closed whether reading succeeds
        // or fails and can be used again.
        for (; !query.Eof(); query.Next())
            rows.push_back(row(query));
    } catch (...) {
        query.Close();
        throw;
    }
    query.Close();
    return rows;
}

BoundStatement ChangedColumnsUpdate(const RegisterTable &table, const QStringList &row, const QStringList &loaded)
{
    QStringList sets;
    BoundStatement s;
    for (qsizetype c = 0; c < table.columns.size(); ++c) {
        // A column missing from either list reads as "", so a short row only differs where the
        // other side has text. Example: only the firm changed from "A" to "B" gives "update
        // t_partneri set par_fir = ? where par_gid = ?" with "B" and the key.
        if (c == table.keyColumn || row.value(c) == loaded.value(c))
            continue;
        sets << table.columns[c] + QStringLiteral(" = ?");
        s.params << BoundText(row.value(c));
    }
    if (sets.isEmpty())
        return {};
    s.sql = QStringLiteral("update ") + table.table + QStringLiteral(" set ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" where ")
        + table.columns.value(table.keyColumn) + QStringLiteral(" = ?");
    // An unreadable or empty key reads as 0, and it is always the last parameter.
    s.params << BoundKey(StrToIntDefTrim(row.value(table.keyColumn), 0));
    return s;
}

void WriteAllOrNothing(db::Query &query, const QString &savepoint, const QList<RegisterWrite> &writes)
{
    CommitWithinSavepoint(query, savepoint, [&] {
        for (const RegisterWrite &w : writes) {
            ExecBound(query, w.statement);
            // Throwing inside the savepoint's callback takes the statements already run back with
            // it, so a row deleted meanwhile stops the whole write.
            if (!w.updatedRow.isEmpty() && query.RowsAffected() == 0)
                throw db::DbError(Translate(QStringLiteral("Záznam „%1“ mezitím smazal jiný uživatel; změny nebyly uloženy."))
                                      .arg(w.updatedRow));
        }
    });
}

void WriteAllOrNothing(db::Query &query, const QString &savepoint, const QList<BoundStatement> &statements)
{
    QList<RegisterWrite> writes;
    // Plain statements get no row name, so their affected-row count is never checked.
    for (const BoundStatement &s : statements)
        writes << RegisterWrite{s, {}};
    WriteAllOrNothing(query, savepoint, writes);
}

QList<int> ColumnSizes(db::Query &query, const RegisterTable &table)
{
    return TextColumnSizes(query, table.table, table.columns);
}

QStringList StorePanel(const QStringList &row, const PanelTexts &shown, const PanelTexts &panel)
{
    QStringList out = row;
    for (auto it = panel.begin(); it != panel.end(); ++it) {
        // Panel texts for columns outside the row are ignored.
        if (it.key() < 0 || it.key() >= out.size())
            continue;
        // Example: shown {2:"Firm"} and panel {2:"Firm", 5:"x"}. Column 2 is unchanged and keeps
        // its stored text, while column 5 was not shown (reads as "") and differs, so it takes
        // "x".
        if (shown.isEmpty() || shown.value(it.key()) != it.value())
            out[it.key()] = it.value();
    }
    return out;
}

QString WithStoredLineEnds(const QString &typed, const QString &stored)
{
    // A stored text without any line break counts as CR LF.
    const bool lfAlone = stored.contains(u'\n') && !stored.contains(QLatin1String("\r\n"));
    if (lfAlone)
        return typed;
    QString text = typed;
    // LF is normalised first so a CR LF already in the text does not become CR CR LF.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text.replace(u'\n', QLatin1String("\r\n"));
}

QString CloseWithoutSavingQuestion()
{
    return Translate(QStringLiteral("Změny nelze uložit. Pokračovat v úpravách? (Ne zavře okno bez uložení změn.)"));
}

QString SavedToListNote()
{
    return Translate(QStringLiteral("Uloženo do seznamu. Do databáze se zapíše při zavření okna."));
}

} // namespace registers
