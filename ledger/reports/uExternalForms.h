#pragma once
// External forms: a spreadsheet form in "XLS/" of the program folder ("<name>.xls" or
// "<name>.xlsx") and its definition "<name>.txt", lines of instructions that name the parameters
// to ask for, the queries to run and the cells to write:
//
//     PARAM:label;MACRO;type;kind        a parameter (type "S": a text; kind EDIT, RADIO:a&b, COMBO:a&b)
//     SHEET:n  ROW:n  COL:n              the current cell
//     VAL:v                              the value of the parameter whose macro begins with v, else v
//     SQL:select ...                     the query the following field lines read (its first row)
//     SQLn  SQLa+b  SQLa-b  SQLa*b  SQLa/b   a field of that row, or two fields computed
//
// Every instruction after the PARAM: lines is read upper-cased. The run builds the whole list of
// cells before the form is touched; the form itself is never written: a filled copy is saved
// under "Exporty/" and opened for the user.
//
// Values typed into the dialog reach the SQL only as safe literals: a parameter of type "S" as a
// quoted text with its apostrophes doubled, any other only as a number or a comma list of whole
// numbers; anything else is refused before a query runs.
#include "uReports.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace xlsforms {

enum class ParamKind { Edit, Radio, Combo, None };

struct FormParam {
    QString label, macro, type, kindText;
    ParamKind kind = ParamKind::None;
    QStringList choices; // RADIO and COMBO
    QString value;       // set after the dialog
};

// The parameters of the definition's "PARAM:" lines, in file order.
std::vector<FormParam> ParseParams(const QStringList &lines);

// The name an item of the menu stands for ("Přiznání.txt" gives "Přiznání") and the files of a
// name, spelled exactly as the name is (an "&" in it included): the form (.xlsx when there is
// one, else .xls) and the definition, in "XLS/" of the program folder.
QString FormNameOfFile(const QString &fileName);
QString FormTemplatePath(const QString &name);
QString FormDefinitionPath(const QString &name);

// The SQL text of a parameter's value, or nothing when the value cannot be one: a type "S" value
// becomes a quoted literal, any other must be a number ("12", "-3.5") or a comma list of whole
// numbers ("1,2,3").
std::optional<QString> ParamLiteral(const FormParam &param);

// The macros of a "SQL:" line: "_ACTUNIT", the rates "_DPHMIN_", "_DPHMAX_", "_DPH_", then for
// each parameter "_QUARTER_" as the months of the chosen quarter and its macro as its literal.
using FormMacros = reports::ReportMacros;
QString ReplaceFormMacros(const QString &sql, const std::vector<FormParam> &params, const FormMacros &macros);

// One cell to write (sheet, row and column from 1). Money is written as a number with the money
// format ("25 818,80").
struct FormCell {
    int sheet = 0, row = 0, column = 0;
    QString text;
    bool money = false;
    friend bool operator==(const FormCell &, const FormCell &) = default;
};

// The first row of a "SQL:" statement: its fields as texts, and which of them are money (a field
// the list does not reach is none).
struct FormRow {
    FormRow(QStringList texts = {}, QList<bool> money = {}) : texts(std::move(texts)), money(std::move(money)) {}
    QStringList texts;
    QList<bool> money;
};

// What a "SQL:" line runs: its first row (empty without a row), or nothing when the statement
// fails.
using FormQuery = std::function<std::optional<FormRow>(const QString &sql)>;

// The result of the second pass: the cells, or the message that stopped the run.
struct FormPlan {
    std::vector<FormCell> cells;
    QString error;            // empty when the plan is complete
    QStringList failedQueries; // statements that failed (shown to the user; the run goes on)
};
FormPlan BuildFormPlan(const QStringList &lines, const std::vector<FormParam> &params, const FormMacros &macros,
                       const FormQuery &query);

} // namespace xlsforms
