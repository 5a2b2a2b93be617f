#pragma once
// An X display of its own for a test or a benchmark that starts a real program: Xvfb on the next
// free display number, local connections only, a black root (an unpainted window reads as
// black). name() is ":N", empty when Xvfb could not start.
#include "Processes.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace kvtest {

class VirtualDisplay {
public:
    VirtualDisplay()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return;
        startWithoutInput(m_server, xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                              QStringLiteral("-br"), QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x1024x24")});
        if (!m_server.waitForStarted(GenerousWaitMs))
            return;
        // The display's number, once the server is ready for clients.
        const QDeadlineTimer deadline(GenerousWaitMs);
        while (!m_server.canReadLine() && m_server.state() == QProcess::Running && !deadline.hasExpired())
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
    // For the tests that drive a program (tests/support/ProgramRun.cpp):
    // the environment of a program shown on this display (the xcb platform), as the given user:
    // a user of its own per run keeps another running copy from taking the start over.
    QProcessEnvironment environment(const QString &user) const;
    // Waits until a window whose name contains windowName is shown on this display, gives it the
    // focus and types the keys into it (xdotool names: "Return", "ctrl+o"); false when xdotool
    // is missing or fails, or no such window came up within ms.
    bool typeKeysInto(const QString &windowName, const QStringList &keys, int ms = GenerousWaitMs) const;
    // Waits until a window whose name contains windowName is shown on this display; false when
    // xdotool is missing or no such window came up within ms.
    bool showsWindow(const QString &windowName, int ms = GenerousWaitMs) const;

private:
    QProcess m_server;
    QString m_name;
};

} // namespace kvtest
