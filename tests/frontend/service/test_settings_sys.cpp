// The network directory window: browsing to another directory moves the password file there,
// and whatever the choice, exactly one readable password file is left where the INI key points.
#include "frontend/service/frmSettingsSYS.h"

#include "common/uPass.h"
#include "frontend/core/uDNGlobal.h"
#include "platform/os/IniFile.h"
#include "platform/ui/DirectoryEdit.h"
#include "tests/frontend/core/DnProgramFolder.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Fixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every password file under a folder, each once.
QStringList passwordFiles(const QString &root)
{
    QStringList found;
    QDirIterator it(root, {QStringLiteral("Kvoradata.txt*")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QFileInfo(it.next()).canonicalFilePath();
    found.removeDuplicates();
    return found;
}

class SettingsSysTest : public ::testing::Test {
protected:
    void SetUp() override { dntest::startFrontendIn(folder); }

    QString iniDirectory() const
    {
        return kv::IniFile(ProgramIniPath).ReadString(QStringLiteral("NET"), QStringLiteral("Directory"));
    }
    // Browses to a directory through the window's button, as the user does.
    void browseTo(T_frmSettingsSYS &window, const QString &directory, kvtest::DialogScript &dialogs)
    {
        dialogs.modal<QFileDialog>([&](QFileDialog &d) {
            d.setDirectory(directory);
            d.selectFile(directory);
            static_cast<QDialog &>(d).accept();
        });
        window.dceNET->Button()->click();
    }

    kvtest::ProgramFolder folder{false};
};

TEST_F(SettingsSysTest, ShowsTheKeyAndCancelStillStoresTheShownDirectory)
{
    T_frmSettingsSYS window;
    EXPECT_EQ(window.dceNET->Text(), folder.path("net"));
    kvtest::DialogScript dialogs;
    dialogs.modal<T_frmSettingsSYS>([](T_frmSettingsSYS &w) {
        EXPECT_EQ(w.windowTitle(), "Nastavení systému");
        EXPECT_EQ(w.lblNET->text(), "Síťový adresář");
        EXPECT_EQ(w.btnCancel->text(), "Zpět");
        w.dceNET->SetText("/ručně/zadaný"); // typed by hand: stored, nothing moved
        w.btnCancel->click();
    });
    kv::ShowModal(window);
    EXPECT_EQ(iniDirectory(), "/ručně/zadaný");
    EXPECT_TRUE(QFile::exists(folder.path("net/Kvoradata.txt")));
}

// The window is created at start and read the directory then; the ledger's settings store
// another one while the front-end runs. Closing the window without touching the directory (OK or
// Cancel) leaves the ledger's directory in the file.
TEST_F(SettingsSysTest, AnUntouchedDirectoryIsNotWrittenBackOverTheLedgers)
{
    T_frmSettingsSYS window;
    const QString ledgers = folder.path("síť ledgeru");
    kv::IniFile(ProgramIniPath).WriteString("NET", "Directory", ledgers);
    for (const bool ok : {true, false}) {
        kvtest::DialogScript dialogs;
        dialogs.modal<T_frmSettingsSYS>([ok](T_frmSettingsSYS &w) { (ok ? w.BitBtn1 : w.btnCancel)->click(); });
        kv::ShowModal(window);
        EXPECT_EQ(iniDirectory(), ledgers) << (ok ? "OK" : "Zpět");
    }
}

TEST_F(SettingsSysTest, EveryChoiceEndsWithOneReadablePasswordFileWhereTheKeyPoints)
{
    const struct {
        const char *name;
        std::function<QString(const kvtest::ProgramFolder &)> target;
        bool moves;
    } cases[] = {
        {"a new folder", [](const kvtest::ProgramFolder &f) { return f.path("nová síť"); }, true},
        {"the same folder with a trailing slash", [](const kvtest::ProgramFolder &f) { return f.path("net") + '/'; }, false},
        {"the same folder through a symbolic link", [](const kvtest::ProgramFolder &f) { return f.path("odkaz"); }, false},
        {"a folder without write access", [](const kvtest::ProgramFolder &f) { return f.path("jen-cteni"); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        kvtest::ProgramFolder own(false);
        dntest::startFrontendIn(own);
        QDir().mkpath(own.path("nová síť"));
        QFile::link(own.path("net"), own.path("odkaz"));
        QDir().mkpath(own.path("jen-cteni"));
        QFile::setPermissions(own.path("jen-cteni"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QString target = c.target(own);
        QFile probe(own.path("jen-cteni/zkouska"));
        if (target.endsWith("jen-cteni") && probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            target = QStringLiteral("/proc"); // run as root: even root cannot create files there
        }
        {
            T_frmSettingsSYS window;
            kvtest::DialogScript dialogs;
            if (c.moves) {
                browseTo(window, target, dialogs);
            } else { // a directory dialog gives these spellings only from the user's typing
                window.dceNETButtonClick();
                QString name = target;
                bool action = true;
                window.dceNETAfterDialog(name, action);
                EXPECT_FALSE(action);
            }
            EXPECT_EQ(dialogs.shown().size(), 1);
            if (!c.moves) {
                EXPECT_EQ(dialogs.shown().at(0).kind, kv::MsgKind::Error);
            }
            dialogs.modal<T_frmSettingsSYS>([](T_frmSettingsSYS &w) { w.BitBtn1->click(); });
            kv::ShowModal(window);
        }
        const QString expectedDir = c.moves ? target : own.path("net");
        EXPECT_EQ(QDir(iniDirectory()).canonicalPath(), QDir(expectedDir).canonicalPath());
        EXPECT_EQ(passwordFiles(own.dir()), QStringList{QFileInfo(expectedDir + "/Kvoradata.txt").canonicalFilePath()});
        EXPECT_EQ(GetPassword(), "tajne"); // what the next connection reads
        QFile::setPermissions(own.path("jen-cteni"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

} // namespace
