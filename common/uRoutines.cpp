/*
 * Shared helpers that turn user text into SQL literals and numbers, split and replace text, format
 * amounts with the current number formats, build month boundary dates, copy files block by block,
 * write amounts in Czech words and check IBANs. Each parsing function either throws ConvertError
 * on bad input or returns a given default. The number and amount functions read separators and
 * currency text from kv::formats() at each call. The word functions share the unit, tens and
 * hundreds tables: NumberInWords builds on SmallNumberWord, and AmountInWords wraps the crown and
 * heller words that amountWords produces.
 */
#include "uRoutines.h"

#include "platform/os/Formats.h"

#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QLocale>
#include <QRegularExpression>

#include <array>
#include <iterator>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <system_error>

// The message is kept as a QString next to the std::string that std::runtime_error stores.
ConvertError::ConvertError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

InOutError::InOutError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

namespace {

QString withoutBlanks(const QString &text)
{
    QString out = text;
    out.remove(u' ');
    return out;
}

} // namespace

// --- SQL literals -------------------------------------------------------------------------------

QString NumberToSQL(const QString &number)
{
    // Empty text is SQL null; a text of spaces only is not empty, fails the pattern below and
    // raises ConvertError.
    if (number.isEmpty())
        return QStringLiteral("null");
    // Accepts optional spaces around a signed number with a dot or comma as the decimal mark, such
    // as "5", "5." or ",5"; exponents and thousand separators are rejected. For example " -3,5 "
    // gives -3.5.
    static const QRegularExpression numberPattern(QStringLiteral("^ *([+-]?(?:[0-9]+(?:[.,][0-9]*)?|[.,][0-9]+)) *$"));
    const QRegularExpressionMatch m = numberPattern.match(number);
    if (!m.hasMatch())
        throw ConvertError(QStringLiteral("'%1' není platné číslo.").arg(number));
    QString literal = m.captured(1);
    literal.replace(u',', u'.');
    return literal;
}

QString QuoteSQL(const QString &text)
{
    // Unlike TextToSQL, an empty text becomes null instead of ''.
    if (text.isEmpty())
        return QStringLiteral("null");
    QString inner = text;
    inner.replace(u'\'', QStringLiteral("''"));
    return u'\'' + inner + u'\'';
}

QString TextToSQL(const QString &text)
{
    // Quotes are doubled, so O'Neil becomes 'O''Neil'; an empty text gives '' rather than null.
    QString inner = text;
    inner.replace(u'\'', QStringLiteral("''"));
    return u'\'' + inner + u'\'';
}

QString DateToSQL(const QDate &date)
{
    // A valid date is always quoted text in day.month.year form; an invalid or null date gives
    // null.
    return date.isValid() ? TextToSQL(date.toString(QStringLiteral("dd.MM.yyyy"))) : QStringLiteral("null");
}

std::optional<qint64> KeyOf(const QString &text)
{
    // At most 18 digits always fit in qint64, so toLongLong cannot overflow; spaces around the
    // number are allowed, a plus sign is not.
    static const QRegularExpression whole(QStringLiteral("^ *(-?[0-9]{1,18}) *$"));
    const QRegularExpressionMatch m = whole.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toLongLong();
}

QString KeyToSQL(const QString &key, bool nullable)
{
    // Blank keys, spaces only included, are null when the column allows it and an error otherwise.
    if (key.trimmed().isEmpty()) {
        if (nullable)
            return QStringLiteral("null");
        throw ConvertError(QStringLiteral("Chybí klíč záznamu."));
    }
    const std::optional<qint64> id = KeyOf(key);
    if (!id)
        throw ConvertError(QStringLiteral("Klíč „%1“ není celé číslo.").arg(key));
    // The key is written back without its spaces, e.g. " 42 " gives 42.
    return QString::number(*id);
}

// --- texts -----------------------------------------------------------------------------------------

QString TagText(const QString &text)
{
    // Takes the text between the first '>' and the next '<', e.g. "<b>x</b>" gives "x". With no
    // '>' the search starts at the beginning, and without a following '<' the result is empty.
    const qsizetype gt = text.indexOf(u'>');
    const QString rest = gt < 0 ? text : text.mid(gt + 1);
    const qsizetype lt = rest.indexOf(u'<');
    return lt < 0 ? QString() : rest.left(lt);
}

QStringList TextLines(QString text)
{
    // Only CRLF pairs become LF; a lone CR stays inside its line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    // An empty text gives an empty list, since its single empty part is removed here.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast(); // the line break that ends the last line
    return lines;
}

QString GetToken(const QString &text, const QString &separator, int n)
{
    // Tokens are counted from 1: ("a;b;c", ";", 2) gives "b", and a number past the last token
    // gives an empty text.
    if (text.isEmpty() || n < 1)
        return {};
    if (separator.isEmpty())
        return n == 1 ? text : QString();
    qsizetype start = 0;
    for (int part = 1; part < n; ++part) {
        const qsizetype at = text.indexOf(separator, start);
        if (at < 0)
            return {};
        // The search resumes after the whole separator, so separators of several characters work
        // and two adjacent separators delimit an empty token.
        start = at + separator.size();
    }
    const qsizetype end = text.indexOf(separator, start);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

QString ReplaceAll(const QString &text, const QString &searched, const QString &replacement)
{
    // An empty searched text leaves the text unchanged.
    if (searched.isEmpty())
        return text;
    QString out = text;
    out.replace(searched, replacement);
    return out;
}

QString ReplaceEach(const QString &text, const QList<QPair<QString, QString>> &pairs)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    // One left-to-right pass: at each position the first pair in list order that matches wins, and
    // replaced text is not scanned again, so the pairs a→b and b→c turn "ab" into "bc".
    while (i < text.size()) {
        bool replaced = false;
        for (const auto &[searched, replacement] : pairs) {
            if (!searched.isEmpty() && QStringView(text).mid(i).startsWith(searched)) {
                out += replacement;
                i += searched.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            out += text.at(i++);
    }
    return out;
}

// --- numbers ---------------------------------------------------------------------------------------

bool TextToFloat(const QString &text, double &value)
{
    const QChar sep = kv::formats().decimalSeparator;
    QString s = text;
    // With a separator other than a dot, any dot makes the text invalid instead of being taken as
    // a decimal point, and the separator is turned into a dot for the C locale.
    if (sep != u'.') {
        if (s.contains(u'.'))
            return false;
        s.replace(sep, u'.');
    }
    // The pattern admits no spaces or thousand separators but does allow an exponent; a value that
    // overflows to infinity, such as 1e400, is then rejected by the finiteness check.
    static const QRegularExpression floatPattern(
        QStringLiteral("^[+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    if (!floatPattern.match(s).hasMatch())
        return false;
    bool ok = false;
    const double v = QLocale::c().toDouble(s, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

QString AmountTextOnly(const QString &text)
{
    QString s = text;
    const QString currency = kv::formats().currencyText;
    if (!currency.isEmpty()) {
        // Only the first occurrence of the currency text is removed, ignoring letter case; after
        // that every space goes.
        const qsizetype at = s.indexOf(currency, 0, Qt::CaseInsensitive);
        if (at >= 0)
            s.remove(at, currency.size());
    }
    return withoutBlanks(s);
}

double StrToFloatLoose(const QString &text, double defaultValue)
{
    double value = 0;
    return TextToFloat(AmountTextOnly(text), value) ? value : defaultValue;
}

double DigitsToFloat(const QString &text, double defaultValue)
{
    QString kept;
    // Keeps only digits, commas, dots and minus signs; the result must still pass TextToFloat, so
    // a dot under a comma separator fails and gives the default.
    for (QChar c : text)
        if (c == u',' || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9'))
            kept += c;
    double value = 0;
    return TextToFloat(kept, value) ? value : defaultValue;
}

int StrToIntDefTrim(const QString &text, int defaultValue)
{
    static const QRegularExpression intPattern(QStringLiteral("^[+-]?[0-9]+$"));
    const QString s = withoutBlanks(text);
    // Spaces anywhere are dropped first; a value outside the int range makes toInt fail and also
    // gives the default.
    if (!intPattern.match(s).hasMatch())
        return defaultValue;
    bool ok = false;
    const int value = s.toInt(&ok);
    return ok ? value : defaultValue;
}

QString FormatCurrency(const QString &currency, double value)
{
    if (!std::isfinite(value))
        return QString::number(value) + u' ' + currency;
    // Ten significant digits first (as the money format has always shown amounts), then two
    // decimals, halves away from zero on the decimal digits.
    const QString sci = QString::asprintf("%.9e", value); // "-d.ddddddddde+XX"
    const bool negative = sci.startsWith(u'-');
    const qsizetype e = sci.indexOf(u'e');
    QString digits = sci.mid(negative ? 1 : 0, e - (negative ? 1 : 0));
    digits.remove(u'.');
    const int exponent = sci.mid(e + 1).toInt();
    // value = digits * 10^(exponent - 9); hundredths = digits * 10^(exponent - 7)
    const int shift = exponent - 7;
    std::int64_t mantissa = digits.toLongLong();
    std::int64_t hundredths = 0;
    if (shift >= 0) {
        // A shift above 8 means an exponent above 15, where the ten-digit mantissa times 10^shift
        // could exceed the int64 range.
        if (shift > 8) // beyond any amount a window shows: print it as the double gives it
            return QString::number(value, 'f', 2) + u' ' + currency;
        hundredths = mantissa;
        for (int i = 0; i < shift; ++i)
            hundredths *= 10;
    } else if (shift >= -10) {
        std::int64_t div = 1;
        for (int i = 0; i < -shift; ++i)
            div *= 10;
        hundredths = mantissa / div;
        if ((mantissa % div) * 2 >= div)
            ++hundredths;
    }
    return FormatAmount(negative ? -hundredths : hundredths) + u' ' + currency;
}

QString FormatAmount(qint64 hellers)
{
    const kv::Formats &f = kv::formats();
    // The magnitude as an unsigned number, so the most negative count has one too. Written from
    // the last digit backwards into a buffer: the lists format two amounts a row.
    quint64 magnitude = hellers < 0 ? quint64(0) - quint64(hellers) : quint64(hellers);
    char16_t text[48];
    char16_t *end = text + std::size(text), *p = end;
    for (int i = 0; i < 2; ++i, magnitude /= 10)
        *--p = char16_t(u'0' + magnitude % 10);
    *--p = f.decimalSeparator.unicode();
    int digits = 0;
    // The do-while writes at least one digit, so 5 hellers give 0, separator, 05. A thousand
    // separator goes before every fourth, seventh and later digit from the right: 123456 gives 1,
    // separator, 234, decimal separator, 56.
    do {
        if (digits > 0 && digits % 3 == 0)
            *--p = f.thousandSeparator.unicode();
        *--p = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude > 0);
    if (hellers < 0)
        *--p = u'-';
    return QString(reinterpret_cast<const QChar *>(p), end - p);
}

// --- dates ---------------------------------------------------------------------------------------

namespace {

const std::array<int, 12> DaysOfMonth = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool isLeapYear(int year)
{
    // Divisible by 4, except centuries that are not divisible by 400.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

QDate dayOfMonth(int day, int month, int year)
{
    // A month outside 1 to 12 becomes an invalid date before QDate sees it, so every bad day,
    // month or year ends in the same ConvertError.
    const QDate date = (month >= 1 && month <= 12) ? QDate(year, month, day) : QDate();
    if (!date.isValid()) {
        const QChar sep = kv::formats().dateSeparator;
        throw ConvertError(QStringLiteral("'%1%2%3%4%5' není platné datum.")
                               .arg(day).arg(sep).arg(month).arg(sep).arg(year));
    }
    return date;
}

} // namespace

QDate FirstDayOfMonth(int month, int year)
{
    return dayOfMonth(1, month, year);
}

QDate LastDayOfMonth(int month, int year)
{
    // The range check comes before DaysOfMonth is indexed; dayOfMonth then raises the ConvertError
    // for the bad month.
    if (month < 1 || month > 12)
        return dayOfMonth(1, month, year); // raises
    int days = DaysOfMonth[month - 1];
    if (month == 2 && isLeapYear(year))
        days = 29;
    return dayOfMonth(days, month, year);
}

// --- files ---------------------------------------------------------------------------------------

bool CopyBlocks(QIODevice &source, QIODevice &target)
{
    QByteArray block(CopyBlockSize, Qt::Uninitialized);
    for (;;) {
        // read gives -1 on error and 0 at the end of the source; any short write counts as
        // failure.
        const qint64 got = source.read(block.data(), CopyBlockSize);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        const qint64 put = target.write(block.constData(), got);
        if (put != got)
            return false;
    }
}

bool CopyFileBlocks(const QString &sourcePath, const QString &targetPath)
{
    std::error_code ec;
    // The error_code overload does not throw. When the target does not exist yet, equivalent
    // reports false and the copy goes on.
    if (std::filesystem::equivalent(std::filesystem::path(sourcePath.toStdString()),
                                    std::filesystem::path(targetPath.toStdString()), ec))
        return false; // the same file: opening the target would empty the source
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QFile target(targetPath);
    // Unbuffered writes pass each block straight to the file, and the flush plus the error check
    // after close catch failures reported late, such as a full disk.
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return false;
    const bool copied = CopyBlocks(source, target);
    const bool flushed = target.flush();
    target.close();
    return copied && flushed && target.error() == QFileDevice::NoError;
}

// --- amount in words -----------------------------------------------------------------------------

namespace {

const std::array<QString, 15> UnitsAndTeens = {
    QStringLiteral("pět"), QStringLiteral("šest"), QStringLiteral("sedm"), QStringLiteral("osm"),
    QStringLiteral("devět"), QStringLiteral("deset"), QStringLiteral("jedenáct"), QStringLiteral("dvanáct"),
    QStringLiteral("třináct"), QStringLiteral("čtrnáct"), QStringLiteral("patnáct"), QStringLiteral("šestnáct"),
    QStringLiteral("sedmnáct"), QStringLiteral("osmnáct"), QStringLiteral("devatenáct")};

const std::array<QString, 8> Tens = {
    QStringLiteral("dvacet"), QStringLiteral("třicet"), QStringLiteral("čtyřicet"), QStringLiteral("padesát"),
    QStringLiteral("šedesát"), QStringLiteral("sedmdesát"), QStringLiteral("osmdesát"), QStringLiteral("devadesát")};

const std::array<QString, 9> Hundreds = {
    QStringLiteral("sto"), QStringLiteral("dvěstě"), QStringLiteral("třista"), QStringLiteral("čtyřista"),
    QStringLiteral("pětset"), QStringLiteral("šestset"), QStringLiteral("sedmset"), QStringLiteral("osmset"),
    QStringLiteral("devětset")};

const std::array<QString, 9> HellerTens = {
    QStringLiteral("deset"), QStringLiteral("dvacet"), QStringLiteral("třicet"), QStringLiteral("čtyřicet"),
    QStringLiteral("padesát"), QStringLiteral("šedesát"), QStringLiteral("sedmdesát"), QStringLiteral("osmdesát"),
    QStringLiteral("devadesát")};

const std::array<QString, 15> &HellerUnits = UnitsAndTeens;

QString capitalised(const QString &text)
{
    if (text.isEmpty())
        return text;
    return QLocale(QLocale::Czech).toUpper(text.left(1)) + text.mid(1);
}

QString lowerFirst(const QString &text)
{
    if (text.isEmpty())
        return text;
    return QLocale(QLocale::Czech).toLower(text.left(1)) + text.mid(1);
}

// The words of a non-negative amount, first letter upper-cased.
QString amountWords(double amount)
{
    double crowns = std::trunc(amount);
    // Halves to the even neighbour (the default rounding mode).
    int hellers = int(std::nearbyint((amount - crowns) * 100));
    if (hellers >= 100) { // an amount such as 1,999: the hellers make one more crown
        crowns += 1;
        hellers -= 100;
    }
    // Crowns of a million or more get no number words, only the currency word; zero crowns also
    // give an empty number part.
    QString out = crowns < 1000000 ? NumberInWords(int(crowns)) : QString();
    if (hellers == 0)
        return capitalised(out + QStringLiteral("korun"));

    // The crown word follows the last two digits: 11 to 19 take korun, a final 1 takes koruna, a
    // final 2 to 4 koruny, all others korun; e.g. 21 gives koruna and 12 gives korun.
    const int lastTwo = int(std::fmod(crowns, 100));
    const int last = lastTwo % 10;
    if (lastTwo >= 10 && lastTwo <= 19)
        out += QStringLiteral("korun");
    else if (last == 1)
        out += QStringLiteral("koruna");
    else if (last >= 2 && last <= 4)
        out += QStringLiteral("koruny");
    else
        out += QStringLiteral("korun");

    const int tens = hellers / 10;
    const int units = hellers % 10;
    // Hellers 10 to 19 form one word from the teens table at index hellers-5, e.g. 13 gives index
    // 8.
    if (tens == 1) {
        out += UnitsAndTeens[hellers - 5] + QStringLiteral("haléřů");
        return capitalised(out);
    }
    if (tens >= 2)
        out += HellerTens[tens - 1];
    switch (units) {
    case 0: out += QStringLiteral("haléřů"); break;
    case 1: out += QStringLiteral("jedenhaléř"); break;
    case 2: out += QStringLiteral("dvahaléře"); break;
    case 3: out += QStringLiteral("třihaléře"); break;
    case 4: out += QStringLiteral("čtyřihaléře"); break;
    // Units 5 to 9 index the shared units table from 0, e.g. 7 gives index 2.
    default: out += HellerUnits[units - 5] + QStringLiteral("haléřů"); break;
    }
    return capitalised(out);
}

} // namespace

QString SmallNumberWord(int order, int count)
{
    // Counts 1 to 19 only. Those of 5 and up come from UnitsAndTeens at count-5, so 15 thousands
    // give the word for 15 followed by tisíc. An unknown order gives an empty text.
    if (count < 1 || count > 19)
        return {};
    const QString small = count >= 5 ? UnitsAndTeens[count - 5] : QString();
    switch (order) {
    case 1: {
        static const std::array<QString, 4> words = {QStringLiteral("jedna"), QStringLiteral("dvě"),
                                                     QStringLiteral("tři"), QStringLiteral("čtyři")};
        return count <= 4 ? words[count - 1] : small;
    }
    case 100: {
        static const std::array<QString, 4> words = {QStringLiteral("jednosto"), QStringLiteral("dvěstě"),
                                                     QStringLiteral("třista"), QStringLiteral("čtyřista")};
        return count <= 4 ? words[count - 1] : small + QStringLiteral("set");
    }
    case 1000: {
        static const std::array<QString, 4> words = {QStringLiteral("jedentisíc"), QStringLiteral("dvatisíce"),
                                                     QStringLiteral("třitisíce"), QStringLiteral("čtyřitisíce")};
        return count <= 4 ? words[count - 1] : small + QStringLiteral("tisíc");
    }
    default:
        return {};
    }
}

QString NumberInWords(int n)
{
    // Only numbers from 1 to 999999 have words; all others give an empty text.
    if (n > 999999 || n <= 0)
        return {};
    QString out;
    const int h = n / 100000;
    if (h > 0) {
        out += Hundreds[h - 1];
        n %= 100000;
    }
    const int t = n / 10000;
    // Tens of thousands from 20 up use the Tens table. From 10 to 19 thousand the value stays in
    // n, so k below becomes 10 to 19 and SmallNumberWord forms the teen, e.g. 15000 gives k 15.
    if (t >= 2) {
        out += Tens[t - 2];
        n %= 10000;
    }
    const int k = n / 1000;
    if (k > 0) {
        out += SmallNumberWord(1000, k);
        n %= 1000;
    } else if (h > 0 || t > 0) {
        out += QStringLiteral("tisíc");
    }
    const int c = n / 100;
    if (c > 0) {
        out += SmallNumberWord(100, c);
        n %= 100;
    }
    if (n / 10 >= 2) {
        out += Tens[n / 10 - 2];
        n %= 10;
    }
    if (n > 0)
        out += SmallNumberWord(1, n);
    return capitalised(out);
}

QString AmountInWords(double amount)
{
    if (!std::isfinite(amount))
        return {};
    // The sign is handled here so that amountWords only sees non-negative values; the capital
    // first letter of its words is lowered before the minus word goes in front.
    if (amount < 0) {
        const QString words = amountWords(-amount);
        return capitalised(QStringLiteral("mínus") + lowerFirst(words));
    }
    return amountWords(amount);
}

namespace {

// The length of the IBANs of each country (the IBAN registry). A short text whose digits happen
// to leave the remainder 1 ("1") is no account number.
int IbanLength(const QString &country)
{
    static const QHash<QString, int> lengths = [] {
        QHash<QString, int> h;
        const std::pair<const char *, int> table[] = {
            {"AD", 24}, {"AE", 23}, {"AL", 28}, {"AT", 20}, {"AZ", 28}, {"BA", 20}, {"BE", 16}, {"BG", 22}, {"BH", 22},
            {"BR", 29}, {"BY", 28}, {"CH", 21}, {"CR", 22}, {"CY", 28}, {"CZ", 24}, {"DE", 22}, {"DK", 18}, {"DO", 28},
            {"EE", 20}, {"EG", 29}, {"ES", 24}, {"FI", 18}, {"FO", 18}, {"FR", 27}, {"GB", 22}, {"GE", 22}, {"GI", 23},
            {"GL", 18}, {"GR", 27}, {"GT", 28}, {"HR", 21}, {"HU", 28}, {"IE", 22}, {"IL", 23}, {"IQ", 23}, {"IS", 26},
            {"IT", 27}, {"JO", 30}, {"KW", 30}, {"KZ", 20}, {"LB", 28}, {"LC", 32}, {"LI", 21}, {"LT", 20}, {"LU", 20},
            {"LV", 21}, {"MC", 27}, {"MD", 24}, {"ME", 22}, {"MK", 19}, {"MR", 27}, {"MT", 31}, {"MU", 30}, {"NL", 18},
            {"NO", 15}, {"PK", 24}, {"PL", 28}, {"PS", 29}, {"PT", 25}, {"QA", 29}, {"RO", 24}, {"RS", 22}, {"SA", 24},
            {"SC", 31}, {"SE", 24}, {"SI", 19}, {"SK", 24}, {"SM", 27}, {"ST", 25}, {"SV", 28}, {"TL", 23}, {"TN", 24},
            {"TR", 26}, {"UA", 29}, {"VA", 22}, {"VG", 24}, {"XK", 20}};
        for (const auto &[code, length] : table)
            h.insert(QString::fromLatin1(code), length);
        return h;
    }();
    // An unknown country code gives 0, which skips the exact length check and leaves only the
    // range of 15 to 34 characters.
    return lengths.value(country, 0);
}

} // namespace

bool IsValidIban(const QString &account)
{
    constexpr int Shortest = 15, Longest = 34;
    if (account.size() < Shortest || account.size() > Longest)
        return false;
    const auto capital = [](QChar c) { return c >= u'A' && c <= u'Z'; };
    if (!capital(account.at(0)) || !capital(account.at(1)))
        return false;
    if (const int length = IbanLength(account.left(2)); length > 0 && account.size() != length)
        return false;
    // The first four characters move to the end, and letters become two-digit numbers from 10
    // upward, so the check works on one long decimal string.
    const QString moved = account.mid(4) + account.left(4);
    QString digits;
    for (QChar c : moved) {
        if (c >= u'A' && c <= u'Z')
            digits += QString::number(c.unicode() - u'A' + 10);
        else
            digits += c;
    }
    QString carry;
    qsizetype chunk = 9;
    qsizetype pos = 0;
    while (pos < digits.size()) {
        const QString piece = digits.mid(pos, std::min(chunk, digits.size()));
        pos += piece.size();
        carry += piece;
        // Any character that is still not a digit, such as a lowercase letter, space or
        // punctuation, makes the account invalid.
        for (QChar c : carry)
            if (c < u'0' || c > u'9')
                return false;
        bool ok = false;
        const qint64 value = carry.toLongLong(&ok);
        if (!ok)
            return false;
        carry = QString::number(value % 97);
        // The remainder is carried in front of the next piece, which is shortened so that the pair
        // never exceeds nine digits and always fits qint64. The account is valid when the
        // remainder of the whole number modulo 97 is 1.
        chunk = 9 - carry.size();
    }
    return carry == QStringLiteral("1");
}
