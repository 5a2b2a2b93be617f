/*
 * Runs pyftpdlib in a separate python3 process, with the server code passed inline through -c and
 * the account's user, password, home folder and read limit passed as its arguments. The
 * constructor makes the home folders first, then starts the process, then reads the port the
 * script prints as its first line of standard output. When that line holds no port, the error text
 * is kept instead. The destructor and kill() end the process with SIGKILL, and log() collects what
 * the server writes to standard error.
 */
#include "tests/support/FtpServer.h"

#include "tests/support/Processes.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kvtest {

namespace {

// The server: the port it listens on goes to the first line of its output.
const char *const Script = R"PY(
import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer
user, password, home, limit = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, home, perm="elradfmw")
handler = FTPHandler
handler.authorizer = authorizer
if limit > 0:
    dtp = ThrottledDTPHandler
    dtp.read_limit = limit
    handler.dtp_handler = dtp
server = FTPServer(("127.0.0.1", 0), handler)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever()
)PY";

// Returns an empty path when python3 is found neither in /usr/bin nor on PATH; starting then
// fails, and the constructor reports that python3 did not start.
QString python()
{
    // Debian's interpreter holds Debian's pyftpdlib, whatever else comes first on PATH.
    if (QFileInfo::exists(QStringLiteral("/usr/bin/python3")))
        return QStringLiteral("/usr/bin/python3");
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

} // namespace

FtpServer::FtpServer(const Options &options)
{
    // mkpath also makes the intermediate folders, so "www/Upload" makes both www and Upload before
    // the first login can list them.
    for (const QString &folder : options.Folders)
        QDir(m_home.path()).mkpath(folder);
    // Keeps the two output streams apart: standard output carries only the port line, and standard
    // error carries the log that log() reads.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    // The arguments after the script reach it as sys.argv[1] to [4]; a ReadLimit of 0 becomes "0",
    // and the script then installs no throttled handler.
    startWithoutInput(m_process, python(), {QStringLiteral("-c"), QString::fromUtf8(Script), options.User, options.Password,
                                             m_home.path(), QString::number(options.ReadLimit)});
    if (!m_process.waitForStarted(GenerousWaitMs)) {
        m_error = QStringLiteral("python3 did not start");
        return;
    }
    // The port, once the server listens.
    QByteArray first;
    // The port may arrive in pieces, for example "41" and then "234\n", so reading goes on until a
    // newline is seen or a wait times out.
    while (!first.contains('\n') && m_process.waitForReadyRead(GenerousWaitMs))
        first += m_process.readAllStandardOutput();
    // toInt gives 0 for anything that is not a number, such as a Python traceback, so m_port stays
    // 0 and started() is false.
    m_port = first.trimmed().toInt();
    if (m_port <= 0)
        m_error = QString::fromUtf8(first + m_process.readAllStandardError());
}

FtpServer::~FtpServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

void FtpServer::kill()
{
    m_process.kill();
    // waitForFinished returns at once when the process has already ended, so calling kill() twice,
    // or calling it before the destructor runs, is harmless.
    m_process.waitForFinished(5000);
}

QString FtpServer::log()
{
    // The short wait lets pending log lines arrive. readAllStandardError consumes what it reads,
    // so the text is added to m_log, and each call returns the whole log so far.
    m_process.waitForReadyRead(50);
    m_log += QString::fromUtf8(m_process.readAllStandardError());
    return m_log;
}

} // namespace kvtest
