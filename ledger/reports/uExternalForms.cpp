/*
 * Reads an external form's definition and turns it into the list of cells to write. ParseParams
 * takes the PARAM: lines into parameters that a dialog fills in. BuildFormPlan then walks every
 * line once, keeping a current sheet, row and column and the first row of the last SQL: statement,
 * and queues a cell for each VAL: line and each SQL field line. Query text gets its macros through
 * ReplaceFormMacros, which lets a typed value in only as ParamLiteral's literal. The plan stops at
 * the first error and keeps the cells queued before it.
 */
#include "uExternalForms.h"

#include "common/uRoutines.h"
#include "platform/os/ProgramPaths.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace xlsforms {

namespace {

// Longest label, macro, type and instruction text read from a line; longer text is cut, not
// refused.
constexpr int MaxText = 100;
// Longest kind text of a PARAM: line, the one that carries the RADIO or COMBO choices.
constexpr int MaxChoices = 200;

// Set whenever a cell or a query comes before SHEET:, ROW: and COL: all hold a number from 1 up.
const QString GridError = QStringLiteral("Neplatná mřížka, sloupec nebo řádek v XLS");

// Skips the six characters of "RADIO:" or "COMBO:" and splits at each "&" up to the first empty
// part: "COMBO:a&b&&c" gives a and b.
QStringList Choices(const QString &kindText)
{
    QStringList out;
    for (const QString &part : kindText.mid(6).split(QLatin1Char('&'))) {
        if (part.isEmpty())
            break;
        out << part;
    }
    return out;
}

// Fifteen significant digits with a decimal comma: 3.5 gives "3,5".
QString NumberText(double value)
{
    return QString::number(value, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

// A field the line lacks is empty through value(), so "PARAM:Rok;_ROK_" gives a parameter with no
// type and kind None.
std::vector<FormParam> ParseParams(const QStringList &lines)
{
    std::vector<FormParam> out;
    const QString prefix = QStringLiteral("PARAM:");
    for (const QString &line : lines) {
        if (!line.startsWith(prefix))
            continue;
        const QStringList fields = line.mid(prefix.size()).split(QLatin1Char(';'));
        FormParam p;
        p.label = fields.value(0).left(MaxText);
        p.macro = fields.value(1).left(MaxText);
        p.type = fields.value(2).left(MaxText);
        p.kindText = fields.value(3).trimmed().left(MaxChoices);
        // The kind is compared upper-cased, so "combo:" counts too, while the choices keep the
        // case they were written in.
        const QString kind = p.kindText.toUpper();
        if (kind == QLatin1String("EDIT")) {
            p.kind = ParamKind::Edit;
        } else if (kind.startsWith(QLatin1String("RADIO"))) {
            p.kind = ParamKind::Radio;
            p.choices = Choices(p.kindText);
        } else if (kind.startsWith(QLatin1String("COMBO"))) {
            p.kind = ParamKind::Combo;
            p.choices = Choices(p.kindText);
        }
        out.push_back(p);
    }
    return out;
}

// Everything before the first dot: "a.b.txt" gives "a".
QString FormNameOfFile(const QString &fileName)
{
    return fileName.section(QLatin1Char('.'), 0, 0);
}

static QString FormPath(const QString &name, const QString &extension)
{
    return kv::programPath(QStringLiteral("XLS/") + name + extension);
}

// The .xlsx form wins when both files exist.
QString FormTemplatePath(const QString &name)
{
    const QString xlsx = FormPath(name, QStringLiteral(".xlsx"));
    return QFileInfo::exists(xlsx) ? xlsx : FormPath(name, QStringLiteral(".xls"));
}

QString FormDefinitionPath(const QString &name)
{
    return FormPath(name, QStringLiteral(".txt"));
}

// Type "S" is matched trimmed and in any case, and its value is quoted untrimmed. Any other value
// is trimmed before the patterns: " 12 " gives "12", "3." and "1e5" give nothing, and "1,5" passes
// as a list of two numbers.
std::optional<QString> ParamLiteral(const FormParam &param)
{
    if (param.type.trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0)
        return QuoteSQL(param.value);
    static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    static const QRegularExpression list(QStringLiteral("^\\d+( *, *\\d+)*$"));
    const QString v = param.value.trimmed();
    if (number.match(v).hasMatch() || list.match(v).hasMatch())
        return v;
    return std::nullopt;
}

QString ReplaceFormMacros(const QString &sql, const std::vector<FormParam> &params, const FormMacros &macros)
{
    static const QStringList quarters = {QStringLiteral("1,2,3"), QStringLiteral("4,5,6"), QStringLiteral("7,8,9"),
                                         QStringLiteral("10,11,12")};
    // All macros in the order they take effect, replaced in one pass over the statement as the
    // definition wrote it: a value the user typed is never searched for the next macro, so a
    // macro's name typed into one field cannot pull another field's text into the SQL unquoted.
    QList<QPair<QString, QString>> pairs = {{QStringLiteral("_ACTUNIT"), QString::number(macros.unitId)},
                                            {QStringLiteral("_DPHMIN_"), macros.rateReduced},
                                            {QStringLiteral("_DPHMAX_"), macros.rateStandard},
                                            {QStringLiteral("_DPH_"), macros.rateZero}};
    for (const FormParam &p : params) {
        if (p.macro == QLatin1String("_QUARTER_")) {
            // The month list is indexed by quarter minus one, so quarter 3 gives "7,8,9". A
            // quarter outside 1 to 4 adds no month list, but the parameter's own literal below is
            // still added.
            const int q = p.value.trimmed().toInt();
            if (q >= 1 && q <= 4)
                pairs.append({QStringLiteral("_QUARTER_"), quarters.at(q - 1)});
        }
        // The dialog checked every value before the plan is built; one that is no literal
        // replaces nothing.
        if (!p.macro.isEmpty())
            if (const std::optional<QString> literal = ParamLiteral(p))
                pairs.append({p.macro, *literal});
    }
    return ReplaceEach(sql, pairs);
}

FormPlan BuildFormPlan(const QStringList &lines, const std::vector<FormParam> &params, const FormMacros &macros,
                       const FormQuery &query)
{
    FormPlan plan;
    // Sheet, row and column start at -1, so anything that needs a cell fails until all three are
    // set. haveQuery tells "no SQL: line yet" apart from a failed query, which leaves current
    // empty.
    int sheet = -1, row = -1, column = -1;
    bool haveQuery = false;
    std::optional<FormRow> current;
    // On a bad number the target keeps its value and the error is set; each caller then returns
    // the plan.
    auto number = [&](const QString &text, int &target) {
        bool ok = false;
        const int n = text.trimmed().toInt(&ok);
        if (!ok)
            plan.error = QStringLiteral("Číslo listu, řádku nebo sloupce \"%1\" není celé číslo.").arg(text.trimmed());
        else
            target = n;
        return ok;
    };
    auto queue = [&](const QString &text, bool money = false) {
        if (sheet < 1 || row < 1 || column < 1) {
            plan.error = GridError;
            return false;
        }
        plan.cells.push_back({sheet, row, column, text, money});
        return true;
    };
    // Fails when no SQL: line has come yet or the last one failed. A row with no texts gives every
    // field, in range or not, as empty text, while its money flag still comes from the list.
    auto field = [&](int n, QString &text, bool &money) {
        if (!haveQuery || !current) {
            plan.error = QStringLiteral("Dotaz pro pole formuláře se nepodařilo provést.");
            return false;
        }
        money = current->money.value(n, false);
        if (current->texts.isEmpty()) { // a query without a row gives empty fields
            text.clear();
            return true;
        }
        if (n < 0 || n >= current->texts.size()) {
            plan.error = QStringLiteral("Dotaz formuláře nemá pole %1.").arg(n);
            return false;
        }
        text = current->texts.at(n);
        return true;
    };

    // The order of the branches matters: "SQL:" is tested before the bare "SQL" field prefix,
    // which it also starts with; otherwise a query line would be read as a field.
    for (const QString &line : lines) {
        const QString u = line.toUpper();
        if (u.startsWith(QLatin1String("SHEET:"))) {
            if (!number(u.mid(6).left(MaxText), sheet))
                return plan;
        } else if (u.startsWith(QLatin1String("ROW:"))) {
            if (!number(u.mid(4).left(MaxText), row))
                return plan;
        } else if (u.startsWith(QLatin1String("COL:"))) {
            if (!number(u.mid(4).left(MaxText), column))
                return plan;
        } else if (u.startsWith(QLatin1String("VAL:"))) {
            // The text after VAL: is already upper-cased and is matched against each macro as
            // written. The first parameter whose macro starts with it gives its value. An empty
            // "VAL:" takes the first parameter's value, since every macro starts with the empty
            // text.
            const QString v = u.mid(4).left(MaxText);
            QString value = v;
            for (const FormParam &p : params)
                if (p.macro.startsWith(v)) {
                    value = p.value;
                    break;
                }
            if (!queue(value))
                return plan;
        } else if (u.startsWith(QLatin1String("SQL:"))) {
            // The statement is the upper-cased line. The current cell must already be set even
            // though a query writes no cell. A failed query only joins failedQueries, but any
            // field line after it stops the plan through field().
            const QString statement = ReplaceFormMacros(u.mid(4), params, macros);
            if (sheet < 1 || row < 1 || column < 1) {
                plan.error = GridError;
                return plan;
            }
            haveQuery = true;
            current = query(statement);
            if (!current)
                plan.failedQueries << statement;
        } else if (u.startsWith(QLatin1String("SQL"))) {
            // e is the text after "SQL": "SQL3" names field 3, and "SQL2*3" computes fields 2 and
            // 3.
            const QString e = u.mid(3).left(MaxText).trimmed();
            static const QRegularExpression op(QStringLiteral("[-+*/]"));
            QString value;
            bool money = false;
            if (!e.contains(op)) {
                if (!field(StrToIntDefTrim(e, 0), value, money))
                    return plan;
            } else {
                // The leading digits are the first field and the very next character is the
                // operator, so "2*3" gives 2, '*' and 3. "2 * 3" fails, because the operator is
                // then a space and "* 3" is no number.
                qsizetype i = 0;
                while (i < e.size() && e.at(i).isDigit())
                    ++i;
                bool okA = false, okB = false;
                const int a = e.left(i).toInt(&okA);
                const QChar o = i < e.size() ? e.at(i) : QChar();
                const int b = e.mid(i + 1).trimmed().toInt(&okB);
                if (!okA || !okB) {
                    plan.error = QStringLiteral("Pole \"SQL%1\" nemá dvě čísla polí.").arg(e);
                    return plan;
                }
                QString ta, tb;
                bool moneyA = false, moneyB = false;
                if (!field(a, ta, moneyA) || !field(b, tb, moneyB))
                    return plan;
                // Money plus or minus money is money, and so is money times or divided by a plain
                // number; money over money is a ratio.
                money = (o == QLatin1Char('+') || o == QLatin1Char('-')) ? moneyA || moneyB : moneyA != moneyB;
                // For example, "SQL0/1" over the texts "7" and "2" gives 3.5, written as "3,5"; if
                // field 0 is money and field 1 is plain, the result is money.
                const double x = StrToFloatLoose(ta, 0), y = StrToFloatLoose(tb, 0);
                double r = 0;
                if (o == QLatin1Char('+'))
                    r = x + y;
                else if (o == QLatin1Char('-'))
                    r = x - y;
                else if (o == QLatin1Char('*'))
                    r = x * y;
                else {
                    if (y == 0) {
                        plan.error = QStringLiteral("Dělení nulou v poli \"SQL%1\".").arg(e);
                        return plan;
                    }
                    r = x / y;
                }
                value = NumberText(r);
            }
            if (!queue(value, money))
                return plan;
        }
    }
    return plan;
}

} // namespace xlsforms
