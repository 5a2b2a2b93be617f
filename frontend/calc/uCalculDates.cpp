/*
 * Converts between day numbers and the texts of dates and times. Whole days go through
 * daysFromCivil and civilFromDays, which count from 1970/01/01 and are shifted by EpochOffset to
 * count from 1899/12/30; the fraction of a day becomes milliseconds. DecodeStamp splits a number
 * into StampParts, which the text, month-length and weekday functions read, while DateTextToNumber
 * and TimeTextToNumber parse texts leniently and TextToStamp picks or adds them.
 */
#include "uCalculDates.h"

#include "uCalculValues.h"

#include <cmath>

namespace calcul {

namespace {

constexpr qint64 MsecsPerDay = 86400000;
// 1899/12/30 counted from 1970/01/01.
constexpr qint64 EpochOffset = 25569;
constexpr qint64 LastDayNumber = 2958465; // 9999/12/31

// Division rounding toward minus infinity, unlike C++ '/', which truncates: -7 / 2 gives q = -3,
// the remainder is nonzero and the signs differ, so -4.
qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Days since 1970/01/01 of a proleptic Gregorian date (month 1 to 12).
qint64 daysFromCivil(qint64 y, int m, int d)
{
    // The year is counted from March, so January and February belong to the year before and the
    // leap day ends it; 719468 then moves the count from 0000/03/01 to 1970/01/01.
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(qint64 z, int &year, int &month, int &day)
{
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must be 1 to 12; February gets 29 in leap years, so in 2000 but not in 1900.
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

void pad(QString &out, int value, int width)
{
    const QString digits = QString::number(value);
    for (qsizetype i = digits.size(); i < width; ++i)
        out += u'0';
    out += digits;
}

// Trimmed, one leading and one trailing double quote removed.
QString unquoted(QStringView text)
{
    QStringView t = TrimView(text);
    if (t.startsWith(u'"'))
        t = t.mid(1);
    if (t.endsWith(u'"'))
        t.chop(1);
    return t.toString();
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

qint64 DayNumberOf(int year, int month, int day)
{
    // Day 1 of the month plus day - 1, so a day past the month's end runs on: 1899/12/30 gives
    // -25598 (daysFromCivil of 1899/12/01) + 25569 + 29 = 0.
    return daysFromCivil(year, month, 1) + EpochOffset + day - 1;
}

StampParts DecodeStamp(double n)
{
    if (!std::isfinite(n))
        throw CalcError();
    double whole = std::trunc(n);
    if (whole < double(FirstDayNumber) || whole > double(LastDayNumber))
        throw CalcError();
    qint64 dayIndex = qint64(whole);
    // The whole day is the truncated number and the fraction is taken by its size, so -1.25 gives
    // day -1 and 0.25 of a day, 21600000 ms, which is 06:00.
    qint64 ms = std::llround(std::fabs(n - whole) * double(MsecsPerDay));
    // 0.9999999999 rounds to 86400000 ms and so becomes 00:00 of day 1, which must again lie
    // within the range.
    if (ms >= MsecsPerDay) { // rounded up to the next midnight
        ms -= MsecsPerDay;
        ++dayIndex;
        if (dayIndex > LastDayNumber)
            throw CalcError();
    }
    StampParts p{};
    p.dayIndex = dayIndex;
    civilFromDays(dayIndex - EpochOffset, p.year, p.month, p.day);
    p.hour = int(ms / 3600000);
    p.minute = int(ms / 60000 % 60);
    p.second = int(ms / 1000 % 60);
    p.msec = int(ms % 1000);
    return p;
}

QString DateText(double n)
{
    const StampParts p = DecodeStamp(n);
    QString s;
    s.reserve(10);
    pad(s, p.year, 4);
    s += u'/';
    pad(s, p.month, 2);
    s += u'/';
    pad(s, p.day, 2);
    return s;
}

QString TimeText(double n)
{
    const StampParts p = DecodeStamp(n);
    QString s;
    s.reserve(12);
    pad(s, p.hour, 2);
    s += u':';
    pad(s, p.minute, 2);
    s += u':';
    pad(s, p.second, 2);
    s += u'.';
    pad(s, p.msec, 3);
    return s;
}

QString StampText(double n) { return DateText(n) + u' ' + TimeText(n); }

double DateTextToNumber(QStringView text)
{
    QString s = unquoted(text);
    s.replace(QLatin1String(" /"), QLatin1String("/"));
    s.replace(QLatin1String("/ "), QLatin1String("/"));
    s = TrimView(s).toString();
    // A text that does not begin with a digit gives 0, the day number of 1899/12/30.
    if (s.isEmpty() || !isDigit(s[0]))
        return 0;
    const qsizetype blank = s.indexOf(u' ');
    if (blank > 0)
        s.truncate(blank); // the time part goes
    qint64 year = 1;
    qint64 month = 1;
    qint64 day = 1;
    const qsizetype slash = s.indexOf(u'/');
    // Without a slash the whole text is the year, 1 when it is not wholly an integer; month and
    // day stay 1.
    if (slash <= 0) {
        int y;
        year = WholeInt(s, y) ? y : 1;
    } else {
        year = LeadingInt(QStringView(s).first(slash));
        const QStringView rest = QStringView(s).mid(slash + 1);
        const qsizetype second = rest.indexOf(u'/');
        if (second >= 1) {
            int m;
            month = WholeInt(rest.first(second), m) ? m : 1;
            day = LeadingInt(rest.mid(second + 1));
        } else {
            // One slash gives year and day: "2024/45" is day 45 counted from January 1, that is
            // 2024/02/14.
            day = LeadingInt(rest);
        }
    }
    // Months outside 1 to 12 carry into the year: 0 is December of the year before, -13 is
    // November two years before, 14 is February of the next year.
    if (month <= 0) {
        year = year - (-month) / 12 - 1;
        month = 12 - (-month) % 12;
    } else if (month > 12) {
        year += (month - 1) / 12;
        month = (month - 1) % 12 + 1;
    }
    if (year <= 0) {
        year = 1;
        month = 1;
        day = 1;
    }
    if (year > 9999)
        throw CalcError();
    const qint64 result = DayNumberOf(int(year), int(month), 1) + day - 1;
    return double(std::max(result, FirstDayNumber));
}

double TimeTextToNumber(QStringView text)
{
    QString s = TrimView(unquoted(text)).toString();
    s.replace(QLatin1String("  "), QLatin1String(" "));
    s.replace(QLatin1String(" /"), QLatin1String("/"));
    s.replace(QLatin1String("/ "), QLatin1String("/"));
    s.replace(QLatin1String(" :"), QLatin1String(":"));
    s.replace(QLatin1String(": "), QLatin1String(":"));
    s.replace(QLatin1String(" ."), QLatin1String("."));
    s.replace(QLatin1String(". "), QLatin1String("."));
    const qsizetype blank = s.indexOf(u' ');
    // Only the text after the first blank is kept, so in "2024/5/1 10:00" just "10:00" is read.
    if (blank > 0)
        s = TrimView(QStringView(s).mid(blank + 1)).toString(); // the date part goes
    if (s.isEmpty() || !(s[0] == u'-' || isDigit(s[0])))
        return 0;

    // The last part written counts 0 unless it is wholly an integer; the others are read from
    // their leading digits.
    auto lastPart = [](QStringView part) {
        int v;
        return WholeInt(TrimView(part), v) ? qint64(v) : qint64(0);
    };
    auto part = [](QStringView p) { return qint64(LeadingInt(TrimView(p))); };

    qint64 hours = 0, minutes = 0, seconds = 0, msecs = 0;
    const QStringView all(s);
    const qsizetype c1 = all.indexOf(u':');
    if (c1 < 0) {
        hours = lastPart(all);
    } else {
        hours = part(all.first(c1));
        const QStringView rest = all.mid(c1 + 1);
        const qsizetype c2 = rest.indexOf(u':');
        if (c2 < 0) {
            minutes = lastPart(rest);
        } else {
            minutes = part(rest.first(c2));
            const QStringView rest2 = rest.mid(c2 + 1);
            const qsizetype dot = rest2.indexOf(u'.');
            if (dot < 0) {
                seconds = lastPart(rest2);
            } else {
                seconds = part(rest2.first(dot));
                msecs = part(rest2.mid(dot + 1));
            }
        }
    }
    // Carrying and borrowing between the parts, from the smallest up, comes to this.
    const qint64 total = ((hours * 60 + minutes) * 60 + seconds) * 1000 + msecs;
    // floorDiv keeps the fraction within 0 to below 1: -21600000 ms gives day -1 and rest
    // 64800000, that is -0.25; 25 hours gives 1 + 1/24.
    const qint64 days = floorDiv(total, MsecsPerDay);
    const qint64 rest = total - days * MsecsPerDay;
    return double(days) + double(rest) / double(MsecsPerDay);
}

double TextToStamp(QStringView text)
{
    const QStringView t = TrimView(text);
    // Without '/' the text is a time when it holds ':', else a date, which is then read as a year
    // alone.
    if (!t.contains(u'/'))
        return t.contains(u':') ? TimeTextToNumber(t) : DateTextToNumber(t);
    const double day = DateTextToNumber(t);
    if (!t.contains(u':'))
        return day;
    const double time = TimeTextToNumber(t);
    if (day >= 0)
        return day + time;
    // Before 1899/12/30 the time of day counts away from zero.
    const double whole = std::floor(time);
    // Day -2 (1899/12/28) with time 0.25 gives -2 + 0 - 0.25 = -2.25, which DecodeStamp reads back
    // as 1899/12/28 06:00.
    return day + whole - (time - whole);
}

int DaysInMonthOf(double n)
{
    const StampParts p = DecodeStamp(n);
    if (p.dayIndex == FirstDayNumber)
        return 0;
    return daysInMonth(p.year, p.month);
}

int WeekdayOf(double n)
{
    const StampParts p = DecodeStamp(n);
    // dayIndex % 7 can be negative, so 7 is added before the second modulo; day 0, 1899/12/30,
    // gives 6, Saturday, and day -1 gives 5, Friday.
    return int((((p.dayIndex % 7) + 7) % 7 + 5) % 7 + 1);
}

} // namespace calcul
