// The payments list of an invoice and the scanned copies of a record, on the demo database:
// what the windows show, read back with SQL and the files under SCAN/.
#include "ledger/documents/frmScan.h"
#include "ledger/core/uMoney.h"
#include "ledger/documents/frmUziteDok.h"

#include "platform/ui/PictureBox.h"
#include "platform/ui/StringGrid.h"
#include "tests/ledger/LedgerContextFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/DialogScript.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>

namespace {

// Fixture that opens the payments window and the scan window on the demo database. Its helpers
// queue answers for the modal dialogs before a window is shown, and read the stored copies back
// from p_scan and the program folder.
class PaymentsScanTest : public kvtest::LedgerContextTest {
protected:
    void SetUp() override
    {
        folder.useDemoDatabase();
        LedgerContextTest::SetUp();
        // If the base setup failed fatally, IBDB and TR_Def cannot be relied on, so neither window
        // is created.
        if (HasFatalFailure())
            return;
        // Both windows share the base fixture's IBDB and TR_Def, so what they write goes through
        // the same transaction the tests commit or query afterwards.
        _frmUziteDok = new T_frmUziteDok(IBDB, TR_Def);
        _frmScan = new T_frmScan(IBDB, TR_Def);
    }

    void TearDown() override
    {
        // Windows are deleted in reverse order of creation, and before the base TearDown runs.
        delete _frmScan;
        delete _frmUziteDok;
        LedgerContextTest::TearDown();
    }

    // A picture file of the given size outside the program folder.
    QString picture(const QString &name, int size, Qt::GlobalColor colour = Qt::red)
    {
        // The file is always written as PNG, whatever the name's extension says. For example,
        // picture("sken.jpg", 8) writes an 8×8 PNG named sken.jpg, so the stored copy takes its
        // extension from the name, not from the content.
        QImage image(size, size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = pictures.path() + u'/' + name;
        // EXPECT rather than ASSERT, so a failed save is reported and the path is still returned
        // to the caller.
        EXPECT_TRUE(image.save(path, "PNG")) << path.toStdString();
        return path;
    }

    static QByteArray bytes(const QString &path)
    {
        // Gives an empty array when the file cannot be opened, so a missing source never compares
        // equal to a non-empty stored copy.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Shows the scan window of a record; check runs on the activated window before it closes.
    void showScans(kvtest::DialogScript &dialogs, QChar kind, const QString &key, std::function<void(T_frmScan &)> check)
    {
        // The handler must be queued before ShowScans, because the window is modal and only the
        // script can act while it is open. reject closes the window after the check.
        dialogs.modal<T_frmScan>([check](T_frmScan &w) {
            check(w);
            w.reject();
        });
        ShowScans(kind, key, QStringLiteral("Doklad"));
    }

    // Stores the picture as the record's copy through the open dialog.
    void store(kvtest::DialogScript &dialogs, QChar kind, const QString &key, const QString &source,
               std::function<void(T_frmScan &)> before = {})
    {
        // Two handlers are queued in order. Clicking btnLoadCopy opens the file dialog while the
        // scan window is still open, so the second handler answers it before reject closes the
        // scan window.
        dialogs.modal<T_frmScan>([before](T_frmScan &w) {
            if (before)
                before(w);
            kvtest::child<QPushButton>(&w, "btnLoadCopy")->click();
            w.reject();
        });
        dialogs.modal<QFileDialog>([source](QFileDialog &d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("OpenPictureDialog1"));
            d.selectFile(source);
            // QFileDialog declares accept as protected. Calling it through the QDialog reference
            // reaches it, and virtual dispatch still runs the file dialog's own accept with the
            // selected file.
            static_cast<QDialog &>(d).accept();
        });
        ShowScans(kind, key, QStringLiteral("Doklad"));
    }

    int scanRows(QChar kind, int key)
    {
        // The kind is quoted as a one-letter text and the key is an int, so it goes in unquoted.
        return scalar(QStringLiteral("select count(*) from p_scan where sca_typ = '%1' and sca_for_gid = %2").arg(kind).arg(key)).toInt();
    }

    // Source pictures live here, outside the program folder, so a source can never be mistaken for
    // the copy under SCAN/. The folder is removed with the fixture.
    QTemporaryDir pictures;
};

TEST_F(PaymentsScanTest, PaymentsOfPaidHalfPaidAndOpenInvoices)
{
    // The half-paid invoice gets an earlier second payment: an offset entry, which has no cash
    // desk, so the list falls back on the formats' currency.
    exec(QStringLiteral("insert into t_doklady (dok_gid, dok_cis, dok_dat, dok_def_gid, dok_uni_gid, dok_uct_gid, dok_why, "
                        "dok_dph, dok_sum, dok_pbd, dok_pda, dok_zdp, dok_cac, dok_sta) values (900, 'ZAP0001', '15.10.2026', "
                        "8, 1, null, 'Zápočet', 0, 2000.25, 2000.25, 0, 'N', 'N', 'D')"));
    // Links document 900 to invoice 3 in unit 1, so invoice 3 now has two payments. Its list total
    // becomes 2000.25 + 10000.00 = 12000.25, a fractional sum the final check must match exactly.
    exec(QStringLiteral("insert into m_dokfak (mdf_dok_gid, mdf_fak_gid, mdf_uni_gid) values (900, 3, 1)"));
    // The paid invoice was paid through an account kept in euros.
    exec(QStringLiteral("update t_ucty set uct_men = 'EUR' where uct_gid = 2"));

    // rows holds the grid rows in the order they are displayed. amountTitle is the third column's
    // header, whose currency changes with the case. The open invoice expects one row of empty
    // cells rather than no rows.
    const struct {
        const char *name;
        int invoice;
        const char *number;
        const char *amountTitle;
        std::vector<QStringList> rows;
    } cases[] = {
        {"paid", 1, "FV0001", "Celkem EUR: ", {{"BP0001", "17.09.2026", "6 413,80 EUR", "Úhrada faktury FV0001"}}},
        {"half paid, with an offset entry",
         3,
         "FV0003",
         "Celkem Kč: ",
         {{"ZAP0001", "15.10.2026", "2 000,25 Kč", "Zápočet"},
          {"BP0003", "19.10.2026", "10 000,00 Kč", "Částečná úhrada faktury FV0003"}}},
        {"open", 6, "FV0006", "Celkem Kč: ", {{"", "", "", ""}}},
    };
    // Each case gets its own DialogScript, so no queued handler carries over to the next invoice.
    for (const auto &c : cases) {
        // The partner's name is read from the database, so the expected window title needs no
        // fixed text.
        const QString partner = scalar(QStringLiteral("select par_fir from t_faktury join t_partneri on par_gid = fak_par_gid "
                                                      "where fak_gid = %1").arg(c.invoice));
        kvtest::DialogScript dialogs;
        std::vector<QStringList> rows;
        QStringList titles;
        db::Decimal listed;
        // The handler collects the grid texts, the headers and the window's amounts while the
        // window is open, then closes it through Action1.
        dialogs.modal<T_frmUziteDok>([&](T_frmUziteDok &w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Přehled užitých dokladů k úhradě faktury č.: ") + QString::fromLatin1(c.number)
                                           + u'/' + partner);
            for (int r = 0; r < kvtest::child<kv::StringGrid>(&w, "stgData")->RowCount(); ++r)
                rows.push_back(kvtest::child<kv::StringGrid>(&w, "stgData")->RowTexts(r));
            for (int col = 0; col < kvtest::child<kv::StringGrid>(&w, "stgData")->ColCount(); ++col)
                titles << kvtest::child<kv::StringGrid>(&w, "stgData")->Header(col);
            // Sums the window's decimal amounts rather than the formatted texts, so the comparison
            // with SQL has no rounding or formatting in it.
            for (const db::Decimal &a : w.Amounts())
                listed = listed + a;
            w.Action1->trigger(); // Esc
        });
        ShowInvoicePayments({QString::fromLatin1(c.number), partner, QString::number(c.invoice)});
        EXPECT_EQ(rows, c.rows) << c.name;
        EXPECT_EQ(titles, (QStringList{QStringLiteral("Číslo dokladu:"), QStringLiteral("Datum:"),
                                       QString::fromUtf8(c.amountTitle), QStringLiteral("Poznámka:")}))
            << c.name;
        // The listed amounts are exactly what the invoice's links hold.
        const QString paid = scalar(QStringLiteral("select coalesce(sum(dok_sum), 0) from t_doklady join m_dokfak on "
                                                   "mdf_dok_gid = dok_gid where mdf_fak_gid = %1").arg(c.invoice));
        // coalesce makes an invoice without links sum to 0. This matches the open case, where
        // Amounts() contributes nothing.
        EXPECT_EQ(listed, *db::Decimal::parse(paid)) << c.name;
    }
}

TEST_F(PaymentsScanTest, ACopyIsStoredShownAndReplacedWithItsExtension)
{
    // Despite the .jpg name, the file holds PNG bytes. What is checked is that the stored copy
    // keeps the name's extension.
    const QString jpeg = picture(QStringLiteral("sken.jpg"), 8);
    // SCAN must not exist yet, so the test proves that the first store creates it.
    ASSERT_FALSE(folder.exists(QStringLiteral("SCAN")));
    {
        kvtest::DialogScript dialogs;
        // With no p_scan row for D 7, the window starts in insert mode: nothing can be exported
        // yet, but a copy can be loaded.
        store(dialogs, u'D', QStringLiteral("7"), jpeg, [](T_frmScan &w) {
            EXPECT_EQ(w.ScanMode, QStringLiteral("insert"));
            EXPECT_EQ(kvtest::child<QLabel>(&w, "Panel2")->text(), QStringLiteral("Tento doklad dosud nemá scanovou kopii."));
            EXPECT_FALSE(kvtest::child<QPushButton>(&w, "btnSaveCopy")->isEnabled());
            EXPECT_TRUE(kvtest::child<QPushButton>(&w, "btnLoadCopy")->isEnabled());
        });
        // Only the scan window and the open dialog appeared; a failed store would have added a
        // third, message text.
        EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("_frmScan"), QStringLiteral("OpenPictureDialog1")}));
    }
    // SCAN/ was created and holds the very file; its row names the extension.
    EXPECT_EQ(folder.readFile(QStringLiteral("SCAN/D_7.jpg")), bytes(jpeg));
    EXPECT_EQ(scanRows(u'D', 7), 1);
    EXPECT_EQ(scalar(QStringLiteral("select sca_ext from p_scan where sca_for_gid = 7")), QStringLiteral(".jpg"));
    // sca_dat is read back in the dd.MM.yyyy hh:mm:ss form the window writes. The next line allows
    // 120 seconds either way for a slow run.
    const QDateTime stamp = QDateTime::fromString(scalar(QStringLiteral("select sca_dat from p_scan where sca_for_gid = 7")),
                                                  QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    EXPECT_LE(std::abs(stamp.secsTo(QDateTime::currentDateTime())), 120);
    // The row key is kept to prove that replacing the copy updates this same row instead of adding
    // one.
    const QString gid = scalar(QStringLiteral("select sca_gid from p_scan where sca_for_gid = 7"));

    // The next showing reads the copy back; a new picture replaces file, extension and time stamp.
    exec(QStringLiteral("update p_scan set sca_dat = '01.01.2020 08:00:00' where sca_gid = %1").arg(gid));
    // This picture is 16×16 and blue, unlike the 8×8 first copy, so the size of the shown picture
    // tells which file was read.
    const QString png = picture(QStringLiteral("nový.png"), 16, Qt::blue);
    {
        kvtest::DialogScript dialogs;
        store(dialogs, u'D', QStringLiteral("7"), png, [&](T_frmScan &w) {
            // The existing row switches the window to edit mode. It shows that row's old stamp and
            // the 8×8 copy stored first.
            EXPECT_EQ(w.ScanMode, QStringLiteral("edit"));
            EXPECT_EQ(w.ScanGid, gid);
            EXPECT_EQ(kvtest::child<QLabel>(&w, "Label1")->text(), QStringLiteral("01.01.2020 08:00:00"));
            EXPECT_EQ(w.Image1->Picture().size(), QSize(8, 8));
            EXPECT_TRUE(kvtest::child<QPushButton>(&w, "btnSaveCopy")->isEnabled());
        });
    }
    // Replacing a copy removes the old .jpg file instead of leaving it beside the new .png. The
    // next checks confirm SCAN holds exactly one file.
    EXPECT_FALSE(folder.exists(QStringLiteral("SCAN/D_7.jpg")));
    EXPECT_EQ(folder.readFile(QStringLiteral("SCAN/D_7.png")), bytes(png));
    EXPECT_EQ(QDir(folder.path(QStringLiteral("SCAN"))).entryList(QDir::Files), QStringList{QStringLiteral("D_7.png")});
    // Still one row with the same key, but with the new extension and a fresh stamp.
    EXPECT_EQ(scanRows(u'D', 7), 1);
    EXPECT_EQ(scalar(QStringLiteral("select sca_ext from p_scan where sca_gid = %1").arg(gid)), QStringLiteral(".png"));
    EXPECT_NE(scalar(QStringLiteral("select sca_dat from p_scan where sca_gid = %1").arg(gid)), QStringLiteral("01.01.2020 08:00:00"));

    kvtest::DialogScript dialogs;
    // A third showing reads the 16×16 .png back, and Panel2 stays empty because a copy exists.
    showScans(dialogs, u'D', QStringLiteral("7"), [](T_frmScan &w) {
        EXPECT_EQ(w.Image1->Picture().size(), QSize(16, 16));
        EXPECT_TRUE(kvtest::child<QLabel>(&w, "Panel2")->text().isEmpty());
    });
}

TEST_F(PaymentsScanTest, OneStorePerShowingAndTheExportWritesTheShownPicture)
{
    const QString png = picture(QStringLiteral("a.png"), 8);
    kvtest::DialogScript dialogs;
    // After one successful load in a showing, both buttons are disabled, so a second store or an
    // export needs a new showing.
    dialogs.modal<T_frmScan>([](T_frmScan &w) {
        kvtest::child<QPushButton>(&w, "btnLoadCopy")->click();
        EXPECT_FALSE(kvtest::child<QPushButton>(&w, "btnLoadCopy")->isEnabled());
        EXPECT_FALSE(kvtest::child<QPushButton>(&w, "btnSaveCopy")->isEnabled());
        w.reject();
    });
    dialogs.modal<QFileDialog>([png](QFileDialog &d) {
        d.selectFile(png);
        static_cast<QDialog &>(d).accept();
    });
    // Record kind F with key 6; the third argument is passed as FV0006 here.
    ShowScans(u'F', QStringLiteral("6"), QStringLiteral("FV0006"));

    const QString exported = pictures.path() + QStringLiteral("/export.bmp");
    // The second showing finds the stored copy, so export is enabled. Clicking it opens
    // SavePictureDialog1.
    dialogs.modal<T_frmScan>([](T_frmScan &w) {
        EXPECT_TRUE(kvtest::child<QPushButton>(&w, "btnSaveCopy")->isEnabled());
        kvtest::child<QPushButton>(&w, "btnSaveCopy")->click();
        w.reject();
    });
    dialogs.modal<QFileDialog>([exported](QFileDialog &d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("SavePictureDialog1"));
        d.selectFile(exported);
        static_cast<QDialog &>(d).accept();
    });
    ShowScans(u'F', QStringLiteral("6"), QStringLiteral("FV0006"));
    // The exported BMP has the stored picture's 8×8 size. Two showings still leave one p_scan row.
    EXPECT_EQ(QImage(exported).size(), QSize(8, 8));
    EXPECT_EQ(scanRows(u'F', 6), 1);
}

TEST_F(PaymentsScanTest, FailedStoresLeaveNeitherRowNorFile)
{
    const QString jpeg = picture(QStringLiteral("sken.jpg"), 8);
    // Every case prepares the database or folder, then tries one store for record D 9. It expects
    // three texts: the scan window, the open dialog and a message starting with the given words.
    // The cases run in this order and build on each other: the third drops the constraint the
    // second added.
    const struct {
        const char *name;
        std::function<void()> prepare;
        QString source;
        const char *message;
    } cases[] = {
        // SCAN cannot be a folder: nothing can be copied into it.
        {"copy fails", [this] { folder.writeFile(QStringLiteral("SCAN"), "soubor"); }, jpeg, "Kopii se nepodařilo uložit do složky SCAN:"},
        // The database refuses the row: the copied file goes again.
        {"insert refused", [this] { exec(QStringLiteral("alter table p_scan add constraint ck_test_scan check (sca_for_gid <> 9)")); },
         jpeg, "Kopii se nepodařilo zapsat do databáze:"},
        // The commit is refused: the row goes back too, nothing waits for the next commit.
        {"commit refused",
         [this] {
             exec(QStringLiteral("alter table p_scan drop constraint ck_test_scan"));
             exec(QStringLiteral("create exception e_test_scan 'Potvrzení odmítnuto.'"));
             exec(QStringLiteral("create trigger t_test_scan on transaction commit as begin "
                                 "if (exists (select * from p_scan where sca_for_gid = 9)) then exception e_test_scan; end"));
         },
         jpeg, "Kopii se nepodařilo zapsat do databáze:"},
        {"extension too long", [] {}, picture(QStringLiteral("sken.picture"), 8), "Přípona souboru musí být tečka a jedno až pět"},
        {"no picture", [this] { QFile f(pictures.path() + QStringLiteral("/text.jpg")); f.open(QIODevice::WriteOnly); f.write("žádný obrázek"); },
         pictures.path() + QStringLiteral("/text.jpg"), "Soubor není obrázek, který lze načíst:"},
    };
    for (const auto &c : cases) {
        c.prepare();
        kvtest::DialogScript dialogs;
        store(dialogs, u'D', QStringLiteral("9"), c.source);
        const QStringList texts = dialogs.texts();
        // ASSERT stops the loop at the first case with another count of texts, since texts[2]
        // would then be out of range.
        ASSERT_EQ(texts.size(), 3) << c.name;
        EXPECT_TRUE(texts[2].startsWith(QString::fromUtf8(c.message))) << c.name << ": " << texts[2].toStdString();
        EXPECT_EQ(scanRows(u'D', 9), 0) << c.name;
        // The commit succeeds, so no refused row is left pending. In the commit case, a leftover D
        // 9 row would make the trigger raise e_test_scan here.
        EXPECT_NO_THROW(TR_Def->Commit()) << c.name;
        const QDir scanDir(folder.path(QStringLiteral("SCAN")));
        // SCAN may be absent, or be the plain file from the first case, but it must never hold a
        // copied file.
        EXPECT_TRUE(!scanDir.exists() || scanDir.entryList(QDir::Files).isEmpty()) << c.name;
        // Removes the plain SCAN file from the first case, so later cases can create the folder.
        // On a folder, the call does nothing.
        QFile::remove(folder.path(QStringLiteral("SCAN")));
    }
}

TEST_F(PaymentsScanTest, EveryActivationStartsFromItsOwnRecord)
{
    // Record 3's copy is in a folder and file spelled in other letter cases; record 4 has a row
    // whose file is gone.
    folder.writeFile(QStringLiteral("scan/d_3.JPG"), QByteArray());
    // writeFile creates the lower-case scan folder first; then a real 8×8 JPEG is saved over the
    // empty file. Both rows below say .jpg in lower case, so finding the copy means names are
    // matched regardless of letter case.
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(folder.path(QStringLiteral("scan/d_3.JPG")), "JPG"));
    exec(QStringLiteral("insert into p_scan (sca_typ, sca_for_gid, sca_dat, sca_ext) values ('D', 3, '01.09.2026 10:00:00', '.jpg')"));
    exec(QStringLiteral("insert into p_scan (sca_typ, sca_for_gid, sca_dat, sca_ext) values ('D', 4, '02.09.2026 10:00:00', '.jpg')"));
    // Both rows are inserted without sca_gid, so their keys are read back afterwards.
    const QString gid3 = scalar(QStringLiteral("select sca_gid from p_scan where sca_for_gid = 3"));
    const QString gid4 = scalar(QStringLiteral("select sca_gid from p_scan where sca_for_gid = 4"));

    kvtest::DialogScript dialogs;
    // Several showings run in one script, and each is checked against its own record only.
    showScans(dialogs, u'D', QStringLiteral("3"), [&](T_frmScan &w) {
        EXPECT_EQ(w.ScanGid, gid3);
        EXPECT_TRUE(w.Image1->HasPicture());
        EXPECT_EQ(kvtest::child<QLabel>(&w, "Label1")->text(), QStringLiteral("01.09.2026 10:00:00"));
    });
    // A record without a key (never saved) keeps nothing of record 3.
    showScans(dialogs, u'D', QString(), [](T_frmScan &w) {
        EXPECT_TRUE(w.ScanMode.isEmpty());
        EXPECT_TRUE(w.ScanGid.isEmpty());
        EXPECT_TRUE(kvtest::child<QLabel>(&w, "Label1")->text().isEmpty());
        EXPECT_FALSE(w.Image1->HasPicture());
        EXPECT_FALSE(kvtest::child<QPushButton>(&w, "btnLoadCopy")->isEnabled());
    });
    // A missing file is reported; a copy stored from there renews record 4's own row only.
    const QString png = picture(QStringLiteral("b.png"), 4);
    // Record 4 has a row but no file, so the window opens in edit mode on record 4's row, with no
    // picture.
    store(dialogs, u'D', QStringLiteral("4"), png, [&](T_frmScan &w) {
        EXPECT_EQ(w.ScanMode, QStringLiteral("edit"));
        EXPECT_EQ(w.ScanGid, gid4);
        EXPECT_FALSE(w.Image1->HasPicture());
    });
    // Index 3 follows the three scan windows: the message about the missing file appears before
    // the open dialog.
    EXPECT_TRUE(dialogs.texts().at(3).startsWith(QStringLiteral("Soubor kopie nelze načíst:")));
    // Record 3's stamp is untouched, so the store for record 4 changed only its own row.
    EXPECT_EQ(scalar(QStringLiteral("select sca_dat from p_scan where sca_gid = %1").arg(gid3)), QStringLiteral("01.09.2026 10:00:00"));
    EXPECT_EQ(scalar(QStringLiteral("select sca_ext from p_scan where sca_gid = %1").arg(gid4)), QStringLiteral(".png"));
    // The new copy is written with the record's upper-case name into the existing lower-case scan
    // folder.
    EXPECT_TRUE(folder.exists(QStringLiteral("scan/D_4.png")));
    // Renewing record 4's row added none, so only the two inserted rows exist.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from p_scan")), QStringLiteral("2"));
}

} // namespace
