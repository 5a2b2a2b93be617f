#pragma once
// Date and time texts of the formula language. A day number counts whole days since 1899/12/30
// plus the fraction of the day; before that date it is negative, and then the fraction still
// counts forward from the day's midnight (-1.25 is 1899/12/29 06:00).
#include <QString>
#include <QStringView>

namespace calcul {

// The parts of a day number. Throws CalcError when it is no number or lies outside the years
// 1 to 9999.
struct StampParts {
    int year, month, day;
    int hour, minute, second, msec;
    qint64 dayIndex; // the whole day, as a day number
};
StampParts DecodeStamp(double n);

// The day number of a date of the years 1 to 9999 (the month 1 to 12, the day counted from 1 and
// allowed to run past the month's end).
qint64 DayNumberOf(int year, int month, int day);
// The day number of 0001/01/01.
inline constexpr qint64 FirstDayNumber = -693593;

QString DateText(double n);  // yyyy/mm/dd
QString TimeText(double n);  // hh:mm:ss.zzz
QString StampText(double n); // yyyy/mm/dd hh:mm:ss.zzz

double DateTextToNumber(QStringView text);
double TimeTextToNumber(QStringView text);
double TextToStamp(QStringView text);

// Days of the month in which day number n lies; 0 for 0001/01/01 itself.
int DaysInMonthOf(double n);
// Monday 1 to Sunday 7.
int WeekdayOf(double n);

} // namespace calcul
