#include "OpenUrl.h"

#include <QDesktopServices>
#include <QGuiApplication>

namespace kv {
namespace {

bool desktopOpen(const QUrl &url)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        qWarning("OpenUrl: no desktop on the offscreen platform, not opened: %s", qPrintable(url.toString()));
        return false;
    }
    return QDesktopServices::openUrl(url);
}

UrlHandler &handler()
{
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

UrlHandler setUrlHandler(UrlHandler h)
{
    UrlHandler previous = handler();
    handler() = h ? std::move(h) : UrlHandler(desktopOpen);
    return previous;
}

} // namespace kv
