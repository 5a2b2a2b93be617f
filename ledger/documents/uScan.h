#pragma once
// The scanned copy of a document ('D') or an invoice ('F'): the picture file "SCAN/<kind>_<key>
// <extension>" in the program folder and its p_scan row. The window stores a copy in this order:
// the picture is copied into SCAN/ first, and only a successful copy is recorded; a refused
// statement takes the copied file away again. Values travel as bound parameters.
#include "ledger/core/uBoundStatement.h"

#include <QChar>
#include <QDateTime>
#include <QString>

namespace scan {

using Statement = BoundStatement;

// The folder of the copies, relative to the program folder.
inline const QString Folder = QStringLiteral("SCAN");

// The file name of a copy: kind + "_" + key + extension ("F_1532.jpg").
QString FileName(QChar kind, qint64 recordId, const QString &extension);
// Program-relative path of a copy ("SCAN/F_1532.jpg").
QString RelativePath(QChar kind, qint64 recordId, const QString &extension);

// An extension that may be stored and built into a file name: "." and one to five letters or
// digits (".jpg", ".jpeg", ".PNG"); anything else (a path, blanks, nothing) is refused.
bool IsValidExtension(const QString &extension);
// The extension of a chosen file with its dot (".jpg"), empty when the name has none.
QString ExtensionOf(const QString &fileName);

// The time stamp a copy is stored with: date and time in the program's format
// ("dd.MM.yyyy hh:mm:ss").
QString TimeStamp(const QDateTime &when);

// The row of a record: sca_gid, sca_dat, sca_ext.
Statement SelectRow(QChar kind, qint64 recordId);
// A new copy's row (sca_gid comes from the database).
Statement InsertRow(QChar kind, qint64 recordId, const QString &timeStamp, const QString &extension);
// A replaced copy: the time stamp and the extension of the row change together.
Statement UpdateRow(qint64 scanGid, const QString &timeStamp, const QString &extension);

} // namespace scan
