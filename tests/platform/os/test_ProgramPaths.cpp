#include "platform/os/ProgramPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ProgramPaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = kv::programDir();
        ASSERT_TRUE(dir.isValid());
        root = dir.path();
        for (const char *path : {"DATA/KVORA.FDB", "Formuláře/Faktura.pts", "kvora.ini", "Both/a.txt"}) {
            const QString full = root + u'/' + QString::fromUtf8(path);
            QDir().mkpath(QFileInfo(full).path());
            QFile file(full);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        QDir().mkpath(root + QStringLiteral("/BOTH"));
    }
    void TearDown() override { kv::setProgramDir(saved); }

    QTemporaryDir dir;
    QString root;
    QString saved;
};

TEST_F(ProgramPaths, ProgramDirIsTheCurrentDirectoryUntilSet)
{
    EXPECT_EQ(saved, QDir::currentPath());
    kv::setProgramDir(root + QStringLiteral("/"));
    EXPECT_EQ(kv::programDir(), root);
}

TEST_F(ProgramPaths, ComponentsResolveIgnoringCaseAndMissingOnesKeepTheirSpelling)
{
    struct Case {
        const char *asked;
        const char *found;
    };
    const Case cases[] = {
        {"DATA/KVORA.FDB", "DATA/KVORA.FDB"},
        {"Data/kvora.fdb", "DATA/KVORA.FDB"},
        {"Kvora.ini", "kvora.ini"},
        {"FORMULÁŘE/faktura.PTS", "Formuláře/Faktura.pts"},
        {"formuláře/", "Formuláře"},
        {"data/KVORA.GBK", "DATA/KVORA.GBK"},         // a file to be created in an existing folder
        {"data/Nová/x.txt", "DATA/Nová/x.txt"},       // nothing below a missing folder is looked up
        {"SCAN/F_1.jpg", "SCAN/F_1.jpg"},
        {"Both/a.txt", "Both/a.txt"},                 // the exact spelling wins over another case
        {"BOTH", "BOTH"},
        {"DATA//./KVORA.FDB", "DATA/KVORA.FDB"},
    };
    kv::setProgramDir(root);
    for (const Case &c : cases) {
        const QString asked = QString::fromUtf8(c.asked);
        EXPECT_EQ(kv::programPath(asked), root + u'/' + QString::fromUtf8(c.found)) << c.asked;
        EXPECT_EQ(kv::resolvePath(root, asked), kv::programPath(asked)) << c.asked;
    }
}

TEST_F(ProgramPaths, AbsolutePathIsResolvedOnItsOwn)
{
    kv::setProgramDir(QStringLiteral("/nonexistent"));
    const QString lower = (root + QStringLiteral("/data/kvora.fdb"));
    EXPECT_EQ(kv::programPath(lower), root + QStringLiteral("/DATA/KVORA.FDB"));
}

} // namespace
