#pragma once
// An FTP server on 127.0.0.1 for the upload tests: Python's pyftpdlib (Debian python3-pyftpdlib,
// installed by scripts/setup.sh) in a process of its own, on a free port, stopped with the object.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace kvtest {

class FtpServer {
public:
    struct Options {
        QString User = QStringLiteral("zakaznik");
        QString Password = QStringLiteral("Tajne-Heslo_42");
        // Folders made in the account's home before the server starts ("www/Upload").
        QStringList Folders = {QStringLiteral("www/Upload")};
        // Bytes per second the server accepts of an upload; 0 for no limit.
        int ReadLimit = 0;
    };

    FtpServer() : FtpServer(Options()) {}
    explicit FtpServer(const Options &options);
    ~FtpServer();

    // False when the server could not start (the reason in error()).
    bool started() const { return m_port > 0; }
    QString error() const { return m_error; }
    int port() const { return m_port; }
    // The account's home folder on this machine.
    QString home() const { return m_home.path(); }
    // Everything the server logged so far (commands, transfers, logins).
    QString log();
    // Ends the server at once, as a crash or a cut line would (SIGKILL): no reply, no cleanup.
    void kill();

private:
    QTemporaryDir m_home;
    QProcess m_process;
    QString m_log;
    QString m_error;
    int m_port = 0;
};

} // namespace kvtest
