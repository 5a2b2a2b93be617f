#include "Download.h"

#include "platform/os/TerminationSignals.h"

#include "Curl.h"

#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

#include <memory>

namespace kv {

namespace {

struct Transfer {
    QSaveFile *file = nullptr;
    const DownloadOptions *options = nullptr;
    QByteArray body; // kept only for the caller's Accept
    qint64 received = 0;
    bool tooLarge = false;
    bool writeFailed = false;
    bool cancelled = false;
};

size_t writeBody(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const qint64 length = qint64(size * count);
    if (t->options->MaxBytes > 0 && t->received + length > t->options->MaxBytes) {
        t->tooLarge = true;
        return 0; // any other count stops the transfer with CURLE_WRITE_ERROR
    }
    if (t->file->write(data, length) != length) {
        t->writeFailed = true;
        return 0;
    }
    if (t->options->Accept)
        t->body.append(data, length);
    t->received += length;
    return size_t(length);
}

int reportProgress(void *user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
{
    auto *t = static_cast<Transfer *>(user);
    // A program told to end (a termination signal) cancels at once, whatever its window says.
    if (kv::StopRequested() || (t->options->Progress && !t->options->Progress(qint64(now), qint64(total)))) {
        t->cancelled = true;
        return 1; // CURLE_ABORTED_BY_CALLBACK
    }
    return 0;
}

DownloadResult failure(DownloadError error, const QString &message, long status = 0)
{
    DownloadResult r;
    r.Error = error;
    r.Message = message;
    r.HttpStatus = status;
    return r;
}

// The address libcurl is given: percent-encoded, with an ASCII host; empty when it is not an
// absolute http(s) address.
QByteArray encodedAddress(const QString &url)
{
    const QUrl u(url.trimmed(), QUrl::TolerantMode);
    const QString scheme = u.scheme().toLower();
    if (!u.isValid() || (scheme != u"http" && scheme != u"https") || u.host().isEmpty())
        return {};
    return u.toEncoded();
}

struct CurlHandleDeleter {
    void operator()(CURL *h) const { kv::Curl().easy_cleanup(h); }
};

} // namespace

DownloadResult DownloadFile(const QString &url, const QString &target, const DownloadOptions &options)
{
    const QByteArray address = encodedAddress(url);
    if (address.isEmpty())
        return failure(DownloadError::BadAddress, QStringLiteral("Adresa \"%1\" není adresa HTTP ani HTTPS.").arg(url));
    if (!EnsureCurlGlobalInit())
        return failure(DownloadError::Other, QStringLiteral("Knihovnu pro přenosy nelze spustit."));
    const std::unique_ptr<CURL, CurlHandleDeleter> handle(kv::Curl().easy_init());
    if (!handle)
        return failure(DownloadError::Other, QStringLiteral("Knihovnu pro přenosy nelze spustit."));

    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return failure(DownloadError::File, QStringLiteral("Soubor %1 nelze zapsat: %2").arg(target, file.errorString()));

    Transfer t;
    t.file = &file;
    t.options = &options;
    char errorText[CURL_ERROR_SIZE] = {};
    CURL *h = handle.get();
    kv::Curl().easy_setopt(h, CURLOPT_URL, address.constData());
    kv::Curl().easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    kv::Curl().easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    kv::Curl().easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    kv::Curl().easy_setopt(h, CURLOPT_MAXREDIRS, long(options.MaxRedirects));
    kv::Curl().easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(options.ConnectTimeoutMs));
    kv::Curl().easy_setopt(h, CURLOPT_TIMEOUT_MS, long(options.TotalTimeoutMs));
    if (options.MaxBytes > 0)
        kv::Curl().easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options.MaxBytes));
    // An error status is a failure, and its body (an error page) is never written.
    kv::Curl().easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    kv::Curl().easy_setopt(h, CURLOPT_ACCEPT_ENCODING, ""); // every encoding libcurl can decode
    kv::Curl().easy_setopt(h, CURLOPT_USERAGENT, "Kvora");
    kv::Curl().easy_setopt(h, CURLOPT_NOSIGNAL, 1L); // time limits without SIGALRM
    kv::Curl().easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    kv::Curl().easy_setopt(h, CURLOPT_WRITEFUNCTION, writeBody);
    kv::Curl().easy_setopt(h, CURLOPT_WRITEDATA, &t);
    kv::Curl().easy_setopt(h, CURLOPT_XFERINFOFUNCTION, reportProgress);
    kv::Curl().easy_setopt(h, CURLOPT_XFERINFODATA, &t);
    kv::Curl().easy_setopt(h, CURLOPT_NOPROGRESS, 0L);

    const CURLcode code = kv::Curl().easy_perform(h);
    long status = 0;
    kv::Curl().easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    const QString detail = errorText[0] ? QString::fromUtf8(errorText) : QString::fromUtf8(kv::Curl().easy_strerror(code));

    // QSaveFile drops its temporary file unless commit() is called: every return before the
    // commit leaves the target as it was.
    switch (code) {
    case CURLE_OK:
        break;
    case CURLE_HTTP_RETURNED_ERROR:
        return failure(DownloadError::Http, QStringLiteral("Server odpověděl chybou HTTP %1.").arg(status), status);
    case CURLE_OPERATION_TIMEDOUT:
        return failure(DownloadError::Timeout, QStringLiteral("Server neodpověděl v časovém limitu."), status);
    case CURLE_ABORTED_BY_CALLBACK:
        return failure(DownloadError::Cancelled, QStringLiteral("Stahování bylo přerušeno."), status);
    case CURLE_FILESIZE_EXCEEDED:
        t.tooLarge = true;
        [[fallthrough]];
    case CURLE_WRITE_ERROR:
        if (t.tooLarge)
            return failure(DownloadError::TooLarge,
                           QStringLiteral("Stahovaný soubor je větší než %1 kB.").arg(options.MaxBytes / 1024), status);
        return failure(DownloadError::File, QStringLiteral("Soubor %1 nelze zapsat: %2").arg(target, file.errorString()),
                       status);
    case CURLE_UNSUPPORTED_PROTOCOL:
        return failure(DownloadError::BadAddress, QStringLiteral("Server přesměroval na adresu, která není HTTP ani HTTPS."),
                       status);
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return failure(DownloadError::Connect, QStringLiteral("Server nelze zastihnout (%1).").arg(detail), status);
    default:
        return failure(DownloadError::Other, QStringLiteral("Přenos selhal (%1).").arg(detail), status);
    }
    if (status < 200 || status > 299)
        return failure(DownloadError::Http, QStringLiteral("Server odpověděl stavem HTTP %1.").arg(status), status);
    if (t.received == 0)
        return failure(DownloadError::Empty, QStringLiteral("Server neposlal žádná data."), status);
    if (options.Accept) {
        const QString refused = options.Accept(t.body);
        if (!refused.isEmpty())
            return failure(DownloadError::Refused, refused, status);
    }
    if (!file.commit())
        return failure(DownloadError::File, QStringLiteral("Soubor %1 nelze zapsat: %2").arg(target, file.errorString()),
                       status);
    DownloadResult r;
    r.HttpStatus = status;
    r.Bytes = t.received;
    return r;
}

} // namespace kv
