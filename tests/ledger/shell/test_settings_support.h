#pragma once
// A ledger program folder for the settings tests: the program directory points into a
// temporary folder, so kvora.ini and the password file are the test's own.
#include "ledger/shell/frmSettings.h"
#include "tests/support/Controls.h"
#include "ledger/core/uGlobal.h"
#include "ledger/core/uLedgerIni.h"

#include "common/uPass.h"
#include "platform/os/Formats.h"
#include "platform/os/ProgramPaths.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Fixtures.h"

#include <functional>
#include <ostream>


namespace settingstest {

class LedgerProgram {
public:
    explicit LedgerProgram(bool withDatabase = false) : folder(withDatabase), m_previousDir(kv::programDir())
    {
        kv::setProgramDir(folder.dir());
        kv::resetFormats();
        BaseName = QStringLiteral("Kvora");
        PassContext().BaseName = BaseName;
        PassContext().ProgramIniPath = LedgerIniPath();
        PassContext().UsePasswordFile = false; // as the ledger connects: its default password
    }
    ~LedgerProgram() { kv::setProgramDir(m_previousDir); }

    QString iniPath() const { return folder.path(QStringLiteral("kvora.ini")); }
    kv::IniFile ini() const { return kv::IniFile(iniPath()); }

    kvtest::ProgramFolder folder;

private:
    QString m_previousDir;
};

// Shows the window modally the way the main window does, lets fill work on it and closes it.
inline void showAndClose(T_frmSettings &window, const std::function<void(T_frmSettings &)> &fill = {})
{
    kvtest::DialogScript dialogs;
    dialogs.modal<T_frmSettings>([&](T_frmSettings &w) {
        if (fill)
            fill(w);
        w.reject();
    });
    kv::ShowModal(window);
}

} // namespace settingstest
