/*
 * Serves HTTP answers that a test defines at run time. m_routes is written to routes.json in a
 * temporary folder, with each body in a file of its own. The Python server is given that file and
 * the path of a request log, and requests() reads that log back. The constructor writes the routes
 * before starting the process, and it reads the port from the first line of standard output. Every
 * change made through route() or remove() rewrites the whole routes file, so a running server
 * picks up the new answers.
 */
#include "HttpTestServer.h"

#include "Processes.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace kvtest {

HttpTestServer::HttpTestServer()
{
    // Writes an empty JSON object, so routes.json already exists when the server starts and reads
    // it.
    writeRoutes();
    // Looks in /usr/bin first and falls back to PATH.
    QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    if (python.isEmpty())
        python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    // The server's standard error goes straight to the test's own, so standard output carries only
    // the port line.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    startWithoutInput(m_process, python, {QStringLiteral(KV_SOURCE_DIR "/tests/support/http_test_server.py"),
                                          m_dir.filePath(QStringLiteral("routes.json")), m_dir.filePath(QStringLiteral("requests.log"))});
    if (!m_process.waitForStarted(GenerousWaitMs)) {
        // ADD_FAILURE records the failure but does not stop the test; m_port stays 0, so running()
        // reports false.
        ADD_FAILURE() << "python3 does not start: " << m_process.errorString().toStdString();
        return;
    }
    // The port, once the server listens.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(GenerousWaitMs)) {
    }
    // The line still ends with its newline, hence trimmed(). A line that is not a number gives 0.
    m_port = QString::fromLatin1(m_process.readLine()).trimmed().toInt();
    if (m_port == 0)
        ADD_FAILURE() << "the test HTTP server did not say its port";
}

HttpTestServer::~HttpTestServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString HttpTestServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port) + path;
}

void HttpTestServer::route(const QString &path, const Route &route)
{
    // A route already stored for the same path is replaced.
    m_routes.insert(path, route);
    writeRoutes();
}

void HttpTestServer::serve(const QString &path, const QByteArray &body, int status)
{
    Route r;
    r.status = status;
    r.body = body;
    route(path, r);
}

void HttpTestServer::redirect(const QString &path, const QString &location, int status)
{
    Route r;
    r.status = status;
    r.headers.insert(QStringLiteral("Location"), location);
    route(path, r);
}

void HttpTestServer::remove(const QString &path)
{
    // Removing a path that has no route changes nothing, but the routes file is still rewritten.
    m_routes.remove(path);
    writeRoutes();
}

QStringList HttpTestServer::requests() const
{
    QFile log(m_dir.filePath(QStringLiteral("requests.log")));
    // Before the first request no log file exists, so the result is an empty list.
    if (!log.open(QIODevice::ReadOnly))
        return {};
    // SkipEmptyParts drops the empty piece after the final newline.
    return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void HttpTestServer::writeRoutes()
{
    QJsonObject all;
    for (auto it = m_routes.cbegin(); it != m_routes.cend(); ++it) {
        const Route &r = it.value();
        QJsonObject o;
        o.insert(QStringLiteral("status"), r.status);
        o.insert(QStringLiteral("delay"), r.delaySeconds);
        o.insert(QStringLiteral("trickle"), r.trickleSeconds);
        QJsonObject headers;
        for (auto h = r.headers.cbegin(); h != r.headers.cend(); ++h)
            headers.insert(h.key(), h.value());
        o.insert(QStringLiteral("headers"), headers);
        if (!r.body.isEmpty()) {
            // Each body in a file of its own, named by the path, so large bodies stay out of the JSON.
            const QString name = QString::fromLatin1(QCryptographicHash::hash(it.key().toUtf8(), QCryptographicHash::Sha1).toHex());
            const QString file = m_dir.filePath(QStringLiteral("body-") + name);
            // QSaveFile writes to a temporary file and renames it on commit(), so the body file
            // appears complete or not at all.
            QSaveFile out(file);
            if (out.open(QIODevice::WriteOnly)) {
                out.write(r.body);
                out.commit();
            }
            // A route whose body is empty gets no "file" key, and its answer has no body.
            o.insert(QStringLiteral("file"), file);
        }
        all.insert(it.key(), o);
    }
    // Replaced whole, so the server never reads half a file.
    QSaveFile out(m_dir.filePath(QStringLiteral("routes.json")));
    if (out.open(QIODevice::WriteOnly)) {
        out.write(QJsonDocument(all).toJson());
        out.commit();
    }
}

} // namespace kvtest
