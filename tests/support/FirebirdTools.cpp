#include "tests/support/FirebirdTools.h"
#include "tests/support/Fixtures.h"

#include "tests/support/Processes.h"

#include <QProcess>
#include <QStandardPaths>

namespace kvtest {

namespace {

// The tool's messages when it failed or said anything, else an empty text. Its input is empty:
// a tool that asks (gbak's "next volume" of a cut backup) ends with its error at once.
QString runFirebirdTool(const QString &tool, const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return tool + QStringLiteral(" is missing: scripts/setup.sh installs firebird3.0-utils");
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    startWithoutInput(process, program, arguments);
    if (!process.waitForFinished(300000))
        return tool + QStringLiteral(" did not finish");
    const QString said = QString::fromUtf8(process.readAll()).trimmed();
    if (process.exitCode() != 0 && said.isEmpty())
        return tool + QStringLiteral(" failed with exit code %1").arg(process.exitCode());
    return said;
}

// SYSDBA; through the server ("localhost:...") with the server's password.
QStringList login(const QString &database)
{
    QStringList arguments{QStringLiteral("-user"), QStringLiteral("SYSDBA")};
    if (database.startsWith(QStringLiteral("localhost:")))
        arguments << QStringLiteral("-password") << serverPassword();
    return arguments;
}

} // namespace

QString gbakRestore(const QString &backup, const QString &target)
{
    return runFirebirdTool(QStringLiteral("gbak"), QStringList{QStringLiteral("-c")} + login(target) + QStringList{backup, target});
}

QString gbakBackup(const QString &database, const QString &backup)
{
    return runFirebirdTool(QStringLiteral("gbak"), QStringList{QStringLiteral("-b")} + login(database) + QStringList{database, backup});
}

QString gfixValidate(const QString &database)
{
    return runFirebirdTool(QStringLiteral("gfix"), QStringList{QStringLiteral("-v"), QStringLiteral("-full")} + login(database)
                                                       + QStringList{database});
}

} // namespace kvtest
