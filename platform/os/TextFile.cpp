#include "TextFile.h"

#include "Win1250.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace kv {

QString DecodeText(const QByteArray &bytes)
{
    // The mark is taken off as bytes: a file that starts with it and is no valid UTF-8 further
    // on would otherwise begin with its three WIN1250 characters.
    const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(body);
    return utf8.hasError() ? fromWin1250(body) : text;
}

std::optional<QString> ReadTextFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString text = DecodeText(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

bool WriteTextFile(const QString &path, const QString &text, QString *error)
{
    QString crlf = text;
    crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        const QByteArray bytes = crlf.toUtf8();
        if (file.write(bytes) == bytes.size() && file.commit())
            return true;
    }
    if (error)
        *error = file.errorString();
    file.cancelWriting();
    return false;
}

} // namespace kv
