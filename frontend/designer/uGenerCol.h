#pragma once
// The column generator's work as plain data: the grid of a view's dn_columns rows, the columns
// generated from a SELECT and its tested result, role merging, the statements of a save and the
// decorations of a form text file. The window (TF_GenerCol) shows the grid and runs the plan.
//
// Contract:
// - The grid holds text; its column names are those of ColumnGeneratorColumns (in that order),
//   each typed by ColumnGeneratorKinds: G the key, I an integer (StrToIntDefTrim, 0), S a text,
//   M a blob. A row may be hidden: it matched no result field and is deleted when saving.
// - A save is a list of statements with every value bound (an apostrophe in a title or a rule is
//   stored as typed). Placeholder rows (no col_col and no col_tit) and hidden rows without a gid
//   give no statement. The log gives each statement with literal values, apostrophes doubled,
//   then doubled once more, for use inside a quoted SQL text.
// - The test grid's default column width (DefaultColumnWidth): 7 pixels per character of the
//   wider of the field's title and its display size, plus 8, between 40 and 300. The display size
//   is a text field's length, 10 for an integer or a date, 15 for a decimal or floating number,
//   19 for a timestamp, 10 for anything else.
// - Form text files: strings are quoted pieces joined with '#nnn' character codes ('Cena'#160'Kč',
//   #268'esky'); colours are Delphi colour names (clRed...) or '$00BBGGRR' numbers, both giving
//   the stored BGR integer.
#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace genercol {

// The grid of the tab's dn_columns rows.
struct Grid {
    QStringList names; // the column names
    QList<QStringList> rows;
    QList<bool> hidden;

    int column(const QString &name) const; // -1 when there is none (ignoring case)
    QString cell(int row, const QString &name) const;
    void set(int row, const QString &name, const QString &value);
    void insertRow(int at, const QStringList &values);
    void moveRow(int from, int to);
    // The first visible row whose col_tit equals the title ignoring case; -1 when none.
    int rowOfTitle(const QString &title) const;
    // A placeholder: the single empty row of a view without columns.
    bool placeholder(int row) const;
};

// A grid with the generator's columns and one empty row.
Grid EmptyGrid();

// Merges the view's role letters into a column's.
QString MergeRoles(const QString &viewRoles, const QString &columnRoles);

// One entry of the SELECT list.
struct SelectPart {
    QString table;
    QString column;
    QString title;
    bool operator==(const SelectPart &) const = default;
};
QList<SelectPart> ParseSelectList(const QString &sql);

// "select * from": the first line holding '*' with the star replaced by the field names, one a
// line; the lines as they are without such a line.
QStringList ExpandStar(const QStringList &lines, const QStringList &fieldNames);

// A field of the tested result.
struct ResultField {
    QString name;
    int width = 64;
};
int DefaultColumnWidth(const QString &title, db::FieldKind kind, int size);

struct GenerateOptions {
    QString viewGid;
    int tab = 0;             // 0 list, 1 detail
    bool keepExisting = true; // "Nepřepisovat existující sloupce"
    QString vieSel, vieIns, vieUpd;
};
// A row's col_tit names the result field as the database matches names: exactly, or ignoring
// letter case when the field's name is in capitals (an unquoted name, which the database gives
// in capitals whatever the SELECT wrote).
bool SameFieldName(const QString &title, const QString &fieldName);
// The visible row not yet taken by this generation (col_reg -1) that names the field; an exact
// match wins over one that differs in letter case. -1 when none.
int RowOfField(const Grid &grid, const QString &fieldName);
// Generates the rows of the result's fields from the SELECT parts (one per field, in order).
void Generate(Grid &grid, const QList<SelectPart> &parts, const QList<ResultField> &fields, const GenerateOptions &options);
// "Opsat role z VIEW do COLUMNS": every visible row.
void MergeViewRoles(Grid &grid, const QString &vieSel, const QString &vieIns, const QString &vieUpd);

// A statement with its values bound in order (":p0", ":p1"...).
struct Statement {
    QString sql;
    QList<QVariant> values; // QString for S, qint64 for I and G, QByteArray (text blob) for M
    QString logLine;        // the statement with literals, for the log
};

// The view row's update (its S and I columns), the tab's SQL, then one statement per grid row.
QList<Statement> SaveStatements(const QStringList &viewNames, const QStringList &viewValues, const QString &viewGid,
                                const Grid &grid, int tab, const QString &sqlText);

// Runs the statements on the transaction and commits; on any error everything is rolled back and
// the database's message is given (empty: saved).
QString RunStatements(db::Transaction &transaction, const QList<Statement> &statements);

// --- form text files ---------------------------------------------------------------------------

// A string value of a form text file: quoted pieces and #nnn codes joined; a value that is no
// string is given as it is.
QString DecodeFormString(const QString &value);
// A colour value (name or number) as the stored BGR integer; nullopt when it is neither.
std::optional<int> DecodeFormColor(const QString &value);

struct FormObject {
    QString name;
    QString className;
    QStringList lines; // property lines, sorted
    // The value of the first line holding " <property> " (after "= "); nullopt without one.
    std::optional<QString> property(const QString &property) const;
};
QList<FormObject> ParseFormText(const QString &text);

// What the import did to the grid and the view, and the decorations to write.
struct Decoration {
    QString name, kind, value;
    int left = 0, top = 0, width = 0, height = 0, colour = 0, page = 1;
};
struct ImportResult {
    std::optional<int> designGid;
    QString viewWidth, viewHeight;
    QList<Decoration> decorations;
    QStringList messages; // "Nelze napojit sloupec: ...", "Mimodatový objekt nelze zařadit..."
};
ImportResult ImportForm(Grid &grid, const QList<FormObject> &objects);

// The form file of the view: "Detaily/<title>.dfm" under the folder, the folder's and the file's
// names found ignoring case; empty when there is none.
QString FormFileOf(const QString &folder, const QString &viewTitle);

// Writes the decorations of the design: each one's delete and insert in one transaction with
// its neighbours, committed together; the database's message on failure (nothing written).
QString WriteDecorations(db::Transaction &transaction, int designGid, int viewGid, const QList<Decoration> &decorations);

} // namespace genercol
