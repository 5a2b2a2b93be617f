#pragma once
// An HTTP server on 127.0.0.1 for the download tests: Python's http.server run from
// tests/support/http_test_server.py, started by the constructor and stopped by the destructor.
// The test says what each path answers; the server records the paths it was asked for.
//
//     kvtest::HttpTestServer server;
//     ASSERT_TRUE(server.running());
//     server.serve("/kurzy.txt", bytes);
//     server.redirect("/old", "/kurzy.txt");
//     kv::DownloadFile(server.url("/old"), target);
#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace kvtest {

class HttpTestServer {
public:
    struct Route {
        int status = 200;
        QByteArray body;
        double delaySeconds = 0;   // before the answer
        double trickleSeconds = 0; // between 4 KB pieces of the body
        QMap<QString, QString> headers;
    };

    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer &) = delete;
    HttpTestServer &operator=(const HttpTestServer &) = delete;

    bool running() const { return m_port != 0; }
    // "http://127.0.0.1:<port>" + path.
    QString url(const QString &path = {}) const;

    // What a path answers; path may carry a query ("/a.txt?date=1"), which then has to match
    // exactly, else the path alone matches any query.
    void route(const QString &path, const Route &route);
    void serve(const QString &path, const QByteArray &body, int status = 200);
    void redirect(const QString &path, const QString &location, int status = 302);
    void remove(const QString &path);

    // The paths asked for so far, with their queries, in order.
    QStringList requests() const;

private:
    void writeRoutes();

    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
    QMap<QString, Route> m_routes;
};

} // namespace kvtest
