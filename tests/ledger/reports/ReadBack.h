#pragma once
// A workbook the windows handed to the recording office, read back by LibreOffice from a file.
#include "platform/office/Workbook.h"
#include "tests/support/OfficeReader.h"

#include <QFile>
#include <QTemporaryDir>

namespace kvtest {

inline QList<ReadSheet> readBack(const office::Workbook &book)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("readback.xlsx"));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(book.toData()) < 0)
        return {};
    f.close();
    return readWorkbook(file);
}

} // namespace kvtest
