#pragma once
// What a text written into a spreadsheet cell becomes, the way a user's typing does in a Czech
// spreadsheet: a Czech number ("1 234,50", "-12,5"; a decimal point reads too, as the callers
// write numbers with '.') becomes a number, a date "dd.MM.yyyy" (with an optional time "hh:mm" or
// "hh:mm:ss") a date; everything else stays text as written.
//
// Unlike a user's typing, a text never becomes a formula ("=..." stays text: values come from the
// database and the user's records, not from someone who means a formula), and a number that would
// lose something stays text: a leading zero ("007", an identification number) or more than 15
// significant digits (a bank account).
#include <QDate>
#include <QString>

namespace office {

// Excel's limit on a cell's text.
inline constexpr int MaxCellText = 32767;

struct TypedInput {
    enum class Kind { Text, Number, Date };
    Kind kind = Kind::Text;
    double number = 0; // Number and Date (the date's serial number)
    // The number format the input implies: digit grouping with its decimals ("#,##0.00"), or the
    // date's format ("d.m.yyyy"); empty when a plain number implies none.
    QString format;
};

TypedInput typedInput(const QString &text);

// The number format of money as the lists show it ("25 818,80").
inline const QString MoneyFormat = QStringLiteral("#,##0.00");

// The width (in characters) of a column whose longest text shown has that many characters:
// the text with room around it (a bold title too), at most 60.
double fittingColumnWidth(qsizetype characters);

// Days since 30 December 1899 (the spreadsheet serial date; 1 March 1900 is 61), with the time
// as the fraction; and back (a date and time in UTC, which has no gaps or repeats). A workbook
// of the 1904 date system counts from 1 January 1904 instead: its serial numbers are
// Date1904Offset days smaller.
inline constexpr int Date1904Offset = 1462;
double dateSerial(const QDateTime &dateTime, bool date1904 = false);
QDateTime serialDateTime(double serial, bool date1904 = false);

// True for a number format that shows a date or a time ("d.m.yyyy", "hh:mm", the built-in date
// formats 14 to 22).
bool isDateFormat(const QString &code);

// A number as written in a cell's value: the shortest text that reads back to the same double.
QString numberText(double value);

} // namespace office
