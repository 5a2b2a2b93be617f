// Several users of one database through the Firebird server on 127.0.0.1.
#include "platform/db/Database.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (kvtest::serverPassword().isEmpty())
            GTEST_SKIP() << "no Firebird server is installed here (scripts/setup.sh installs it)";
    }
};

TEST_F(ServerTest, TwoUsersThroughTheServerSeeCommittedRowsAndConflictAtOnce)
{
    kvtest::ServerDatabase file;
    auto first = kvtest::connectServer(file.name());
    auto second = kvtest::connectServer(file.name());
    kvtest::exec(*first, QStringLiteral("create table t_x (x_gid integer not null primary key, x_txt varchar(40))"));

    Transaction a(first.get()), b(second.get());
    Query qa(first.get(), &a), qb(second.get(), &b);
    qa.SetSQL(QStringLiteral("insert into t_x values (1, 'Žluťoučký kůň')"));
    qa.ExecSQL();
    qb.SetSQL(QStringLiteral("insert into t_x values (1, 'druhý')"));
    EXPECT_THROW(qb.ExecSQL(), DbError) << "the other user's uncommitted key is refused at once";
    b.Rollback();
    a.Commit();
    EXPECT_EQ(kvtest::scalar(*second, QStringLiteral("select x_txt from t_x where x_gid = 1")), QStringLiteral("Žluťoučký kůň"));
}

TEST_F(ServerTest, WrongPasswordIsRefused)
{
    kvtest::ServerDatabase file;
    Database database;
    database.SetDatabaseName(file.name());
    database.SetParam(QStringLiteral("user_name"), QStringLiteral("SYSDBA"));
    database.SetParam(QStringLiteral("password"), kvtest::serverPassword() + QStringLiteral("x"));
    EXPECT_THROW(database.Open(), DbError);
}

} // namespace
