#pragma once
// What no download may ever write: a file the update window runs or reads. Every name the
// downloads' own naming routines give, for every day of several decades and for feed addresses
// that name those files, is compared with the update package's files (ignoring case, as the
// programs find them).
#include "common/service/uUpdateRun.h"
#include "platform/net/DownloadFiles.h"

#include <QDate>
#include <QStringList>

#include <gtest/gtest.h>

namespace updatetest {

inline void expectNoDownloadWritesTheUpdate(const UpdateSettings &settings)
{
    const QStringList protectedFiles = {settings.ScriptFile.toLower(), settings.IniUpdateFile.toLower(),
                                        settings.ProgramIniFile.toLower()};
    ASSERT_TRUE(protectedFiles.first().startsWith(kv::DownloadFolder + u'/'));
    auto check = [&](const QString &written) {
        EXPECT_FALSE(protectedFiles.contains(written.toLower())) << written.toStdString();
    };
    for (QDate day(1990, 1, 1); day <= QDate(2060, 12, 31); day = day.addDays(1)) {
        check(kv::CnbRatesFileName(day));
        check(kv::NbsRatesFileName(day));
    }
    for (const QString &url : {QStringLiteral("http://127.0.0.1/") + settings.ScriptFile,
                               QStringLiteral("https://example.cz/internet/updates.sql"), settings.ScriptFile,
                               QStringLiteral("http://example.cz/rss?file=../") + settings.ScriptFile,
                               QStringLiteral("http://example.cz/") + settings.IniUpdateFile}) {
        const QString feed = kv::FeedFileName(url);
        check(feed);
        EXPECT_TRUE(feed.startsWith(kv::FeedFolder + u'/')) << feed.toStdString();
    }
}

} // namespace updatetest
