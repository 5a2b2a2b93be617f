#pragma once
// Small helpers of the office tests.
#include "platform/office/OfficeError.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace officetest {

// The error a call throws; a test failure when it throws none.
template <typename F>
office::OfficeError errorOf(F call)
{
    try {
        call();
    } catch (const office::OfficeError &e) {
        return e;
    }
    ADD_FAILURE() << "no OfficeError";
    return office::OfficeError(office::ErrorCode::BadArgument, QString());
}

inline void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

} // namespace officetest
