// The program folder the README's run command prepares: the demo database with the delivered
// first kvora.ini and print templates. Its first start shows the demo unit as the VAT payer it
// is, with lists whose column titles fit and a window wide enough for them, and its receipts
// and invoices print without labels of empty fields.
#include "ledger/documents/frmDoklad.h"
#include "ledger/core/uGlobal.h"
#include "ledger/core/uLedgerIni.h"
#include "ledger/documents/frmFaktura.h"
#include "ledger/shell/frmMain.h"
#include "ledger/shell/frmPassDlg.h"
#include "ledger/shell/uProgram.h"
#include "ledger/widgets/uRecordEdits.h"
#include "platform/ui/StringGrid.h"
#include "tests/ledger/LedgerFixture.h"
#include "test_startup_support.h"
#include "tests/platform/report/ReportTestSupport.h"
#include "tests/support/Controls.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Processes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DemoFolderTest : public startuptest::StartupTest {
protected:
    void SetUp() override
    {
        // What scripts/run-ledger.sh puts into a new program folder.
        folder.useDemoDatabase();
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_SOURCE_DIR "/scripts/initial-kvora.ini"), folder.path(QStringLiteral("kvora.ini"))));
        StartupTest::SetUp();
    }

    QString scalar(const QString &sql)
    {
        db::Query q(_frmMain->IBDB, _frmMain->TR_Def);
        q.SetSQL(sql);
        q.Open();
        return q.Eof() ? QString() : q.Fields(0).AsString();
    }
};

TEST_F(DemoFolderTest, FirstStartShowsTheDemoUnitAsTheVatPayerItIs)
{
    kvtest::DialogScript dialogs;
    dialogs.modal<TfrmPassDlg>([](TfrmPassDlg &dlg) {
        EXPECT_EQ(kvtest::child<QLineEdit>(&dlg, "Password")->text(), QStringLiteral("vrtek")); // the README's password, offered
        kvtest::child<QPushButton>(&dlg, "OKBtn")->click();
    });
    T_frmMain *main = CreateLedgerWindows();
    ASSERT_NE(main, nullptr);
    main->FormActivate();
    ASSERT_EQ(LoginMarker, QStringLiteral("Kvora")) << dialogs.texts().join(u'|').toStdString();

    // The unit of the settings is the demo unit, under its own name and VAT status.
    const QString unit = QString::number(CurrentUnitId);
    EXPECT_EQ(CurrentUnitName, scalar(QStringLiteral("select uni_jme || ' ' || uni_pri from t_unity where uni_gid = ") + unit));
    EXPECT_EQ(QString::number(UnitIsVatPayer), scalar(QStringLiteral("select uni_dph from t_unity where uni_gid = ") + unit));
    EXPECT_EQ(UnitIsVatPayer, 1);
    // The first list holds the demo's documents.
    EXPECT_GT(ListRecordCount, 0);

    // A new document offers its VAT fields.
    bool vatFields = false;
    dialogs.modal<T_frmDoklad>([&](T_frmDoklad &w) {
        vatFields = kvtest::child<records::CalcEdit>(&w, "rceCenaBD")->isEnabled() && kvtest::child<QLineEdit>(&w, "cbxDPH")->isEnabled() && kvtest::child<records::CalcEdit>(&w, "rceDPH")->isEnabled();
        w.reject();
    }).no();
    main->btnNewClick();
    EXPECT_TRUE(vatFields);
    main->close();
}

TEST_F(DemoFolderTest, ListTitlesFitTheirFirstWidthsAndTheWindowFitsTheLists)
{
    // With the delivered kvora.ini, and with none at all (lost, or never there).
    for (bool delivered : {true, false}) {
        SCOPED_TRACE(delivered ? "delivered kvora.ini" : "no kvora.ini");
        if (!delivered)
            QFile::remove(folder.path(QStringLiteral("kvora.ini")));
        kvtest::DialogScript dialogs;
        T_frmMain *main = CreateLedgerWindows();
        ASSERT_NE(main, nullptr);
        FirstActivation = false;
        LoginMarker = QStringLiteral("Kvora");
        main->show();

        QHeaderView *header = mainwin::stgData(main)->horizontalHeader();
        int widest = 0;
        for (int tab = 0; tab <= 5; ++tab) {
            main->SelectModuleTab(tab);
            ASSERT_TRUE(main->ReloadByModuleTab());
            int listWidth = 0;
            for (int c = 0; c < GridColumnCount(tab); ++c) {
                const int width = mainwin::stgData(main)->ColWidth(c);
                EXPECT_GE(width, header->sectionSizeHint(c)) << "module " << tab << ": " << mainwin::stgData(main)->Header(c).toStdString();
                listWidth += width;
            }
            widest = std::max(widest, listWidth);
        }
        EXPECT_EQ(widest, WidestListWidth());
        // Every column of the widest list is in view, as far as the screen allows.
        const QSize available = main->screen()->availableGeometry().size();
        EXPECT_GE(mainwin::stgData(main)->viewport()->width(), std::min(widest, available.width() - 100));
        EXPECT_LE(main->width(), available.width());
        main->close();
        DestroyLedgerWindows();
    }
}

TEST_F(DemoFolderTest, PrintedReceiptAndInvoiceLeaveOutEmptyLabels)
{
    // The delivered templates, as scripts/run-ledger.sh copies them.
    ASSERT_TRUE(folder.copyDeliveredFiles());
    kvtest::DialogScript dialogs;
    dialogs.modal<TfrmPassDlg>([](TfrmPassDlg &dlg) { kvtest::child<QPushButton>(&dlg, "OKBtn")->click(); });
    T_frmMain *main = CreateLedgerWindows();
    ASSERT_NE(main, nullptr);
    main->FormActivate();
    ASSERT_EQ(LoginMarker, QStringLiteral("Kvora"));
    auto exec = [&](const QString &sql) {
        db::Query q(main->IBDB, main->TR_Def);
        q.SetSQL(sql);
        q.ExecSQL();
        main->TR_Def->Commit();
    };
    auto selectNumber = [&](int column, const QString &number) {
        for (int r = 0; r < mainwin::stgData(main)->RowCount(); ++r)
            if (mainwin::stgData(main)->Cell(column, r) == number) {
                mainwin::stgData(main)->SetRow(r);
                return true;
            }
        return false;
    };
    auto printDocument = [&](const QString &number, const QString &pdf) {
        ASSERT_TRUE(selectNumber(2, number)) << number.toStdString();
        dialogs.modal<T_frmDoklad>([&](T_frmDoklad &w) {
            EXPECT_TRUE(w.PrintDocument(pdf));
            w.reject();
        }).no();
        main->btnEditClick();
    };
    auto printInvoice = [&](const QString &number, const QString &pdf) {
        ASSERT_TRUE(selectNumber(3, number)) << number.toStdString();
        dialogs.modal<T_frmFaktura>([&](T_frmFaktura &w) {
            EXPECT_TRUE(w.PrintToPdf(pdf));
            w.reject();
        }).no();
        main->btnEditClick();
    };
    auto count = [](const QString &text, const QString &what) { return int(text.count(what)); };

    // A cash receipt of December without a partner and without an invoice it pays.
    const QString receipt = folder.path(QStringLiteral("vpd.pdf"));
    printDocument(QStringLiteral("VPD0006"), receipt);
    QString text = reporttest::pdfText(receipt);
    for (const char *expected : {"VÝDAJOVÝ POKLADNÍ DOKLAD", "VPD0006", "Účetní jednotka DEMO", "IČ: 27165400", "DIČ: CZ27165400",
                                 "Kancelářské potřeby"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    for (const char *absent : {"Vyplaceno komu:", "Úhrada faktury"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent << "\n" << text.toStdString();
    EXPECT_EQ(count(text, QStringLiteral("IČ:")) - count(text, QStringLiteral("DIČ:")), 1) << "only the unit's";
    // The unit has no title: its name starts where its address does.
    const QList<reporttest::Word> receiptWords = reporttest::pdfWords(receipt);
    const reporttest::Word *name = reporttest::findWord(receiptWords, QStringLiteral("Účetní"));
    const reporttest::Word *street = reporttest::findWord(receiptWords, QStringLiteral("Masarykovo"));
    ASSERT_TRUE(name && street);
    EXPECT_NEAR(name->xMin, street->xMin, 0.5);

    // A bank payment of an invoice names the partner and the invoice.
    CurrentMonth = 9;
    ASSERT_TRUE(main->LoadFromDB());
    const QString payment = folder.path(QStringLiteral("bv.pdf"));
    printDocument(QStringLiteral("BV0003"), payment);
    text = reporttest::pdfText(payment);
    for (const char *expected : {"BANKOVNÍ VÝDAJ", "Kancelářské potřeby Beneš s.r.o.", "IČ: 26358174", "DIČ: CZ26358174",
                                 "Úhrada faktury: FP0001", "Zaúčtováno jako:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();

    // An issued invoice: its number as the variable symbol's digits, a long item text wrapped
    // whole above the next line, no delivery label without a delivery.
    const QString longText = QStringLiteral("Školení obsluhy CNC frézky včetně bezpečnostního minima, praktického nácviku "
                                            "na zakázce zákazníka a písemného testu s osvědčením pro každého účastníka");
    exec(QStringLiteral("update t_radky set rad_txt = '") + longText + QStringLiteral("' where rad_gid = 10"));
    CurrentMonth = 12;
    main->SelectModuleTab(1);
    ASSERT_TRUE(main->LoadInvoiceList());
    const QString invoice = folder.path(QStringLiteral("fv.pdf"));
    printInvoice(QStringLiteral("FV0007"), invoice);
    text = reporttest::pdfText(invoice);
    for (const char *expected : {"FAKTURA", "FV0007", "Truhlářství Novák", "IČ: 72135085", "Bankovní účet:", "2801234578/2010",
                                 "Variabilní symbol:", "0007", "Odborná kniha Dřevo a nábytek"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Dodání:"))) << text.toStdString();
    EXPECT_TRUE(text.simplified().contains(longText)) << text.toStdString();
    const QList<reporttest::Word> invoiceWords = reporttest::pdfWords(invoice);
    const reporttest::Word *lastOfLong = reporttest::findWord(invoiceWords, QStringLiteral("účastníka"));
    const reporttest::Word *nextLine = reporttest::findWord(invoiceWords, QStringLiteral("Odborná"));
    ASSERT_TRUE(lastOfLong && nextLine);
    EXPECT_GT(nextLine->yMin, lastOfLong->yMax);

    // An invoice without an own account whose number holds no digit: no account, no symbol.
    exec(QStringLiteral("update t_faktury set fak_uct_gid = null, fak_cis = 'ZÁLOHA' where fak_cis = 'FV0008'"));
    ASSERT_TRUE(main->LoadInvoiceList());
    const QString advance = folder.path(QStringLiteral("zaloha.pdf"));
    printInvoice(QStringLiteral("ZÁLOHA"), advance);
    text = reporttest::pdfText(advance);
    EXPECT_TRUE(text.contains(QStringLiteral("ZÁLOHA"))) << text.toStdString();
    for (const char *absent : {"Bankovní účet:", "Banka:", "Variabilní symbol:", " / "})
        EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("^/$"), QRegularExpression::MultilineOption)));
    main->close();
}

// The run scripts' preparation of a program folder, under the usual umask 022 (the database
// file is there already, so no database is built). What it creates, kvora.ini and the password
// file, only its owner may read; a kvora.ini the folder had keeps its mode.
TEST(ProgramFolderScript, CreatesThePasswordFilesReadableByTheOwnerOnly)
{
    const auto prepare = [](const QString &dir) {
        QProcess script;
        script.setProcessChannelMode(QProcess::MergedChannels);
        kvtest::startWithoutInput(
            script, QStringLiteral("bash"),
            {QStringLiteral("-c"),
             QStringLiteral("umask 022 && here=\"$1\" && . \"$here/scripts/program-folder.sh\" && prepare_program_folder \"$2\" "
                            "&& prepare_frontend_password"),
             QStringLiteral("bash"), QStringLiteral(KV_SOURCE_DIR), dir});
        EXPECT_TRUE(script.waitForFinished(kvtest::GenerousWaitMs));
        EXPECT_EQ(script.exitCode(), 0) << script.readAll().toStdString();
    };
    const auto mode = [](const QString &file) {
        return QFileInfo(file).permissions() & (QFile::ReadUser | QFile::WriteUser | QFile::ExeUser | QFile::ReadGroup
                                                | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                                | QFile::WriteOther | QFile::ExeOther);
    };
    const QFile::Permissions ownerOnly = QFile::ReadUser | QFile::WriteUser;
    const QFile::Permissions shared = ownerOnly | QFile::ReadGroup | QFile::ReadOther;

    for (const bool hadIni : {false, true}) {
        SCOPED_TRACE(hadIni ? "kvora.ini there" : "new folder");
        QTemporaryDir tmp;
        const QString dir = tmp.filePath(QStringLiteral("Kvora"));
        ASSERT_TRUE(QDir().mkpath(dir + QStringLiteral("/DATA")));
        QFile fdb(dir + QStringLiteral("/DATA/KVORA.FDB"));
        ASSERT_TRUE(fdb.open(QIODevice::WriteOnly));
        fdb.close();
        if (hadIni) {
            QFile ini(dir + QStringLiteral("/kvora.ini"));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write("[NET]\r\nDBPassword=tajne\r\n");
            ini.close();
            ASSERT_TRUE(ini.setPermissions(shared));
        }
        prepare(dir);
        EXPECT_EQ(mode(dir + QStringLiteral("/kvora.ini")), hadIni ? shared : ownerOnly);
        EXPECT_EQ(mode(dir + QStringLiteral("/Kvoradata.txt")), ownerOnly);
        QFile password(dir + QStringLiteral("/Kvoradata.txt"));
        ASSERT_TRUE(password.open(QIODevice::ReadOnly));
        EXPECT_EQ(password.readAll().size(), 3 + (hadIni ? 5 : 9)) << "the whole scrambled password";
    }
}

TEST(InitialMainWindowSize, WideEnoughForTheListsWithinTheScreen)
{
    const QSize screen(1920, 1040);
    EXPECT_EQ(InitialMainWindowSize(1200, 60, screen), QSize(1260, 680));
    EXPECT_EQ(InitialMainWindowSize(400, 60, screen), QSize(1000, 680)); // never smaller than before
    EXPECT_EQ(InitialMainWindowSize(1200, 60, QSize(1024, 600)), QSize(1024, 600));
    EXPECT_EQ(InitialMainWindowSize(1200, 60, QSize()), QSize(1260, 680)); // no screen known
}

} // namespace
