// The help window (each view's notes as rich text in dn_views.vie_doc) and the phrase library
// window, on the demo database as the demo unit (role E).
#include "frontend/core/uDNGlobal.h"
#include "frontend/detail/uPhrases.h"
#include "frontend/service/frmHelp.h"
#include "frontend/service/frmPhrases.h"
#include "platform/db/Database.h"
#include "platform/office/RtfReader.h"
#include "platform/ui/Application.h"
#include "tests/frontend/views/ViewWindowFixture.h"
#include "tests/support/DialogScript.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QToolBar>
#include <QTranslator>

#include <memory>

#include <gtest/gtest.h>

namespace {

// "Příliš žluťoučký kůň" as a Windows rich edit writes it: code page 1250, \'xx bytes (quoted
// for SQL).
const char *const WindowsRtfLiteral = "'{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil\\fcharset238 Tahoma;}}"
                                      "\\viewkind4\\uc1\\pard\\f0\\fs16 P\\''f8\\''edli\\''9a \\b \\''9elu\\''9dou\\''e8k\\''fd\\b0  "
                                      "k\\''f9\\''f2\\par}'";

// Each test starts the view-window base on a copy of the demo template database, so edits to
// dn_views or the phrases stay within that test.
class HelpAndPhrasesTest : public dntest::ViewWindowTest {
protected:
    void SetUp() override { startOn(kvtest::demoTemplateDatabase()); }
    void TearDown() override
    {
        // DeveloperMode is a global that one test switches on. It is cleared before the base
        // teardown so the next test starts with it off.
        DeveloperMode = false;
        dntest::ViewWindowTest::TearDown();
    }
    // Walks GenBut0, GenBut1, … and stops at the first missing number, so a gap in the numbering
    // ends the list. Each button is checked against a stacked column with a 30-pixel pitch:
    // GenBut2 sits at y = 2·30+2 = 62, 173×28.
    static QStringList buttons(T_frmHelp &help)
    {
        QStringList out;
        for (int n = 0;; ++n) {
            auto *b = help.findChild<QPushButton *>(QStringLiteral("GenBut%1").arg(n));
            if (!b)
                return out;
            EXPECT_EQ(b->geometry(), QRect(2, n * 30 + 2, 173, 28));
            out << b->toolTip();
        }
    }
    // The titles of the views of that type whose vie_sel the user's roles pass.
    QStringList titlesSeen(int type)
    {
        // Reads through a connection of its own, apart from the one the windows use.
        auto database = kvtest::connect(folder.databasePath());
        db::Transaction tr(database.get());
        db::Query q(database.get(), &tr);
        q.SetSQL(QStringLiteral("select vie_tit, vie_sel from dn_views where vie_typ = %1 order by vie_tit").arg(type));
        q.Open();
        QStringList titles;
        // HasRole tests vie_sel against the logged-in roles. Ordering by vie_tit makes the list
        // comparable with the buttons in their order.
        for (; !q.Eof(); q.Next())
            if (HasRole(q.Fields(1).AsString()))
                titles << q.Fields(0).AsString();
        return titles;
    }
};

TEST_F(HelpAndPhrasesTest, ButtonsForTheViewsTheUserMaySee)
{
    T_frmHelp help;
    help.show();
    EXPECT_EQ(help.windowTitle(), "Poznámky");
    // At least one type-1 view is visible, and no more than all of them (LT against count+1).
    const QStringList user = titlesSeen(1);
    ASSERT_FALSE(user.isEmpty());
    EXPECT_LT(user.size(), int(scalar("select count(*) from dn_views where vie_typ = 1").toInt()) + 1);
    EXPECT_EQ(buttons(help), user);
    EXPECT_TRUE(help.RichEdit1->toPlainText().contains("Index aplikace: ")) << "no view chosen: the index page";
    help.reject();
    // reject alone leaves the buttons alive. They go only when the deferred deletions are
    // delivered on the next line.
    EXPECT_EQ(buttons(help), user) << "freed only once the events run";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(buttons(help).isEmpty());

    // In developer mode the buttons list the type-0 views instead.
    DeveloperMode = true;
    help.show();
    EXPECT_EQ(buttons(help), titlesSeen(0));
    help.reject();
}

TEST_F(HelpAndPhrasesTest, NotesAreSavedAsRichTextAndCommittedAtOnce)
{
    const QStringList titles = titlesSeen(1);
    ASSERT_GE(titles.size(), 2);
    // A title with an apostrophe is read and written as any other.
    execElsewhere(QStringLiteral("update dn_views set vie_tit = 'Banky ''a'' pošty' where vie_tit = '%1'").arg(titles[0]));
    // WindowsRtfLiteral already carries its SQL quotes, so it is inserted bare.
    execElsewhere(QStringLiteral("update dn_views set vie_doc = %1 where vie_tit = '%2'").arg(WindowsRtfLiteral, titles[1]));
    const QString first = QStringLiteral("Banky 'a' pošty");

    kvtest::DialogScript dialogs;
    T_frmHelp help;
    // The "3. " prefix stands for a tab's number; showing the window strips it, as the next check
    // expects.
    help.HelpViewTitle = "3. " + titles[1];
    help.show();
    EXPECT_EQ(help.HelpViewTitle, titles[1]) << "the tab's number cut off";
    EXPECT_EQ(help.windowTitle(), titles[1]);
    EXPECT_EQ(help.RichEdit1->toPlainText(), "Příliš žluťoučký kůň") << "the rich edit's own text";

    // Another view's notes: the open ones are saved first.
    help.RichEdit1->append(QStringLiteral("Druhý řádek"));
    QPushButton *button = nullptr;
    for (QPushButton *b : help.findChildren<QPushButton *>())
        if (b->objectName().startsWith("GenBut") && b->toolTip() == first)
            button = b;
    ASSERT_TRUE(button);
    // Switching views saves the edited notes of titles[1] before loading the other ones. The other
    // connection then sees the RTF with both lines joined by "\n".
    button->click();
    EXPECT_EQ(help.HelpViewTitle, first);
    const QString saved = scalar(QStringLiteral("select vie_doc from dn_views where vie_tit = '%1'").arg(titles[1]));
    EXPECT_TRUE(saved.startsWith("{\\rtf1")) << qPrintable(saved);
    EXPECT_EQ(kv::RtfToPlainText(saved), "Příliš žluťoučký kůň\nDruhý řádek");

    // Bold from the tool bar; closing saves.
    help.RichEdit1->setPlainText(QStringLiteral("Pozor na 'účty'"));
    help.RichEdit1->selectAll();
    // With the whole text selected, ToolButton11 sets bold, which must show as \b in the stored
    // RTF.
    help.ToolButton11->click();
    help.reject();
    const QString closed = scalar("select vie_doc from dn_views where vie_tit = 'Banky ''a'' pošty'");
    EXPECT_EQ(kv::RtfToPlainText(closed), "Pozor na 'účty'");
    EXPECT_TRUE(closed.contains("\\b")) << qPrintable(closed);
    // TR_Help no longer active after closing means the save was committed at once.
    EXPECT_FALSE(help.TR_Help->Active()) << "nothing left pending";
    EXPECT_TRUE(dialogs.texts().isEmpty()) << qPrintable(dialogs.texts().join("; "));
}

TEST_F(HelpAndPhrasesTest, ThePhraseWindowShowsTheUsersPhrases)
{
    {
        // The transaction object lives only in this block, so it is gone before the window reads
        // the phrase.
        db::Transaction tr(dm->IBDB);
        db::Query q(dm->IBDB, &tr);
        SavePhrase(q, u'b', "1", QStringLiteral("{\\rtf1\\ansi\\ansicpg1250 Dobr\\'fd den, pane 'Nov\\'e1ku'\\par}"));
    }
    T_frmPhrase phrases;
    EXPECT_EQ(phrases.windowTitle(), "Knihovna frází");
    // One entry per letter, A through Z.
    ASSERT_EQ(phrases.cboLetter->count(), 26);
    EXPECT_EQ(phrases.cboLetter->itemText(0), "A");
    EXPECT_EQ(phrases.cboLetter->itemText(25), "Z");

    phrases.cboLetter->setCurrentText("B");
    // The change handler is called directly after setting the text.
    phrases.cboLetterChange();
    EXPECT_EQ(phrases.rceText->toPlainText(), "Dobrý den, pane 'Nováku'");
    // A letter without a phrase does not leave the previous one's text standing.
    phrases.cboLetter->setCurrentText("C");
    phrases.cboLetterChange();
    EXPECT_EQ(phrases.rceText->toPlainText(), "");
}

} // namespace

// With Qt's Czech translation loaded, as both programs load it at start, the help window's edit
// actions and its text area's menu speak Czech, and the phrase window names the keys that store
// and insert a phrase.
TEST_F(HelpAndPhrasesTest, TheWindowsSpeakCzechAndNameTheirKeys)
{
    // The returned translator stays installed until it is removed and deleted below, before the
    // phrase window is checked.
    QTranslator *translator = kv::installQtTranslation();
    ASSERT_NE(translator, nullptr);
    {
        T_frmHelp help;
        help.show();
        QStringList captions;
        for (const char *name : {"EditCut1", "EditCopy1", "EditPaste1", "EditSelectAll1", "EditDelete1", "EditUndo1"}) {
            QAction *action = help.findChild<QAction *>(QString::fromLatin1(name));
            ASSERT_NE(action, nullptr) << name;
            captions << help.ToolBar1->widgetForAction(action)->property("text").toString();
        }
        EXPECT_EQ(captions, QStringList({"Vyjmout", "Kopírovat", "Vložit", "Vybrat vše", "Smazat", "Zpět"}));
        // createStandardContextMenu hands the menu to the caller, so unique_ptr frees it.
        std::unique_ptr<QMenu> menu(help.RichEdit1->createStandardContextMenu());
        for (QAction *a : menu->actions()) {
            // Text after a tab is the shortcut; only the caption before it is compared with the
            // English ones.
            const QString caption = a->text().section(u'\t', 0, 0);
            EXPECT_FALSE(QStringList({"&Undo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"}).contains(caption)) << caption.toStdString();
        }
        help.reject();
    }
    QCoreApplication::removeTranslator(translator);
    delete translator;

    T_frmPhrase phrase;
    phrase.show();
    EXPECT_EQ(phrase.Label1->text(), "Ctrl + Alt + ");
    // The label must be at least as wide as its text needs.
    EXPECT_GE(phrase.Label1->width(), phrase.Label1->sizeHint().width());
    phrase.reject();
}
