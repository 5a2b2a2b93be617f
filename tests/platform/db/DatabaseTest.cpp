/*
 * Tests the database layer over Firebird through the fixture's temporary database, each test using
 * one table, t_x, that has a column of every kind the layer reads. It covers transactions and
 * their visibility, NOWAIT conflicts between attachments, and the Win1250 round trip of every byte
 * along with refusal of characters Win1250 lacks. It also covers errors, opening, fields in
 * display forms, named parameters and blobs, read-only and retaining commits, forward-only and
 * on-demand fetching, and cancelling from another thread. The largest tests edit a result's kept
 * rows, replacing, inserting and deleting rows while fetching continues. The last two tests check
 * Decimal arithmetic and the Win1250 conversion's messages on their own.
 */
#include "platform/db/Database.h"
#include "platform/db/Win1250.h"
#include "platform/os/Formats.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <numeric>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace db;

namespace {

// Each test gets a new database file and connection, with t_x created fresh.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The TempDatabase member is constructed before SetUp runs, so its path already exists.
        database = kvtest::connect(file.path());
        kvtest::exec(*database, QStringLiteral("create table t_x (x_gid integer not null primary key, x_txt varchar(300), "
                                               "x_amt numeric(15,2), x_dat date, x_ts timestamp, x_chr char(3), "
                                               "x_dbl double precision, x_blb blob sub_type 1, x_bin blob sub_type 0)"));
    }

    // Opens a separate attachment to the same file, the way another user would connect.
    std::unique_ptr<Database> second()
    {
        return kvtest::connect(file.path());
    }

    kvtest::TempDatabase file;
    // Declared after file, so the connection is destroyed before the temporary database.
    std::unique_ptr<Database> database;
};

TEST_F(DatabaseTest, TransactionsOfOneAttachmentSeeEachOthersRowsOnlyAfterCommit)
{
    Transaction a(database.get()), b(database.get());
    Query qa(database.get(), &a), qb(database.get(), &b);
    qa.SetSQL(QStringLiteral("insert into t_x (x_gid, x_txt) values (1, 'jedna')"));
    qa.ExecSQL();
    // ExecSQL starts the transaction, which stays active until it is committed.
    EXPECT_TRUE(a.Active());

    qb.SetSQL(QStringLiteral("select count(*) from t_x"));
    qb.Open();
    // b cannot see a's uncommitted row.
    EXPECT_EQ(qb.Fields(0).AsInteger(), 0);

    a.Commit();
    EXPECT_FALSE(a.Active());
    // Opening again runs the select anew inside b, which is still active. The row now shows, so b
    // holds no snapshot from its start.
    qb.Open();
    EXPECT_EQ(qb.Fields(0).AsInteger(), 1);
}

TEST_F(DatabaseTest, ConflictWithAnotherUsersUncommittedRowIsRefusedAtOnce)
{
    // Both attachments live on this one thread: a transaction that waited for the other's
    // lock would never come back, so reaching the assertions proves NOWAIT.
    auto other = second();
    // Row 7 is committed before either transaction starts, so both see it.
    kvtest::exec(*database, QStringLiteral("insert into t_x (x_gid, x_txt) values (7, 'sedm')"));

    Transaction mine(database.get()), theirs(other.get());
    Query qm(database.get(), &mine), qt(other.get(), &theirs);
    // Their uncommitted key 2 makes mine fail at once. The engine may report either a lock
    // conflict or a duplicate key.
    qt.SetSQL(QStringLiteral("insert into t_x (x_gid) values (2)"));
    qt.ExecSQL();
    qm.SetSQL(QStringLiteral("insert into t_x (x_gid) values (2)"));
    try {
        qm.ExecSQL();
        FAIL() << "the duplicate key was accepted";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.IsLockConflict() || e.IsUniqueViolation()) << e.Message().toStdString();
    }

    // Their uncommitted update locks row 7 against mine.
    qt.SetSQL(QStringLiteral("update t_x set x_txt = 'jejich' where x_gid = 7"));
    qt.ExecSQL();
    qm.SetSQL(QStringLiteral("update t_x set x_txt = 'moje' where x_gid = 7"));
    try {
        qm.ExecSQL();
        FAIL() << "the locked row was updated";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.IsLockConflict()) << e.Message().toStdString();
    }

    // Once the other user is done, the same statement goes through.
    theirs.Commit();
    // Mine is rolled back, so the next ExecSQL starts a fresh transaction after theirs committed.
    mine.Rollback();
    qm.ExecSQL();
    mine.Commit();
    // Mine committed last, so its text stands.
    EXPECT_EQ(kvtest::scalar(*database, QStringLiteral("select x_txt from t_x where x_gid = 7")), QStringLiteral("moje"));
}

TEST_F(DatabaseTest, EveryByteSurvivesAVarcharColumn)
{
    QByteArray bytes;
    // Every byte value from 1 to 255, one each.
    for (int b = 1; b <= 0xFF; ++b)
        bytes.append(char(b));
    // The same bytes, read as Win1250, give the text that must survive.
    const QString text = fromWin1250(bytes);

    Transaction tr(database.get());
    Query q(database.get(), &tr);
    // Through a parameter ...
    q.SetSQL(QStringLiteral("insert into t_x (x_gid, x_txt) values (1, :txt)"));
    q.ParamByName(QStringLiteral("txt")).SetString(text);
    q.ExecSQL();
    // ... and through a literal in the statement text, apostrophe doubled.
    QString literal = text;
    // Byte 0x27 is an apostrophe and would otherwise end the literal.
    literal.replace(u'\'', QStringLiteral("''"));
    q.SetSQL(QStringLiteral("insert into t_x (x_gid, x_txt) values (2, '") + literal + QStringLiteral("')"));
    q.ExecSQL();
    tr.Commit();

    // Reading through another attachment proves the committed bytes, not anything kept by the
    // writer.
    auto reader = second();
    Transaction rt(reader.get());
    Query r(reader.get(), &rt);
    r.SetSQL(QStringLiteral("select x_txt, char_length(x_txt) from t_x order by x_gid"));
    r.Open();
    for (int row = 0; row < 2; ++row, r.Next()) {
        ASSERT_FALSE(r.Eof());
        // AsBytes gives the column's raw Win1250 bytes; AsString decodes them.
        EXPECT_EQ(r.Fields(0).AsBytes(), bytes) << "row " << row;
        EXPECT_EQ(r.Fields(0).AsString(), text) << "row " << row;
        // 255 characters: each byte is one character, not more.
        EXPECT_EQ(r.Fields(1).AsInteger(), 255);
    }
}

TEST_F(DatabaseTest, FailingStatementRaisesFirebirdsTextAndLeavesTheTransactionUsable)
{
    Transaction tr(database.get());
    Query q(database.get(), &tr);
    q.SetSQL(QStringLiteral("insert into t_x (x_gid) values (1)"));
    q.ExecSQL();
    q.SetSQL(QStringLiteral("insert into t_x (x_gid) values (1)"));
    try {
        q.ExecSQL();
        FAIL();
    } catch (const DbError &e) {
        // Inserting the same key twice is reported as a unique violation.
        EXPECT_TRUE(e.IsUniqueViolation());
        EXPECT_TRUE(e.Message().contains(QLatin1String("PRIMARY or UNIQUE KEY"))) << e.Message().toStdString();
        // With no user exception raised, ExceptionText is empty.
        EXPECT_EQ(e.ExceptionText(), QString()) << "no database exception";
    }
    // A database exception a block raises: its sentence alone, besides the engine's whole text.
    kvtest::exec(*database, QString::fromUtf8("create exception e_x 'Záznam je zamčen jiným programem.'"));
    // The first raises e_x with its declared sentence, the second with a sentence of its own.
    for (const char *raise : {"exception e_x", "exception e_x 'Jiná věta s „uvozovkami“.'"}) {
        q.SetSQL(QStringLiteral("execute block as begin ") + QString::fromUtf8(raise) + QStringLiteral("; end"));
        try {
            q.ExecSQL();
            FAIL();
        } catch (const DbError &e) {
            // "exception e_x" is 13 characters, so only the longer raise text picks the custom
            // sentence.
            const QString sentence = QString::fromUtf8(std::string_view(raise).size() > 14 ? "Jiná věta s „uvozovkami“."
                                                                                            : "Záznam je zamčen jiným programem.");
            EXPECT_EQ(e.ExceptionText(), sentence) << e.Message().toStdString();
            // The whole message also names the exception, in upper case.
            EXPECT_TRUE(e.Message().contains(QLatin1String("E_X"))) << e.Message().toStdString();
        }
    }
    q.SetSQL(QStringLiteral("select nonsense from t_x"));
    try {
        q.Open();
        FAIL();
    } catch (const DbError &e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("NONSENSE"))) << e.Message().toStdString();
        // SqlCode reports the engine's SQL code for the unknown column.
        EXPECT_EQ(e.SqlCode(), -206);
    }
    // None of the failed statements ended the transaction.
    EXPECT_TRUE(tr.Active());
    q.SetSQL(QStringLiteral("insert into t_x (x_gid) values (2)"));
    q.ExecSQL();
    tr.Commit();
    // Row 1, inserted before the failures, commits together with row 2.
    EXPECT_EQ(kvtest::scalar(*database, QStringLiteral("select count(*) from t_x")), QStringLiteral("2"));
}

TEST(DatabaseOpen, MissingDatabaseOrEmptyNameRaises)
{
    QTemporaryDir dir;
    Database database;
    database.SetDatabaseName(dir.filePath(QStringLiteral("NEEXISTUJE.FDB")));
    database.SetParam(QStringLiteral("user_name"), QStringLiteral("SYSDBA"));
    // Open fails on a missing file and leaves the database unconnected.
    EXPECT_THROW(database.Open(), DbError);
    EXPECT_FALSE(database.Connected());
    database.SetDatabaseName(QString());
    // An empty name fails too.
    EXPECT_THROW(database.Open(), DbError);

    Query q(&database);
    q.SetSQL(QStringLiteral("select 1 from rdb$database"));
    // A query on an unopened database fails when it opens.
    EXPECT_THROW(q.Open(), DbError);
}

TEST(DatabaseOpen, BeforeConnectMayChangeNameAndParameters)
{
    kvtest::TempDatabase file;
    Database database;
    database.SetDatabaseName(QStringLiteral("localhost:/nowhere/KVORA.FDB"));
    // Called during Open before connecting, so the unreachable name never gets used.
    database.BeforeConnect = [&](Database &d) {
        d.SetDatabaseName(file.path());
        d.SetParam(QStringLiteral("user_name"), QStringLiteral("SYSDBA"));
    };
    database.Open();
    EXPECT_TRUE(database.Connected());
    EXPECT_EQ(database.DatabaseName(), file.path());
    // Parameter names do not depend on case.
    EXPECT_EQ(database.Param(QStringLiteral("USER_NAME")), QStringLiteral("SYSDBA"));
    database.Close();
    EXPECT_FALSE(database.Connected());
}

TEST_F(DatabaseTest, FieldsReadBackInTheFormsTheWindowsExpect)
{
    kvtest::exec(*database, QStringLiteral("insert into t_x (x_gid, x_txt, x_amt, x_dat, x_ts, x_chr, x_dbl) values "
                                           "(1, 'Žluťoučký kůň', 1234.50, '05.03.2026', '05.03.2026 14:07:09', 'A', 0.25)"));
    kvtest::exec(*database, QStringLiteral("insert into t_x (x_gid, x_amt, x_ts) values (2, -0.05, '31.12.2026')"));
    kvtest::exec(*database, QStringLiteral("insert into t_x (x_gid) values (3)"));

    Transaction tr(database.get());
    Query q(database.get(), &tr);
    q.SetSQL(QStringLiteral("select x_gid, x_txt as \"Název\", x_amt, x_dat, x_ts, x_chr, x_dbl from t_x order by x_gid"));
    q.Open();
    struct Row {
        const char *gid, *txt, *amt, *dat, *ts, *chr, *dbl;
    };
    const Row expected[] = {
        {"1", "Žluťoučký kůň", "1234,5", "05.03.2026", "05.03.2026 14:07:09", "A", "0,25"},
        {"2", "", "-0,05", "", "31.12.2026", "", ""},
        {"3", "", "", "", "", "", ""},
    };
    for (const Row &row : expected) {
        ASSERT_FALSE(q.Eof());
        EXPECT_EQ(q.FieldByName(QStringLiteral("X_GID")).AsString(), QString::fromUtf8(row.gid));
        // The alias is found in lower case, non-ASCII letter included.
        EXPECT_EQ(q.FieldByName(QStringLiteral("název")).AsString(), QString::fromUtf8(row.txt));
        EXPECT_EQ(q.FieldByName(QStringLiteral("x_amt")).AsString(), QString::fromUtf8(row.amt));
        EXPECT_EQ(q.Fields(3).AsString(), QString::fromUtf8(row.dat));
        EXPECT_EQ(q.Fields(4).AsString(), QString::fromUtf8(row.ts));
        // The char(3) value reads back without its padding blanks.
        EXPECT_EQ(q.Fields(5).AsString(), QString::fromUtf8(row.chr));
        EXPECT_EQ(q.Fields(6).AsString(), QString::fromUtf8(row.dbl));
        q.Next();
    }
    EXPECT_TRUE(q.Eof());

    // First returns to row 1 after reading to the end.
    q.First();
    // 1234.50 as the integer 123450 with scale 2.
    EXPECT_EQ(q.Fields(2).AsDecimal(), Decimal(123450, 2));
    EXPECT_EQ(q.Fields(3).AsDate(), QDate(2026, 3, 5));
    EXPECT_EQ(q.Fields(4).AsDateTime(), QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
    EXPECT_TRUE(q.FieldByName(QStringLiteral("x_dat")).IsNull() == false);
    EXPECT_EQ(q.FindField(QStringLiteral("nic")), nullptr);
    // FindField gives null for an unknown name, while FieldByName throws.
    EXPECT_THROW(q.FieldByName(QStringLiteral("nic")), DbError);
    EXPECT_EQ(q.RecordCount(), 3);

    // Field descriptions: alias, table column, kind and size in characters.
    const Field &name = q.Fields(1);
    // FieldName keeps the quoted alias as written; RelationField and RelationName give the
    // underlying column and table.
    EXPECT_EQ(name.FieldName(), QStringLiteral("Název"));
    EXPECT_EQ(name.RelationField(), QStringLiteral("X_TXT"));
    EXPECT_EQ(name.RelationName(), QStringLiteral("T_X"));
    EXPECT_EQ(name.Kind(), FieldKind::String);
    // Size counts characters, as declared in varchar(300).
    EXPECT_EQ(name.Size(), 300);
    EXPECT_EQ(q.Fields(0).Kind(), FieldKind::Integer);
    EXPECT_EQ(q.Fields(2).Kind(), FieldKind::Number);
    EXPECT_EQ(q.Fields(2).Scale(), 2);
    EXPECT_EQ(q.Fields(3).Kind(), FieldKind::Date);
    EXPECT_EQ(q.Fields(4).Kind(), FieldKind::DateTime);
}

TEST_F(DatabaseTest, ParametersByNameForValuesAndBlobs)
{
    QByteArray binary;
    // 70000 bytes whose values repeat in a pattern of 256.
    for (int i = 0; i < 70000; ++i)
        binary.append(char(i * 7));
    // Apostrophes and colons inside a parameter value are never read as SQL.
    const QString longText = QStringLiteral("Řádek s ' apostrofem a :dvojtečkou\r\n").repeated(500);

    Transaction tr(database.get());
    Query q(database.get(), &tr);
    q.SetSQL(QStringLiteral("insert into t_x (x_gid, x_txt, x_amt, x_dat, x_blb, x_bin) "
                            "values (:gid, ':neni_parametr', :amt, :dat, :par, :bin)"));
    // The colon name inside the string literal is not a parameter, which leaves five.
    EXPECT_EQ(q.ParamCount(), 5);
    // Parameter names match regardless of case.
    q.ParamByName(QStringLiteral("GID")).SetInteger(10);
    // Scale 3 is given, and the NUMERIC(15,2) column rounds it.
    q.ParamByName(QStringLiteral("amt")).SetDecimal(*Decimal::parse(QStringLiteral("0,605")));
    q.ParamByName(QStringLiteral("dat")).SetDate(QDate(2026, 12, 12));
    q.ParamByName(QStringLiteral("par")).SetTextBlob(longText);
    q.ParamByName(QStringLiteral("bin")).SetBlob(binary);
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 1);
    // The literal's name cannot be looked up as a parameter.
    EXPECT_THROW(q.ParamByName(QStringLiteral("neni_parametr")), DbError);

    // One name used twice is one parameter; a NULL parameter.
    q.SetSQL(QStringLiteral("insert into t_x (x_gid, x_txt, x_amt) values (:gid, :txt, :gid)"));
    // One value fills both places where :gid stands.
    q.ParamByName(QStringLiteral("gid")).SetInteger(11);
    // Clear binds NULL.
    q.ParamByName(QStringLiteral("txt")).Clear();
    q.ExecSQL();
    tr.Commit();

    q.SetSQL(QStringLiteral("select x_txt, x_amt, x_dat, x_blb, x_bin from t_x where x_gid = :g"));
    // Changing the parameter and opening again runs the select anew.
    q.ParamByName(QStringLiteral("g")).SetInteger(10);
    q.Open();
    EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral(":neni_parametr"));
    // NUMERIC(15,2) rounds 0,605 half away from zero in the database too.
    EXPECT_EQ(q.Fields(1).AsString(), QStringLiteral("0,61"));
    EXPECT_EQ(q.Fields(2).AsDate(), QDate(2026, 12, 12));
    EXPECT_EQ(q.Fields(3).AsString(), longText);
    EXPECT_EQ(q.Fields(3).Kind(), FieldKind::TextBlob);
    EXPECT_EQ(q.Fields(4).AsBytes(), binary);

    q.ParamByName(QStringLiteral("g")).SetInteger(11);
    q.Open();
    EXPECT_TRUE(q.Fields(0).IsNull());
    // The integer 11 in NUMERIC(15,2) reads as "11", with no decimals.
    EXPECT_EQ(q.Fields(1).AsString(), QStringLiteral("11"));
}

TEST_F(DatabaseTest, WithoutParamCheckTheTextGoesAsItStands)
{
    // A procedure body after a leading comment: read for parameters, its ":v" would become '?'.
    const QString body = QStringLiteral("/* verze 2 */ create procedure p_x (a integer) returns (v varchar(10)) as "
                                        "begin v = ':b ?'; if (:a > 1) then v = :v || 'x'; suspend; end");
    Query q(database.get());
    q.SetSQL(body);
    // With the check on, the body cannot run.
    EXPECT_THROW(q.ExecSQL(), DbError);

    q.SetParamCheck(false);
    // The text stays exactly as given.
    EXPECT_EQ(q.SQL(), body);
    EXPECT_EQ(q.ParamCount(), 0);
    // No parameters were read, so no name can be found.
    EXPECT_THROW(q.ParamByName(QStringLiteral("a")), DbError);
    q.ExecSQL();
    // A query with no transaction of its own ran on the default one, which is committed here.
    database->DefaultTransaction()->Commit();
    // p_x(2): 2 > 1, so v becomes ":b ?" followed by "x".
    EXPECT_EQ(kvtest::scalar(*database, QStringLiteral("select v from p_x(2)")), QStringLiteral(":b ?x"));

    // Switched on again, the same query reads parameters.
    q.SetParamCheck(true);
    // With the check on again, :a is read as a parameter.
    q.SetSQL(QStringLiteral("select v from p_x(:a)"));
    q.ParamByName(QStringLiteral("a")).SetInteger(1);
    q.Open();
    // With a = 1 the condition fails, so v stays ":b ?".
    EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral(":b ?"));
}

TEST_F(DatabaseTest, TextThatWin1250CannotHoldIsRefusedBeforeItIsSent)
{
    Transaction tr(database.get());
    Query q(database.get(), &tr);
    q.SetSQL(QStringLiteral("insert into t_x (x_gid, x_txt) values (1, :t)"));
    // "€" exists in Win1250 but "¥" does not.
    q.ParamByName(QStringLiteral("t")).SetString(QStringLiteral("cena 5 €, ale ne ¥"));
    try {
        q.ExecSQL();
        FAIL();
    } catch (const DbError &e) {
        // The message names the character that cannot be sent.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("¥"))) << e.Message().toStdString();
    }
    // A character outside the basic plane is named whole, not half of it.
    q.ParamByName(QStringLiteral("t")).SetString(QStringLiteral("pozdrav 😀"));
    try {
        q.ExecSQL();
        FAIL();
    } catch (const DbError &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Znak „😀“ "))) << e.Message().toStdString();
    }
    // A literal in the statement text is checked as well.
    q.SetSQL(QStringLiteral("insert into t_x (x_gid, x_txt) values (1, 'ŋ')"));
    EXPECT_THROW(q.ExecSQL(), DbError);
    tr.Commit();
    // Nothing reached the table, and the failures left the transaction able to commit.
    EXPECT_EQ(kvtest::scalar(*database, QStringLiteral("select count(*) from t_x")), QStringLiteral("0"));
}

TEST_F(DatabaseTest, AReadOnlyTransactionReadsAndRefusesEveryWrite)
{
    kvtest::exec(*database, QStringLiteral("insert into t_x (x_gid, x_txt) values (1, 'jedna')"));
    Transaction tr(database.get());
    tr.SetReadOnly(true);
    Query q(database.get(), &tr);
    const struct {
        const char *sql;
        bool query;
    } statements[] = {
        {"select x_txt from t_x", true},
        {"  SELECT count(*) from t_x", true},
        {"with r as (select x_gid from t_x) select * from r", true},
        {"update t_x set x_txt = 'dva'", false},
        {"delete from t_x", false},
        {"insert into t_x (x_gid) values (2)", false},
        {"execute block as begin delete from t_x; end", false},
    };
    for (const auto &s : statements) {
        q.SetSQL(QString::fromUtf8(s.sql));
        // IsQuery accepts leading blanks, upper case and a with clause, and takes an execute block
        // as no query.
        EXPECT_EQ(q.IsQuery(), s.query) << s.sql;
        if (!s.query) {
            // Each statement that is not a query is refused in the read-only transaction.
            EXPECT_THROW(q.ExecSQL(), DbError) << s.sql;
        }
    }
    q.SetSQL(QStringLiteral("select x_txt from t_x"));
    q.Open();
    EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("jedna"));
    tr.Commit();
    // The row is unchanged after the refused writes.
    EXPECT_EQ(kvtest::scalar(*database, QStringLiteral("select count(*) from t_x where x_txt = 'jedna'")), QStringLiteral("1"));
}

TEST_F(DatabaseTest, CommitClosesResultsAndCommitRetainingKeepsThem)
{
    for (int i = 1; i <= 3; ++i)
        kvtest::exec(*database, QStringLiteral("insert into t_x (x_gid) values (%1)").arg(i));
    Transaction tr(database.get());
    Query q(database.get(), &tr);
    q.SetSQL(QStringLiteral("select x_gid from t_x order by 1"));
    q.Open();
    // CommitRetaining keeps both the transaction and the open result.
    tr.CommitRetaining();
    EXPECT_TRUE(q.Active());
    q.Next();
    // The cursor continues from the row where it was.
    EXPECT_EQ(q.Fields(0).AsInteger(), 2);
    tr.Commit();
    // A full Commit closes the result and ends the transaction.
    EXPECT_FALSE(q.Active());
    EXPECT_FALSE(tr.Active());
    // The next statement starts the transaction again.
    q.Open();
    EXPECT_TRUE(tr.Active());
    q.Last();
    EXPECT_EQ(q.Fields(0).AsInteger(), 3);
    q.Next();
    EXPECT_TRUE(q.Eof());
    // After Next past the end, the fields still show the last row.
    EXPECT_EQ(q.Fields(0).AsInteger(), 3); // the last row stays current past the end
}

TEST_F(DatabaseTest, ForwardOnlyResultKeepsTheRowItStandsOn)
{
    kvtest::exec(*database, QStringLiteral("execute block as declare i integer = 1; begin "
                                           "while (i <= 600) do begin insert into t_x (x_gid, x_txt) values (:i, 'řádek ' || :i); i = i + 1; end end"));
    for (bool forwardOnly : {false, true}) {
        Transaction tr(database.get());
        Query q(database.get(), &tr);
        // Each pass runs once buffered and once forward-only.
        q.SetUniDirectional(forwardOnly);
        q.SetSQL(QStringLiteral("select x_gid, x_txt from t_x order by x_gid"));
        q.Open();
        int expected = 1;
        while (!q.Eof()) {
            ASSERT_EQ(q.Fields(0).AsInteger(), expected) << forwardOnly;
            ASSERT_EQ(q.Fields(1).AsString(), QStringLiteral("řádek %1").arg(expected));
            ++expected;
            q.Next();
        }
        EXPECT_EQ(expected, 601);
        EXPECT_EQ(q.Fields(0).AsInteger(), 600) << "the last row stays current past the end";
        // Even a forward-only result counts every row it read.
        EXPECT_EQ(q.RecordCount(), 600);
        if (forwardOnly)
            EXPECT_THROW(q.First(), DbError);
        else {
            q.First();
            EXPECT_EQ(q.Fields(0).AsInteger(), 1);
        }
    }
}

// A termination signal frees the GUI thread from a long statement of a CancellableCall: the
// statement is cancelled (or its connection closed) from another thread and fails. Outside a
// CancellableCall nothing is cancelled.
TEST_F(DatabaseTest, ACancellableCallIsFreedFromAnotherThread)
{
    // 600 rows, so a cross join of three copies counts 600 × 600 × 600 = 216,000,000 combinations.
    kvtest::exec(*database, QStringLiteral("execute block as declare i integer = 1; begin "
                                           "while (i <= 600) do begin insert into t_x (x_gid) values (:i); i = i + 1; end end"));
    // Most of a minute when nothing cancels it.
    const QString longStatement = QStringLiteral("select count(*) from t_x a, t_x b, t_x c");
    // With no CancellableCall active, both kinds of signal find nothing to cancel.
    CancelBlockedCalls(false);
    CancelBlockedCalls(true);
    // The fixture's connection still works after them.
    EXPECT_EQ(kvtest::scalar(*database, QStringLiteral("select count(*) from t_x")), QStringLiteral("600"));

    for (bool closeConnection : {false, true}) {
        SCOPED_TRACE(closeConnection);
        // Each round uses its own attachment, so closing the connection leaves the fixture's one
        // alone.
        auto own = second();
        Transaction tr(own.get());
        Query q(own.get(), &tr);
        q.SetSQL(longStatement);
        std::atomic<bool> done{false};
        // Again and again: the statement may not have started when the first one comes.
        std::thread signal([&] {
            while (!done.load()) {
                CancelBlockedCalls(closeConnection);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        {
            // The call is registered only while this object lives, so the signals can reach the
            // statement.
            const CancellableCall call(*own);
            EXPECT_THROW(q.Open(), DbError);
        }
        // Stopped after the call's scope has ended, so later signals have no call to reach.
        done.store(true);
        signal.join();
    }
    EXPECT_EQ(kvtest::scalar(*database, QStringLiteral("select count(*) from t_x")), QStringLiteral("600")) << "other attachments go on";
}

TEST_F(DatabaseTest, ResultFetchedOnDemandAndVisitedByRowNumber)
{
    kvtest::exec(*database, QStringLiteral("execute block as declare i integer = 1; begin "
                                           "while (i <= 600) do begin insert into t_x (x_gid) values (:i); i = i + 1; end end"));
    Transaction tr(database.get());
    Query q(database.get(), &tr);
    q.SetSQL(QStringLiteral("select x_gid from t_x order by x_gid"));
    q.Open();
    // Opening fetches one row, and FetchMore returns the number of rows it added.
    EXPECT_EQ(q.FetchedCount(), 1) << "opening reads the first row only";
    EXPECT_EQ(q.FetchMore(300), 300);
    EXPECT_EQ(q.FetchedCount(), 301);
    EXPECT_FALSE(q.FetchedAll());
    // Record numbers start at 1, and fetching more leaves the current row in place.
    EXPECT_EQ(q.Fields(0).AsInteger(), 1) << "fetching does not move the current row";

    // Record 450 is beyond the 301 rows fetched, so rows are fetched up to it.
    q.SetRecNo(450); // past what was fetched: fetched up to it
    EXPECT_EQ(q.Fields(0).AsInteger(), 450);
    EXPECT_EQ(q.RecNo(), 450);
    q.SetRecNo(2);
    EXPECT_EQ(q.Fields(0).AsInteger(), 2);
    // A record number past the end gives the last row, and the result is then fully fetched.
    q.SetRecNo(1000); // past the end: the last row
    EXPECT_EQ(q.Fields(0).AsInteger(), 600);
    EXPECT_TRUE(q.FetchedAll());
    // Nothing is left to fetch.
    EXPECT_EQ(q.FetchMore(10), 0);

    q.SetSQL(QStringLiteral("select x_gid from t_x where x_gid < 0"));
    q.Open();
    // On an empty result any record number leaves it at Eof.
    q.SetRecNo(5);
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.FetchedCount(), 0);
}

// The rows of a result are kept with each text as long as its value: every value reads back
// whole whatever the rows around it, in any order of visits, and a row read again by its key
// takes its place.
TEST_F(DatabaseTest, RowsKeepEveryValueWhateverItsLengthAndARowMayBeReplaced)
{
    const QString longest(300, u'ř');
    // By i % 5: 0 gives NULL, 1 empty, 2 the full 300 characters, 3 a text with a trailing blank,
    // 4 a run of x's. For example i = 1499 gives 1499 % 300 = 299 x's.
    auto text = [&](int i) -> QString {
        switch (i % 5) {
        case 0: return {};                                  // NULL
        case 1: return QStringLiteral("");                  // empty
        case 2: return longest;                             // the declared length
        case 3: return QStringLiteral("řádek %1 ").arg(i);   // with a trailing blank
        default: return QString(i % 300, u'x');
        }
    };
    Transaction write(database.get());
    Query insert(database.get(), &write);
    insert.SetSQL(QStringLiteral("insert into t_x (x_gid, x_txt, x_chr, x_amt) values (:gid, :txt, :chr, :amt)"));
    for (int i = 1; i <= 3000; ++i) {
        insert.ParamByName(QStringLiteral("gid")).SetInteger(i);
        // The NULL rows are bound with Clear. The null QString text(i) returns for them compares
        // equal to the empty string read back.
        if (i % 5 == 0)
            insert.ParamByName(QStringLiteral("txt")).Clear();
        else
            insert.ParamByName(QStringLiteral("txt")).SetString(text(i));
        insert.ParamByName(QStringLiteral("chr")).SetString(QStringLiteral("a"));
        insert.ParamByName(QStringLiteral("amt")).SetInteger(i);
        insert.ExecSQL();
    }
    write.Commit();

    Transaction tr(database.get());
    Query q(database.get(), &tr);
    // x_again is an expression equal to x_txt, so every row holds two texts of the same length
    // next to each other.
    q.SetSQL(QStringLiteral("select x_gid, x_txt, x_chr, x_amt, x_txt || '' as x_again from t_x order by x_gid"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 3000);
    auto expectRow = [&](int i) {
        q.SetRecNo(i);
        ASSERT_EQ(q.Fields(0).AsInteger(), i);
        // Exactly the multiples of 5 are NULL.
        EXPECT_EQ(q.Fields(1).IsNull(), i % 5 == 0) << i;
        EXPECT_EQ(q.Fields(1).AsString(), text(i)) << i;
        EXPECT_EQ(q.Fields(4).AsString(), text(i)) << i;
        EXPECT_EQ(q.Fields(2).AsString(), QStringLiteral("a"));
        EXPECT_EQ(q.Fields(3).AsInteger(), i);
    };
    // The visits jump between ends and the middle, and some rows are visited again.
    for (int i : {3000, 1, 2, 1500, 2, 1500, 3, 2999, 7, 8, 7})
        expectRow(i);
    for (int i = 1; i <= 3000; i += 37) // the grid's way: a cell of one row, then back to the current
        expectRow(i), expectRow(1500);
    for (int i = 3000; i >= 1; --i) // backwards through every block
        expectRow(i);

    // Rows read again by their key after another user changed them: one among the first rows
    // read long ago, one in the middle and one among the last rows fetched.
    const std::vector<int> changed = {2, 1500, 2999};
    // The change is made through a second attachment.
    kvtest::exec(*second(), QStringLiteral("update t_x set x_txt = 'jiný text', x_amt = 99 where x_gid in (2, 1500, 2999)"));
    Query row(database.get(), &tr);
    row.SetSQL(QStringLiteral("select x_gid, x_txt, x_chr, x_amt, x_txt || '' as x_again from t_x where x_gid = :gid"));
    for (const int i : changed) {
        row.ParamByName(QStringLiteral("gid")).SetInteger(i);
        row.Open();
        q.SetRecNo(i);
        // ReplaceCurrentRow puts the single row of a result with the same fields in place of the
        // current row.
        ASSERT_TRUE(q.ReplaceCurrentRow(row));
        // Closing the source does not undo the replaced values, as expectChanged shows.
        row.Close();
    }
    auto expectChanged = [&](int i) {
        q.SetRecNo(i);
        EXPECT_EQ(q.Fields(0).AsInteger(), i);
        EXPECT_EQ(q.Fields(1).AsString(), QStringLiteral("jiný text")) << i;
        EXPECT_EQ(q.Fields(3).AsInteger(), 99) << i;
    };
    // Every other row still reads as before, in whichever block it lies.
    for (int i = 3000; i >= 1; --i) {
        if (std::find(changed.begin(), changed.end(), i) != changed.end())
            expectChanged(i);
        else
            expectRow(i);
    }

    // A result of other fields does not replace a row.
    Query other(database.get(), &tr);
    // x_dat in place of x_again makes the fields differ, so the replacement is refused.
    other.SetSQL(QStringLiteral("select x_gid, x_txt, x_chr, x_amt, x_dat from t_x where x_gid = 2"));
    other.Open();
    q.SetRecNo(2);
    EXPECT_FALSE(q.ReplaceCurrentRow(other));
    q.SetRecNo(2);
    // Row 2 keeps the text it was given earlier.
    EXPECT_EQ(q.Fields(1).AsString(), QStringLiteral("jiný text"));
}

// Rows read by another statement are put in anywhere and rows taken out anywhere while the
// result is still being fetched: every row reads back in the order the result then shows, forwards
// and backwards through the blocks, the current row keeps its record, and rows fetched later
// follow the last one.
TEST_F(DatabaseTest, RowsMayBePutInAndTakenOutAnywhereWhileTheResultIsFetched)
{
    kvtest::exec(*database, QStringLiteral("execute block as declare i integer = 1; begin while (i <= 3000) do begin "
                                           "insert into t_x (x_gid, x_txt) values (:i, 'řádek ' || :i); i = i + 1; end end"));
    Transaction tr(database.get());
    Query q(database.get(), &tr);
    q.SetSQL(QStringLiteral("select x_gid, x_txt from t_x order by x_gid"));
    q.Open();
    // The first row plus 1499 gives 1500.
    q.FetchMore(1499); // 1500 rows of 3000 fetched: one block full, one open
    ASSERT_EQ(q.FetchedCount(), 1500);
    std::vector<int> shown(1500);
    // shown holds the expected x_gid for each record number, starting from 1 to 1500.
    std::iota(shown.begin(), shown.end(), 1);

    // A row put in reads as the source's row: the key given plus 10000.
    Query source(database.get(), &tr);
    // Adding 10000 keeps inserted rows apart from fetched ones, while x_txt keeps the source row's
    // text; expectShown recovers it with % 10000.
    source.SetSQL(QStringLiteral("select cast(x_gid + 10000 as integer) as x_gid, x_txt from t_x where x_gid = :gid"));
    // InsertRow puts the source's row at recNo and makes it current. recNo may be one past the
    // last row, to append.
    auto put = [&](int recNo, int gid) {
        source.ParamByName(QStringLiteral("gid")).SetInteger(gid);
        source.Open();
        ASSERT_TRUE(q.InsertRow(recNo, source)) << recNo;
        source.Close();
        shown.insert(shown.begin() + (recNo - 1), gid + 10000);
        EXPECT_EQ(q.RecNo(), recNo);
        EXPECT_EQ(q.Fields(0).AsInteger(), gid + 10000);
    };
    // Stands on the row after recNo, or on recNo when it is the last row, and remembers its key.
    auto takeOut = [&](int recNo) {
        const bool rowAfter = recNo < int(shown.size());
        q.SetRecNo(rowAfter ? recNo + 1 : recNo);
        const qint64 stayed = q.Fields(0).AsInteger();
        ASSERT_TRUE(q.DeleteRow(recNo)) << recNo;
        shown.erase(shown.begin() + (recNo - 1));
        if (rowAfter) {
            // The records after the deleted one move down by one, yet the current row shows the
            // same record.
            EXPECT_EQ(q.Fields(0).AsInteger(), stayed) << "the current row keeps its record";
        }
    };
    auto expectShown = [&] {
        // Rows put in or taken out change the fetched count one for one.
        ASSERT_EQ(q.FetchedCount(), int(shown.size()));
        for (int i = int(shown.size()); i >= 1; --i) {
            q.SetRecNo(i);
            // Checked backwards from the last record, then forwards in steps of 97.
            ASSERT_EQ(q.Fields(0).AsInteger(), shown[size_t(i - 1)]) << i;
            const int gid = shown[size_t(i - 1)] % 10000;
            ASSERT_EQ(q.Fields(1).AsString(), QStringLiteral("řádek %1").arg(gid)) << i;
        }
        for (int i = 1; i <= int(shown.size()); i += 97)
            ASSERT_EQ((q.SetRecNo(i), q.Fields(0).AsInteger()), shown[size_t(i - 1)]) << i;
    };

    // Sizes: 1500, then after the four puts 1501, 1502, 1503 and 1504, so the fourth put appends
    // after row 1503. shown mirrors each step, whatever row it hits.
    put(1, 1);          // before the first row
    put(700, 2);        // inside the first block
    put(1025, 3);       // where the first block ends
    put(1504, 4);       // after the last row fetched
    takeOut(2);         // a fetched row
    takeOut(700);       // the row put in there
    takeOut(1400);      // in the open block
    put(1400, 5);       // where a row was taken out
    expectShown();

    // The rest of the result follows the last row shown, whatever was put in or taken out.
    q.FetchMore(5000);
    // Asking for 5000 fetches the remaining 1500. They come after the last row shown, not after
    // the fetched row 1500.
    for (int gid = 1501; gid <= 3000; ++gid)
        shown.push_back(gid);
    expectShown();
    // Deleting the last row makes the one before it current, and that row is now the last.
    takeOut(int(shown.size())); // the last row: the one before it is current
    EXPECT_EQ(q.Fields(0).AsInteger(), shown.back());
    // One past the last record appends.
    put(int(shown.size()) + 1, 6); // appended after the last row
    source.ParamByName(QStringLiteral("gid")).SetInteger(7);
    source.Open();
    // Record 3 holds a row put in earlier, and it is replaced by the source row for gid 7.
    q.SetRecNo(3); // a row put in replaced by another read
    ASSERT_TRUE(q.ReplaceCurrentRow(source));
    shown[2] = 10007;
    source.Close();
    expectShown();

    // Out of range, or a source of other fields: nothing changes.
    Query other(database.get(), &tr);
    other.SetSQL(QStringLiteral("select x_gid, x_amt from t_x where x_gid = 1"));
    other.Open();
    // A source with other fields, record number 0, or a record past the end is refused, and
    // nothing changes.
    EXPECT_FALSE(q.InsertRow(2, other));
    EXPECT_FALSE(q.InsertRow(0, source));
    EXPECT_FALSE(q.DeleteRow(int(shown.size()) + 1));
    EXPECT_FALSE(q.DeleteRow(0));
    expectShown();

    // Taking out the last row kept fetches the next one in its place.
    Query part(database.get(), &tr);
    part.SetSQL(QStringLiteral("select x_gid, x_txt from t_x order by x_gid"));
    part.Open();
    // A fresh result has only its first row fetched.
    ASSERT_EQ(part.FetchedCount(), 1);
    ASSERT_TRUE(part.DeleteRow(1));
    // Deleting the only kept row fetches the next one in its place, so the count stays 1.
    EXPECT_EQ(part.FetchedCount(), 1);
    EXPECT_EQ(part.Fields(0).AsInteger(), 2);
}

TEST_F(DatabaseTest, StoredProcedureOutputReadByName)
{
    kvtest::exec(*database, QStringLiteral("create generator g_x"));
    kvtest::exec(*database, QStringLiteral("create procedure sp_x_ins returns (id integer) as "
                                           "begin id = gen_id(g_x, 1); end"));
    StoredProc sp(database.get(), database->DefaultTransaction());
    sp.SetStoredProcName(QStringLiteral("SP_X_INS"));
    // ExecProc fills the output parameters, which are read by name.
    sp.ExecProc();
    qint64 first = sp.ParamByName(QStringLiteral("ID")).AsInteger();
    sp.ExecProc();
    // Each call advances the generator by one.
    EXPECT_EQ(sp.ParamByName(QStringLiteral("id")).AsInteger(), first + 1);
    EXPECT_THROW(sp.ParamByName(QStringLiteral("nic")), DbError);

    // A name with more SQL after it is refused.
    sp.SetStoredProcName(QStringLiteral("SP_X_INS; delete from t_x"));
    EXPECT_THROW(sp.ExecProc(), DbError);
}

TEST_F(DatabaseTest, DefaultTransactionServesQueriesThatNameNone)
{
    Query q(database.get());
    ASSERT_NE(database->DefaultTransaction(), nullptr);
    q.SetSQL(QStringLiteral("insert into t_x (x_gid) values (5)"));
    q.ExecSQL();
    // A query naming no transaction starts the default one.
    EXPECT_TRUE(database->DefaultTransaction()->Active());
    q.SetSQL(QStringLiteral("select x_gid from t_x"));
    q.Open();
    database->DefaultTransaction()->Commit();
    // Committing the default transaction closes the query opened on it.
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(kvtest::scalar(*database, QStringLiteral("select count(*) from t_x")), QStringLiteral("1"));
}

TEST_F(DatabaseTest, ComponentsMayGoAwayInAnyOrder)
{
    {
        // A query that ran on the default transaction and is gone before that transaction ends.
        Query q(database.get());
        q.SetSQL(QStringLiteral("select count(*) from t_x"));
        // The query is destroyed while its result is still open on the default transaction, which
        // must still commit.
        q.Open();
    }
    database->DefaultTransaction()->Commit();

    auto other = second();
    auto *q = new Query(other.get());
    auto *tr = new Transaction(other.get());
    q->SetSQL(QStringLiteral("select count(*) from t_x"));
    q->Open();
    // Deleting a transaction the query does not use leaves the query open.
    delete tr;
    // The database goes first, and Close and delete on its query must still work.
    other.reset(); // the database before its query
    q->Close();
    delete q;
}

TEST(Decimal, ParsesRoundsAndComputesExactly)
{
    struct Case {
        const char *text;
        int scale;
        const char *rounded;
    };
    const Case cases[] = {
        {"0,605", 2, "0,61"},   {"-0,605", 2, "-0,61"}, {"1.005", 2, "1,01"},  {"2,5", 0, "3"},
        {"-2,5", 0, "-3"},      {"2,4999", 0, "2"},     {"+12", 2, "12,00"},   {" 7,1 ", 1, "7,1"},
        {"1234567890123,45", 1, "1234567890123,5"},
    };
    for (const Case &c : cases) {
        auto d = Decimal::parse(QString::fromUtf8(c.text));
        ASSERT_TRUE(d) << c.text;
        // A true second argument keeps every digit of the scale, so 12 at scale 2 gives "12,00".
        EXPECT_EQ(d->rounded(c.scale).toString(u',', true), QString::fromUtf8(c.rounded)) << c.text;
    }
    // Refused: empty text, two separators, letters, a blank inside the number, a bare sign or
    // separator, and exponent notation.
    for (const char *bad : {"", "1,2,3", "abc", "1 000", "-", ",", "1e5"})
        EXPECT_FALSE(Decimal::parse(QString::fromUtf8(bad))) << bad;

    // Binary floating point gets 0.605 * 100 wrong; the decimal path does not.
    EXPECT_EQ(Decimal::fromDouble(0.605, 2), Decimal(61, 2));
    // Rounding is half away from zero for negative values too: -1,005 becomes -1,01.
    EXPECT_EQ(Decimal::fromDouble(-1.005, 2), Decimal(-101, 2));
    // 21 % VAT of 10,05: 2,1105 -> 2,11; of 0,50: 0,105 -> 0,11.
    Decimal rate(21, 2);
    EXPECT_EQ((Decimal(1005, 2) * rate).rounded(2), Decimal(211, 2));
    EXPECT_EQ((Decimal(50, 2) * rate).rounded(2), Decimal(11, 2));
    // 100 / 3 = 33,33. -1 / 8 = -0,125, which rounds away from zero to -0,13.
    EXPECT_EQ(Decimal::divide(Decimal(100, 0), Decimal(3, 0), 2), Decimal(3333, 2));
    EXPECT_EQ(Decimal::divide(Decimal(-1, 0), Decimal(8, 0), 2), Decimal(-13, 2));
    // Dividing by zero throws DbError, whatever scale the zero has.
    EXPECT_THROW(Decimal::divide(Decimal(1, 0), Decimal(0, 2), 2), DbError);
    // 1,50 + 0,5 equals 2 at scale 0; scale plays no part in equality.
    EXPECT_EQ(Decimal(150, 2) + Decimal(5, 1), Decimal(2, 0));
    EXPECT_LT(Decimal(-1, 0), Decimal(1, 3));
    // By default toString uses a comma and drops trailing zeros.
    EXPECT_EQ(Decimal(123450, 2).toString(), QStringLiteral("1234,5"));
    EXPECT_EQ(Decimal(-5, 2).toString(u'.'), QStringLiteral("-0.05"));
}

TEST(Win1250, CharacterTheConnectionCannotCarryIsADbError)
{
    // One character Win1250 lacks refuses the whole text.
    EXPECT_THROW(toWin1250(QStringLiteral("aŋ")), DbError);
    // Four Czech letters give four single bytes.
    EXPECT_EQ(toWin1250(QStringLiteral("Šščř")), QByteArray("\x8a\x9a\xe8\xf8"));
    // A character is named as shown with its code; one that cannot be seen (a lone surrogate, a
    // zero-width space, a control) by its code alone, never with the character after it.
    const struct {
        QString text;
        QString named;
    } cases[] = {
        {QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b"), QStringLiteral("Znak U+D800 nelze")},
        {QStringLiteral("a\u200Bb"), QStringLiteral("Znak U+200B nelze")},
        {QStringLiteral("a\u0085b"), QStringLiteral("Znak U+0085 nelze")},
        {QStringLiteral("a\u2003b"), QStringLiteral("Znak U+2003 nelze")},
        {QStringLiteral("aŋ"), QStringLiteral("Znak „ŋ“ (U+014B) nelze")},
    };
    for (const auto &c : cases) {
        try {
            toWin1250(c.text);
            ADD_FAILURE() << "no error";
        } catch (const DbError &e) {
            // Only the beginning of the message is fixed, with the character's name first.
            EXPECT_TRUE(e.Message().startsWith(c.named)) << e.Message().toStdString();
        }
    }
}

} // namespace
