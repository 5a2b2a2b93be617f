#pragma once
// The one place that holds the number, money and date formats of both programs. They are Czech
// whatever the machine's locale; a test may change them and put them back.
#include <QString>

namespace kv {

struct Formats {
    QChar decimalSeparator = u',';
    QChar thousandSeparator = u' ';      // digit grouping in money texts
    QString currencyText = QStringLiteral("Kč");
    QChar dateSeparator = u'.';
    QString shortDateFormat = QStringLiteral("dd.MM.yyyy");
    QString longTimeFormat = QStringLiteral("hh:mm:ss");
};

// The formats in force. Code reads them through this call every time, never caches them.
Formats &formats();

// Puts the formats back to the Czech defaults (for tests).
void resetFormats();

} // namespace kv
