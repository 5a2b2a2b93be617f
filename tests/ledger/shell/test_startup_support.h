#pragma once
// A ledger started as the program starts it, on a temporary program folder: the globals pointed
// at the folder, the windows created by the test (CreateLedgerWindows) and freed at its end, the
// login dialog scripted.
#include "ledger/core/uGlobal.h"
#include "ledger/shell/frmPassDlg.h"
#include "ledger/shell/uProgram.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Fixtures.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace startuptest {

class StartupTest : public ::testing::Test {
protected:
    explicit StartupTest(bool withDatabase = true) : folder(withDatabase) {}

    void SetUp() override
    {
        oldDir = QDir::currentPath();
        QDir::setCurrent(folder.dir());
        InitLedgerGlobals();
        // Argument 1 is the program folder itself: a plain path opens through the embedded engine.
        CommandLine = {QStringLiteral("kvora"), folder.dir()};
    }

    void TearDown() override
    {
        DestroyLedgerWindows();
        QDir::setCurrent(oldDir);
    }

    // Scripts the login dialog: the typed password and OK, or Cancel.
    static void login(kv::ScriptedDialogs &dialogs, const QString &password, bool ok = true)
    {
        dialogs.modal<TfrmPassDlg>([password, ok](TfrmPassDlg &dlg) {
            auto *edit = dlg.findChild<QLineEdit *>(QStringLiteral("Password"));
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->text(), QStringLiteral("vrtek")); // offered by default
            edit->setText(password);
            dlg.findChild<QPushButton *>(ok ? QStringLiteral("OKBtn") : QStringLiteral("CancelBtn"))->click();
        });
    }

    QString storedPassword()
    {
        auto database = kvtest::connect(folder.databasePath());
        return kvtest::scalar(*database, QStringLiteral("select inf_usr from s_info where inf_txt = 'USR'"));
    }

    kvtest::ProgramFolder folder;
    QString oldDir;
};

} // namespace startuptest
