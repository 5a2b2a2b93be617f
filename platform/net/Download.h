#pragma once
// Downloads of the programs (the banks' exchange-rate lists, news feeds) over libcurl.
//
// - Only http:// and https:// addresses are fetched, also after a redirect; redirects are
//   followed (at most MaxRedirects).
// - A transfer has a limit for the connection and one for the whole transfer; a body larger than
//   MaxBytes is refused.
// - Only a final 2xx answer with a body of at least one byte is a success: an HTTP error status,
//   an empty body, a refused address, a timeout, a broken connection and a cancel are failures,
//   each with its own DownloadError and a Czech text.
// - The body is written to a temporary file beside the target, which replaces the target only
//   when the whole body has arrived and the caller's Accept, when given, has taken it; a failed
//   or refused download leaves the target as it was (an earlier good file stays) and leaves no
//   temporary file behind. The target is always named by the
//   caller (see DownloadFiles.h), never from the address or the server's answer.
// - The transfer runs on the calling thread and returns when it ends. The progress callback is
//   called while it runs (also while waiting for data), so a caller can keep its window alive
//   and offer Cancel; returning false from it cancels.
#include <QString>
#include <QtGlobal>

#include <functional>

namespace kv {

enum class DownloadError {
    None,
    BadAddress, // not an http(s) address
    Connect,    // the server could not be reached (name, refused connection, TLS)
    Timeout,    // a time limit ran out
    Http,       // the server answered with a status other than 2xx
    Empty,      // the answer had no body
    TooLarge,   // the body is larger than MaxBytes
    Cancelled,  // the progress callback asked to stop
    Refused,    // the body is not what the caller expects (its Accept said why)
    File,       // the target could not be written
    Other,      // any other failure of the transfer
};

struct DownloadOptions {
    int ConnectTimeoutMs = 15000;
    int TotalTimeoutMs = 120000;
    qint64 MaxBytes = 64 * 1024 * 1024;
    int MaxRedirects = 5;
    // Bytes received so far and the whole size (0 while unknown); false cancels the download.
    std::function<bool(qint64 received, qint64 total)> Progress;
    // Looks at the whole body before it replaces the target: empty to take it, else why it is
    // refused (Czech, the failure's Message).
    std::function<QString(const QByteArray &body)> Accept;
};

struct DownloadResult {
    DownloadError Error = DownloadError::None;
    long HttpStatus = 0; // the last status the server answered with, 0 when none
    qint64 Bytes = 0;    // the size of the target written (0 on failure)
    QString Message;     // why it failed, in Czech; empty on success

    bool Ok() const { return Error == DownloadError::None; }
};

// Downloads url into the file target (its folder must exist).
DownloadResult DownloadFile(const QString &url, const QString &target, const DownloadOptions &options = {});

} // namespace kv
