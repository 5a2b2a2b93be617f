// The program folder the README's run command prepares: the demo database with the delivered
// first kvora.ini. Its first start shows the demo unit as the VAT payer it is, with lists whose
// column titles fit and a window wide enough for them.
#include "ledger/documents/frmDoklad.h"
#include "ledger/documents/uRecordEdits.h"
#include "ledger/shell/frmMain.h"
#include "ledger/shell/frmPassDlg.h"
#include "ledger/shell/uGlobal.h"
#include "ledger/shell/uLedgerIni.h"
#include "ledger/shell/uProgram.h"
#include "platform/ui/StringGrid.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DemoFolderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        built = new QTemporaryDir;
        demoDatabase = built->filePath(QStringLiteral("KVORA.FDB"));
        QProcess script;
        script.setProcessChannelMode(QProcess::MergedChannels);
        script.start(QStringLiteral("bash"), {QStringLiteral(KV_SOURCE_DIR "/scripts/create_db.sh"), demoDatabase,
                                              QStringLiteral("--demo")});
        script.waitForFinished(120000);
        scriptOutput = QString::fromUtf8(script.readAll());
    }
    static void TearDownTestSuite()
    {
        delete built;
        built = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(demoDatabase)) << scriptOutput.toStdString();
        // What scripts/run-ledger.sh puts into a new program folder.
        QFile::remove(folder.databasePath());
        ASSERT_TRUE(QFile::copy(demoDatabase, folder.databasePath()));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_SOURCE_DIR "/scripts/initial-kvora.ini"), folder.path(QStringLiteral("kvora.ini"))));
        oldDir = QDir::currentPath();
        QDir::setCurrent(folder.dir());
        InitLedgerGlobals();
        CommandLine = {QStringLiteral("kvora"), folder.dir()};
    }

    void TearDown() override
    {
        DestroyLedgerWindows();
        QDir::setCurrent(oldDir);
    }

    QString scalar(const QString &sql)
    {
        db::Query q(_frmMain->IBDB, _frmMain->TR_Def);
        q.SetSQL(sql);
        q.Open();
        return q.Eof() ? QString() : q.Fields(0).AsString();
    }

    static inline QTemporaryDir *built = nullptr;
    static inline QString demoDatabase, scriptOutput;
    kvtest::ProgramFolder folder;
    QString oldDir;
};

TEST_F(DemoFolderTest, FirstStartShowsTheDemoUnitAsTheVatPayerItIs)
{
    kvtest::DialogScript dialogs;
    dialogs.modal<TfrmPassDlg>([](TfrmPassDlg &dlg) {
        EXPECT_EQ(dlg.Password->text(), QStringLiteral("vrtek")); // the README's password, offered
        dlg.OKBtn->click();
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
        vatFields = w.rceCenaBD->isEnabled() && w.cbxDPH->isEnabled() && w.rceDPH->isEnabled();
        w.reject();
    }).no();
    main->btnNewClick();
    EXPECT_TRUE(vatFields);
    main->close();
}

TEST_F(DemoFolderTest, ListTitlesFitTheirFirstWidthsAndTheWindowFitsTheLists)
{
    kvtest::DialogScript dialogs;
    T_frmMain *main = CreateLedgerWindows();
    ASSERT_NE(main, nullptr);
    FirstActivation = false;
    LoginMarker = QStringLiteral("Kvora");
    main->show();

    QHeaderView *header = main->stgData->horizontalHeader();
    int widest = 0;
    for (int tab = 0; tab <= 5; ++tab) {
        main->SelectModuleTab(tab);
        ASSERT_TRUE(main->ReloadByModuleTab());
        int listWidth = 0;
        for (int c = 0; c < GridColumnCount(tab); ++c) {
            const int width = main->stgData->ColWidth(c);
            EXPECT_GE(width, header->sectionSizeHint(c)) << "module " << tab << ": " << main->stgData->Header(c).toStdString();
            listWidth += width;
        }
        widest = std::max(widest, listWidth);
    }
    EXPECT_EQ(widest, WidestListWidth());
    // Every column of the widest list is in view, as far as the screen allows.
    const QSize available = main->screen()->availableGeometry().size();
    EXPECT_GE(main->stgData->viewport()->width(), std::min(widest, available.width() - 100));
    EXPECT_LE(main->width(), available.width());
    main->close();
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
