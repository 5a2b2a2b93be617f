#pragma once
// The small functions of the main window's "Speciální funkce" and help menus: the birth-number
// and IBAN checks, the web pages (the EU VAT-number check, the tax calendar), the address of
// the contact form's mail and the dial-up monitor's tick.
#include <QString>
#include <QUrl>

#include <functional>

class QTimer;

// True when the text is a well-formed Czech birth number without the slash (positions from 1):
// 9 or 10 characters; 1, 2, 4 and 6 to 9 digits; 3 one of '0', '1', '5', '6' (tens of the month,
// 5 and 6 for a woman), with 4 from '0' to '2' after '1' or '6'; 5 from '0' to '3' (tens of the
// day), with 6 '0' or '1' after '3'. Ten characters: the tenth is a digit or a blank and the
// number is divisible by 11 (the remainder of the first five digits followed by the rest up to
// the first character that is no digit); nine characters: the year (1-2) at most 53.
bool IsValidBirthNumber(const QString &text);

// "Kontrola rodného čísla" and "Kontrola IBAN": ask for the number and tell whether it is right;
// an empty answer or Cancel does nothing.
void CheckBirthNumber();
void CheckIban();

// The EU VAT-number check page of the settings ([Rules] VAT), and the public tax calendar.
// A page that cannot be opened is reported.
inline const QString TaxCalendarPage = QStringLiteral("https://www.financnisprava.cz/cs/dane/danovy-kalendar");
void OpenVatCheckPage();
void OpenTaxCalendarPage();
// Opens an http or https page with the desktop's browser; false (and a message) when it cannot.
bool OpenWebPage(const QString &address);

// The address the contact form mails to: [Support] Email of kvora.ini; empty when none is set
// (the mail program then asks for it).
QString SupportMailAddress();
// The contact form's mail: "mailto:" + address, the subject "Poznámky  uživatele " and the body
// " Poznámky: " + the text with its line breaks as CR LF, both percent-encoded, so every
// character arrives as typed ("&", "#", "%", "?" and line breaks included).
QUrl ContactMailUrl(const QString &address, const QString &text);

// The dial-up monitor's warning (five lines, not translated).
QString DialUpWarningText();
// One tick of the dial-up monitor: when the count of dial-up connections differs from the last
// one, the warning is shown and the count taken afresh. The timer waits while the warning is
// up, so warnings never stack; it runs on afterwards when it ran before.
void DialUpMonitorTick(QTimer &timer, int &dialUpCount, const std::function<int()> &countConnections);
