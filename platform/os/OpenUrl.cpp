/*
 * Sends web addresses, mails and files to the desktop through one shared handler, which is the
 * desktop opener unless setUrlHandler has replaced it. OpenUrl accepts only addresses that
 * IsOpenableUrl passes, and OpenFile only existing regular files, which it turns into absolute
 * file: URLs. Before a file or a mail reaches the desktop, the opener asks xdg-mime whether a
 * default program exists, because the desktop's own call reports success either way. With no
 * visible desktop, a file counts as opened and a page or mail as not.
 */
#include "OpenUrl.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace kv {
namespace {

bool isMail(const QUrl &url)
{
    return url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0;
}

bool desktopOpen(const QUrl &url)
{
    const QString platform = QGuiApplication::platformName();
    if (!qGuiApp || platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
        if (url.isLocalFile())
            return true; // written, and nobody is there to look at it
        qWarning("OpenUrl: no desktop on the %s platform, not opened: %s", qPrintable(platform), qPrintable(url.toString()));
        return false;
    }
    // The desktop's opener reports success as soon as it starts, whether or not any program
    // takes the file or the mail afterwards: ask first.
    if ((url.isLocalFile() || isMail(url)) && !HasDesktopProgram(url))
        return false;
    return QDesktopServices::openUrl(url);
}

UrlHandler &handler()
{
    // Created once on first use; setUrlHandler assigns through this reference, so a replacement
    // lasts until it is replaced again.
    static UrlHandler h = desktopOpen;
    return h;
}

} // namespace

bool IsOpenableUrl(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return true;
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

bool OpenUrl(const QUrl &url)
{
    if (!IsOpenableUrl(url))
        return false;
    return handler()(url);
}

bool OpenFile(const QString &path)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return false;
    return handler()(QUrl::fromLocalFile(file.absoluteFilePath()));
}

QString NotOpenedText(const QString &path)
{
    return QStringLiteral("Soubor %1 je uložen, na tomto počítači však není program, který by ho otevřel.")
        .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

bool HasDesktopProgram(const QUrl &url)
{
    QString kind;
    if (isMail(url))
        kind = QStringLiteral("x-scheme-handler/mailto");
    else if (url.isLocalFile())
        kind = QMimeDatabase().mimeTypeForFile(url.toLocalFile()).name();
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    // With no MIME type or no xdg-mime, the answer is yes, so the desktop opener still gets the
    // address.
    if (kind.isEmpty() || query.isEmpty())
        return true;
    QProcess process;
    process.start(query, {QStringLiteral("query"), QStringLiteral("default"), kind});
    if (!process.waitForStarted(5000) || !process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(1000);
        return true; // no answer: the desktop decides
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return true;
    // xdg-mime prints the default program's desktop file name; empty output means no program is
    // set.
    return !process.readAllStandardOutput().trimmed().isEmpty();
}

UrlHandler setUrlHandler(UrlHandler h)
{
    UrlHandler previous = handler();
    handler() = h ? std::move(h) : UrlHandler(desktopOpen);
    return previous;
}

} // namespace kv
