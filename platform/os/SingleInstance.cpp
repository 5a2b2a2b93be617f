#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QSysInfo>

namespace kv {

namespace {
const QByteArray kActivate = "activate\n";
}

SingleInstance::SingleInstance(const QString &key, QObject *parent) : QObject(parent), m_key(key) {}

SingleInstance::~SingleInstance() = default;

namespace {

// The X display as its server is reached: "host:number" without the screen, with the spellings
// of the local server's own socket made one (":0", ":0.1", "unix:0", "unix/:0", a host's own
// "name/unix:0" and the socket path "/tmp/.X11-unix/X0" all give ":0"). Another host, and
// "localhost" (a TCP connection, often a forwarded display of another machine), stay as given.
QString canonicalXDisplay(QString display)
{
    display = display.trimmed();
    static const QRegularExpression socketPath(QStringLiteral("^/.*/\\.X11-unix/X(\\d+)$"));
    if (const QRegularExpressionMatch m = socketPath.match(display); m.hasMatch())
        return u':' + m.captured(1);
    const qsizetype colon = display.lastIndexOf(u':');
    if (colon < 0)
        return display;
    QString host = display.left(colon);
    QString number = display.mid(colon + 1);
    if (const qsizetype dot = number.indexOf(u'.'); dot >= 0)
        number.truncate(dot); // every screen of one display is one desktop
    bool numeric = false;
    if (const int n = number.toInt(&numeric); numeric && n >= 0)
        number = QString::number(n); // ":088" is display 88, as the X library reads it
    if (host.startsWith(QStringLiteral("unix/")))
        host = host.mid(5);
    if (host.endsWith(QStringLiteral("/unix")) && host.chopped(5).compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0)
        host.clear();
    if (host == QStringLiteral("unix"))
        host.clear();
    return host + u':' + number;
}

} // namespace

QString SingleInstance::DesktopSession()
{
    const QString x = canonicalXDisplay(qEnvironmentVariable("DISPLAY"));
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
