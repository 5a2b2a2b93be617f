#pragma once
// Exact money of the ledger's record windows: amounts and VAT in decimals, rounded to hellers
// with halves away from zero (0,605 gives 0,61 as on paper, never the binary neighbour).
// The document window and the invoice window compute with these and only write the results
// into their controls.
#include "platform/db/Decimal.h"

#include <QString>

#include <optional>

namespace money {

// Hellers: the two decimals every stored amount has.
inline constexpr int AmountScale = 2;

// The amount rounded to hellers, halves away from zero.
db::Decimal RoundCents(const db::Decimal &amount);

// A number as a Czech user types it into an amount, rate or quantity field, read exactly: the
// one reading of both programs (db::ReadTypedNumber): "1 210,50", "1.210,50" and "1210.5" are
// numbers, "10-5" and "1,2,3" are not, nor a number of more than 15 digits before or 9 after
// the mark.
std::optional<db::Decimal> ReadAmount(const QString &text, const QString &currency = {});

// What a field may store: the digits before the decimal mark and the decimals (NUMERIC(15,2):
// 13 and 2). Further decimals are refused, or rounded (halves away from zero) where the field
// rounds what it is given, as the amount edits do.
struct AmountLimits {
    int wholeDigits = 13;
    int decimals = 2;
    bool roundDecimals = true;
};
inline constexpr AmountLimits MoneyLimits{13, 2, true};
inline constexpr AmountLimits PriceLimits{13, 2, false};
inline constexpr AmountLimits QuantityLimits{12, 3, false};

// The Czech message for a text that a field cannot store, naming the field
// ("Cena včetně DPH: „10-5“ není číslo."); empty when the field can store it.
QString AmountProblem(const QString &field, const QString &text, const AmountLimits &limits = MoneyLimits,
                      const QString &currency = {});
// The value a field stores for the text (rounded when the limits say so); a ConvertError with
// AmountProblem's message when it cannot store it.
db::Decimal StoredAmount(const QString &field, const QString &text, const AmountLimits &limits = MoneyLimits,
                         const QString &currency = {});

// A VAT rate typed as whole percents ("21", " 21 ", "021"; an empty text is 0). Nothing for
// anything else.
std::optional<int> ReadWholeRate(const QString &text);
// The Czech message for a rate that is no whole number of percents, naming the field; empty
// when it is one.
QString RateProblem(const QString &field, const QString &text);

// An amount as the user typed it (ReadAmount), nothing for an empty text.
std::optional<db::Decimal> ParseAmount(const QString &text);
// The same with a default for text that is no number.
db::Decimal AmountOrDefault(const QString &text, const db::Decimal &defaultValue = {});

// The exact counterpart of DigitsToFloat: only the digits, ',', '.' and '-' of the text are
// kept and read ("-1 234,50 Kč" gives -1234,50). Nothing when that is no number.
std::optional<db::Decimal> ParseDigits(const QString &text);
db::Decimal DigitsOrDefault(const QString &text, const db::Decimal &defaultValue = {});

// The rate of a rate text such as "21%" or " 12 % ": the first "%" and every blank removed,
// the rest read as a number; 0 when it is none.
db::Decimal RateOfText(const QString &rateText);
// 100 + the rate of the text: the factor (in percent) that turns a base into a total.
db::Decimal VatRateFactor(const QString &rateText);

// The three amounts of an item: base (without VAT), VAT, and total (with VAT). Always
// base + vat == total.
struct VatAmounts {
    db::Decimal base;
    db::Decimal vat;
    db::Decimal total;
};

// From a total including VAT at a rate in percent: base = total * 100 / (100 + rate) rounded to
// hellers, VAT = total - base. The total itself is rounded to hellers first.
VatAmounts FromTotal(const db::Decimal &total, const db::Decimal &rate);
// From a base excluding VAT: total = base * (100 + rate) / 100 rounded to hellers,
// VAT = total - base. The base itself is rounded to hellers first.
VatAmounts FromBase(const db::Decimal &base, const db::Decimal &rate);
// An invoice line: total = quantity * unit price * (1 + rate/100) rounded once from the exact
// product, base = unit price * quantity rounded once, VAT = total - base.
VatAmounts FromUnitPrice(const db::Decimal &quantity, const db::Decimal &unitPrice, const db::Decimal &rate);

// The amount as an SQL number literal: hellers kept, '.' as the decimal mark ("1234.50",
// "-0.05"). Always a number.
QString AmountToSQL(const db::Decimal &amount);
// The amount as an amount edit shows it: rounded to hellers, decimal comma, trailing zeros of
// the fraction dropped, zero as an empty text ("1234,5", "826,45", "").
QString AmountEditText(const db::Decimal &amount);

// The amount as an amount edit shows it while it is not being edited, in the format of the
// lists (FormatAmount): rounded to hellers, grouped, two decimals, zero as an empty text
// ("1 990,50", "").
QString AmountDisplayText(const db::Decimal &amount);
// The amount with its currency text as FormatCurrency writes it, exactly: rounded to hellers,
// grouped, two decimals, a blank and the currency ("-1 234,50 Kč", "0,00 Kč").
QString CurrencyText(const QString &currency, const db::Decimal &amount);

// A rate as the rate field shows it: the number with a decimal comma and "%" ("21%", "0%",
// "12,5%").
QString RateText(const db::Decimal &rate);

// The amount in Czech words as a receipt prints it (AmountInWords of the common routines),
// computed from the amount rounded to hellers.
QString AmountWords(const db::Decimal &amount);

} // namespace money
