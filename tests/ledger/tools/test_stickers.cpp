/*
 * Tests the sticker notes in two parts. The first is the file they are saved to: WIN1250 text with
 * CR LF, one section per visible note, then a closing count, with line breaks and tabs stored as
 * #13 and #9. The second is the on-screen StickerBoard, whose notes are child widgets of a host
 * named by the shared StickerCount. Each note is moved by dragging its title label, edited in its
 * memo, and hidden after a confirmed delete. Notes() then reports position, text, caption and
 * visibility.
 */
#include "ledger/tools/uStickers.h"

#include "platform/os/Win1250.h"
#include "tests/ledger/LedgerFolderFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/DialogScript.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

namespace {

class StickersTest : public kvtest::LedgerFolderTest {
protected:
    void SetUp() override
    {
        kvtest::LedgerFolderTest::SetUp();
        // The widget names such as OTAPan3 come from this shared counter, so resetting it keeps
        // the names each test looks up predictable.
        StickerCount = 0;
        // Notes are created as children of this host, and their geometry is checked in its
        // coordinates.
        host.resize(600, 400);
    }
    QWidget host;
};

} // namespace

TEST_F(StickersTest, TheFileKeepsLineBreaksTabsAndNegativePlaces)
{
    const QString path = folder.path(QStringLiteral("stickers.ini"));
    // Each note is given as left, top, text, caption and a visibility flag; the file writes Top
    // before Left.
    const std::vector<StickerNote> notes = {
        {-30, 12, QStringLiteral("Zaplatit nájem\r\n\tdo 15. ledna"), QStringLiteral("01.12.2026 10:00:00"), true},
        {5, 5, QStringLiteral("smazaná"), QStringLiteral("x"), false},
        {100, -7, QString(), QStringLiteral("Prázdná"), true},
    };
    WriteStickersFile(path, notes);
    // The hidden second note is left out, so the third becomes [Sticker2] and Count is 2. The
    // empty text still gets a bare "Text=" line.
    EXPECT_EQ(folder.readFile(QStringLiteral("stickers.ini")),
              kv::toWin1250(QStringLiteral("[Sticker1]\r\nTop=12\r\nLeft=-30\r\nText=Zaplatit nájem#13#9do 15. ledna\r\n"
                                           "Caption=01.12.2026 10:00:00\r\n[Sticker2]\r\nTop=-7\r\nLeft=100\r\nText=\r\n"
                                           "Caption=Prázdná\r\n[Stickers]\r\nCount=2\r\n")));
    int last = 0;
    // Only the written notes come back, and the out parameter gets the count from [Stickers].
    EXPECT_EQ(ReadStickersFile(path, &last), (std::vector<StickerNote>{notes[0], notes[2]}));
    EXPECT_EQ(last, 2);

    // A text that itself held "#13" or "#9" comes back with a line break or tab in its place.
    WriteStickersFile(path, {{1, 2, QStringLiteral("krok #13 a #9"), QStringLiteral("c"), true}});
    EXPECT_EQ(ReadStickersFile(path)[0].Text, QStringLiteral("krok \r\n a \t"));
    // A missing file gives an empty list and still resets the out parameter, here from 2 to 0.
    EXPECT_TRUE(ReadStickersFile(folder.path(QStringLiteral("none.ini")), &last).empty());
    EXPECT_EQ(last, 0);
}

TEST_F(StickersTest, NotesAreMovedByTheirTitleEditedAndDeleted)
{
    StickerBoard board(&host);
    // With the counter at 2, the first note takes number 3 and the second takes 4, which gives
    // OTAPan3, OTATop3 and OTADel4.
    StickerCount = 2; // numbering goes on from here
    board.CreateSticker(100, 100, QStringLiteral("první\r\nřádek"), QStringLiteral("Titulek"));
    board.CreateSticker(10, 20, QStringLiteral("druhá"), QStringLiteral("Druhá"));
    auto *panel = kvtest::child<QWidget>(&host, "OTAPan3");
    auto *memo = kvtest::child<QPlainTextEdit>(&host, "OTAtxt3");
    ASSERT_TRUE(panel && memo);
    EXPECT_EQ(panel->parentWidget(), &host);
    // A new note is 200 by 100 at the x and y passed in.
    EXPECT_EQ(panel->geometry(), QRect(100, 100, 200, 100));
    EXPECT_EQ(memo->property("Tag").toInt(), 99);
    // The memo shows CR LF as a single LF; Notes() turns it back into CR LF.
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("první\nřádek"));
    EXPECT_EQ(kvtest::child<QLabel>(&host, "OTATop3")->text(), QStringLiteral("Titulek"));
    EXPECT_EQ(StickerCount, 4);

    // Dragging the title bar by (-130, 25) moves the note, partly off the list too.
    auto *bar = kvtest::child<QLabel>(&host, "OTATop3");
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(50, 10));
    // The event is built by hand so that it carries the held left button in its buttons state. The
    // move from (50,10) to (-80,35) in bar coordinates takes the panel from (100,100) to
    // (-30,125).
    QMouseEvent move(QEvent::MouseMove, QPointF(-80, 35), bar->mapToGlobal(QPointF(-80, 35)), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(-80, 35));
    EXPECT_EQ(panel->pos(), QPoint(-30, 125));
    // This move carries no button, after the release.
    QMouseEvent after(QEvent::MouseMove, QPointF(70, 70), bar->mapToGlobal(QPointF(70, 70)), Qt::NoButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(bar, &after);
    EXPECT_EQ(panel->pos(), QPoint(-30, 125)) << "a move after the release drags nothing";

    memo->setPlainText(QStringLiteral("upraveno\n\tdál"));

    // Deleting asks; Cancel keeps the note, OK hides it.
    kvtest::DialogScript dialogs;
    // The answers are used in order: the first delete prompt gets Cancel, the second gets OK.
    dialogs.cancel().ok();
    QTest::mouseClick(kvtest::child<QToolButton>(&host, "OTADel4"), Qt::LeftButton);
    EXPECT_FALSE(kvtest::child<QWidget>(&host, "OTAPan4")->isHidden());
    QTest::mouseClick(kvtest::child<QToolButton>(&host, "OTADel4"), Qt::LeftButton);
    EXPECT_TRUE(kvtest::child<QWidget>(&host, "OTAPan4")->isHidden());
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Smazat poznámku?"));
    EXPECT_EQ(dialogs.shown()[0].kind, kv::MsgKind::Warning);
    EXPECT_EQ(dialogs.shown()[0].buttons, kv::Buttons::OkCancel);

    // The hidden note is still listed, with its flag false. The moved position and the memo edit
    // are reported, with the tab kept and LF written back as CR LF.
    EXPECT_EQ(board.Notes(), (std::vector<StickerNote>{{-30, 125, QStringLiteral("upraveno\r\n\tdál"), QStringLiteral("Titulek"), true},
                                                        {10, 20, QStringLiteral("druhá"), QStringLiteral("Druhá"), false}}));
}
