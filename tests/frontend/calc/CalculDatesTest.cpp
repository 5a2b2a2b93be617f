// Day numbers and the date and time texts of the formula language.
#include "CalculTestSupport.h"
#include "frontend/calc/uCalculDates.h"
#include "frontend/calc/uCalculValues.h"

using namespace calcul;

// A day number counts days from 1899/12/30 as 0, with the fraction as the time of day. The
// accepted range runs from -693593 (0001/01/01) to the last moment of 9999/12/31. Anything outside
// it, including 1e300, throws CalcError.
TEST(CalculDates, TextsOfDayNumbers)
{
    EXPECT_EQ(DateText(0), QStringLiteral("1899/12/30"));
    EXPECT_EQ(DateText(45292), QStringLiteral("2024/01/01"));
    EXPECT_EQ(DateText(-1), QStringLiteral("1899/12/29"));
    EXPECT_EQ(DateText(-693593), QStringLiteral("0001/01/01"));
    EXPECT_EQ(DateText(2958465.5), QStringLiteral("9999/12/31"));
    EXPECT_THROW(DateText(2958466), CalcError);
    EXPECT_THROW(DateText(-693594), CalcError);
    EXPECT_THROW(DateText(1e300), CalcError);

    // TimeText uses only the fraction and rounds to milliseconds. 0.0000000058 days is about 0.501
    // ms, which rounds to 001.
    EXPECT_EQ(TimeText(0.5), QStringLiteral("12:00:00.000"));
    EXPECT_EQ(TimeText(45292 + 0.75), QStringLiteral("18:00:00.000"));
    EXPECT_EQ(TimeText(1.0 / 86400), QStringLiteral("00:00:01.000"));
    EXPECT_EQ(TimeText(0.0000000058), QStringLiteral("00:00:00.001"));
    // Before 1899/12/30 the fraction still counts forward from the day's midnight.
    EXPECT_EQ(StampText(-1.25), QStringLiteral("1899/12/29 06:00:00.000"));
    // A time that rounds up to midnight belongs to the next day.
    EXPECT_EQ(StampText(45292.9999999999), QStringLiteral("2024/01/02 00:00:00.000"));
    // 45292.25 is 2024/01/01 plus a quarter of a day, 06:00.
    EXPECT_EQ(StampText(45292.25), QStringLiteral("2024/01/01 06:00:00.000"));
}

TEST(CalculDates, DateTextToNumber)
{
    // Out-of-range parts roll over. Month 13 is January of the next year, month 0 is December of
    // the year before, day 0 is the previous month's last day, and day 32 spills into the next
    // month. Negative months count back. With only two parts the second is the day. Unreadable
    // trailing characters are skipped, and quotes, blanks and a time part are ignored. A text with
    // no date gives day 0, while some broken texts fall to 0001/01/01.
    const struct {
        const char *text;
        const char *date;
    } cases[] = {
        {"2024/01/01", "2024/01/01"},
        {"2024/13/01", "2025/01/01"},
        {"2024/00/15", "2023/12/15"},
        {"2024/03/00", "2024/02/29"},
        {"2024/5", "2024/01/05"},
        {"2024", "2024/01/01"},
        {"2024/02/30", "2024/03/01"},
        {"2024/01/32", "2024/02/01"},
        {"2024/-1/10", "2023/11/10"},
        {"2024/-12/10", "2022/12/10"},
        {"2024/25/1", "2026/01/01"},
        {"2024/x/3", "2024/01/03"},
        {"2024/1/1x", "2024/01/01"},
        {"\"2024/05/06\"", "2024/05/06"},
        {" 2024 / 05 / 06 ", "2024/05/06"},
        {"2024/05/06 10:00:00.000", "2024/05/06"},
        {"abc", "1899/12/30"},
        {"", "1899/12/30"},
        {"0/5/5", "0001/01/01"},
        {"1/1/-5", "0001/01/01"},
        {"2024abc", "0001/01/01"},
        {"2024//5", "2023/12/31"},
    };
    // Each result is compared through DateText, so a case checks the calendar date rather than the
    // raw number.
    for (const auto &c : cases)
        EXPECT_EQ(DateText(DateTextToNumber(QString::fromUtf8(c.text))), QString::fromUtf8(c.date)) << c.text;
    // Years from 10000 up throw instead of rolling over.
    EXPECT_THROW(DateTextToNumber(u"10000/1/1"), CalcError);
    EXPECT_THROW(DateTextToNumber(u"99999999999/1/1"), CalcError);
}

TEST(CalculDates, TimeTextToNumber)
{
    // Hours may exceed 24 and minutes may exceed 59, so 1:60 is 2 hours. A negative part
    // subtracts. The digits after the dot count milliseconds as written: ".5" is 5 ms and ".1000"
    // is one second. A time after a date and blanks is read alone.
    const struct {
        const char *text;
        double value;
    } cases[] = {
        {"25:00", 1 + 1.0 / 24},
        {"12", 0.5},
        {"12x", 0},
        {"12:30", 12.5 / 24},
        {"12:3x", 0.5},
        {"12x:30", 12.5 / 24},
        {"6:00:1x", 0.25},
        {"-1:00", -1.0 / 24},
        {"0:0:-1", -1.0 / 86400},
        {"1:60", 2.0 / 24},
        {"0:0:0.1000", 1.0 / 86400},
        {"0:0:0.5", 0.005 / 86400},
        {"abc", 0},
        {"+1:00", 0},
        {"\"06:00\"", 0.25},
        {"10 : 30", 10.5 / 24},
        {"2024/01/01  06:00", 0.25},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(TimeTextToNumber(QString::fromUtf8(c.text)), c.value, 1e-12) << c.text;
    // -1 minute taken from 10:00 gives 09:59.
    EXPECT_EQ(TimeText(TimeTextToNumber(u"10:-1")), QStringLiteral("09:59:00.000"));
    EXPECT_EQ(TimeText(TimeTextToNumber(u"12:30:15.250")), QStringLiteral("12:30:15.250"));
    // 25 hours from day 0 reach 01:00 on the following day, 1899/12/31.
    EXPECT_EQ(StampText(TimeTextToNumber(u"25:00")), QStringLiteral("1899/12/31 01:00:00.000"));
}

TEST(CalculDates, TextToStamp)
{
    // A date alone gives a whole day number and a time alone gives only the fraction.
    EXPECT_EQ(TextToStamp(u"2024"), 45292);
    EXPECT_DOUBLE_EQ(TextToStamp(u"10:30"), 10.5 / 24);
    EXPECT_DOUBLE_EQ(TextToStamp(u"2024/01/01 06:00"), 45292.25);
    EXPECT_DOUBLE_EQ(TextToStamp(u"2024/01/01"), 45292);
    // Before 1899/12/30 the time of day counts away from zero.
    EXPECT_DOUBLE_EQ(TextToStamp(u"1899/12/29 06:00"), -1.25);
    // Before day 0 the time is subtracted from the negative day number: 1899/12/29 is -1, and
    // 06:00 makes it -1.25. StampText then reads it back unchanged.
    EXPECT_EQ(StampText(TextToStamp(u"1899/12/20 06:00")), QStringLiteral("1899/12/20 06:00:00.000"));
    // 30 hours roll into 06:00 of the next day, and -6:00 reaches back into the previous evening.
    EXPECT_EQ(StampText(TextToStamp(u"1899/12/20 30:00")), QStringLiteral("1899/12/21 06:00:00.000"));
    EXPECT_EQ(StampText(TextToStamp(u"1899/12/20 -6:00")), QStringLiteral("1899/12/19 18:00:00.000"));
}

TEST(CalculDates, DaysInMonthAndWeekday)
{
    const struct {
        const char *date;
        int days;
    } cases[] = {
        {"2024/02/10", 29}, {"2023/02/10", 28}, {"1900/02/01", 28}, {"2000/02/29", 29},
        {"2024/04/30", 30}, {"2024/12/31", 31}, {"0001/01/02", 31}, {"0001/01/01", 0},
    };
    // 0001/01/01, the first day of the range, gives 0, while the next day gives the 31 days of
    // January.
    for (const auto &c : cases)
        EXPECT_EQ(DaysInMonthOf(DateTextToNumber(QString::fromUtf8(c.date))), c.days) << c.date;
    // Weekdays run from 1 for Monday to 7 for Sunday.
    EXPECT_EQ(WeekdayOf(45292), 1);     // 2024/01/01 was a Monday
    EXPECT_EQ(WeekdayOf(45292 + 6), 7);
    EXPECT_EQ(WeekdayOf(0), 6);         // 1899/12/30 was a Saturday
    // -1.5 is taken as day -1, 1899/12/29, a Friday, not as the earlier day -2.
    EXPECT_EQ(WeekdayOf(-1.5), 5);
}
