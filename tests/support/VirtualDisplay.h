#pragma once
// An X display of its own for a test or a benchmark that starts a real program: Xvfb on the next
// free display number, local connections only, a black root (an unpainted window reads as
// black). name() is ":N", empty when Xvfb could not start.
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace kvtest {

class VirtualDisplay {
public:
    VirtualDisplay()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return;
        m_server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                              QStringLiteral("-br"), QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x1024x24")});
        if (!m_server.waitForStarted(10000))
            return;
        QDeadlineTimer deadline(20000);
        while (!m_server.canReadLine() && !deadline.hasExpired())
            m_server.waitForReadyRead(100);
        const QString number = QString::fromLatin1(m_server.readLine()).trimmed();
        if (!number.isEmpty())
            m_name = u':' + number;
    }
    ~VirtualDisplay()
    {
        m_server.terminate();
        m_server.waitForFinished(10000);
    }
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;
    QString name() const { return m_name; }

private:
    QProcess m_server;
    QString m_name;
};

} // namespace kvtest
