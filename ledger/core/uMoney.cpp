/*
 * Reads amount and rate texts into db::Decimal and checks them against a field's limits, with
 * Czech messages. It splits an amount into base, VAT and total, and formats decimals for SQL, edit
 * fields and display. The VAT splits and the amount texts first bring the value to AmountScale
 * decimals through RoundCents.
 */
#include "uMoney.h"

#include "common/uRoutines.h"
#include "platform/db/TypedNumber.h"
#include "platform/os/Formats.h"

#include <QRegularExpression>

namespace money {

namespace {

const db::Decimal Hundred = db::Decimal::fromInt(100);

QString withoutBlanks(QString text)
{
    text.remove(u' ');
    return text;
}

} // namespace

db::Decimal RoundCents(const db::Decimal &amount)
{
    return amount.withScale(AmountScale);
}


std::optional<db::Decimal> ReadAmount(const QString &text, const QString &currency)
{
    return db::ReadTypedNumber(text, currency);
}

// The checks run in order: not a number, too many whole digits, too many decimals, then a full
// read. An empty result means the text is acceptable. With roundDecimals set and 2 decimals,
// "1,234" passes, and StoredAmount then cuts it to 2 places.
QString AmountProblem(const QString &field, const QString &text, const AmountLimits &limits, const QString &currency)
{
    const QString shown = text.trimmed();
    const auto n = db::SplitTypedNumber(text, currency);
    if (!n)
        return QStringLiteral("%1: „%2“ není číslo.").arg(field, shown);
    if (n->whole.size() > limits.wholeDigits)
        return QStringLiteral("%1: číslo „%2“ je příliš velké (nejvýše %3 číslic před desetinnou čárkou).")
            .arg(field, shown)
            .arg(limits.wholeDigits);
    if (n->fraction.size() > db::TypedFractionDigits || (!limits.roundDecimals && n->fraction.size() > limits.decimals))
        return QStringLiteral("%1: číslo „%2“ má víc desetinných míst, než lze uložit (nejvýše %3).")
            .arg(field, shown)
            .arg(limits.decimals);
    if (!ReadAmount(text, currency))
        return QStringLiteral("%1: „%2“ není číslo.").arg(field, shown);
    return {};
}

// Throws ConvertError carrying AmountProblem's message. The scale is reduced only when the value
// has more decimals than the field allows.
db::Decimal StoredAmount(const QString &field, const QString &text, const AmountLimits &limits, const QString &currency)
{
    const QString problem = AmountProblem(field, text, limits, currency);
    if (!problem.isEmpty())
        throw ConvertError(problem);
    const db::Decimal value = *ReadAmount(text, currency);
    return value.scale() > limits.decimals ? value.withScale(limits.decimals) : value;
}

// Drops no-break spaces and blanks, and treats empty text as rate 0; for example, " 2 1 " gives 21
// and "21%" gives nullopt. The nine-digit limit keeps toInt within int range.
std::optional<int> ReadWholeRate(const QString &text)
{
    const QString t = withoutBlanks(QString(text).remove(QChar(0x00A0)).trimmed());
    if (t.isEmpty())
        return 0;
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]{1,9}$"));
    if (!whole.match(t).hasMatch())
        return std::nullopt;
    return t.toInt();
}

QString RateProblem(const QString &field, const QString &text)
{
    if (ReadWholeRate(text))
        return {};
    return QStringLiteral("%1: „%2“ není sazba DPH v celých procentech.").arg(field, text.trimmed());
}

// Returns nullopt when AmountTextOnly leaves nothing, so a blank field is kept apart from zero.
std::optional<db::Decimal> ParseAmount(const QString &text)
{
    if (AmountTextOnly(text).isEmpty())
        return std::nullopt;
    return ReadAmount(text);
}

db::Decimal AmountOrDefault(const QString &text, const db::Decimal &defaultValue)
{
    return ParseAmount(text).value_or(defaultValue);
}

// Keeps only digits, ',', '.' and '-', so "1 234,50 Kč" becomes "1234,50". Parsing can still fail
// and give nullopt.
std::optional<db::Decimal> ParseDigits(const QString &text)
{
    QString kept;
    for (QChar c : text)
        if (c == u',' || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9'))
            kept += c;
    if (kept.isEmpty())
        return std::nullopt;
    return db::Decimal::parse(kept);
}

db::Decimal DigitsOrDefault(const QString &text, const db::Decimal &defaultValue)
{
    return ParseDigits(text).value_or(defaultValue);
}

// Removes only the first '%' and all blanks, so "21 %" gives 21. Text that is empty or cannot be
// parsed gives a default-constructed Decimal.
db::Decimal RateOfText(const QString &rateText)
{
    QString s = rateText;
    const qsizetype percent = s.indexOf(u'%');
    if (percent >= 0)
        s.remove(percent, 1);
    s = withoutBlanks(s);
    if (s.isEmpty())
        return {};
    return db::Decimal::parse(s).value_or(db::Decimal());
}

db::Decimal VatRateFactor(const QString &rateText)
{
    return Hundred + RateOfText(rateText);
}

// The base is total × 100 / (100 + rate), and the VAT is whatever remains, so base + VAT always
// equals the total. For example, total 121 at rate 21 gives base 100.00 and VAT 21.00.
VatAmounts FromTotal(const db::Decimal &total, const db::Decimal &rate)
{
    VatAmounts out;
    out.total = RoundCents(total);
    const db::Decimal factor = Hundred + rate;
    if (factor.isZero())
        out.base = out.total; // a rate of -100 % has no base; keep the amounts consistent
    else
        out.base = db::Decimal::divide(out.total * Hundred, factor, AmountScale);
    out.vat = out.total - out.base;
    return out;
}

VatAmounts FromBase(const db::Decimal &base, const db::Decimal &rate)
{
    VatAmounts out;
    out.base = RoundCents(base);
    // The total is computed from the already rounded base.
    out.total = db::Decimal::divide(out.base * (Hundred + rate), Hundred, AmountScale);
    out.vat = out.total - out.base;
    return out;
}

VatAmounts FromUnitPrice(const db::Decimal &quantity, const db::Decimal &unitPrice, const db::Decimal &rate)
{
    VatAmounts out;
    const db::Decimal net = quantity * unitPrice;
    out.base = RoundCents(net);
    // Unlike FromBase, the total comes from the unrounded net. The base and the total are each
    // rounded once, and the VAT takes the difference between them.
    out.total = db::Decimal::divide(net * (Hundred + rate), Hundred, AmountScale);
    out.vat = out.total - out.base;
    return out;
}

QString AmountToSQL(const db::Decimal &amount)
{
    return RoundCents(amount).toString(u'.', true);
}

// A zero amount leaves the edit field empty. The decimal separator comes from the current formats.
QString AmountEditText(const db::Decimal &amount)
{
    const db::Decimal cents = RoundCents(amount);
    if (cents.isZero())
        return {};
    return cents.toString(kv::formats().decimalSeparator, false);
}

QString AmountDisplayText(const db::Decimal &amount)
{
    const db::Decimal cents = RoundCents(amount);
    if (cents.isZero())
        return {};
    return FormatAmount(cents.units());
}

QString CurrencyText(const QString &currency, const db::Decimal &amount)
{
    return FormatAmount(RoundCents(amount).units()) + u' ' + currency;
}

QString RateText(const db::Decimal &rate)
{
    return rate.toString(kv::formats().decimalSeparator, false) + u'%';
}

// Passes the value to AmountInWords as a double, after rounding to cents.
QString AmountWords(const db::Decimal &amount)
{
    return AmountInWords(RoundCents(amount).toDouble());
}

} // namespace money
