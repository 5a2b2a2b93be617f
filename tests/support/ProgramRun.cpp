#include "ProgramRun.h"

#include "Fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace kvtest {

QProcessEnvironment VirtualDisplay::environment(const QString &user) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_name);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("USER"), user);
    return env;
}

namespace {

// Runs xdotool with its arguments against the display; false when it is missing, fails or does
// not finish within ms.
bool runXdotool(const VirtualDisplay &display, const QStringList &arguments, int ms)
{
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty() || display.name().isEmpty())
        return false;
    QProcess tool;
    tool.setProcessEnvironment(display.environment(qEnvironmentVariable("USER")));
    startWithoutInput(tool, xdotool, arguments);
    if (!tool.waitForFinished(ms)) {
        tool.kill();
        tool.waitForFinished(5000);
        return false;
    }
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

QStringList windowSearch(const QString &windowName)
{
    return {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), windowName};
}

} // namespace

bool VirtualDisplay::showsWindow(const QString &windowName, int ms) const
{
    return runXdotool(*this, windowSearch(windowName), ms);
}

bool VirtualDisplay::typeKeysInto(const QString &windowName, const QStringList &keys, int ms) const
{
    // The window first, then the keys through the keyboard to whatever has the focus in it (a
    // window the keys close must not be their target).
    return runXdotool(*this, windowSearch(windowName) + QStringList{QStringLiteral("windowfocus"), QStringLiteral("--sync")}, ms)
        && runXdotool(*this, QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100")} + keys, ms);
}

bool databaseOpenIn(qint64 pid, const QString &databasePath)
{
    const QString file = QFileInfo(databasePath).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
        if (QFile::symLinkTarget(fds.filePath(fd)) == file)
            return true;
    return false;
}

QString databaseProblems(const QString &databaseName)
{
    const bool throughServer = databaseName.startsWith(QStringLiteral("localhost:"));
    QStringList problems;
    {
        auto database = throughServer ? connectServer(databaseName) : connect(databaseName);
        const QString attachments = scalar(*database, QStringLiteral("select count(*) from mon$attachments "
                                                                     "where mon$system_flag = 0 and mon$attachment_id <> current_connection"));
        if (attachments != QStringLiteral("0"))
            problems << QStringLiteral("%1 attachments left open").arg(attachments);
    }
    const QString gfix = QStandardPaths::findExecutable(QStringLiteral("gfix"));
    if (!gfix.isEmpty()) {
        QProcess check;
        // The server's password goes in the environment, never on a command line others can read.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
        if (throughServer)
            env.insert(QStringLiteral("ISC_PASSWORD"), serverPassword());
        check.setProcessEnvironment(env);
        startWithoutInput(check, gfix, {QStringLiteral("-v"), QStringLiteral("-full"), databaseName});
        if (!check.waitForFinished(GenerousWaitMs) || check.exitCode() != 0)
            problems << QStringLiteral("gfix failed");
        const QString report = QString::fromLocal8Bit(check.readAll()).trimmed();
        if (!report.isEmpty())
            problems << report;
    }
    return problems.join(u'\n');
}

} // namespace kvtest
