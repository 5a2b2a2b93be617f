/*
 * Provides the small actions behind menu items. The birth-number and IBAN checks ask for a value
 * and report the verdict. Web pages open only when the address is http or https. The contact
 * mail's mailto URL is built from the support address read from the settings file. One tick of the
 * dial-up monitor warns when the connection count changes. The URL builder and the tick take all
 * their inputs as parameters, so they work without asking the user anything.
 */
#include "uSmallTools.h"

#include "common/uGlot.h"
#include "common/uRoutines.h"
#include "ledger/core/uGlobal.h"
#include "ledger/core/uLedgerIni.h"
#include "ledger/core/uLiveSettings.h"
#include "platform/os/OpenUrl.h"
#include "platform/ui/Dialogs.h"

#include <QTimer>

namespace {

QString T(const char *text)
{
    return Translate(QString::fromUtf8(text));
}

bool isDigit(QChar c)
{
    // Only ASCII digits are accepted, because the arithmetic below subtracts '0' from each one.
    return c >= u'0' && c <= u'9';
}

// Asks for one text; nothing when the answer is empty or cancelled.
QString ask(const QString &caption, const QString &prompt)
{
    QString value;
    if (!kv::InputQuery(caption, prompt, value))
        return {};
    return value;
}

} // namespace

bool IsValidBirthNumber(const QString &text)
{
    const qsizetype length = text.size();
    if (length != 9 && length != 10)
        return false;
    // at() turns the 1-based positions of the rules into QString's 0-based index; the length check
    // above keeps positions 1 to 9 (and 10) in range.
    auto at = [&text](int position) { return text[position - 1]; };
    for (int position : {1, 2, 4, 6, 7, 8, 9})
        if (!isDigit(at(position)))
            return false;
    const QChar monthTens = at(3);
    if (monthTens != u'0' && monthTens != u'1' && monthTens != u'5' && monthTens != u'6')
        return false;
    if ((monthTens == u'1' || monthTens == u'6') && at(4) > u'2')
        return false;
    if (at(5) < u'0' || at(5) > u'3')
        return false;
    if (at(5) == u'3' && at(6) != u'0' && at(6) != u'1')
        return false;
    if (length == 10) {
        if (!isDigit(at(10)) && at(10) != u' ')
            return false;
        // The first five digits are replaced by their remainder mod 11, which keeps the number
        // built below small without changing its remainder. Example: "7801011229": 78010 % 11 = 9
        // (11·7091 = 78001), so rest is "911229" = 11·82839 and the check passes.
        const QString rest = QString::number(text.left(5).toLongLong() % 11) + text.mid(5);
        qint64 number = 0;
        for (QChar c : rest) {
            // A blank as the tenth character ends the loop here, so the divisibility test then
            // runs on the first nine characters only.
            if (!isDigit(c))
                break;
            number = number * 10 + (c.unicode() - u'0');
        }
        return number % 11 == 0;
    }
    return text.left(2).toInt() <= 53;
}

void CheckBirthNumber()
{
    const QString number = ask(T("Kontrola rodného čísla"), T("Rodné číslo - bez lomítka"));
    if (number.isEmpty())
        return;
    kv::ShowInformation(number + (IsValidBirthNumber(number) ? T(" ... rodné číslo je v pořádku.") : T(" ... rodné číslo není v pořádku.")));
}

void CheckIban()
{
    const QString iban = ask(T("Kontrola IBAN"), QStringLiteral("IBAN:"));
    if (iban.isEmpty())
        return;
    kv::ShowInformation(iban + (IsValidIban(iban) ? T(" ... IBAN je v pořádku.") : T(" ... IBAN není v pořádku.")));
}

bool OpenWebPage(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Anything but http or https, such as a file path or an address with no scheme, is reported
    // instead of opened.
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && kv::OpenUrl(url))
        return true;
    kv::ShowError(T("Stránku se nepodařilo otevřít: ") + address);
    return false;
}

void OpenVatCheckPage()
{
    const LiveSettingsSource *live = LiveSettings();
    // The live settings source wins when there is one; otherwise the page is read by ReadRulesVAT.
    OpenWebPage(live ? live->VatCheckPage() : ReadRulesVAT());
}

void OpenTaxCalendarPage()
{
    OpenWebPage(TaxCalendarPage);
}

QString SupportMailAddress()
{
    return LedgerIni().ReadString(QStringLiteral("Support"), QStringLiteral("Email")).trimmed();
}

QUrl ContactMailUrl(const QString &address, const QString &text)
{
    QString body = QStringLiteral(" Poznámky: ") + text;
    // Every break is folded to LF first and then expanded to CR LF, so text mixing CR LF and LF
    // ends up with CR LF throughout and never CR CR LF.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    const QByteArray encoded = "mailto:" + QUrl::toPercentEncoding(address, "@") + "?subject="
                               + QUrl::toPercentEncoding(QStringLiteral("Poznámky  uživatele ")) + "&body=" + QUrl::toPercentEncoding(body);
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

QString DialUpWarningText()
{
    return QStringLiteral("Změnil se počet připojení k Internetu. \r\n"
                          "Pokud jste se vědomě nějaké neodpojili, nebo se vědomě nepřipojili, \r\n"
                          " je pravděpodobné, že se Vás dialer pokusil připojit.\r\n"
                          " Zkontrolujte parametry aktivního připojení, zejména telefonní číslo, \r\n"
                          " na které jste připojeni. ");
}

void DialUpMonitorTick(QTimer &timer, int &dialUpCount, const std::function<int()> &countConnections)
{
    if (countConnections() == dialUpCount)
        return;
    const bool running = timer.isActive();
    timer.stop();
    kv::ShowWarning(DialUpWarningText());
    // The count is read again after the warning is closed, so a change that happened while the
    // warning was up does not raise a second warning.
    dialUpCount = countConnections();
    if (running)
        timer.start();
}
