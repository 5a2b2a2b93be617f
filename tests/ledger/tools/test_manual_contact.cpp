/*
 * Tests two tool windows on a ledger folder fixture: the manual viewer, which loads an RTF file
 * into a rich text editor and may write it back, and the contact form, which keeps the user's
 * notes in a text file and mails them as a mailto URL. Each test writes its files into the fixture
 * folder and shows the window modally with a DialogScript that records every message box. The
 * widgets are driven by object name, and the files and recorded dialogs are checked afterwards.
 * The contact test swaps the URL handler to capture the mailto addresses instead of opening a mail
 * program.
 */
#include "ledger/tools/frmManual.h"
#include "ledger/tools/frmTester.h"

#include "platform/office/RtfReader.h"
#include "platform/os/OpenUrl.h"
#include "tests/ledger/LedgerFolderFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/DialogScript.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QDir>
#include <QUrlQuery>

namespace {

// RTF with one font table entry in code page 1250; the test expects the editor to show it as two
// lines, the second coming from a bold group.
const QByteArray kManual = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Tahoma;}}"
                           "\\f0\\fs20 Manu\\'e1l Kvora\\par {\\b Doklady}\\par}";

class ManualContactTest : public kvtest::LedgerFolderTest {};

} // namespace

// The same window object is shown twice, and the one DialogScript gathers the dialogs of both
// showings.
TEST_F(ManualContactTest, TheManualIsWrittenBackOnlyWhenItLoadedAndWasChanged)
{
    folder.writeFile(QStringLiteral("dokumentace/manual.rtf"), kManual);
    T_frmManual w;
    kvtest::DialogScript dialogs;
    // Read and closed unchanged: the file stays byte for byte.
    showModal<T_frmManual>(w, dialogs, [](T_frmManual &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Manuál Kvora"));
        EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(kvtest::child<QTextEdit>(&w, "RichEdit1")->toPlainText(), QStringLiteral("Manuál Kvora\nDoklady"));
        w.reject();
    });
    // A byte comparison shows that an unchanged reject writes nothing, not even a re-encoded copy
    // of the same text.
    EXPECT_EQ(folder.readFile(QStringLiteral("dokumentace/manual.rtf")), kManual);

    // Changed: the edit is stored and reads back.
    showModal<T_frmManual>(w, dialogs, [](T_frmManual &w) {
        auto *editor = kvtest::child<QTextEdit>(&w, "RichEdit1");
        // Moving to the end first makes the typed words follow the last paragraph, which the
        // expected text after saving relies on.
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, QStringLiteral(" a faktury"));
        w.reject();
    });
    // The saved file is compared as plain text, since RTF written back need not match kManual byte
    // for byte.
    EXPECT_EQ(kv::RtfToPlainText(QString::fromLatin1(folder.readFile(QStringLiteral("dokumentace/manual.rtf")))).trimmed(),
              QStringLiteral("Manuál Kvora\nDoklady a faktury"));
    EXPECT_TRUE(dialogs.shown().size() == 2) << dialogs.texts().join(u'|').toStdString();
}

TEST_F(ManualContactTest, AMissingManualIsReportedAndNeverWritten)
{
    T_frmManual w;
    kvtest::DialogScript dialogs;
    showModal<T_frmManual>(w, dialogs, [](T_frmManual &w) {
        auto *editor = kvtest::child<QTextEdit>(&w, "RichEdit1");
        EXPECT_TRUE(editor->toPlainText().isEmpty());
        QTest::keyClicks(editor, QStringLiteral("nic"));
        // The editor took typing and the form was accepted, yet no file may appear when the load
        // failed.
        w.accept();
    });
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[1].kind, kv::MsgKind::Error);
    EXPECT_TRUE(dialogs.shown()[1].text.startsWith(QStringLiteral("Manuál nelze otevřít: "))) << dialogs.shown()[1].text.toStdString();
    EXPECT_FALSE(folder.exists(QStringLiteral("dokumentace/manual.rtf")));
}

TEST_F(ManualContactTest, TheContactFormKeepsItsNotesAndMailsThemAsTyped)
{
    QList<QUrl> mailed;
    bool mailWorks = false;
    // The handler reads mailWorks on each call, so setting it later changes the next click's
    // outcome without installing a new handler.
    const kv::UrlHandler previous = kv::setUrlHandler([&](const QUrl &url) {
        mailed << url;
        return mailWorks;
    });
    folder.writeFile(QStringLiteral("kvora.ini"), "[Support]\r\nEmail=podpora@example.org\r\n");
    folder.writeFile(QStringLiteral("poznamky.txt"), "Minule: \xE8\xED\x73lo\r\n"); // WIN1250 "číslo"
    T_frmTester w;
    const QString typed = QStringLiteral("Chyba v součtu & DPH #5\n100 %");
    kvtest::DialogScript dialogs;

    // An empty form is not sent; the mail program failing keeps the form and its text.
    showModal<T_frmTester>(w, dialogs, [&](T_frmTester &w) {
        auto *memo = kvtest::child<QPlainTextEdit>(&w, "memPoznamky");
        // The file's CRLF line ending shows in the memo as a single newline.
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("Minule: číslo\n"));
        // Clearing first makes this OK send an empty form, which brings the warning checked after
        // the window closes and leaves the form open.
        QTest::mouseClick(kvtest::child<QPushButton>(&w, "btnClear"), Qt::LeftButton);
        QTest::mouseClick(kvtest::child<QPushButton>(&w, "btnOK"), Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());
        memo->setPlainText(typed);
        QTest::mouseClick(kvtest::child<QPushButton>(&w, "btnOK"), Qt::LeftButton);
        EXPECT_TRUE(w.isVisible()) << "the mail program did not open";
        // The notes are stored in UTF-8 with CRLF line breaks, even though the memo holds plain
        // newlines.
        EXPECT_EQ(folder.readFile(QStringLiteral("poznamky.txt")), QStringLiteral("Chyba v součtu & DPH #5\r\n100 %").toUtf8())
            << "stored where the message says";
        // It opens: the form closes.
        mailWorks = true;
        QTest::mouseClick(kvtest::child<QPushButton>(&w, "btnOK"), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    });
    // Restored before the ASSERT below, so an early return cannot leave the capturing handler
    // installed.
    kv::setUrlHandler(previous);
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Odesíláte prázdný formulář.")));
    // The notes are safe in their file: news for the user, not a failure ("Chyba").
    const QString kept = QStringLiteral("Poštovní program se nepodařilo otevřít: na tomto počítači není žádný nastaven. "
                                        "Vaše poznámky zůstávají ve formuláři a jsou uloženy v souboru %1.")
                             .arg(QDir::toNativeSeparators(folder.path(QStringLiteral("poznamky.txt"))));
    EXPECT_TRUE(dialogs.wasShown(kept)) << dialogs.texts().join(u'|').toStdString();
    for (const kv::ShownDialog &shown : dialogs.shown())
        if (shown.text == kept) {
            EXPECT_EQ(shown.kind, kv::MsgKind::Information);
            EXPECT_EQ(shown.caption, QStringLiteral("Informace"));
        }
    // One URL from the failed attempt and one from the successful click; the empty form produced
    // none.
    ASSERT_EQ(mailed.size(), 2);
    EXPECT_EQ(mailed[1].path(), QStringLiteral("podpora@example.org"));
    EXPECT_EQ(QUrlQuery(mailed[1]).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
              QStringLiteral(" Poznámky: Chyba v součtu & DPH #5\r\n100 %"));
    // However the form closes, the notes are kept for the next time.
    EXPECT_EQ(folder.readFile(QStringLiteral("poznamky.txt")), QStringLiteral("Chyba v součtu & DPH #5\r\n100 %").toUtf8());

    // The same window shown a third time loads the notes saved above, and pressing Cancel still
    // stores the new text.
    showModal<T_frmTester>(w, dialogs, [](T_frmTester &w) {
        auto *memo = kvtest::child<QPlainTextEdit>(&w, "memPoznamky");
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("Chyba v součtu & DPH #5\n100 %"));
        memo->setPlainText(QStringLiteral("jen uloženo"));
        QTest::mouseClick(kvtest::child<QPushButton>(&w, "btnCancel"), Qt::LeftButton);
    });
    EXPECT_EQ(folder.readFile(QStringLiteral("poznamky.txt")), QStringLiteral("jen uloženo").toUtf8());
}
