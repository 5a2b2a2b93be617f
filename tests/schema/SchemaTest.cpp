// The delivered database: its tables and procedures, the keys it hands out, the edit lock,
// the substr function, the delivered rows and what goes with a deleted invoice or document.
#include "platform/db/Database.h"
#include "tests/support/Fixtures.h"

#include <QMap>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

using namespace db;

namespace {

// Each test gets a fresh database, as in the other schema tests. rows returns a whole result as
// text, and newKey draws a key from a stored procedure.
class SchemaTest : public ::testing::Test {
protected:
    void SetUp() override { database = kvtest::connect(file.path()); }

    QString scalar(const QString &sql) { return kvtest::scalar(*database, sql); }
    void exec(const QString &sql) { kvtest::exec(*database, sql); }

    // The rows of a query, each as its fields' texts.
    QList<QStringList> rows(const QString &sql)
    {
        // Each call runs in its own transaction, committed after all rows are read. Every field is
        // read as text, so results compare with QStringList literals.
        Transaction tr(database.get());
        Query q(database.get(), &tr);
        q.SetSQL(sql);
        q.Open();
        QList<QStringList> result;
        for (; !q.Eof(); q.Next()) {
            QStringList row;
            for (int i = 0; i < q.FieldCount(); ++i)
                row << q.Fields(i).AsString();
            result << row;
        }
        tr.Commit();
        return result;
    }

    QString newKey(const QString &procedure)
    {
        // Runs on the database's default transaction and returns the output parameter ID as text.
        StoredProc sp(database.get(), database->DefaultTransaction());
        sp.SetStoredProcName(procedure);
        sp.ExecProc();
        return sp.ParamByName(QStringLiteral("ID")).AsString();
    }

    // Declared before database, so the connection is destroyed before the temporary file.
    kvtest::TempDatabase file;
    std::unique_ptr<Database> database;
};

// Every column that the ledger reads or writes, table by table.
const QMap<QString, QStringList> &ledgerTables()
{
    // Compared as sets, so column order doesn't matter, but a missing or extra column fails.
    static const QMap<QString, QStringList> tables = {
        {"T_DOKLADY", {"DOK_GID", "DOK_CIS", "DOK_DAT", "DOK_DEF_GID", "DOK_PAR_GID", "DOK_UNI_GID", "DOK_UCK_GID",
                       "DOK_UCT_GID", "DOK_WHY", "DOK_SLO", "DOK_DPH", "DOK_SUM", "DOK_PBD", "DOK_PDA", "DOK_ZDP",
                       "DOK_CAC", "DOK_STA", "DOK_POK", "DOK_PLA", "DOK_POZ", "DOK_KSY", "DOK_VSY", "DOK_DZP",
                       "DOK_DSP", "DOK_DUH"}},
        {"T_FAKTURY", {"FAK_GID", "FAK_CIS", "FAK_DVY", "FAK_DSP", "FAK_DZD", "FAK_DEF_GID", "FAK_PAR_GID",
                       "FAK_UCT_GID", "FAK_UNI_GID", "FAK_CCS", "FAK_CCB", "FAK_CCD", "FAK_CC0", "FAK_CB5", "FAK_CD5",
                       "FAK_CC5", "FAK_CB2", "FAK_CD2", "FAK_CC2", "FAK_DP0", "FAK_MIN", "FAK_MAX", "FAK_IC",
                       "FAK_DIC", "FAK_ULI", "FAK_PSC", "FAK_OBE", "FAK_DOD", "FAK_UHR", "FAK_KSY", "FAK_POZ",
                       "FAK_STA"}},
        {"T_RADKY", {"RAD_GID", "RAD_FAK_GID", "RAD_TXT", "RAD_MNO", "RAD_DAN", "RAD_CKS", "RAD_CBD", "RAD_CDA",
                     "RAD_CDP", "RAD_POZ", "RAD_STA"}},
        {"M_DOKFAK", {"MDF_DOK_GID", "MDF_FAK_GID", "MDF_UNI_GID"}},
        {"T_DEF", {"DEF_GID", "DEF_TYP_GID", "DEF_UNI_GID", "DEF_UCT_GID", "DEF_PFX", "DEF_RAD", "DEF_STA"}},
        {"T_TYP", {"TYP_GID", "TYP_NAZ", "TYP_TYP", "TYP_STA"}},
        {"T_UCTY", {"UCT_GID", "UCT_TIT", "UCT_CIS", "UCT_MEN", "UCT_BAN_GID", "UCT_UNI_GID"}},
        {"T_UCKODY", {"UCK_GID", "UCK_KOD", "UCK_NAZ", "UCK_TYP", "UCK_ZDP", "UCK_STA"}},
        {"T_UNITY", {"UNI_GID", "UNI_JME", "UNI_PRI", "UNI_TIT", "UNI_IC", "UNI_DIC", "UNI_REG", "UNI_ADR",
                     "UNI_OBE", "UNI_PSC", "UNI_EMA", "UNI_TEL", "UNI_MOB", "UNI_DPH", "UNI_POZ", "UNI_STA"}},
        {"T_PARTNERI", {"PAR_GID", "PAR_FIR", "PAR_IC", "PAR_DIC", "PAR_SID", "PAR_ULI", "PAR_PSC", "PAR_OBE",
                        "PAR_TEL", "PAR_EMA", "PAR_REG", "PAR_DPH", "PAR_TYP"}},
        {"T_BANKY", {"BAN_GID", "BAN_KOD", "BAN_ZKR", "BAN_TIT"}},
        {"T_KS", {"KS_GID", "KS_KOD", "KS_TXT"}},
        {"T_PSC", {"PSC_GID", "PSC_PSC", "PSC_OBC", "PSC_POS", "PSC_KOD", "PSC_OKR"}},
        {"T_DIC", {"DIC_KOD", "DIC_POP"}},
        {"T_NEPDOK", {"NEP_GID", "NEP_DAT", "NEP_NTD_GID", "NEP_PAR_GID", "NEP_POZ", "NEP_UNI_GID", "NEP_TXT"}},
        {"T_NEPTYPDOK", {"NTD_GID", "NTD_TIT"}},
        {"T_SESTAVY", {"SES_GID", "SES_TYP", "SES_TIT", "SES_SES", "SES_SQL"}},
        {"T_KALENDAR", {"KAL_GID", "KAL_DAT", "KAL_DAN_GID", "KAL_POP"}},
        {"T_DANE", {"DAN_GID", "DAN_POP"}},
        {"P_SCAN", {"SCA_GID", "SCA_TYP", "SCA_FOR_GID", "SCA_DAT", "SCA_EXT"}},
        {"S_INFO", {"INF_TXT", "INF_USR"}},
        {"S_CACHE", {"CAC_TAB", "CAC_TGI", "CAC_ATT"}},
        {"S_UPDATES", {"UPD_CIS", "UPD_POP", "UPD_DAT"}},
    };
    return tables;
}

// The key-drawing procedures checked one by one in KeyProceduresTakeNoInputAndGiveIncreasingKeys.
const QStringList keyProcedures = {"SP_DOK_INS", "SP_FAK_INS", "SP_UCT_INS", "SP_UNI_INS", "SP_SES_INS"};

TEST_F(SchemaTest, EveryLedgerTableHasExactlyTheColumnsTheProgramUses)
{
    // One system-table query per listed table; the table name goes into the failure message.
    for (auto it = ledgerTables().begin(); it != ledgerTables().end(); ++it) {
        QSet<QString> actual;
        for (const QStringList &row : rows("select trim(rdb$field_name) from rdb$relation_fields where rdb$relation_name = '"
                                           + it.key() + "'"))
            actual << row[0];
        QSet<QString> expected(it.value().begin(), it.value().end());
        EXPECT_EQ(actual, expected) << it.key().toStdString();
    }
}

TEST_F(SchemaTest, AmountsAreExactDecimalsAndNoLedgerColumnIsFloatingPoint)
{
    // Field types 10 and 27 are FLOAT and DOUBLE PRECISION.
    EXPECT_EQ(scalar("select count(*) from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                     "join rdb$relations r on r.rdb$relation_name = rf.rdb$relation_name "
                     "where coalesce(r.rdb$system_flag, 0) = 0 and f.rdb$field_type in (10, 27)"),
              "0");
    // Each listed amount must be stored with precision 15 and scale -2, which means two digits
    // after the decimal point, since the scale is stored negative.
    const QStringList amounts = {"DOK_SUM", "DOK_PBD", "DOK_PDA", "FAK_CCS", "FAK_CCB", "FAK_CCD", "FAK_CC0",
                                 "FAK_CB5", "FAK_CD5", "FAK_CC5", "FAK_CB2", "FAK_CD2", "FAK_CC2", "RAD_CKS",
                                 "RAD_CBD", "RAD_CDA", "RAD_CDP"};
    for (const QString &column : amounts) {
        QList<QStringList> r = rows("select f.rdb$field_precision, f.rdb$field_scale from rdb$relation_fields rf join rdb$fields f "
                                    "on f.rdb$field_name = rf.rdb$field_source where rf.rdb$field_name = '" + column + "'");
        // Stops the test if the name matches no column or more than one, before r[0] is read. It
        // relies on each listed name appearing in one table only.
        ASSERT_EQ(r.size(), 1) << column.toStdString();
        EXPECT_EQ(r[0], (QStringList{"15", "-2"})) << column.toStdString();
    }
}

TEST_F(SchemaTest, KeyProceduresTakeNoInputAndGiveIncreasingKeys)
{
    for (const QString &procedure : keyProcedures) {
        // Each procedure must list exactly one parameter: ID with parameter type 1, an output. Any
        // input parameter would add a row and fail the comparison.
        QList<QStringList> params = rows("select trim(rdb$parameter_name), rdb$parameter_type from rdb$procedure_parameters "
                                         "where rdb$procedure_name = '" + procedure + "'");
        EXPECT_EQ(params, (QList<QStringList>{{"ID", "1"}})) << procedure.toStdString();
        // Three draws in a row must be positive and strictly increasing; a repeated key fails.
        qint64 first = newKey(procedure).toLongLong();
        qint64 second = newKey(procedure).toLongLong();
        qint64 third = newKey(procedure).toLongLong();
        EXPECT_GT(first, 0) << procedure.toStdString();
        EXPECT_LT(first, second) << procedure.toStdString();
        EXPECT_LT(second, third) << procedure.toStdString();
    }
}

TEST_F(SchemaTest, KeysFromAProcedureAndKeysOfInsertsWithoutAKeyNeverMeet)
{
    // A unit's main cash desk takes its key from SP_UCT_INS; cash desks added through the code
    // list name no key. Both must land on distinct keys whatever the order.
    QString drawn = newKey("SP_UCT_INS");
    // The procedure's key is inserted explicitly. The next insert names no key and relies on the
    // database to pick one that differs from it.
    exec("insert into t_ucty (uct_gid, uct_tit, uct_cis, uct_uni_gid) values (" + drawn + ", 'Hlavní pokladna', 'Kč', 1)");
    exec("insert into t_ucty (uct_uni_gid, uct_cis, uct_tit) values (1, 'Kč', 'Druhá pokladna')");
    // A second draw after the keyless insert must not hit that insert's key. Three distinct
    // uct_gid values show that none of the three keys met.
    QString next = newKey("SP_UCT_INS");
    exec("insert into t_ucty (uct_gid, uct_tit, uct_uni_gid) values (" + next + ", 'Třetí', 1)");
    EXPECT_EQ(scalar("select count(distinct uct_gid) from t_ucty"), "3");

    // Every keyed table fills a missing key itself.
    const QStringList inserts = {
        "insert into t_radky (rad_fak_gid, rad_txt) values (1, 'x')",
        "insert into t_def (def_typ_gid, def_uni_gid, def_rad) values (1, 1, '0000')",
        "insert into t_partneri (par_fir) values ('Firma')",
        "insert into t_banky (ban_kod) values ('9999')",
        "insert into t_ks (ks_kod) values ('9998')",
        "insert into t_psc (psc_psc) values ('99999')",
        "insert into t_uckody (uck_kod) values ('X')",
        "insert into t_nepdok (nep_dat, nep_ntd_gid) values ('12.12.2026', 1)",
        "insert into p_scan (sca_typ, sca_for_gid, sca_dat, sca_ext) values ('F', 1, '12.12.2026 10:00:00', '.jpg')",
        "insert into t_doklady (dok_cis) values ('X1')",
        "insert into t_faktury (fak_cis) values ('X1')",
        "insert into t_unity (uni_pri) values ('X')",
        "insert into t_sestavy (ses_typ, ses_tit) values ('Q', 'X')",
    };
    // Each insert names no key column. EXPECT_NO_THROW carries on after a failure and reports the
    // failing statement.
    for (const QString &sql : inserts)
        EXPECT_NO_THROW(exec(sql)) << sql.toStdString();
    // The keyless partner insert got a key.
    EXPECT_EQ(scalar("select count(*) from t_partneri where par_gid is not null"), "1");
}

TEST_F(SchemaTest, ASecondLockOfTheSameInvoiceIsRefused)
{
    // A lock is an s_cache row for a table name and a row key. The second identical row must fail
    // specifically as a unique violation, while a different key (16) is accepted.
    exec("insert into s_cache (cac_tab, cac_tgi) values ('t_faktury', 15)");
    try {
        exec("insert into s_cache (cac_tab, cac_tgi) values ('t_faktury', 15)");
        FAIL() << "a second lock was accepted";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.IsUniqueViolation()) << e.Message().toStdString();
    }
    EXPECT_NO_THROW(exec("insert into s_cache (cac_tab, cac_tgi) values ('t_faktury', 16)"));

    // Another user's lock that is not committed yet is refused at once too, not waited for.
    auto other = kvtest::connect(file.path());
    // The other connection's insert stays uncommitted in its transaction while ours runs. The
    // refusal surfaces here as DbError, and after their rollback the same pair is free.
    Transaction theirs(other.get());
    Query qt(other.get(), &theirs);
    qt.SetSQL("insert into s_cache (cac_tab, cac_tgi) values ('t_faktury', 17)");
    qt.ExecSQL();
    EXPECT_THROW(exec("insert into s_cache (cac_tab, cac_tgi) values ('t_faktury', 17)"), DbError);
    theirs.Rollback();
    EXPECT_NO_THROW(exec("insert into s_cache (cac_tab, cac_tgi) values ('t_faktury', 17)"));
}

TEST_F(SchemaTest, AnInvoiceLockHoldsForEveryWriterWhileItsHolderClaimsIt)
{
    // Invoice 1 has one line (11); invoice 2 has none and stays unlocked.
    exec("insert into t_faktury (fak_gid, fak_cis, fak_uni_gid) values (1, 'F1', 1)");
    exec("insert into t_radky (rad_gid, rad_fak_gid, rad_txt, rad_mno) values (11, 1, 'r', 1)");
    exec("insert into t_faktury (fak_gid, fak_cis, fak_uni_gid) values (2, 'F2', 1)");
    // The holder's lock as the ledger takes it: the row committed, then claimed by a transaction
    // that stays open.
    auto holder = kvtest::connect(file.path());
    // The returned transaction keeps the claim open, and resetting it later ends the claim.
    std::unique_ptr<Transaction> claim = kvtest::holdInvoiceLock(*holder, 1);

    // Every change of the locked invoice or its lines by another connection is refused with the
    // lock's message, and so is a second lock; the other invoice is free.
    const char *const refused[] = {
        "update t_faktury set fak_cis = 'X' where fak_gid = 1",
        "delete from t_faktury where fak_gid = 1",
        "insert into t_radky (rad_fak_gid, rad_txt, rad_mno) values (1, 'x', 1)",
        "update t_radky set rad_txt = 'x' where rad_gid = 11",
        "delete from t_radky where rad_gid = 11",
    };
    // Each statement must fail and carry the lock's message. A statement that goes through is
    // reported by ADD_FAILURE, and the loop moves on.
    for (const char *sql : refused) {
        try {
            exec(sql);
            ADD_FAILURE() << "accepted: " << sql;
        } catch (const DbError &e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8("Tato faktura je právě editována."))) << e.Message().toStdString();
        }
    }
    EXPECT_THROW(exec("insert into s_cache (cac_tab, cac_tgi) values ('t_faktury', 1)"), DbError);
    EXPECT_NO_THROW(exec("update t_faktury set fak_cis = 'F2b' where fak_gid = 2"));
    // fak_cis joined with the line count gives "F11" when the invoice still has number F1 and its
    // single line, so no refused statement left a trace.
    EXPECT_EQ(scalar("select fak_cis || count(rad_gid) from t_faktury left join t_radky on rad_fak_gid = fak_gid "
                     "where fak_gid = 1 group by fak_cis"),
              "F11");
    // The holder itself writes.
    EXPECT_NO_THROW(kvtest::exec(*holder, "update t_faktury set fak_cis = 'F1b' where fak_gid = 1"));

    // The holder's program ends without releasing the lock: its claim ends with its connection,
    // the invoice is written and a new lock takes the old one's place.
    claim.reset();
    // The transaction is reset before its connection, so it ends while the connection still
    // exists.
    holder.reset();
    EXPECT_NO_THROW(exec("update t_faktury set fak_cis = 'F1c' where fak_gid = 1"));
    EXPECT_NO_THROW(exec("insert into s_cache (cac_tab, cac_tgi) values ('t_faktury', 1)"));
    // The new lock row records current_connection in cac_att, and it is the only row left in
    // s_cache.
    EXPECT_EQ(scalar("select count(*) from s_cache where cac_tgi = 1 and cac_att = current_connection"), "1");
    EXPECT_EQ(scalar("select count(*) from s_cache"), "1");
}

TEST_F(SchemaTest, SubstrGivesTheCharactersFromOnePositionToAnother)
{
    struct Case {
        QString text;
        int from, to;
        QString expected;
    };
    // from and to are positions counted from 1, both included, not a start and a length:
    // ("abcdef", 2, 4) gives "bcd", three characters. A to below from gives an empty text.
    // Positions count characters, so the accented case takes the seven characters from 3 to 9.
    const Case cases[] = {
        {"155-1234567891", 5, 14, "1234567891"},
        {"155-12345", 5, 14, "12345"}, // a shorter text ends where it ends
        {"abcdef", 1, 1, "a"},
        {"abcdef", 2, 4, "bcd"},
        {"abcdef", 4, 3, ""},
        {"", 1, 5, ""},
        {"Žluťoučký kůň", 3, 9, "uťoučký"},
    };
    for (const Case &c : cases) {
        // Brackets make an empty result visible as "[]". The text is pasted into an
        // apostrophe-quoted literal, so a case text must hold no apostrophe.
        QString sql = QString("select '[' || substr('%1', %2, %3) || ']' from rdb$database").arg(c.text).arg(c.from).arg(c.to);
        EXPECT_EQ(scalar(sql), "[" + c.expected + "]") << sql.toStdString();
    }
    // A null text gives null, which the coalesce shows as NULL.
    EXPECT_EQ(scalar("select coalesce(substr(null, 1, 2), 'NULL') from rdb$database"), "NULL");

    // The tax-number conversion as the partner window runs it.
    exec("insert into t_partneri (par_fir, par_dic) values ('A', '155-1234567891')");
    exec("insert into t_partneri (par_fir, par_dic) values ('B', '1551234567891')");
    // like '___-%' needs exactly three characters and then a dash, so only 'A' is converted. Its
    // substr from 5 to 14 keeps the ten digits after "155-". 'B' has no dash at position 4 and
    // stays as it is.
    exec("update t_partneri set par_dic = 'CZ'||substr(par_dic,5,14) where  par_dic like '___-%'");
    EXPECT_EQ(scalar("select par_dic from t_partneri where par_fir = 'A'"), "CZ1234567891");
    EXPECT_EQ(scalar("select par_dic from t_partneri where par_fir = 'B'"), "1551234567891");
}

TEST_F(SchemaTest, DeliveredTypesSettingsAndCodeLists)
{
    // The typ_gid and typ_typ pairs of the delivered types, in key order.
    EXPECT_EQ(rows("select typ_gid, typ_typ from t_typ where typ_gid in (1, 2, 3, 5, 11, 12, 13, 14, 15) order by typ_gid"),
              (QList<QStringList>{{"1", "P"}, {"2", "V"}, {"3", "V"}, {"5", "N"}, {"11", "P"}, {"12", "V"},
                                  {"13", "N"}, {"14", "1"}, {"15", "2"}}));
    EXPECT_EQ(scalar("select count(*) from t_typ where typ_naz = 'Tankování' and typ_typ = 'V'"), "1");
    // typ_sta <> '0' also leaves out nulls, so equal counts mean every type has a status and none
    // of them is '0'.
    EXPECT_EQ(scalar("select count(*) from t_typ where typ_sta <> '0'"), scalar("select count(*) from t_typ"));
    EXPECT_EQ(rows("select ntd_gid, ntd_tit from t_neptypdok order by ntd_gid"),
              (QList<QStringList>{{"1", "Vydaný zápočet"}, {"2", "Přijatý zápočet"}}));

    // The zero, reduced and standard VAT rates are stored as text in inf_usr: 0, 12 and 21.
    EXPECT_EQ(scalar("select inf_usr from s_info where inf_txt = 'DPH nulová'"), "0");
    EXPECT_EQ(scalar("select inf_usr from s_info where inf_txt = 'DPH Snížená'"), "12");
    EXPECT_EQ(scalar("select inf_usr from s_info where inf_txt = 'DPH Zvýšená'"), "21");
    // At least three payment methods, exactly one of them 'Převodem'.
    EXPECT_GE(scalar("select count(*) from s_info where inf_txt = 'MC Platba'").toInt(), 3);
    EXPECT_EQ(scalar("select count(*) from s_info where inf_txt = 'MC Platba' and inf_usr = 'Převodem'"), "1");

    // The administrator password: a key byte from 10 to 209, then the password bytes xor the
    // key, none of them an apostrophe.
    EXPECT_EQ(scalar("select count(*) from s_info where inf_txt = 'USR'"), "1");
    QByteArray scrambled = scalar("select inf_usr from s_info where inf_txt = 'USR'").toLatin1();
    ASSERT_EQ(scrambled.size(), 6);
    const auto key = static_cast<unsigned char>(scrambled[0]);
    EXPECT_GE(key, 10);
    EXPECT_LE(key, 209);
    QByteArray plain;
    for (int i = 1; i < scrambled.size(); ++i) {
        EXPECT_NE(scrambled[i], '\'');
        plain += char(static_cast<unsigned char>(scrambled[i]) ^ key);
    }
    EXPECT_EQ(plain, "vrtek");

    EXPECT_EQ(scalar("select ban_tit from t_banky where ban_kod = '0800'"), "Česká spořitelna, a.s.");
    // Equal counts mean no bank code occurs twice.
    EXPECT_EQ(scalar("select count(*) from t_banky"), scalar("select count(distinct ban_kod) from t_banky"));
    EXPECT_EQ(scalar("select ks_txt from t_ks where ks_kod = '0308'"), "Platby za služby (bezhotovostní)");
    EXPECT_EQ(scalar("select psc_obc from t_psc where psc_psc = '58601'"), "Jihlava");
    EXPECT_GE(scalar("select count(*) from t_dic").toInt(), 14);
    // At least one calendar row joins a row of t_dane.
    EXPECT_GT(scalar("select count(*) from t_kalendar inner join t_dane on dan_gid = kal_dan_gid").toInt(), 0);
}

TEST_F(SchemaTest, NewSeriesAndGroupsAreActiveUnlessMarkedOtherwise)
{
    // The code-list editor writes a series without def_sta and a group with an empty status
    // (null); the pickers offer rows whose status is not '0'.
    exec("insert into T_DEF (DEF_UNI_GID, DEF_TYP_GID, DEF_PFX, DEF_RAD, DEF_UCT_GID) values (1, 1, 'P', '0000', 0)");
    // The insert leaves def_sta out. Since null <> '0' is never true, the count of 1 shows the
    // database gave the series a status other than '0'.
    EXPECT_EQ(scalar("select count(*) from t_def where def_sta <> '0'"), "1");
    exec("insert into T_UCKODY (UCK_KOD, UCK_NAZ, UCK_TYP, UCK_ZDP, UCK_STA) values ('01', 'Tržby', 'P', 'A', null)");
    exec("insert into T_UCKODY (UCK_KOD, UCK_NAZ, UCK_TYP, UCK_ZDP, UCK_STA) values ('02', 'Staré', 'P', 'A', '0')");
    // '01' was written with a null status, so it passes uck_sta <> '0' only if the database
    // replaced the null on insert. '02' keeps '0' and is left out.
    EXPECT_EQ(rows("select uck_kod from t_uckody where uck_sta <> '0'"), (QList<QStringList>{{"01"}}));
}

TEST_F(SchemaTest, NamesSortInCzechOrder)
{
    // Inserted unsorted, so the result shows the collation and not the insert order.
    for (const char *name : {"Hora", "Chata", "Čedok", "Cena", "Zeman", "Šafář"})
        exec(QString("insert into t_partneri (par_fir) values ('%1')").arg(QString::fromUtf8(name)));
    QStringList order;
    for (const QStringList &row : rows("select par_fir from t_partneri order by par_fir"))
        order << row[0];
    // Č follows C, Ch follows H and Š comes before Z. A plain byte order would give a different
    // list, with Chata before Hora.
    EXPECT_EQ(order, (QStringList{"Cena", "Čedok", "Hora", "Chata", "Šafář", "Zeman"}));
}

TEST_F(SchemaTest, ADeletedInvoiceTakesItsLinesLinksAndLockAlong)
{
    exec("insert into t_faktury (fak_gid, fak_cis, fak_uni_gid) values (1, 'F1', 1)");
    exec("insert into t_faktury (fak_gid, fak_cis, fak_uni_gid) values (2, 'F2', 1)");
    // Invoice 1 gets two lines and invoice 2 one. Both invoices are linked to document 10 and both
    // are locked.
    for (int fak : {1, 1, 2})
        exec(QString("insert into t_radky (rad_fak_gid, rad_txt, rad_mno) values (%1, 'r', 1)").arg(fak));
    exec("insert into t_doklady (dok_gid, dok_sum, dok_uni_gid) values (10, 100, 1)");
    exec("insert into m_dokfak (mdf_dok_gid, mdf_fak_gid, mdf_uni_gid) values (10, 1, 1)");
    exec("insert into m_dokfak (mdf_dok_gid, mdf_fak_gid, mdf_uni_gid) values (10, 2, 1)");
    exec("insert into s_cache (cac_tab, cac_tgi) values ('t_faktury', 1)");
    exec("insert into s_cache (cac_tab, cac_tgi) values ('t_faktury', 2)");

    // Only invoice 1 is deleted. Its two lines, its link and its lock must go with it, while
    // invoice 2's rows and the document stay.
    exec("delete from t_faktury where fak_gid = 1");
    EXPECT_EQ(scalar("select count(*) from t_radky where rad_fak_gid = 1"), "0");
    EXPECT_EQ(scalar("select count(*) from t_radky where rad_fak_gid = 2"), "1");
    EXPECT_EQ(rows("select mdf_fak_gid from m_dokfak"), (QList<QStringList>{{"2"}}));
    EXPECT_EQ(rows("select cac_tgi from s_cache"), (QList<QStringList>{{"2"}}));
    EXPECT_EQ(scalar("select count(*) from t_doklady"), "1"); // the payment itself stays

    // A deleted document no longer pays its invoice.
    exec("delete from t_doklady where dok_gid = 10");
    // Deleting document 10 removes its remaining link, to invoice 2, but leaves invoice 2 itself.
    EXPECT_EQ(scalar("select count(*) from m_dokfak"), "0");
    EXPECT_EQ(scalar("select count(*) from t_faktury"), "1");
}

TEST_F(SchemaTest, FormPrintQueriesRunWithTheRecordKeyAppended)
{
    // A unit, invoice 7, document 8 and a link between them, so the document form can reach the
    // invoice number through m_dokfak.
    exec("insert into t_unity (uni_gid, uni_jme, uni_pri) values (1, 'Jan', 'Novák')");
    exec("insert into t_faktury (fak_gid, fak_cis, fak_uni_gid, fak_ccs) values (7, 'FV1', 1, 121)");
    exec("insert into t_doklady (dok_gid, dok_cis, dok_uni_gid, dok_sum) values (8, 'PPD1', 1, 121)");
    exec("insert into m_dokfak (mdf_dok_gid, mdf_fak_gid, mdf_uni_gid) values (8, 7, 1)");

    // Exactly two form queries are delivered.
    EXPECT_EQ(scalar("select count(*) from t_sestavy where ses_typ = 'F'"), "2");
    QString doklad = scalar("select ses_sql from t_sestavy where ses_typ = 'F' and ses_tit = '_frmDoklad'");
    QString faktura = scalar("select ses_sql from t_sestavy where ses_typ = 'F' and ses_tit = '_frmFaktura'");
    // Stored back by a window as an apostrophe-quoted literal, so the text holds none.
    EXPECT_FALSE(doklad.contains(u'\''));
    EXPECT_FALSE(faktura.contains(u'\''));

    // The key is appended straight to the stored text: doklad + "8" runs the document form for
    // document 8, which must give one row.
    QList<QStringList> d = rows(doklad + "8");
    ASSERT_EQ(d.size(), 1);
    // Wrapping the text in a subquery works only if the appended key ends the statement. It lets
    // the test pick out the document number, the unit's uni_pri and the linked invoice number.
    EXPECT_EQ(rows("select dok_cis, uni_pri, fak_cis from (" + doklad + "8)"),
              (QList<QStringList>{{"PPD1", "Novák", "FV1"}}));
    // An invoice without lines still prints its header.
    EXPECT_EQ(rows("select fak_cis, uni_pri from (" + faktura + "7)"), (QList<QStringList>{{"FV1", "Novák"}}));
}

} // namespace
