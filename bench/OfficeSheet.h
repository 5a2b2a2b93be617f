#pragma once
// The sheet both spreadsheet benchmarks write (office_xlsx with the office layer,
// office_xlsxwriter with libxlsxwriter): rows x 10 columns of numbers, amounts with two decimals,
// dates and Czech texts. Each cell has the text the reports write (a Czech amount "12 345,67", a
// date "dd.MM.yyyy") and the typed value libxlsxwriter is handed. Plain C++, so the libxlsxwriter
// program needs nothing else.
#include <cstdio>
#include <string>
#include <vector>

namespace officebench {

inline constexpr int Columns = 10;
inline constexpr int FullRows = 100000;

enum class Kind { Number, Amount, Date, Text };
inline constexpr Kind ColumnKinds[Columns] = {Kind::Number, Kind::Text, Kind::Date, Kind::Amount, Kind::Text,
                                              Kind::Number, Kind::Date, Kind::Amount, Kind::Text, Kind::Date};

struct Value {
    std::string text;
    double number = 0;
    int year = 0, month = 0, day = 0;
};

// The civil date `days` after 1 January 2026.
inline void dateAfter(int days, int &year, int &month, int &day)
{
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    year = 2026, month = 1, day = 1 + days;
    for (;;) {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        const int length = lengths[month - 1] + (month == 2 && leap ? 1 : 0);
        if (day <= length)
            return;
        day -= length;
        if (++month > 12)
            month = 1, ++year;
    }
}

// "12 345,67"
inline std::string czechAmount(long long cents)
{
    std::string whole = std::to_string(cents / 100);
    for (int i = int(whole.size()) - 3; i > 0; i -= 3)
        whole.insert(size_t(i), " ");
    char decimals[4];
    std::snprintf(decimals, sizeof decimals, ",%02lld", cents % 100);
    return whole + decimals;
}

inline const std::vector<Value> &sheetValues()
{
    static const std::vector<Value> cells = [] {
        std::vector<Value> v(size_t(FullRows) * Columns);
        char buffer[64];
        for (int r = 0; r < FullRows; ++r)
            for (int c = 0; c < Columns; ++c) {
                Value &cell = v[size_t(r) * Columns + c];
                switch (ColumnKinds[c]) {
                case Kind::Number:
                    cell.number = r * 7 + c;
                    cell.text = std::to_string(r * 7 + c);
                    break;
                case Kind::Amount: {
                    const long long cents = (static_cast<long long>(r) * 7919 + c * 104729) % 100000000;
                    cell.number = double(cents) / 100;
                    cell.text = czechAmount(cents);
                    break;
                }
                case Kind::Date:
                    dateAfter((r + c) % 3650, cell.year, cell.month, cell.day);
                    std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", cell.day, cell.month, cell.year);
                    cell.text = buffer;
                    break;
                case Kind::Text:
                    std::snprintf(buffer, sizeof buffer, "Položka č. %d – šroubek ř%d", r + 1, c);
                    cell.text = buffer;
                    break;
                }
            }
        return v;
    }();
    return cells;
}

} // namespace officebench
