// The appearance window on the demo database: a scheme, picture, font and grid option stored in
// dn_app, read back by the next login and taken by the view windows opened afterwards; the start
// design chosen in it; and the menu item that exists only while a unit is logged in.
#include "frontend/service/frmScheme.h"
#include "frontend/service/uAppearance.h"
#include "frontend/shell/frmLogin.h"
#include "frontend/shell/frmMain.h"
#include "frontend/shell/uDNProgram.h"
#include "frontend/shell/uViewWindows.h"

#include "frontend/core/uDNGlobal.h"
#include "frontend/core/uDNRoutines.h"
#include "frontend/detail/frmVLChildDetailPage.h"
#include "frontend/views/frmVLChild.h"

#include "platform/os/ProgramPaths.h"
#include "platform/ui/ColorSchemes.h"
#include "platform/ui/GradientButton.h"
#include "platform/ui/TColor.h"
#include "tests/frontend/core/DnProgramFolder.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Fixtures.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include "platform/ui/ListGrid.h"

#include <gtest/gtest.h>

namespace {

// SetUp copies the demo template into a program folder, adds a password file and sets the globals
// and program directory. It then builds the main window and logs in through a scripted login
// dialog. TearDown logs off if someone is logged in and resets every global the tests touch, so
// appearance settings never carry into the next test.
class AppearanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::copy(kvtest::demoTemplateDatabase(), folder.databasePath());
        // Gives the owner read and write, whatever permissions the copy came with.
        QFile(folder.databasePath()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        dntest::addPasswordFile(folder);
        InitFrontendGlobals({"halvik", folder.databasePath()});
        kv::setProgramDir(folder.dir());
        main = CreateFrontendObjects();
        // Turned off so a login happens only through login().
        main->LoginOnShow = false;
        SetStartWindowOpener(ViewWindowOpener());
        login();
    }
    void TearDown() override
    {
        if (!UserDisplay.isEmpty())
            main->mnuLogoffClick();
        SetStartWindowOpener({});
        DestroyFrontendObjects();
        UserDisplay.clear();
        UserGid.clear();
        LoginGid.clear();
        UserRoles.clear();
        StartDesignGid = 0;
        FontSpec.clear();
        MultilineGrids = false;
        BackgroundImage = 0;
        BackgroundBitmap = {};
    }

    // A separate connection shows what is actually in the database file.
    QString scalar(const QString &sql)
    {
        auto other = kvtest::connect(folder.databasePath());
        return kvtest::scalar(*other, sql);
    }
    // Reads app_img from the first row of dn_app, with no transaction.
    QByteArray storedPicture()
    {
        auto other = kvtest::connect(folder.databasePath());
        db::Query q(other.get(), nullptr);
        q.SetSQL("select app_img from dn_app");
        q.Open();
        return q.Fields(0).AsBytes();
    }

    void login()
    {
        // The script must be armed before mnuLoginClick, because the modal dialog runs inside that
        // call. Row 0 picks the first user listed.
        dialogs.modal<T_frmLogin>([](T_frmLogin &w) {
            w.lbxUsers->setCurrentRow(0);
            w.btnOK->click();
        });
        main->mnuLoginClick();
        ASSERT_FALSE(UserDisplay.isEmpty());
    }
    void relogin()
    {
        main->mnuLogoffClick();
        login();
    }

    // "Vzhled produktu" with what the user does in the dialog.
    void vision(const std::function<void(T_frmScheme &)> &act)
    {
        // Same order as login(): arm the dialog handler, then open the window from the menu.
        dialogs.modal<T_frmScheme>([&](T_frmScheme &w) { act(w); });
        main->mnuVisionClick();
    }
    // Returns nullptr for an unknown caption. Callers click the result without checking, so a
    // missing scheme crashes the test.
    static kv::GradientButton *schemeButton(T_frmScheme &w, const QString &caption)
    {
        for (kv::GradientButton *b : w.XiButtons)
            if (b->text() == caption)
                return b;
        return nullptr;
    }

    T_frmVLChild *openInvoices()
    {
        // GenxpButton1 opens a view window. Without it, or without a new sub-window, the result is
        // nullptr.
        auto *button = main->findChild<kv::GradientButton *>("GenxpButton1");
        if (!button)
            return nullptr;
        button->click();
        const QList<QMdiSubWindow *> windows = main->MdiArea->subWindowList();
        // The newest sub-window is taken as the one just opened. qobject_cast gives nullptr if it
        // is not a T_frmVLChild.
        return windows.isEmpty() ? nullptr : qobject_cast<T_frmVLChild *>(windows.last());
    }
    void closeViews()
    {
        main->MdiArea->closeAllSubWindows(); // a shown record page closes first
        main->MdiArea->closeAllSubWindows();
        // Closed sub-windows are only scheduled for deletion. Delivering those events empties the
        // list that the next assert checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(main->MdiArea->subWindowList().isEmpty());
    }

    kvtest::ProgramFolder folder{false};
    T_frmMain *main = nullptr;
    // One script serves login, the appearance dialog and the file and font dialogs, so shown()
    // collects all their messages.
    kvtest::DialogScript dialogs;
};

TEST_F(AppearanceTest, EverySchemeIsStoredReadBackAndColoursTheViewWindowsOpenedAfterwards)
{
    T_frmScheme &w = *_frmScheme;
    // Twelve scheme buttons. Each is applied with BitBtn1 in turn, checked in dn_app and the
    // globals, then checked in a freshly opened invoice window and its detail page.
    ASSERT_EQ(w.XiButtons.size(), 12);
    for (kv::GradientButton *button : w.XiButtons) {
        const QString name = button->text();
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(button->ColorScheme(), dn::ColorSchemeIndex(name)); // each drawn in its own scheme
        vision([&](T_frmScheme &d) {
            schemeButton(d, name)->click();
            EXPECT_EQ(d.lblScheme->text(), name);
            d.BitBtn1->click();
        });
        EXPECT_EQ(scalar("select app_sch from dn_app"), name);
        EXPECT_EQ(SchemeName, name);
        EXPECT_EQ(SchemeIndex, dn::ColorSchemeIndex(name));

        const kv::SchemeColors &colours = kv::ColorSchemeColors(SchemeIndex);
        T_frmVLChild *view = openInvoices();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->dbgChild->palette().color(QPalette::Base), kv::fromTColor(colours.Light));
        EXPECT_EQ(view->pnlChild->palette().color(QPalette::Window), kv::fromTColor(colours.Light));
        view->actDetail->trigger();
        EXPECT_EQ(view->DetailPage()->Source().ColorLight, kv::fromTColor(colours.Light));
        EXPECT_EQ(view->DetailPage()->Source().ColorDark, kv::fromTColor(colours.Dark)); // from the table
        EXPECT_EQ(view->DetailPage()->tbsDetail1->palette().color(QPalette::Window), kv::fromTColor(colours.Dark));
        closeViews();
    }
    // The last scheme applied in the loop is what the next login reads back. The test expects that
    // to be Sun, index 9, also on the help button.
    relogin();
    EXPECT_EQ(SchemeName, "Sun");
    EXPECT_EQ(main->btnHelp->ColorScheme(), 9);
    vision([](T_frmScheme &d) {
        EXPECT_EQ(d.lblScheme->text(), "Sun");
        d.reject();
    });
}

TEST_F(AppearanceTest, TheCloseBoxTakesTheStartDesignButStoresNothingElse)
{
    const QString before = scalar("select app_sch from dn_app");
    StartDesignGid = 0;
    int offered = 0;
    // Closing with the close box keeps the chosen start design (combo index 2) but not the scheme
    // clicked. app_sch and SchemeName stay as before.
    vision([&](T_frmScheme &d) {
        offered = d.cboDesign->count();
        EXPECT_EQ(d.cboDesign->itemText(0), "<Žádný>");
        EXPECT_EQ(d.cboDesign->currentIndex(), 0);
        schemeButton(d, "Grass")->click();
        d.cboDesign->setCurrentIndex(2);
        d.reject();
    });
    // More than two entries ensure that index 2 existed. DesignGids runs parallel to the combo
    // items.
    EXPECT_GT(offered, 2);
    EXPECT_EQ(StartDesignGid, _frmScheme->DesignGids.at(2));
    EXPECT_EQ(scalar("select app_sch from dn_app"), before);
    EXPECT_NE(SchemeName, "Grass");

    // "<Žádný>" stores 0 at logoff.
    vision([](T_frmScheme &d) {
        EXPECT_EQ(d.cboDesign->currentIndex(), 2);
        d.cboDesign->setCurrentIndex(0);
        d.reject();
    });
    EXPECT_EQ(StartDesignGid, 0);
    // Logging off writes StartDesignGid to dn_ini under Start/GID, here 0 for "<Žádný>". Logging
    // in again restores the fixture's state.
    main->mnuLogoffClick();
    EXPECT_EQ(scalar("select ini_val from dn_ini where ini_sec = 'Start' and ini_ite = 'GID'"), "0");
    login();
}

TEST_F(AppearanceTest, APictureIsStoredAtOnceShownByTheDetailPagesAndRefusedWhenItCannotServe)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // A real 40×30 PNG, a text file posing as a bitmap, and a file one byte past MaxPictureBytes.
    // The picks are expected to be refused in that order.
    ASSERT_TRUE(image.save(folder.path("pozadí.png"), "PNG"));
    QFile png(folder.path("pozadí.png"));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    const QByteArray bytes = png.readAll();
    folder.writeFile("text.bmp", "toto není obrázek");
    QFile big(folder.path("velký.bmp"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(MaxPictureBytes + 1));
    big.close();

    // Arms the file dialog to pick the file, then presses the open button, which runs that dialog.
    auto choose = [&](T_frmScheme &d, const QString &file) {
        dialogs.modal<QFileDialog>([&, file](QFileDialog &f) {
            f.selectFile(folder.path(file));
            static_cast<QDialog &>(f).accept();
        });
        d.btnOpen->click();
    };
    vision([&](T_frmScheme &d) {
        choose(d, "text.bmp");
        choose(d, "velký.bmp");
        choose(d, "pozadí.png");
        EXPECT_EQ(d.Image1->pixmap().size(), QSize(40, 30));
        // The PNG reaches dn_app as its exact bytes even though the dialog is closed.
        // BackgroundImage stays 0 because the picture box was never checked.
        d.reject(); // the picture is stored all the same
    });
    QStringList errors;
    for (const kv::ShownDialog &s : dialogs.shown())
        if (s.type == kv::ShownDialog::Type::Message)
            errors << s.text;
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[0].contains("není obrázek")) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].contains("příliš velký")) << errors[1].toStdString();
    EXPECT_EQ(storedPicture(), bytes); // as read
    EXPECT_EQ(BackgroundImage, 0);

    // Checking the picture box and pressing BitBtn1 turns the background on. After a relogin the
    // bitmap, its colour and the detail page's texture all come back from the database.
    vision([](T_frmScheme &d) {
        d.cbxImage->setChecked(true);
        d.BitBtn1->click();
    });
    EXPECT_EQ(BackgroundImage, 1);
    EXPECT_EQ(BackgroundBitmap.size(), QSize(40, 30));
    relogin();
    EXPECT_EQ(BackgroundBitmap.pixelColor(0, 0), QColor(Qt::darkCyan));
    EXPECT_EQ(_frmScheme->Image1->pixmap().size(), QSize(40, 30));
    T_frmVLChild *view = openInvoices();
    ASSERT_NE(view, nullptr);
    view->actDetail->trigger();
    EXPECT_EQ(view->DetailPage()->tbsDetail1->palette().brush(QPalette::Window).textureImage().size(), QSize(40, 30));
    closeViews();
}

TEST_F(AppearanceTest, TheFontAndTwoLineGridsReachTheViewWindowsAndSurviveALogoff)
{
    EXPECT_FALSE(_frmScheme->cbxMultiline->isChecked());
    vision([&](T_frmScheme &d) {
        // Scripted font choice: DejaVu Serif, 14 pt, italic. It is stored as "family;size;…" with
        // an <ITALIC> flag.
        dialogs.modal<QFontDialog>([](QFontDialog &f) {
            QFont font(QStringLiteral("DejaVu Serif"));
            font.setPointSize(14);
            font.setItalic(true);
            f.setCurrentFont(font);
            f.accept();
        });
        d.btnFont->click();
        d.cbxMultiline->setChecked(true);
        d.BitBtn1->click();
    });
    EXPECT_EQ(scalar("select app_row from dn_app"), "1");
    EXPECT_TRUE(scalar("select app_fnt from dn_app").startsWith("DejaVu Serif;14;"));
    EXPECT_TRUE(scalar("select app_fnt from dn_app").contains("<ITALIC>"));

    T_frmVLChild *view = openInvoices();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->font().family(), "DejaVu Serif");
    EXPECT_EQ(view->font().pointSize(), 14);
    const int twoLines = view->dbgChild->rowHeight();
    // Two-line grids make each row at least two font lines high.
    EXPECT_GE(twoLines, 2 * view->dbgChild->fontMetrics().height());
    closeViews();

    relogin();
    EXPECT_TRUE(_frmScheme->cbxMultiline->isChecked());
    EXPECT_TRUE(MultilineGrids);
    EXPECT_EQ(main->font().family(), "DejaVu Serif");
    // Unchecking the multiline box and then closing still takes effect for windows opened
    // afterwards. Their rows are half the earlier height.
    vision([](T_frmScheme &d) {
        d.cbxMultiline->setChecked(false);
        d.reject();
    });
    view = openInvoices();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(2 * view->dbgChild->rowHeight(), twoLines);
    closeViews();
}

// A font the database cannot hold is refused with the reason; the dialog stays open and nothing
// of the appearance is stored, the font no more than the scheme.
TEST_F(AppearanceTest, AFontTheDatabaseCannotHoldIsRefusedAndTheDialogStaysOpen)
{
    // Snapshot of scheme and font; coalesce keeps a null font comparable.
    const QString stored = scalar("select app_sch || '|' || coalesce(app_fnt, '') from dn_app");
    const struct {
        QString spec;
        const char *reason;
    } cases[] = {
        {QString::fromUtf8("微软雅黑;10;0;"), "znaková sada WIN1250"},
        {QString(250, u'F') + QStringLiteral(";10;0;"), "je delší, než databáze uloží"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reason);
        FontSpec = c.spec;
        dialogs.clearShown();
        bool stillOpen = false;
        vision([&](T_frmScheme &d) {
            schemeButton(d, "Grass")->click();
            d.BitBtn1->click();
            // Read before reject, while the failed OK has left the dialog on screen.
            stillOpen = d.isVisible();
            d.reject();
        });
        EXPECT_TRUE(stillOpen);
        const QString shown = dialogs.texts().join(u'\n');
        EXPECT_TRUE(shown.contains(QString::fromUtf8("Vzhled se nepodařilo uložit do databáze:"))) << qPrintable(shown);
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.reason))) << qPrintable(shown);
        EXPECT_EQ(scalar("select app_sch || '|' || coalesce(app_fnt, '') from dn_app"), stored);
    }
}

TEST_F(AppearanceTest, NothingWritesTheAppearanceWithNobodyLoggedIn)
{
    // The appearance item is enabled only while someone is logged in. Calling its handler after
    // logoff must not open the dialog.
    EXPECT_TRUE(main->mnuVision->isEnabled());
    main->mnuLogoffClick();
    EXPECT_FALSE(main->mnuVision->isEnabled());
    main->mnuVisionClick(); // no dialog is shown: the script has none
    EXPECT_TRUE(main->mnuSettings->isEnabled()); // the network directory needs no login
    login();
    EXPECT_TRUE(main->mnuVision->isEnabled());
}

TEST(AppearanceStatements, ADatabaseWithoutTheFontColumnStoresTheRest)
{
    kvtest::TempDatabase database;
    auto conn = kvtest::connect(database.path());
    // Drops the optional columns so SaveAppearance must store the scheme and both flags without
    // the font. The scheme's apostrophe is stored as is, giving "Sky's|1|1" after Commit.
    kvtest::dropOptionalMetadataColumns(*conn);
    db::Query q(conn.get(), nullptr);
    SaveAppearance(q, {QStringLiteral("Sky's"), true, true, QStringLiteral("Arial;10;0;")});
    conn->DefaultTransaction()->Commit();
    EXPECT_EQ(kvtest::scalar(*conn, "select app_sch || '|' || app_bkg || '|' || app_row from dn_app"), "Sky's|1|1");
}

} // namespace
