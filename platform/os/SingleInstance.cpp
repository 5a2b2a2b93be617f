#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

namespace kv {

namespace {
const QByteArray kActivate = "activate\n";
}

SingleInstance::SingleInstance(const QString &key, QObject *parent) : QObject(parent), m_key(key) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::DesktopSession()
{
    // An X display is "host:number.screen"; every screen of one display is one desktop.
    QString x = qEnvironmentVariable("DISPLAY").trimmed();
    const qsizetype colon = x.lastIndexOf(u':');
    if (colon >= 0) {
        const qsizetype dot = x.indexOf(u'.', colon);
        if (dot >= 0)
            x.truncate(dot);
    }
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY").trimmed();
    if (!wayland.isEmpty())
        return x.isEmpty() ? wayland : wayland + u' ' + x;
    return x;
}

QString SingleInstance::KeyFor(const QString &program)
{
    QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    // Socket names must stay short and plain.
    QByteArray hash = QCryptographicHash::hash((program + u'/' + user + u'/' + DesktopSession()).toUtf8(), QCryptographicHash::Sha1)
                          .toHex()
                          .left(16);
    return program + u'-' + QString::fromLatin1(hash);
}

bool SingleInstance::AskRunningCopy(int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(m_key);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kActivate);
    socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::Listen()
{
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *s = m_server->nextPendingConnection()) {
                connect(s, &QLocalSocket::readyRead, this, [this, s] {
                    if (s->readAll().contains(kActivate.trimmed()))
                        emit activationRequested();
                });
                connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    if (m_server->isListening())
        return true;
    if (m_server->listen(m_key))
        return true;
    // A socket left behind by a copy that ended without cleaning up: nobody answers on it.
    if (!AskRunningCopy(200)) {
        QLocalServer::removeServer(m_key);
        return m_server->listen(m_key);
    }
    return false;
}

} // namespace kv
