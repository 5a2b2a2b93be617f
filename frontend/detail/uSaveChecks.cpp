/*
 * Checks a page before its save. Required fields are tested by control kind. Each condition of
 * vie_cnd becomes a formula, with titles replaced by values (dates as day numbers, numbers with a
 * point), and TCalcul computes it. The fixed rules of one view read their values through the
 * caller's TitleValue and its print-number query through WorkPrintNumber.
 */
#include "frontend/detail/uSaveChecks.h"

#include "frontend/calc/uCalcul.h"
#include "frontend/core/uDNRoutines.h"
#include "platform/db/Decimal.h"
#include "platform/ui/DateEdit.h"

namespace savecheck {

namespace {

const QString CrLf = QStringLiteral("\r\n");
// Day 0 of the day numbers: 31.12.1899 gives 1, 1.1.1900 gives 2.
const QDate DayZero(1899, 12, 30);

bool IsDateField(const savesql::SaveField &f)
{
    return f.dataKind == db::FieldKind::Date || f.dataKind == db::FieldKind::DateTime;
}

bool IsNumberField(const savesql::SaveField &f)
{
    // A Calc control counts as a number whatever its column's data kind.
    return f.kind == meta::ControlKind::Calc || f.dataKind == db::FieldKind::Integer || f.dataKind == db::FieldKind::Number ||
           f.dataKind == db::FieldKind::Float;
}

// A number the page shows with a decimal comma (and blanks between thousands) as the formula
// language reads numbers; any other text as it is.
QString FormulaNumber(const QString &value)
{
    // PageNumber gives nothing for a text it cannot read, and that text goes into the formula
    // unchanged.
    const auto n = savesql::PageNumber(value);
    return n ? n->toString(u'.') : value;
}

bool IsEmptyRequired(const savesql::SaveField &f, const savesql::SavePage &page)
{
    using meta::ControlKind;
    switch (f.kind) {
    case ControlKind::Image:
        return false;
    case ControlKind::Pwd:
    case ControlKind::Memo:
        // Value holds the scrambled form for a PWD, so the plain text is what can be empty.
        return page.PlainText(f.gid).trimmed().isEmpty();
    case ControlKind::Date: {
        const auto day = DayNumber(page.Value(f.gid).value_or(QString()));
        // A text that is no date gives nullopt and so counts as filled here; only empty, the empty
        // mask and day 0 count as empty.
        return day && *day == 0;
    }
    case ControlKind::Drop: {
        const QString v = page.Value(f.gid).value_or(QString()).trimmed();
        // The value for a DROP is an item index; a text that is no number gives 0 from toInt and
        // counts as chosen.
        return v.isEmpty() || v.toInt() < 0;
    }
    default:
        return page.Value(f.gid).value_or(QString()).isEmpty();
    }
}

} // namespace

QString RequiredMissingText(const QString &fieldTitle)
{
    const QString text = QStringLiteral("Nejsou vyplněny všechny povinné položky. ");
    if (fieldTitle.trimmed().isEmpty())
        return text;
    return text + QStringLiteral("\r\nNevyplněná položka: „%1“").arg(fieldTitle.trimmed());
}

QString ConditionsFailedText()
{
    return QStringLiteral("Nesplněné podmínky: ");
}

QString RelationsFailedText()
{
    return QStringLiteral("Nesplněné vazby: ");
}

std::optional<int> DayNumber(const QString &dateText)
{
    // Tested before parsing so that the empty mask gives 0 instead of nullopt.
    if (kv::DateTextIsEmpty(dateText))
        return 0;
    const QDate d = kv::ParseDateText(dateText);
    if (!d.isValid())
        return std::nullopt;
    return int(DayZero.daysTo(d));
}

int FirstEmptyRequired(const QList<savesql::SaveField> &fields, const savesql::SavePage &page)
{
    for (const savesql::SaveField &f : fields)
        if (f.required && IsEmptyRequired(f, page))
            return f.gid;
    return -1;
}

std::optional<QString> ConditionFormula(const QString &condition, const QList<savesql::SaveField> &fields,
                                        const savesql::SavePage &page)
{
    QString text = condition;
    for (const savesql::SaveField &f : fields) {
        // Titles are replaced in field order by a plain case-sensitive search, so a title that
        // occurs inside a later field's title is replaced there too, and the later field is then
        // not found.
        if (f.title.isEmpty() || !text.contains(f.title))
            continue;
        QString v = page.Value(f.gid).value_or(QString());
        if (IsDateField(f)) {
            const auto day = DayNumber(v);
            if (!day)
                return std::nullopt;
            v = QString::number(*day);
        } else if (IsNumberField(f)) {
            v = FormulaNumber(v);
        }
        text.replace(f.title, v);
    }
    return text;
}

QString CheckConditions(const QString &conditions, const QList<savesql::SaveField> &fields, const savesql::SavePage &page,
                        TCalcul &calcul)
{
    QString failed;
    for (const QString &condition : conditions.split(u';')) {
        // With "a;;b", b is never checked; a trailing ';' only adds an empty last part.
        if (condition.isEmpty())
            break;
        const auto formula = ConditionFormula(condition, fields, page);
        bool holds = false;
        if (formula) {
            // The one calculator serves every condition; only its Formula is set each round.
            calcul.Formula = *formula;
            QString result;
            // A condition that cannot be computed does not hold.
            holds = calcul.Evaluate(result) && result != QLatin1String("0");
        }
        if (!holds)
            failed += condition + CrLf;
    }
    return failed;
}

QString SomeRelation(int viewGid, const TitleValue &value, const WorkPrintNumber &workPrintNumber)
{
    // Any other view gets the empty text.
    if (viewGid != RelationViewGid)
        return {};
    // A field that is empty or holds no number gives 0, which the rules below treat as not filled.
    auto integer = [&](const QString &title, bool forSaving) { return dn::StrToIntDefTrim(value(title, forSaving), 0); };
    auto amount = [&](const QString &title) { return dn::StrToFloatLoose(value(title, false), 0); };

    // k picks the rules: 1–4 are percent kinds, 5–13 crown kinds, 5–8 stepped, 3, 4, 7 and 8
    // periodic, 13 with a print number.
    const int k = integer(QStringLiteral("pls_ctp_gid"), false);
    const double percent = amount(QStringLiteral("%"));
    const double crowns = amount(QStringLiteral("Kč"));
    const int from = integer(QStringLiteral("Náklad od"), false);
    const int to = integer(QStringLiteral("Náklad do"), false);
    const int step = integer(QStringLiteral("STEP"), false);
    const int period = integer(QStringLiteral("Perioda"), true);
    const int printNumber = integer(QStringLiteral("Číslo tisku"), true);

    // The contract's gid reaches the query only as an integer; without one there is no work.
    int workPrint = 0;
    bool ok = false;
    const qint64 contract = value(QStringLiteral("pls_sml_gid"), false).trimmed().toLongLong(&ok);
    if (ok)
        workPrint = workPrintNumber(contract);

    QString text;
    int rule = 0;
    auto check = [&](bool fails, const char *message) {
        ++rule;
        if (!fails)
            return;
        // Rules are counted whether they fail or not, so when rule one holds, the first message
        // written starts with CR LF.
        if (rule > 1)
            text += CrLf;
        text += QString::fromUtf8(message);
    };
    const bool inCrowns = k >= 5 && k <= 13;
    const bool inPercent = k >= 1 && k <= 4;
    check(inCrowns && percent != 0, "CHYBA: Druh honoráře je v korunách, ale platba v %.");
    check(inPercent && crowns != 0, "CHYBA: Druh honoráře je v procentech, ale platba v Kč.");
    check(k >= 1 && k <= 8 && (from <= 0 || to <= 0 || from >= to), "CHYBA: Množství nákladu je nekorektní.");
    // From 1 to 100 holds 100 copies: a STEP of 100 passes, 101 fails.
    check(k >= 5 && k <= 8 && to - from + 1 < step, "CHYBA: STEP musí být menší nebo roven rozdílu nákladu od a do.");
    check((k == 3 || k == 4 || k == 7 || k == 8) && period <= 0, "CHYBA: Neurčená perioda.");
    check(inPercent && percent == 0, "CHYBA: Druh honoráře je v %, ale hodnota není vyplněna.");
    check(inCrowns && crowns == 0, "CHYBA: Druh honoráře je v Kč, ale hodnota není vyplněna.");
    check(k >= 5 && k <= 8 && step == 0, "CHYBA: pole STEP musí být vyplněno.");
    check(k == 13 && printNumber <= 1, "CHYBA: Číslo tisku musí být větší než 1.");
    // A work with print number 3 needs 4 or more here.
    check(k == 13 && workPrint >= printNumber, "CHYBA: Číslo tisku musí být větší než číslo tisku u díla");
    return text;
}

} // namespace savecheck
