#pragma once
// Text, SQL literal, number, date and file routines of both programs, with the Czech amount in
// words and the IBAN check of the ledger.
//
// Texts are QString; the database layer and the 8-bit files turn them into WIN1250. Positions
// in the descriptions count from 1. "Blank" means the character with code 32 only (not the tab,
// not the no-break space). Number, money and date formats come from kv::formats().
#include <QDate>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

class QIODevice;

// A text that is no valid number or date. The message is Czech and ready to be shown.
class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(const QString &message);
    QString Message() const { return m_message; }

private:
    QString m_message;
};

// A file that could not be read or written as expected. The message is Czech.
class InOutError : public std::runtime_error {
public:
    explicit InOutError(const QString &message);
    QString Message() const { return m_message; }

private:
    QString m_message;
};

// --- SQL literals -------------------------------------------------------------------------------

// An SQL number literal from a number typed with a decimal comma: an empty text gives the bare
// word null; otherwise the text must be a number (blanks around it, an optional sign, digits,
// at most one decimal comma or point) and is returned with the comma as a point. Anything else
// raises ConvertError, so no text but a number ever reaches the SQL.
QString NumberToSQL(const QString &number);

// An SQL string literal: an empty text gives the bare word null (unquoted); any other text is
// enclosed in apostrophes with every apostrophe inside doubled.
QString QuoteSQL(const QString &text);

// A text as an SQL string literal that is never null: an empty text gives '' (for the columns
// that keep an empty text as an empty string); apostrophes inside are doubled.
QString TextToSQL(const QString &text);

// A date as an SQL literal 'dd.MM.yyyy'; an invalid date gives the bare word null.
QString DateToSQL(const QDate &date);

// The key a text holds: a whole number, blanks around it allowed. Nothing for any other text
// (an empty one included), so a key that is no whole number is never taken as 0.
std::optional<qint64> KeyOf(const QString &text);

// A key as an SQL literal: the whole number KeyOf reads. An empty text gives the bare word null
// when the key may be missing; any other text, and an empty one that may not be missing, raises
// ConvertError with a Czech message.
QString KeyToSQL(const QString &key, bool nullable = false);

// --- texts -----------------------------------------------------------------------------------------

// The text between the first '>' and the '<' that follows it ("<Rate>25,5</Rate>" gives "25,5");
// without a '>' the search for '<' runs over the whole text; empty when no '<' follows.
QString TagText(const QString &text);

// The lines of a text as a file's line list holds them: lines end with LF or CR LF, and a line
// break at the end of the text adds no empty line ("a\r\nb\n" gives "a", "b"; "" gives none).
QStringList TextLines(QString text);

// The n-th part (n from 1) of the text split at a separator of any length. Empty parts count;
// an empty text, an n below 1 or an n beyond the last part gives an empty text.
QString GetToken(const QString &text, const QString &separator, int n);

// The text with every occurrence of `searched` replaced, from left to right; a replacement is
// never searched again, so a replacement that contains the searched text is fine.
QString ReplaceAll(const QString &text, const QString &searched, const QString &replacement);
// Several replacements in one pass over the text, from left to right: at each place the first
// pair (in the order given) whose searched text begins there is replaced, and the scan goes on
// after it. A replacement is never searched again, so a value that holds another pair's searched
// text (a macro name typed into a field) stays as it is. Pairs with an empty searched text are
// skipped.
QString ReplaceEach(const QString &text, const QList<QPair<QString, QString>> &pairs);

// --- numbers ---------------------------------------------------------------------------------------

// An amount as the user typed it: the first currency text (any case) and every blank removed,
// the rest read with the decimal separator of the formats; the default when that fails.
double StrToFloatLoose(const QString &text, double defaultValue);
// The text of an amount as StrToFloatLoose reads it: without the first currency text of the
// formats (any case) and without blanks.
QString AmountTextOnly(const QString &text);

// Only ',', '-', '.' and the digits of the text, read with the decimal separator; the default
// when that fails ("-1 234,50 Kč" gives -1234.5).
double DigitsToFloat(const QString &text, double defaultValue);

// The text without blanks read as a whole number; the default when that fails.
int StrToIntDefTrim(const QString &text, int defaultValue);

// The value as money with the given currency text: grouped thousands, the decimal separator,
// two decimals (after rounding to 10 significant digits, halves away from zero) and the currency
// text after a blank ("-1 234,50 Kč"). The number is FormatAmount's.
QString FormatCurrency(const QString &currency, double value);

// An amount counted in hellers as the lists and the amount edits show it: grouped thousands,
// the decimal separator and two decimals ("-1 234,50", "0,05").
QString FormatAmount(qint64 hellers);

// A number read with the decimal separator of the formats: an optional sign, digits with at most
// one decimal separator, an optional exponent. False when the text is anything else.
bool TextToFloat(const QString &text, double &value);

// --- dates ---------------------------------------------------------------------------------------

// The first and the last day of a month. A month outside 1 to 12 (or a year the calendar cannot
// hold) raises ConvertError.
QDate FirstDayOfMonth(int month, int year);
QDate LastDayOfMonth(int month, int year);

// --- files ---------------------------------------------------------------------------------------

// The size of the blocks CopyFileBlocks reads and writes.
inline constexpr qint64 CopyBlockSize = 8196;

// Copies the source file over the target in blocks of CopyBlockSize bytes. False, with nothing
// shown, on any failure: a missing source, an unwritable target, a short write (disk full), or a
// source and target that are the same file (which would otherwise be emptied).
bool CopyFileBlocks(const QString &sourcePath, const QString &targetPath);

// The block loop of CopyFileBlocks over two open devices: true when everything read was written.
bool CopyBlocks(QIODevice &source, QIODevice &target);

// --- amount in words (receipts) and IBAN check ---------------------------------------------------

// The word for count (1 to 19) times order (1, 100 or 1000): "jedna", "dvěstě", "patnácttisíc".
// Empty for any other order or count.
QString SmallNumberWord(int order, int count);

// The Czech words of a whole number 1 to 999999, joined without blanks, the first letter
// upper-cased ("Dvanácttisíctřistačtyřicetpět"); empty for anything else.
QString NumberInWords(int n);

// The Czech words of an amount in crowns and hellers, as receipts print it
// ("Dvěkorunypadesáthaléřů", "Jednakorun"). Hellers that round to 100 count as one more crown.
// A negative amount gives the words of its absolute value after "mínus" ("Mínusdvěkoruny...").
QString AmountInWords(double amount);

// True when the check digits of an account number written in capitals without blanks are right
// (ISO 13616: the remainder modulo 97 is 1) and the number is one an IBAN can be: a country code
// of two letters, and the length its country's numbers have (for a country not in the program's
// list, 15 to 34 characters, the range of every IBAN).
bool IsValidIban(const QString &account);
