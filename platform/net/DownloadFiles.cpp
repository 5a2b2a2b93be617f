#include "DownloadFiles.h"

#include <QCryptographicHash>

namespace kv {

QString CnbRatesFileName(const QDate &day)
{
    return DownloadFolder + u'/' + day.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(".txt");
}

QString NbsRatesFileName(const QDate &day)
{
    return DownloadFolder + QStringLiteral("/HISL") + day.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".xml");
}

QString FeedFileName(const QString &url)
{
    const QByteArray digest = QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex();
    return FeedFolder + u'/' + QString::fromLatin1(digest.left(16)) + QStringLiteral(".xml");
}

} // namespace kv
