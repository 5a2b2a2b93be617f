/*
 * Builds the file names, paths, time stamps and p_scan statements of a record's scanned copy. A
 * file name joins the kind letter, an underscore, the record key and the extension. Each statement
 * binds all of its values as parameters.
 */
#include "uScan.h"

#include "platform/os/Formats.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace scan {

QString FileName(QChar kind, qint64 recordId, const QString &extension)
{
    return QString(kind) + u'_' + QString::number(recordId) + extension;
}

QString RelativePath(QChar kind, qint64 recordId, const QString &extension)
{
    return Folder + u'/' + FileName(kind, recordId, extension);
}

bool IsValidExtension(const QString &extension)
{
    // The pattern is anchored, so the whole extension must be a dot and one to five letters or
    // digits; ".tar.gz", "./x" and "." fail.
    static const QRegularExpression valid(QRegularExpression::anchoredPattern(QStringLiteral("\\.[A-Za-z0-9]{1,5}")));
    return valid.match(extension).hasMatch();
}

QString ExtensionOf(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    // QFileInfo::suffix takes the text after the last dot, so "a.tar.gz" gives ".gz", and a name
    // without a dot gives an empty string.
    return suffix.isEmpty() ? QString() : u'.' + suffix;
}

QString TimeStamp(const QDateTime &when)
{
    return when.toString(kv::formats().shortDateFormat + QStringLiteral(" hh:mm:ss"));
}

Statement SelectRow(QChar kind, qint64 recordId)
{
    return {QStringLiteral("select sca_gid, sca_dat, sca_ext from p_scan where sca_typ = ? and sca_for_gid = ?"),
            {QString(kind), recordId}};
}

Statement InsertRow(QChar kind, qint64 recordId, const QString &timeStamp, const QString &extension)
{
    return {QStringLiteral("insert into p_scan (sca_typ, sca_for_gid, sca_dat, sca_ext) values (?, ?, ?, ?)"),
            {QString(kind), recordId, timeStamp, extension}};
}

Statement UpdateRow(qint64 scanGid, const QString &timeStamp, const QString &extension)
{
    return {QStringLiteral("update p_scan set sca_dat = ?, sca_ext = ? where sca_gid = ?"), {timeStamp, extension, scanGid}};
}

} // namespace scan
