#include "ledger/tools/uSmallTools.h"

#include "ledger/core/uLedgerIni.h"
#include "platform/os/OpenUrl.h"
#include "tests/ledger/LedgerFolderFixture.h"
#include "tests/support/DialogScript.h"

#include <QTimer>
#include <QUrlQuery>

namespace {

// Records the addresses the code opens instead of starting a browser; `opens` says whether the
// desktop succeeds.
class RecordedUrls {
public:
    explicit RecordedUrls(bool opens = true)
    {
        m_previous = kv::setUrlHandler([this, opens](const QUrl &url) {
            urls << url;
            return opens;
        });
    }
    ~RecordedUrls() { kv::setUrlHandler(m_previous); }
    QList<QUrl> urls;

private:
    kv::UrlHandler m_previous;
};

class SmallToolsTest : public kvtest::LedgerFolderTest {};

} // namespace

TEST(BirthNumber, TheRulesOfAWellFormedNumber)
{
    struct Case {
        const char *number;
        bool valid;
    };
    const Case cases[] = {
        {"7852151230", true},   // ten digits divisible by 11 (a woman: month 52)
        {"7852151231", false},  // otherwise well formed, not divisible
        {"5412310013", true},   // ten digits: the year may be 54 or later
        {"531231001", true},    // nine digits up to the year 53
        {"541231001", false},   // nine digits from the year 54
        {"780101003 ", true},   // a blank in tenth place: the first nine digits are divided
        {"780101004 ", false},
        {"0000000000", true},   // month 00 and day 00 pass
        {"001300001", false},   // month 13
        {"006300001", false},   // month 63
        {"000132001", false},   // day 32
        {"000131001", true},    // day 31
        {"002101001", false},   // a month raised by 20 (21)
        {"007101001", false},   // 71
        {"7", false},           // too short
        {"78521512300", false}, // too long
        {"78a2151230", false},  // a letter
        {"785215123x", false},  // a letter in tenth place
        {"78521/1230", false},  // the slash
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsValidBirthNumber(QString::fromLatin1(c.number)), c.valid) << '"' << c.number << '"';
}

TEST_F(SmallToolsTest, TheChecksAskAndTellTheAnswer)
{
    kvtest::DialogScript dialogs;
    dialogs.type(QStringLiteral("7852151230")).type(QStringLiteral("7852151231")).cancel().type(QString());
    for (int i = 0; i < 4; ++i)
        CheckBirthNumber();
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("Rodné číslo - bez lomítka"),
                                            QStringLiteral("7852151230 ... rodné číslo je v pořádku."),
                                            QStringLiteral("Rodné číslo - bez lomítka"),
                                            QStringLiteral("7852151231 ... rodné číslo není v pořádku."),
                                            QStringLiteral("Rodné číslo - bez lomítka"), QStringLiteral("Rodné číslo - bez lomítka")}));
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("Kontrola rodného čísla"));

    dialogs.clearShown();
    dialogs.type(QStringLiteral("CZ6508000000192000145399")).type(QStringLiteral("CZ6508000000192000145398"));
    CheckIban();
    CheckIban();
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("Kontrola IBAN"));
    EXPECT_EQ(dialogs.shown()[1].text, QStringLiteral("CZ6508000000192000145399 ... IBAN je v pořádku."));
    EXPECT_EQ(dialogs.shown()[3].text, QStringLiteral("CZ6508000000192000145398 ... IBAN není v pořádku."));
}

TEST_F(SmallToolsTest, WebPagesOpenOnlyAsWebAddresses)
{
    RecordedUrls opened;
    kvtest::DialogScript dialogs;
    OpenVatCheckPage();
    OpenTaxCalendarPage();
    ASSERT_EQ(opened.urls.size(), 2);
    EXPECT_EQ(opened.urls[0].toString(), DefaultVatCheckPage);
    EXPECT_EQ(opened.urls[1].toString(), TaxCalendarPage);
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // The settings' page is whatever the user wrote there: a program or a file is not opened.
    for (const char *page : {"file:///etc/passwd", "/usr/bin/xterm", "mailto:x@example.org"}) {
        WriteRulesVAT(QString::fromLatin1(page));
        OpenVatCheckPage();
    }
    EXPECT_EQ(opened.urls.size(), 2);
    EXPECT_EQ(dialogs.shown().size(), 3);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Stránku se nepodařilo otevřít: file:///etc/passwd"));
}

TEST(ContactMail, SubjectAndBodyArriveAsTyped)
{
    const QString typed = QStringLiteral("Řádek 1 & druhý # 100 %\nA=B?C\r\nkonec+");
    const QUrl url = ContactMailUrl(QStringLiteral("podpora@example.org"), typed);
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(url.path(), QStringLiteral("podpora@example.org"));
    const QByteArray encoded = url.toEncoded();
    EXPECT_TRUE(encoded.contains("%0D%0A")) << encoded.toStdString();
    EXPECT_FALSE(encoded.contains('#')) << "a '#' would end the address";
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Poznámky  uživatele "));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
              QStringLiteral(" Poznámky: Řádek 1 & druhý # 100 %\r\nA=B?C\r\nkonec+"));
    EXPECT_EQ(query.queryItems().size(), 2);

    // Without a support address the mail program asks for it.
    EXPECT_TRUE(ContactMailUrl(QString(), QStringLiteral("x")).toString().startsWith(QStringLiteral("mailto:?subject=")));
}

TEST(DialUpMonitor, WarnsOnAChangeAndTheTimerWaitsWhileTheWarningIsUp)
{
    QTimer timer;
    timer.setInterval(60000);
    timer.start();
    int connections = 0, last = 0;
    const auto count = [&connections] { return connections; };

    // A backend that looks at the timer while the warning is shown.
    struct WatchingDialogs : kvtest::DialogScript {
        QTimer *timer = nullptr;
        QList<bool> activeWhileShown;
        kv::Button message(kv::MsgKind kind, const QString &caption, const QString &text, kv::Buttons buttons) override
        {
            activeWhileShown << timer->isActive();
            return kvtest::DialogScript::message(kind, caption, text, buttons);
        }
    } dialogs;
    dialogs.timer = &timer;

    DialUpMonitorTick(timer, last, count);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "no change, no warning";

    connections = 1; // a dialer connected
    DialUpMonitorTick(timer, last, count);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, DialUpWarningText());
    EXPECT_TRUE(DialUpWarningText().startsWith(QStringLiteral("Změnil se počet připojení k Internetu. \r\nPokud jste")));
    EXPECT_EQ(dialogs.activeWhileShown, QList<bool>{false});
    EXPECT_TRUE(timer.isActive()) << "it runs on after the warning";
    EXPECT_EQ(last, 1);
    DialUpMonitorTick(timer, last, count);
    EXPECT_EQ(dialogs.shown().size(), 1) << "the new count is the one seen";

    // Switched off, the monitor stays off after a warning.
    timer.stop();
    connections = 0;
    DialUpMonitorTick(timer, last, count);
    EXPECT_EQ(dialogs.shown().size(), 2);
    EXPECT_FALSE(timer.isActive());
}
