/*
 * Checks whether a database has the ledger's tables and columns. LedgerTables parses the table
 * script built into the program, and ReadDatabaseSchema reads the database's user tables from its
 * system tables; both give the same lower-case table-to-columns map. CompareSchema compares the
 * two maps and returns a SchemaGap. Its NoLedgerTables flag and Missing list decide which of the
 * two messages at the end of the file applies.
 */
#include "ledger/core/uLedgerSchema.h"

#include "platform/db/Database.h"

#include <QFile>
#include <QRegularExpression>

static void initLedgerSchemaResource()
{
    // The resource lives in this static library: it is registered on first use.
    Q_INIT_RESOURCE(ledger_schema);
}

// Works line by line. While `table` is empty, it looks only for a CREATE TABLE line; the rest of
// that line after "(" is not read. A line starting with ')' ends the block. Inside a block, each
// line whose first word is followed by a blank and another word counts as a column. For example, "
// DOK_PDA DATE," adds "dok_pda", while "  PRIMARY KEY (ID)" is skipped by notColumn.
SchemaColumns ParseTableScript(const QString &script)
{
    static const QRegularExpression createTable(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(\\w+)\\s*\\("),
                                                QRegularExpression::CaseInsensitiveOption);
    // The name must be followed by another word, so blank lines and lines starting with
    // punctuation are never taken as columns.
    static const QRegularExpression column(QStringLiteral("^\\s*(\\w+)\\s+\\w"));
    static const QRegularExpression notColumn(QStringLiteral("^(constraint|primary|unique|foreign|check)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    SchemaColumns tables;
    QString table;
    for (const QString &line : script.split(u'\n')) {
        if (table.isEmpty()) {
            if (const auto m = createTable.match(line); m.hasMatch())
                table = m.captured(1).toLower();
            continue;
        }
        if (line.trimmed().startsWith(u')')) {
            table.clear();
            continue;
        }
        const auto m = column.match(line);
        if (m.hasMatch() && !notColumn.match(m.captured(1)).hasMatch())
            tables[table] << m.captured(1).toLower();
    }
    return tables;
}

// If the resource cannot be opened, this returns an empty map. CompareSchema then reports no gap
// at all.
SchemaColumns LedgerTables()
{
    initLedgerSchemaResource();
    QFile file(QStringLiteral(":/ledger/tables.sql"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ParseTableScript(QString::fromUtf8(file.readAll()));
}

// Only `present` is lower-cased here, so `expected` must already be lower case, as
// ParseTableScript makes it. For example, expected {t_doklady: [id, dok_pda]} against present
// {T_DOKLADY: [ID]} gives Missing ["t_doklady.dok_pda"] and NoLedgerTables false.
SchemaGap CompareSchema(const SchemaColumns &expected, const SchemaColumns &present)
{
    SchemaColumns lower;
    for (auto it = present.cbegin(); it != present.cend(); ++it) {
        QStringList columns;
        for (const QString &c : it.value())
            columns << c.toLower();
        lower.insert(it.key().toLower(), columns);
    }
    SchemaGap gap;
    int tablesFound = 0;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const auto there = lower.constFind(it.key());
        if (there == lower.cend()) {
            gap.Missing << it.key();
            continue;
        }
        ++tablesFound;
        for (const QString &c : it.value())
            if (!there.value().contains(c))
                gap.Missing << it.key() + u'.' + c;
    }
    // An empty `expected` never counts as "no ledger tables".
    gap.NoLedgerTables = !expected.isEmpty() && tablesFound == 0;
    return gap;
}

SchemaColumns ReadDatabaseSchema(db::Query &query)
{
    query.Close();
    // The Firebird rdb$ name columns are fixed-width and blank-padded; trim drops that padding. A
    // system flag of 0 or null selects user tables only.
    query.SetSQL(QStringLiteral("select trim(f.rdb$relation_name), trim(f.rdb$field_name) from rdb$relation_fields f "
                                "join rdb$relations r on r.rdb$relation_name = f.rdb$relation_name "
                                "where coalesce(r.rdb$system_flag, 0) = 0"));
    query.Open();
    SchemaColumns present;
    while (!query.Eof()) {
        present[query.Fields(0).AsString().toLower()] << query.Fields(1).AsString().toLower();
        query.Next();
    }
    query.Close();
    return present;
}

QString NotLedgerDatabaseText(const QString &databaseName)
{
    return QStringLiteral("Databáze není databází Kvora: nejsou v ní tabulky účetnictví. Nic v ní nebylo změněno.\nDatabase: ")
        + databaseName;
}

QString OlderDatabaseText(const SchemaGap &gap)
{
    // Example: with 11 missing names, the first 8 are listed, followed by " a dalších 3".
    constexpr int shown = 8;
    QStringList names = gap.Missing.mid(0, shown);
    QString text = QStringLiteral("Databáze je starší verze, než jakou tento program potřebuje. Spusťte z nabídky Správa Kvora "
                                  "volbu Aktualizace verze prosím.\nV databázi chybí: ")
        + names.join(QStringLiteral(", "));
    if (gap.Missing.size() > shown)
        text += QStringLiteral(" a dalších %1").arg(gap.Missing.size() - shown);
    return text + u'.';
}
