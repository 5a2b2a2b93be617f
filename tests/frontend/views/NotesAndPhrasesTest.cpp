// The notes panel of a view window (vie_doc saved with F1) and its phrase library (dn_phrases
// through the clipboard as rich text, HTML and plain text).
#include "frontend/detail/frmVLChildDetailPage.h"
#include "frontend/views/uPhraseClipboard.h"
#include "frontend/views/uViewActions.h"
#include "frontend/lists/uListModel.h"
#include "platform/ui/TabStrip.h"
#include "ViewWindowFixture.h"
#include "platform/office/RtfReader.h"
#include "tests/support/DialogScript.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

// "Příliš žluťoučký kůň" as a Windows rich edit writes it: code page 1250, \'xx bytes.
const char *const WindowsRtf = "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1029{\\fonttbl{\\f0\\fnil\\fcharset238 Tahoma;}}\r\n"
                               "\\viewkind4\\uc1\\pard\\f0\\fs16 P\\'f8\\'edli\\'9a \\b \\'9elu\\'9dou\\'e8k\\'fd\\b0  "
                               "k\\'f9\\'f2\\par\r\n}\r\n";

class NotesAndPhrasesTest : public dntest::ViewWindowTest {
protected:
    void SetUp() override { startOn(kvtest::demoTemplateDatabase()); }
    static QString clipboardText()
    {
        const QMimeData *mime = QApplication::clipboard()->mimeData();
        return mime && mime->hasText() ? mime->text() : QString();
    }
};

TEST_F(NotesAndPhrasesTest, F1OpensTheNotesAndSavesThemOnTheSecondPress)
{
    T_frmVLChild *w = open(109, true);
    ASSERT_GE(w->Q_Data->RecordCount(), 2);
    const QString title = scalar("select vie_tit from dn_views where vie_gid = 109");
    w->GoToRecord(2);

    w->ItemOnClick(viewact::NotesKey);
    EXPECT_EQ(w->pnlHelp->height(), 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->btnHelpClose->text(), QStringLiteral("Uložit a zavřít")) << "the button under the notes says what it does";
    EXPECT_GE(w->btnHelpClose->width(), w->btnHelpClose->sizeHint().width());
    const QString note = QStringLiteral("Účty ověřit u 'hlavní' banky, vie_tit = 'x'");
    w->memHelp->setPlainText(note);
    w->ItemOnClick(viewact::NotesKey);
    EXPECT_EQ(w->pnlHelp->height(), 0);
    EXPECT_EQ(scalar("select vie_doc from dn_views where vie_gid = 109"), note) << "committed, seen elsewhere";
    EXPECT_EQ(scalar("select vie_tit from dn_views where vie_gid = 109"), title);
    EXPECT_EQ(w->CurrentRecNo(), 2) << "the list read again, on the same record";
    EXPECT_EQ(w->memHelp->toPlainText(), note);

    // A note stored as rich text (by the help window) shows as its source.
    execElsewhere(QStringLiteral("update dn_views set vie_doc = '{\\rtf1\\ansi P\\''f8\\''edli\\''9a\\par}' where vie_gid = 109"));
    T_frmVLChild *again = open(109, true);
    EXPECT_TRUE(again->memHelp->toPlainText().startsWith("{\\rtf1")) << qPrintable(again->memHelp->toPlainText());
}

// The panel shows the note as stored when it opens, whatever the window read before, and a save
// leaves the list with every row it showed, on the same record.
TEST_F(NotesAndPhrasesTest, TheNoteIsReadAfreshAndTheListKeepsItsRows)
{
    T_frmVLChild *w = open(1);
    ASSERT_EQ(w->tbcChild->count(), 3);
    const int rows = w->DSChild->rowCount();
    ASSERT_GE(rows, 4);
    w->GoToRecord(3);

    w->ItemOnClick(viewact::NotesKey);
    w->memHelp->setPlainText(QStringLiteral("Nová poznámka"));
    w->ItemOnClick(viewact::NotesKey);
    EXPECT_EQ(w->DSChild->rowCount(), rows) << "every row the list showed";
    EXPECT_EQ(w->CurrentRecNo(), 3);

    // Another tab and back: the view's rows were read when the window opened.
    w->tbcChild->setCurrentIndex(1);
    w->tbcChild->setCurrentIndex(0);
    w->ItemOnClick(viewact::NotesKey);
    EXPECT_EQ(w->memHelp->toPlainText(), "Nová poznámka");
    w->ItemOnClick(viewact::NotesKey);
    EXPECT_EQ(scalar("select vie_doc from dn_views where vie_gid = 101"), "Nová poznámka") << "not the old text over it";

    // A note another user stored meanwhile is what the panel shows and saves.
    execElsewhere(QStringLiteral("update dn_views set vie_doc = 'Od kolegy' where vie_gid = 101"));
    w->ItemOnClick(viewact::NotesKey);
    EXPECT_EQ(w->memHelp->toPlainText(), "Od kolegy");
    w->ItemOnClick(viewact::NotesKey);
    EXPECT_EQ(scalar("select vie_doc from dn_views where vie_gid = 101"), "Od kolegy");
}

TEST_F(NotesAndPhrasesTest, PhrasesAreSavedPastedAndReplacedPerLetter)
{
    T_frmVLChild *w = open(109, true);
    auto *mime = new QMimeData;
    mime->setHtml(QStringLiteral("<p>Dobrý den, <b>pane 'Nováku'</b></p>"));
    mime->setText(QStringLiteral("Dobrý den, pane 'Nováku'"));
    QApplication::clipboard()->setMimeData(mime);
    w->SavePhrase(u'a', "1");
    EXPECT_EQ(scalar("select count(*) from dn_phrases where phr_usr_gid = 1 and phr_key = 'A'"), "1") << "stored upper-cased";

    QApplication::clipboard()->clear();
    w->PastePhrase(u'A', "1");
    EXPECT_EQ(clipboardText(), "Dobrý den, pane 'Nováku'");
    const QMimeData *pasted = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(pasted);
    EXPECT_TRUE(kv::LooksLikeRtf(pasted->data("text/rtf")));
    EXPECT_TRUE(pasted->html().contains("font-weight:700")) << qPrintable(pasted->html());

    // The same letter in the other case replaces the phrase.
    auto *plain = new QMimeData;
    plain->setText(QStringLiteral("Děkuji"));
    QApplication::clipboard()->setMimeData(plain);
    w->SavePhrase(u'A', "1");
    EXPECT_EQ(scalar("select count(*) from dn_phrases where phr_usr_gid = 1 and phr_key = 'A'"), "1");
    w->PastePhrase(u'a', "1");
    EXPECT_EQ(clipboardText(), "Děkuji");

    // Another user's letter is his own; a letter without a phrase leaves no text.
    w->PastePhrase(u'A', "2");
    EXPECT_EQ(clipboardText(), "");
    EXPECT_EQ(w->Q_Data->Active(), true) << "the list stays open";
}

TEST_F(NotesAndPhrasesTest, RichTextOfAWindowsRichEdit)
{
    T_frmVLChild *w = open(109, true);
    auto *mime = new QMimeData;
    mime->setData("text/rtf", QByteArray(WindowsRtf));
    QApplication::clipboard()->setMimeData(mime);
    w->SavePhrase(u'k', "1");
    const QString stored = scalar("select phr_txt from dn_phrases where phr_usr_gid = 1 and phr_key = 'K'");
    EXPECT_TRUE(stored.startsWith("{\\rtf1")) << qPrintable(stored);
    EXPECT_TRUE(stored.contains("\\'f8")) << "code page 1250 as \\'xx";
    QApplication::clipboard()->clear();
    w->PastePhrase(u'k', "1");
    EXPECT_EQ(clipboardText(), "Příliš žluťoučký kůň");
    EXPECT_EQ(MimeDataToRtf(QApplication::clipboard()->mimeData()), stored) << "the clipboard's rich text as stored";
    EXPECT_EQ(MimeDataToRtf(nullptr), "");
}

// The phrase keys of a rich-text memo on a record page and its menu's "Fráze ..." go through the
// window's phrase library: the phrase is stored as rich text and goes on the clipboard as rich
// text, HTML and plain text, so another program pastes it too.
TEST_F(NotesAndPhrasesTest, MemoKeysAndMenuUseTheClipboardsRichText)
{
    T_frmVLChild *w = open(7);
    w->actDetail->trigger();
    ASSERT_TRUE(w->DetailShown());
    TDetailPage *page = w->DetailPage();
    auto *note = page->findChild<QTextEdit *>("GenDetailCompMEMOX11427");
    ASSERT_TRUE(note);
    page->pgcDetail->setCurrentIndex(1);
    note->setFocus();
    note->setHtml("<p><b>Vedoucí</b> směny</p>");
    QTextCursor cursor = note->textCursor();
    cursor.setPosition(0);
    cursor.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
    note->setTextCursor(cursor);

    QTest::keyClick(note, Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    const QString stored = scalar("select phr_txt from dn_phrases where phr_usr_gid = 1 and phr_key = 'V'");
    EXPECT_TRUE(stored.startsWith("{\\rtf1")) << qPrintable(stored);
    EXPECT_TRUE(stored.contains("\\b")) << "the bold word stays bold";

    // Without a selection the phrase is pasted at the caret, and stays on the clipboard.
    QApplication::clipboard()->clear();
    cursor.movePosition(QTextCursor::End);
    note->setTextCursor(cursor);
    QTest::keyClick(note, Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(note->toPlainText(), QString::fromUtf8("Vedoucí směnyVedoucí ")) << "the word as selected, with its blank";
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime);
    EXPECT_TRUE(kv::LooksLikeRtf(mime->data("text/rtf"))) << qPrintable(mime->formats().join(", "));
    EXPECT_TRUE(mime->hasHtml());
    EXPECT_EQ(mime->text().trimmed(), QString::fromUtf8("Vedoucí"));

    // The menu's item asks for the letter and does the same.
    std::unique_ptr<QMenu> menu(page->MemoMenu(note));
    QAction *phrase = menu->findChild<QAction *>("actPhrase");
    ASSERT_TRUE(phrase);
    QApplication::clipboard()->clear();
    kvtest::DialogScript dialogs;
    dialogs.type("p");
    phrase->trigger();
    EXPECT_TRUE(note->toPlainText().endsWith(QString::fromUtf8("S pozdravem\nÚčetní jednotka DEMO")))
        << qPrintable(note->toPlainText());
    EXPECT_TRUE(kv::LooksLikeRtf(QApplication::clipboard()->mimeData()->data("text/rtf")));
}

} // namespace
