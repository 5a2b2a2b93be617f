#pragma once
// Rate lists in the banks' forms, as their servers send them.
#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

namespace rates_samples {

// The Czech National Bank's daily text: UTF-8, a date line, a title line, then one currency a line.
inline QByteArray cnbDaily()
{
    return QStringLiteral("10.12.2026 #239\n"
                          "země|měna|množství|kód|kurz\n"
                          "Austrálie|dolar|1|AUD|15,234\n"
                          "Čína|žen-min-pi|1|CNY|3,120\n"
                          "EMU|euro|1|EUR|24,305\n"
                          "Maďarsko|forint|100|HUF|6,123\n")
        .toUtf8();
}

// The National Bank of Slovakia's list: XML, one element a line, two days.
inline QString nbsText(const QString &encoding)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n"
                          "<kurzovyListok>\n"
                          "<den>\n"
                          "<validFrom>2026-12-10</validFrom>\n"
                          "<kurz>\n"
                          "<country>Česká republika</country>\n"
                          "<value>25,123</value>\n"
                          "</kurz>\n"
                          "<kurz>\n"
                          "<country>Maďarsko</country>\n"
                          "<value>390,5</value>\n"
                          "</kurz>\n"
                          "</den>\n"
                          "<den>\n"
                          "<validFrom>2026-12-09</validFrom>\n"
                          "<kurz>\n"
                          "<country>Česká republika</country>\n"
                          "<value>25,200</value>\n"
                          "</kurz>\n"
                          "<kurz>\n"
                          "<country>Maďarsko</country>\n"
                          "<value>391,0</value>\n"
                          "</kurz>\n"
                          "</den>\n"
                          "</kurzovyListok>\n")
        .arg(encoding);
}

inline QByteArray nbsUtf8()
{
    return nbsText(QStringLiteral("UTF-8")).toUtf8();
}

inline QByteArray nbsWindows1250()
{
    QStringEncoder encoder("windows-1250");
    return encoder.encode(nbsText(QStringLiteral("windows-1250")));
}

} // namespace rates_samples
