// Sending one file to an FTP server (FtpUpload.h) over libcurl's easy interface.
#include "FtpUpload.h"

#include "platform/os/TerminationSignals.h"

#include "Curl.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QUrl>

namespace kv::net {

namespace {

// What one transfer keeps for libcurl's callbacks.
struct Transfer {
    const FtpUploadEvents *events = nullptr;
    QFile *file = nullptr;
    qint64 total = 0;
    bool greeted = false;
    bool loggedIn = false;
    bool storing = false;
    bool started = false;
    bool cancelled = false;
};

size_t readChunk(char *buffer, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const qint64 n = t->file->read(buffer, qint64(size * count));
    return n < 0 ? CURL_READFUNC_ABORT : size_t(n);
}

int progress(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent)
{
    auto *t = static_cast<Transfer *>(user);
    // A program told to end (a termination signal) cancels at once, whatever its window says.
    if (kv::StopRequested() || (t->events->Progress && !t->events->Progress(qint64(sent), t->total))) {
        t->cancelled = true;
        return 1;
    }
    return 0;
}

// The server's replies (and the commands sent) tell the stages of the session. Only the reply
// codes and command names are looked at: nothing of the traffic is kept or written anywhere.
int watch(CURL *, curl_infotype type, char *data, size_t size, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const QByteArray text = QByteArray::fromRawData(data, qsizetype(size));
    auto fire = [](bool &done, const std::function<void()> &event) {
        if (!done) {
            done = true;
            if (event)
                event();
        }
    };
    if (type == CURLINFO_HEADER_OUT) {
        t->storing = text.startsWith("STOR ");
    } else if (type == CURLINFO_HEADER_IN) {
        if (text.startsWith("220"))
            fire(t->greeted, t->events->Connected);
        else if (text.startsWith("230"))
            fire(t->loggedIn, t->events->LoggedIn);
        else if (t->storing && (text.startsWith("150") || text.startsWith("125")))
            fire(t->started, t->events->TransferStarted);
    }
    return 0;
}

// The host as a URL holds it: a name in its ASCII form, an IPv6 address in brackets; empty when
// the text is no host name.
QByteArray urlHost(const QString &host)
{
    if (host.trimmed().isEmpty())
        return {};
    for (QChar c : host)
        if (c.isSpace() || c == u'/' || c == u'@' || c == u'?' || c == u'#' || c == u'[' || c == u']'
            || c.category() == QChar::Other_Control)
            return {};
    if (host.contains(u':'))
        return '[' + host.toLatin1() + ']';
    return QUrl::toAce(host);
}

// The URL of the file: every folder and the name percent-encoded, the account outside it.
QByteArray fileUrl(const QByteArray &host, const FtpServer &server, const QString &remoteName)
{
    QByteArray url = "ftp://" + host + ':' + QByteArray::number(server.Port);
    for (const QString &folder : server.Directory.split(u'/', Qt::SkipEmptyParts))
        url += '/' + QUrl::toPercentEncoding(folder);
    return url + '/' + QUrl::toPercentEncoding(remoteName);
}

bool plainName(const QString &name)
{
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return false;
    for (QChar c : name)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    return true;
}

} // namespace

FtpResult UploadFile(const FtpServer &server, const QString &localFile, const QString &remoteName,
                     const FtpUploadEvents &events)
{
    const QString where = server.Host + (server.Port == 21 ? QString() : u':' + QString::number(server.Port));
    const QByteArray host = urlHost(server.Host);
    if (host.isEmpty())
        return {FtpStatus::Failed, QStringLiteral("Není zadán platný FTP server („%1“).").arg(server.Host)};
    if (!plainName(remoteName))
        return {FtpStatus::Failed, QStringLiteral("Název souboru na FTP serveru „%1“ není platný.").arg(remoteName)};
    QFile file(localFile);
    if (!file.open(QIODevice::ReadOnly))
        return {FtpStatus::Failed, QStringLiteral("Soubor %1 nelze otevřít: %2")
                                       .arg(QDir::toNativeSeparators(localFile), file.errorString())};
    if (!kv::EnsureCurlGlobalInit())
        return {FtpStatus::Failed, QStringLiteral("Síťovou knihovnu (libcurl) se nepodařilo připravit.")};

    CURL *curl = kv::Curl().easy_init();
    if (!curl)
        return {FtpStatus::Failed, QStringLiteral("Síťovou knihovnu (libcurl) se nepodařilo připravit.")};
    struct Cleanup {
        CURL *c;
        ~Cleanup() { kv::Curl().easy_cleanup(c); }
    } cleanup{curl};

    Transfer transfer;
    transfer.events = &events;
    transfer.file = &file;
    transfer.total = file.size();
    char error[CURL_ERROR_SIZE] = {};

    // The file goes up under a name of its own and takes its real name only once the server
    // has stored all of it: a transfer cut short leaves the earlier file on the server as it was.
    const QString partName = remoteName + QStringLiteral(".part");
    const QByteArray url = fileUrl(host, server, partName);
    struct SlistFree {
        curl_slist *list = nullptr;
        ~SlistFree() { kv::Curl().slist_free_all(list); }
    } rename;
    rename.list = kv::Curl().slist_append(rename.list, ("RNFR " + partName.toUtf8()).constData());
    rename.list = kv::Curl().slist_append(rename.list, ("RNTO " + remoteName.toUtf8()).constData());
    const QByteArray user = server.User.toUtf8();
    const QByteArray password = server.Password.toUtf8();
    kv::Curl().easy_setopt(curl, CURLOPT_URL, url.constData());
    kv::Curl().easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    kv::Curl().easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    kv::Curl().easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    kv::Curl().easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    kv::Curl().easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    kv::Curl().easy_setopt(curl, CURLOPT_POSTQUOTE, rename.list);
    kv::Curl().easy_setopt(curl, CURLOPT_READFUNCTION, readChunk);
    kv::Curl().easy_setopt(curl, CURLOPT_READDATA, &transfer);
    kv::Curl().easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(transfer.total));
    kv::Curl().easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    kv::Curl().easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    kv::Curl().easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    kv::Curl().easy_setopt(curl, CURLOPT_VERBOSE, 1L); // only to the watcher below, never to a stream
    kv::Curl().easy_setopt(curl, CURLOPT_DEBUGFUNCTION, watch);
    kv::Curl().easy_setopt(curl, CURLOPT_DEBUGDATA, &transfer);
    kv::Curl().easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    kv::Curl().easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (!server.Passive)
        kv::Curl().easy_setopt(curl, CURLOPT_FTPPORT, "-");
    // Nothing waits forever: a server that does not answer, does not connect back (active mode)
    // or takes nothing for two minutes ends the upload with an error.
    kv::Curl().easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    kv::Curl().easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, 60L);
    kv::Curl().easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, 30000L);
    kv::Curl().easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    kv::Curl().easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 120L);

    const CURLcode code = kv::Curl().easy_perform(curl);
    const QString reason = error[0] ? QString::fromUtf8(error) : QString::fromUtf8(kv::Curl().easy_strerror(code));
    switch (code) {
    case CURLE_OK:
        return {FtpStatus::Sent, {}};
    case CURLE_ABORTED_BY_CALLBACK:
        if (transfer.cancelled)
            return {FtpStatus::Cancelled, QStringLiteral("Odesílání bylo přerušeno.")};
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
        if (!transfer.greeted)
            return {FtpStatus::ConnectionFailed,
                    QStringLiteral("K FTP serveru %1 se nelze připojit (%2).").arg(where, reason)};
        break;
    case CURLE_LOGIN_DENIED:
        return {FtpStatus::LoginRefused,
                QStringLiteral("FTP server %1 odmítl přihlášení uživatele „%2“ (%3).").arg(where, server.User, reason)};
    case CURLE_REMOTE_ACCESS_DENIED:
        if (!transfer.storing)
            return {FtpStatus::DirectoryMissing,
                    QStringLiteral("Adresář „%1“ na FTP serveru %2 neexistuje nebo do něj nelze vstoupit (%3).")
                        .arg(server.Directory, where, reason)};
        break;
    case CURLE_QUOTE_ERROR:
        return {FtpStatus::Failed, QStringLiteral("FTP server %1 přijal soubor, ale nedovolil jej přejmenovat na „%2“ (%3); "
                                                  "dřívější soubor na serveru zůstal beze změny.")
                                       .arg(where, remoteName, reason)};
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
        return {FtpStatus::Failed, QStringLiteral("FTP server %1 se nedokázal připojit zpět k tomuto počítači (%2). "
                                                  "Zkuste pasivní režim přenosu.")
                                       .arg(where, reason)};
    default:
        break;
    }
    return {FtpStatus::Failed, QStringLiteral("Soubor se nepodařilo odeslat na FTP server %1 (%2).").arg(where, reason)};
}

} // namespace kv::net
