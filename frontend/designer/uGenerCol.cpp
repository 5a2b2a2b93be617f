/*
 * Turns a view's dn_columns rows into an editable text grid and back into database statements.
 * Generate walks a tested SELECT's result fields in order and uses RowOfField to match each one to
 * a grid row. It moves or inserts rows so that row n holds field n. It uses col_reg as a per-pass
 * marker (-1 for taken, reset to 0 at the end) and hides every row still at zero or above.
 * SaveStatements turns the grid into bound update, insert and delete statements, which
 * RunStatements executes in one transaction. A separate path parses a form text file into
 * FormObjects; ImportForm copies edit positions onto rows found by title and collects decorations,
 * which WriteDecorations stores.
 */
#include "uGenerCol.h"

#include "frontend/core/uDNRoutines.h"
#include "frontend/core/uMetadata.h"

#include "platform/db/Win1250.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace genercol {

namespace {

// Key of col_reg, which Generate uses as per-row state: -1 marks a row taken in the current pass,
// 1 a row whose cells are kept, and any value from zero up leaves the row to be hidden at the end.
const QString ColReg = QStringLiteral("col_reg");

// Finds the name's position in names and returns the kind at the same position; an empty string
// when the name is absent or kinds is shorter, since QList::value gives a default.
QString kindOf(const QStringList &names, const QStringList &kinds, const QString &name)
{
    const int i = int(names.indexOf(name));
    return i >= 0 ? kinds.value(i) : QString();
}

// A value as a literal of the log.
QString literal(const QVariant &v)
{
    // Integers are written bare. Byte arrays are decoded from Windows-1250 and anything else goes
    // through toString; both are then quoted with inner apostrophes doubled, so O'Neil becomes
    // 'O''Neil'.
    if (v.typeId() == QMetaType::LongLong)
        return QString::number(v.toLongLong());
    QString text = v.typeId() == QMetaType::QByteArray ? kv::fromWin1250(v.toByteArray()) : v.toString();
    return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\'';
}

QVariant typed(const QString &kind, const QString &text)
{
    if (kind == QLatin1String("I") || kind == QLatin1String("G"))
        return QVariant(qint64(StrToIntDefTrim(text, 0)));
    return QVariant(text);
}

// A statement with its values bound and its log line with them written in.
Statement statement(const QString &sql, const QList<QVariant> &values)
{
    // sql starts as both the statement and the log text. Placeholders are replaced from the
    // highest index down because replacing :p1 first would also hit the front of :p10, leaving the
    // literal followed by 0.
    Statement st{sql, values, sql};
    for (qsizetype i = values.size() - 1; i >= 0; --i)
        st.logLine.replace(QStringLiteral(":p") + QString::number(i), literal(values.at(i)));
    // Every apostrophe of the line is doubled, including those just doubled in literals, so
    // 'O''Neil' ends up as ''O''''Neil''.
    st.logLine.replace(u'\'', QStringLiteral("''"));
    st.logLine += QStringLiteral("; ");
    return st;
}

} // namespace

// --- the grid -------------------------------------------------------------------------------------

int Grid::column(const QString &name) const
{
    // Linear search ignoring case; with duplicate names the first one wins.
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Empty for an unknown column or an out-of-range row, and also when the row is shorter than the
// column index, since value() falls back to a default.
QString Grid::cell(int row, const QString &name) const
{
    const int c = column(name);
    return c < 0 || row < 0 || row >= rows.size() ? QString() : rows.at(row).value(c);
}

// Unknown columns and out-of-range rows are ignored silently; a short row is padded with empty
// strings up to the column before writing.
void Grid::set(int row, const QString &name, const QString &value)
{
    const int c = column(name);
    if (c < 0 || row < 0 || row >= rows.size())
        return;
    while (rows[row].size() <= c)
        rows[row] << QString();
    rows[row][c] = value;
}

void Grid::insertRow(int at, const QStringList &values)
{
    // The position is clamped into 0..size, so an out-of-range index prepends or appends; hidden
    // gets a matching false entry to keep both lists the same length.
    at = std::clamp(at, 0, int(rows.size()));
    rows.insert(at, values);
    hidden.insert(at, false);
}

// An invalid source is ignored; the target is clamped to the last row, so a target past the end
// moves the row to the bottom, and hidden moves in step with rows.
void Grid::moveRow(int from, int to)
{
    if (from == to || from < 0 || from >= rows.size())
        return;
    to = std::clamp(to, 0, int(rows.size()) - 1);
    rows.move(from, to);
    hidden.move(from, to);
}

// Hidden rows are skipped, so a title only matches among rows still shown; a row without a hidden
// entry counts as visible.
int Grid::rowOfTitle(const QString &title) const
{
    for (int r = 0; r < rows.size(); ++r)
        if (!hidden.value(r) && cell(r, QStringLiteral("col_tit")).compare(title, Qt::CaseInsensitive) == 0)
            return r;
    return -1;
}

// A stored row (one with col_gid) never counts as a placeholder, even when its column and title
// are blank.
bool Grid::placeholder(int row) const
{
    return cell(row, QStringLiteral("col_col")).isEmpty() && cell(row, QStringLiteral("col_tit")).isEmpty()
           && cell(row, QStringLiteral("col_gid")).isEmpty();
}

// The names come from the metadata's semicolon-separated list; the one blank row satisfies
// placeholder(), so Generate fills it rather than inserting a new one.
Grid EmptyGrid()
{
    Grid g;
    g.names = meta::ColumnGeneratorColumns.split(u';');
    g.rows << QStringList(g.names.size(), QString());
    g.hidden << false;
    return g;
}

// --- roles, SELECT lists ----------------------------------------------------------------------------

QString MergeRoles(const QString &viewRoles, const QString &columnRoles)
{
    // When one side is empty, the other is returned as it is, without the filtering below.
    if (viewRoles.isEmpty())
        return columnRoles;
    if (columnRoles.isEmpty())
        return viewRoles;
    // Keeps the column's letters the view allows in either case and appends view letters the
    // column lacks. Example: view "ABC", column "bX": merged is "bXAC", X is dropped, and the
    // result is "bAC".
    QString merged = columnRoles;
    for (QChar c : viewRoles)
        if (!merged.contains(c) && !merged.contains(c.toLower()))
            merged += c;
    QString result;
    for (QChar c : merged)
        if (viewRoles.contains(c) || viewRoles.contains(c.toUpper()))
            result += c;
    return result;
}

QList<SelectPart> ParseSelectList(const QString &sql)
{
    // Line breaks become blanks and a leading blank is added so that a SELECT at the very start
    // still matches " SELECT ". The text after it (8 is the length of " SELECT ") up to the first
    // " FROM " is split on commas.
    QString text = u' ' + QString(sql).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ');
    const qsizetype select = text.indexOf(QStringLiteral(" SELECT "), 0, Qt::CaseInsensitive);
    if (select < 0)
        return {};
    text = text.mid(select + 8);
    const qsizetype from = text.indexOf(QStringLiteral(" FROM "), 0, Qt::CaseInsensitive);
    if (from >= 0)
        text = text.left(from);
    QList<SelectPart> parts;
    for (const QString &raw : text.split(u',')) {
        const QString part = raw.trimmed();
        if (part.isEmpty())
            continue;
        SelectPart p;
        QString column = part;
        // Only the first dot splits off a table: a.name AS "Title" gives table a, column name and
        // title Title, with the quotes removed.
        const qsizetype dot = part.indexOf(u'.');
        if (dot >= 0) {
            p.table = part.left(dot);
            column = part.mid(dot + 1);
        }
        const qsizetype as = column.indexOf(QStringLiteral(" AS "), 0, Qt::CaseInsensitive);
        p.title = as >= 0 ? column.mid(as + 4).trimmed() : column;
        p.title.remove(u'"');
        const qsizetype blank = column.indexOf(u' ');
        p.column = blank >= 0 ? column.left(blank) : column;
        // Without AS, the title is the column up to its first blank, so "x y" gives both column
        // and title x.
        if (as < 0)
            p.title = p.column;
        parts << p;
    }
    return parts;
}

// Only the first line holding a star is expanded: ["select *", "from t"] with fields A and B gives
// ["select A, ", "B", "from t"].
QStringList ExpandStar(const QStringList &lines, const QStringList &fieldNames)
{
    for (int i = 0; i < lines.size(); ++i) {
        const qsizetype star = lines.at(i).indexOf(u'*');
        if (star < 0)
            continue;
        QStringList out = lines.mid(0, i);
        QStringList fields;
        for (int f = 0; f < fieldNames.size(); ++f)
            fields << fieldNames.at(f) + (f + 1 < fieldNames.size() ? QStringLiteral(", ") : QString());
        // With no field names, the star line is kept as one line built from its text before and
        // after the star.
        if (fields.isEmpty())
            fields << QString();
        fields.first().prepend(lines.at(i).left(star));
        fields.last().append(lines.at(i).mid(star + 1));
        out << fields << lines.mid(i + 1);
        return out;
    }
    return lines;
}

int DefaultColumnWidth(const QString &title, db::FieldKind kind, int size)
{
    int chars = 10;
    switch (kind) {
    case db::FieldKind::String:
        chars = size;
        break;
    case db::FieldKind::Number:
    case db::FieldKind::Float:
        chars = 15;
        break;
    case db::FieldKind::DateTime:
        chars = 19;
        break;
    default:
        chars = 10;
        break;
    }
    // The wider of the title and the display size decides the width: a 30-character string gives
    // 30*7+8 = 218, and a 2-character field titled "Id" gives 22, raised to 40.
    chars = std::max(chars, int(title.size()));
    return std::clamp(chars * 7 + 8, 40, 300);
}

// --- generating ------------------------------------------------------------------------------------

void MergeViewRoles(Grid &grid, const QString &vieSel, const QString &vieIns, const QString &vieUpd)
{
    // Each visible row's three role cells become MergeRoles of the view's letters and the cell's
    // own; hidden rows keep theirs.
    for (int r = 0; r < grid.rows.size(); ++r) {
        if (grid.hidden.value(r))
            continue;
        grid.set(r, QStringLiteral("col_sel"), MergeRoles(vieSel, grid.cell(r, QStringLiteral("col_sel"))));
        grid.set(r, QStringLiteral("col_ins"), MergeRoles(vieIns, grid.cell(r, QStringLiteral("col_ins"))));
        grid.set(r, QStringLiteral("col_upd"), MergeRoles(vieUpd, grid.cell(r, QStringLiteral("col_upd"))));
    }
}

// Example: title "Name" matches field "NAME", but title "NAME" does not match field "Name".
bool SameFieldName(const QString &title, const QString &fieldName)
{
    if (title == fieldName)
        return true;
    // An unquoted name comes back in capitals; the row holds it as the SELECT wrote it.
    return fieldName == fieldName.toUpper() && title.toUpper() == fieldName;
}

// Two passes over the rows: the first accepts only an equal title, the second SameFieldName. Rows
// marked -1 are skipped in both passes, so each row is claimed by at most one field per
// generation.
int RowOfField(const Grid &grid, const QString &fieldName)
{
    // An exact match first: two quoted names may differ in letter case alone.
    for (bool exact : {true, false})
        for (int i = 0; i < grid.rows.size(); ++i) {
            if (grid.hidden.value(i) || grid.cell(i, ColReg) == QLatin1String("-1"))
                continue; // a row already taken by an earlier field
            const QString title = grid.cell(i, QStringLiteral("col_tit"));
            if (exact ? title == fieldName : SameFieldName(title, fieldName))
                return i;
        }
    return -1;
}

void Generate(Grid &grid, const QList<SelectPart> &parts, const QList<ResultField> &fields, const GenerateOptions &o)
{
    // Detail layout: top starts at 10 and grows by 25 per generated row; once it passes 400, a new
    // page starts at 10. So the 16th row sits at 385 and the 17th at 10 on page 2.
    int page = 1;
    int top = 10;
    const QString n0 = QStringLiteral("0");
    for (int n = 0; n < fields.size(); ++n) {
        // Each earlier field has been moved or inserted at its own index, so row n is the next
        // slot after the rows already taken.
        const int r = n; // the grid's rows start at 0 here (the names are apart)
        const int found = RowOfField(grid, fields.at(n).name);
        if (found < 0) {
            // With no match, the lone placeholder row of an empty view is filled in place for the
            // first field. Otherwise a row is inserted at r, copying the row above, or blank when
            // r is 0.
            if (n == 0 && grid.rows.size() == 1 && grid.placeholder(0)) {
                // the single empty row of a view without columns (a stored row is never taken)
            } else {
                const QStringList copy = r > 0 && r - 1 < grid.rows.size() ? grid.rows.at(r - 1) : QStringList(grid.names.size(), QString());
                grid.insertRow(r, copy);
            }
            // Shows the row whether it was inserted or reused.
            grid.hidden[std::min(r, int(grid.rows.size()) - 1)] = false;
            // A copied row carries the col_gid of the row above; clearing it makes SaveStatements
            // insert this row rather than update that record.
            grid.set(r, QStringLiteral("col_gid"), QString());
        } else {
            // A matched row is brought to index r and gets order n even when its other cells are
            // kept.
            grid.moveRow(found, r);
            grid.set(r, QStringLiteral("col_ord"), QString::number(n));
            // A row with col_reg 1, or any matched row when keepExisting is on, keeps its cells
            // and is only marked as taken.
            if (grid.cell(r, ColReg) == QLatin1String("1") || o.keepExisting) {
                grid.set(r, ColReg, QStringLiteral("-1"));
                continue;
            }
        }
        // parts.value gives an empty SelectPart when there are fewer SELECT parts than fields,
        // which leaves table, column and title blank.
        const SelectPart part = parts.value(n);
        grid.set(r, ColReg, QStringLiteral("-1"));
        grid.set(r, QStringLiteral("col_vie_gid"), o.viewGid);
        grid.set(r, QStringLiteral("col_tab"), part.table);
        grid.set(r, QStringLiteral("col_col"), part.column);
        grid.set(r, QStringLiteral("col_tit"), part.title);
        grid.set(r, QStringLiteral("col_ord"), QString::number(n));
        grid.set(r, QStringLiteral("col_key"), n0);
        grid.set(r, QStringLiteral("col_mnu"), QStringLiteral("1"));
        // Set to the tab number here; a detail tab overwrites it below with the page.
        grid.set(r, QStringLiteral("col_typ"), QString::number(o.tab));
        grid.set(r, QStringLiteral("col_wdt"), QString::number(fields.at(n).width));
        grid.set(r, QStringLiteral("col_req"), n0);
        if (o.tab == 1) {
            grid.set(r, QStringLiteral("col_hgt"), QStringLiteral("21"));
            grid.set(r, QStringLiteral("col_lft"), QStringLiteral("110"));
            grid.set(r, QStringLiteral("col_lab"), QStringLiteral("1"));
            grid.set(r, QStringLiteral("col_cmp"), QStringLiteral("EDIT"));
            grid.set(r, QStringLiteral("col_top"), QString::number(top));
            grid.set(r, QStringLiteral("col_typ"), QString::number(page));
            top += 25;
            if (top > 400) {
                ++page;
                top = 10;
            }
        }
        // Roles are merged into what the row already holds, so a copied or matched row keeps its
        // own letters within those of the view.
        for (const auto &[name, view] : {std::pair{QStringLiteral("col_sel"), o.vieSel}, std::pair{QStringLiteral("col_ins"), o.vieIns},
                                         std::pair{QStringLiteral("col_upd"), o.vieUpd}})
            grid.set(r, name, MergeRoles(view, grid.cell(r, name)));
    }
    // Rows still at zero or above were claimed by no field (an empty or non-numeric cell counts as
    // 0) and become hidden, so a save deletes them if stored. Rows marked -1 go back to 0 for the
    // next generation.
    for (int r = 0; r < grid.rows.size(); ++r) {
        if (StrToIntDefTrim(grid.cell(r, ColReg), 0) >= 0)
            grid.hidden[r] = true;
        if (grid.cell(r, ColReg) == QLatin1String("-1"))
            grid.set(r, ColReg, QStringLiteral("0"));
    }
}

// --- saving ------------------------------------------------------------------------------------------

QList<Statement> SaveStatements(const QStringList &viewNames, const QStringList &viewValues, const QString &viewGid,
                                const Grid &grid, int tab, const QString &sqlText)
{
    QList<Statement> out;
    const QStringList viewKinds = meta::ViewGeneratorKinds.split(u';');
    const qint64 gid = StrToIntDefTrim(viewGid, 0);

    QStringList sets;
    QList<QVariant> values;
    for (int i = 0; i < viewNames.size(); ++i) {
        const QString kind = kindOf(meta::ViewGeneratorColumns.split(u';'), viewKinds, viewNames.at(i).toLower());
        if (kind != QLatin1String("S") && kind != QLatin1String("I"))
            continue;
        sets << viewNames.at(i) + QStringLiteral(" = :p") + QString::number(values.size());
        values << typed(kind, viewValues.value(i));
    }
    if (!sets.isEmpty()) {
        values << QVariant(gid);
        out << statement(QStringLiteral("update dn_views set ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" where vie_gid = :p")
                             + QString::number(values.size() - 1),
                         values);
    }
    // The SQL text binds as Windows-1250 bytes, so it goes in as a blob; tab 1 writes vie_sqd and
    // any other tab writes vie_sql.
    const QString blobColumn = tab == 1 ? QStringLiteral("vie_sqd") : QStringLiteral("vie_sql");
    out << statement(QStringLiteral("UPDATE dn_views SET ") + blobColumn + QStringLiteral(" = :p0 WHERE vie_gid = :p1"),
                     {QVariant(kv::toWin1250(sqlText)), QVariant(gid)});

    const QStringList kinds = meta::ColumnGeneratorKinds.split(u';');
    const QStringList names = meta::ColumnGeneratorColumns.split(u';');
    for (int r = 0; r < grid.rows.size(); ++r) {
        const QString rowGid = grid.cell(r, QStringLiteral("col_gid")).trimmed();
        // A hidden row is deleted only when it has a gid; a hidden row that was never stored gives
        // no statement.
        if (grid.hidden.value(r)) {
            if (!rowGid.isEmpty())
                out << statement(QStringLiteral("delete from dn_columns  where col_gid = :p0"), {QVariant(qint64(StrToIntDefTrim(rowGid, 0)))});
            continue;
        }
        if (grid.placeholder(r))
            continue;
        QStringList columns;
        QList<QVariant> rowValues;
        // c starts at 1, so the first metadata column is never written; each value is typed by the
        // kind at the same index.
        for (int c = 1; c < names.size(); ++c) {
            columns << names.at(c);
            rowValues << typed(kinds.value(c), grid.cell(r, names.at(c)));
        }
        // A row without a gid is inserted, with values bound :p0, :p1 and so on. A stored row is
        // updated with the same numbering, and its gid is bound one past the last column.
        if (rowGid.isEmpty()) {
            QStringList places;
            for (int i = 0; i < rowValues.size(); ++i)
                places << QStringLiteral(":p") + QString::number(i);
            out << statement(QStringLiteral("insert into dn_columns (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") values (")
                                 + places.join(QStringLiteral(", ")) + u')',
                             rowValues);
        } else {
            QStringList assignments;
            for (int i = 0; i < columns.size(); ++i)
                assignments << columns.at(i) + QStringLiteral(" = :p") + QString::number(i);
            rowValues << QVariant(qint64(StrToIntDefTrim(rowGid, 0)));
            out << statement(QStringLiteral("update dn_columns set ") + assignments.join(QStringLiteral(", ")) + QStringLiteral(" where col_gid = :p")
                                 + QString::number(rowValues.size() - 1),
                             rowValues);
        }
    }
    return out;
}

QString RunStatements(db::Transaction &transaction, const QList<Statement> &statements)
{
    // One query is reused for every statement. Each statement is prepared and then pN is bound to
    // values[N] by type: qint64 as integer, QByteArray as blob, anything else as string.
    db::Query q(transaction.DefaultDatabase(), &transaction);
    try {
        transaction.StartTransaction();
        for (const Statement &st : statements) {
            q.SetSQL(st.sql);
            q.Prepare();
            for (int i = 0; i < st.values.size(); ++i) {
                const QVariant &v = st.values.at(i);
                db::Param &p = q.ParamByName(QStringLiteral("p") + QString::number(i));
                if (v.typeId() == QMetaType::LongLong)
                    p.SetInteger(v.toLongLong());
                else if (v.typeId() == QMetaType::QByteArray)
                    p.SetBlob(v.toByteArray());
                else
                    p.SetString(v.toString());
            }
            q.ExecSQL();
        }
        // The commit is reached only after every statement has run. The first DbError stops the
        // loop and rolls back an active transaction; its message is returned. A failing rollback
        // is swallowed so that the original message is kept.
        transaction.Commit();
    } catch (const db::DbError &e) {
        try {
            if (transaction.Active())
                transaction.Rollback();
        } catch (const db::DbError &) {
        }
        return e.Message();
    }
    return {};
}

// --- form text files -----------------------------------------------------------------------------------

QString DecodeFormString(const QString &value)
{
    const QString v = value.trimmed();
    // A value starting with neither a quote nor # is returned trimmed but otherwise unchanged,
    // such as a bare number.
    if (!v.startsWith(u'\'') && !v.startsWith(u'#'))
        return v;
    QString out;
    qsizetype i = 0;
    while (i < v.size()) {
        if (v.at(i) == u'\'') {
            ++i;
            while (i < v.size()) {
                if (v.at(i) == u'\'') {
                    // Inside a quoted piece, a doubled quote gives one apostrophe, so 'a''b' + 'c'
                    // decodes to a'bc; an unclosed piece runs to the end.
                    if (i + 1 < v.size() && v.at(i + 1) == u'\'') {
                        out += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                out += v.at(i++);
            }
        } else if (v.at(i) == u'#') {
            // Digits after # are read as one UTF-16 code unit; a # without digits appends code 0,
            // since toInt of an empty string gives 0.
            qsizetype j = ++i;
            while (j < v.size() && v.at(j).isDigit())
                ++j;
            out += QChar(char16_t(v.mid(i, j - i).toInt()));
            i = j;
        } else {
            ++i; // blanks and '+' between pieces
        }
    }
    return out;
}

std::optional<int> DecodeFormColor(const QString &value)
{
    static const QHash<QString, int> names = {
        {QStringLiteral("clblack"), 0x000000},   {QStringLiteral("clmaroon"), 0x000080}, {QStringLiteral("clgreen"), 0x008000},
        {QStringLiteral("clolive"), 0x008080},   {QStringLiteral("clnavy"), 0x800000},   {QStringLiteral("clpurple"), 0x800080},
        {QStringLiteral("clteal"), 0x808000},    {QStringLiteral("clgray"), 0x808080},   {QStringLiteral("clsilver"), 0xC0C0C0},
        {QStringLiteral("clred"), 0x0000FF},     {QStringLiteral("cllime"), 0x00FF00},   {QStringLiteral("clyellow"), 0x00FFFF},
        {QStringLiteral("clblue"), 0xFF0000},    {QStringLiteral("clfuchsia"), 0xFF00FF}, {QStringLiteral("claqua"), 0xFFFF00},
        {QStringLiteral("clwhite"), 0xFFFFFF},   {QStringLiteral("clbtnface"), int(0x8000000F)}, {QStringLiteral("clwindow"), int(0x80000005)},
        {QStringLiteral("clwindowtext"), int(0x80000008)},
    };
    const QString v = value.trimmed();
    // Tried in order: a $ prefix read as hex, then a plain decimal, then a name from the table
    // ignoring case. For example, $000000FF gives 255.
    if (v.startsWith(u'$')) {
        bool ok = false;
        const qint64 n = v.mid(1).toLongLong(&ok, 16);
        return ok ? std::optional<int>(int(n)) : std::nullopt;
    }
    bool ok = false;
    const int n = v.toInt(&ok);
    if (ok)
        return n;
    const auto it = names.constFind(v.toLower());
    return it == names.constEnd() ? std::nullopt : std::optional<int>(*it);
}

std::optional<QString> FormObject::property(const QString &name) const
{
    // The line and the key are both padded with blanks, so only a whole word matches: " Left " is
    // found in "Left = 10" but not in "Font.Left = 3". Because the lines are sorted, the first
    // match is alphabetical, and a matching line without "= " gives an empty string.
    const QString key = u' ' + name + u' ';
    for (const QString &line : lines)
        if ((u' ' + line).contains(key)) {
            const qsizetype eq = line.indexOf(QStringLiteral("= "));
            return eq < 0 ? QString() : line.mid(eq + 2).trimmed();
        }
    return std::nullopt;
}

QList<FormObject> ParseFormText(const QString &text)
{
    QList<FormObject> objects;
    for (const QString &raw : text.split(u'\n')) {
        const QString line = QString(raw).remove(u'\r');
        // Any line containing "object" starts a new object. "  object Edit1: TEdit" gives name
        // Edit1 and class TEdit (7 skips "object" and a blank). Later lines belong to the last
        // object until the next object line, and lines before the first object are dropped.
        if (line.contains(QStringLiteral("object"))) {
            // An object's lines are sorted once the next object starts, or after the loop for the
            // last object.
            if (!objects.isEmpty())
                std::sort(objects.last().lines.begin(), objects.last().lines.end());
            FormObject o;
            const qsizetype at = line.indexOf(QStringLiteral("object"));
            const QString rest = line.mid(at + 7);
            const qsizetype colon = rest.indexOf(u':');
            o.name = (colon < 0 ? rest : rest.left(colon)).trimmed();
            o.className = colon < 0 ? QString() : rest.mid(colon + 1).trimmed();
            objects << o;
        } else if (!objects.isEmpty()) {
            objects.last().lines << line;
        }
    }
    if (!objects.isEmpty())
        std::sort(objects.last().lines.begin(), objects.last().lines.end());
    return objects;
}

ImportResult ImportForm(Grid &grid, const QList<FormObject> &objects)
{
    static const QStringList edits = {QStringLiteral("TMaskEdit"), QStringLiteral("TMemo"), QStringLiteral("TDateEdit"), QStringLiteral("TEdit"),
                                      QStringLiteral("TRxCalcEdit"), QStringLiteral("TComboBox"), QStringLiteral("TComboEdit")};
    ImportResult result;
    QString page = QStringLiteral("1");
    int editCount = 0;
    int orderOffset = 0;
    const auto number = [](const FormObject &o, const char *name) { return StrToIntDefTrim(o.property(QString::fromLatin1(name)).value_or(QString()), 0); };
    // Objects are handled in file order, so a TTabSheet sets the page and order offset for the
    // edits that follow it.
    for (const FormObject &o : objects) {
        if (o.className == QLatin1String("TForm1")) {
            bool ok = false;
            // The decoded, trimmed caption is read as the design gid; a non-numeric caption leaves
            // designGid unset, and every later label, bevel or shape is then reported instead of
            // stored.
            const int gid = DecodeFormString(o.property(QStringLiteral("Caption")).value_or(QString())).trimmed().toInt(&ok);
            if (ok)
                result.designGid = gid;
            result.viewWidth = o.property(QStringLiteral("Width")).value_or(QString());
            result.viewHeight = o.property(QStringLiteral("Height")).value_or(QString());
        } else if (o.className == QLatin1String("TTabSheet")) {
            const QString caption = DecodeFormString(o.property(QStringLiteral("Caption")).value_or(QString()));
            const qsizetype at = caption.indexOf(QStringLiteral("TabSheet"));
            // The page is the caption's text after "TabSheet" (8 characters), so "TabSheet2" gives
            // 2; a caption without that word is used whole.
            page = at < 0 ? caption : caption.mid(at + 8);
            // TabOrder restarts on each sheet while col_ord continues: with 5 edits before this
            // sheet, TabOrder 0 here gives col_ord 5.
            orderOffset = editCount;
        } else if (edits.contains(o.className)) {
            ++editCount;
            const QString hint = DecodeFormString(o.property(QStringLiteral("Hint")).value_or(QString()));
            const qsizetype semi = hint.indexOf(u';');
            // The hint holds title;parameters: the title finds the row and the rest becomes
            // col_par.
            const QString title = semi < 0 ? hint : hint.left(semi);
            const int r = grid.rowOfTitle(title);
            if (r < 0) {
                result.messages << QStringLiteral("Nelze napojit sloupec: ") + title + QString::fromUtf8(" (Pokud není žádný název, chybí napojení v hintu)");
                continue;
            }
            grid.set(r, QStringLiteral("col_par"), semi < 0 ? QString() : hint.mid(semi + 1));
            grid.set(r, QStringLiteral("col_typ"), page);
            // Only properties present in the object are copied; Width overwrites the col_wdt set
            // by Generate.
            for (const auto &[property, column] : {std::pair{"Left", "col_lft"}, std::pair{"Top", "col_top"}, std::pair{"Height", "col_hgt"},
                                                   std::pair{"Width", "col_wdt"}})
                if (const auto v = o.property(QString::fromLatin1(property)))
                    grid.set(r, QString::fromLatin1(column), *v);
            // MaxLength replaces the parameters taken from the hint.
            if (const auto v = o.property(QStringLiteral("MaxLength")))
                grid.set(r, QStringLiteral("col_par"), QStringLiteral("MAXLENGTH=") + *v);
            if (const auto v = o.property(QStringLiteral("TabOrder")))
                grid.set(r, QStringLiteral("col_ord"), QString::number(StrToIntDefTrim(*v, 0) + orderOffset));
            // When both properties are present, EditMask is written last and wins.
            for (const char *mask : {"DisplayFormat", "EditMask"})
                if (const auto v = o.property(QString::fromLatin1(mask)))
                    grid.set(r, QStringLiteral("col_msk"), DecodeFormString(*v));
            // An invisible control clears the row's three role cells.
            if (o.property(QStringLiteral("Visible")).value_or(QString()) == QLatin1String("False"))
                for (const char *roles : {"col_sel", "col_upd", "col_ins"})
                    grid.set(r, QString::fromLatin1(roles), QString());
        } else if (o.className == QLatin1String("TLabel") || o.className == QLatin1String("TBevel") || o.className == QLatin1String("TShape")) {
            if (!result.designGid) {
                result.messages << QString::fromUtf8("Mimodatový objekt nelze zařadit. Není určen des_gid.");
                continue;
            }
            Decoration d;
            d.name = o.name;
            // The kind is the class name without its first letter, in capitals: TLabel gives
            // LABEL.
            d.kind = o.className.mid(1).toUpper();
            if (o.className == QLatin1String("TLabel")) {
                d.value = DecodeFormString(o.property(QStringLiteral("Caption")).value_or(QString()));
            } else {
                const char *style = o.className == QLatin1String("TShape") ? "Brush.Style" : "Style";
                if (const auto v = o.property(QString::fromLatin1(style)))
                    d.value += QStringLiteral("STYLE=") + *v + u';';
                if (const auto v = o.property(QStringLiteral("Shape")))
                    d.value += QStringLiteral("SHAPE=") + *v + u';';
            }
            d.left = number(o, "Left");
            d.top = number(o, "Top");
            d.width = number(o, "Width");
            d.height = number(o, "Height");
            // A missing or unreadable colour is stored as 0; the page comes from the last sheet
            // seen, and is 1 when it is not a number.
            d.colour = DecodeFormColor(o.property(QStringLiteral("Color")).value_or(QString())).value_or(0);
            d.page = StrToIntDefTrim(page, 1);
            result.decorations << d;
        }
    }
    return result;
}

QString FormFileOf(const QString &folder, const QString &viewTitle)
{
    // Only direct subfolders are searched, each matching name in listing order; the first file
    // equal to "<title>.dfm" ignoring case is returned as a full path.
    QDir dir(folder);
    for (const QString &sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (sub.compare(QStringLiteral("Detaily"), Qt::CaseInsensitive) == 0) {
            QDir details(dir.filePath(sub));
            for (const QString &file : details.entryList(QDir::Files))
                if (file.compare(viewTitle + QStringLiteral(".dfm"), Qt::CaseInsensitive) == 0)
                    return details.filePath(file);
        }
    return {};
}

QString WriteDecorations(db::Transaction &transaction, int designGid, int viewGid, const QList<Decoration> &decorations)
{
    QList<Statement> statements;
    for (const Decoration &d : decorations) {
        // Each decoration is deleted by design gid and name and then inserted, so rewriting a
        // design replaces objects of the same name; the design's other objects stay. The log line
        // is left empty.
        statements << Statement{QStringLiteral("delete from dn_objects where obj_des_gid = :p0 and obj_nam = :p1"),
                                {QVariant(qint64(designGid)), QVariant(d.name)}, {}};
        statements << Statement{QStringLiteral("insert into dn_objects (obj_des_gid, obj_vie_gid, obj_nam, obj_cmp, obj_val, obj_lft, obj_top, "
                                               "obj_wdt, obj_hgt, obj_clr, obj_pag) values (:p0, :p1, :p2, :p3, :p4, :p5, :p6, :p7, :p8, :p9, :p10)"),
                                {QVariant(qint64(designGid)), QVariant(qint64(viewGid)), QVariant(d.name), QVariant(d.kind), QVariant(d.value),
                                 QVariant(qint64(d.left)), QVariant(qint64(d.top)), QVariant(qint64(d.width)), QVariant(qint64(d.height)),
                                 QVariant(qint64(d.colour)), QVariant(qint64(d.page))},
                                {}};
    }
    // All the statements share one RunStatements transaction, so one failure rolls back every
    // delete and insert.
    return RunStatements(transaction, statements);
}

} // namespace genercol
