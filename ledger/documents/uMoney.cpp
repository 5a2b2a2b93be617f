/*
 * Converts amounts and VAT rates between text, decimals and SQL. The parsing helpers turn edit
 * text into optional decimals, the *OrDefault wrappers supply a fallback, and the formatting
 * helpers go the other way. The VAT functions derive base, VAT and total from one known amount and
 * a percentage rate, bringing amounts to AmountScale through RoundCents. The functions share no
 * state; the decimal and grouping separators come from the platform formats.
 */
#include "uMoney.h"

#include "common/uRoutines.h"
#include "platform/os/Formats.h"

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
    // Every other amount function here goes through this, so AmountScale alone sets the number of
    // decimal places.
    return amount.withScale(AmountScale);
}

std::optional<db::Decimal> ParseAmount(const QString &text)
{
    QString s = AmountTextOnly(text);
    // A grouping character of the formats other than the blank (a no-break space) goes too.
    const QChar group = kv::formats().thousandSeparator;
    // The blank, ',' and '.' are left alone here, so a comma or a point can still act as the
    // decimal separator for parse.
    if (group != u' ' && group != u',' && group != u'.')
        s.remove(group);
    // Empty text gives no value; any other text gives whatever Decimal::parse returns, which may
    // also be no value.
    if (s.isEmpty())
        return std::nullopt;
    return db::Decimal::parse(s);
}

db::Decimal AmountOrDefault(const QString &text, const db::Decimal &defaultValue)
{
    return ParseAmount(text).value_or(defaultValue);
}

std::optional<db::Decimal> ParseDigits(const QString &text)
{
    QString kept;
    // Keeps only digits, ',', '-' and '.', so "1 234,50 Kč" becomes "1234,50" before it is parsed.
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

db::Decimal RateOfText(const QString &rateText)
{
    QString s = rateText;
    const qsizetype percent = s.indexOf(u'%');
    // Only the first '%' is removed, then all blanks, so "21 %" reads as 21.
    if (percent >= 0)
        s.remove(percent, 1);
    s = withoutBlanks(s);
    // Empty or unreadable text gives a default-constructed Decimal.
    if (s.isEmpty())
        return {};
    return db::Decimal::parse(s).value_or(db::Decimal());
}

db::Decimal VatRateFactor(const QString &rateText)
{
    // "21 %" gives 121, the divisor that turns a total into its base.
    return Hundred + RateOfText(rateText);
}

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
    // A base of 100 at rate 21 gives a total of 121 and a VAT of 21.
    out.total = db::Decimal::divide(out.base * (Hundred + rate), Hundred, AmountScale);
    out.vat = out.total - out.base;
    return out;
}

VatAmounts FromUnitPrice(const db::Decimal &quantity, const db::Decimal &unitPrice, const db::Decimal &rate)
{
    VatAmounts out;
    const db::Decimal net = quantity * unitPrice;
    out.base = RoundCents(net);
    // The base is rounded, but the total comes from the unrounded net, so the VAT absorbs the
    // rounding of the base.
    out.total = db::Decimal::divide(net * (Hundred + rate), Hundred, AmountScale);
    out.vat = out.total - out.base;
    return out;
}

QString AmountToSQL(const db::Decimal &amount)
{
    return RoundCents(amount).toString(u'.', true);
}

QString AmountEditText(const db::Decimal &amount)
{
    const db::Decimal cents = RoundCents(amount);
    // Zero gives an empty edit text instead of a zero.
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

QString RateText(const db::Decimal &rate)
{
    // No blank goes before '%'; RateOfText reads such text back.
    return rate.toString(kv::formats().decimalSeparator, false) + u'%';
}

QString AmountWords(const db::Decimal &amount)
{
    return AmountInWords(RoundCents(amount).toDouble());
}

} // namespace money
