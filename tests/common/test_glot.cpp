// Translation through dn_vocabulary and the recording of new texts.
#include "common/uGlot.h"

#include "platform/db/Database.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

namespace {

// A database with the vocabulary query on a transaction of its own, as the ledger's main window
// keeps it, and a context pointing at it.
class TranslateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = kvtest::connect(temp.path());
        TR_Lang = std::make_unique<db::Transaction>(database.get());
        Q_Lang = std::make_unique<db::Query>(database.get(), TR_Lang.get());
        context.Q_Lang = Q_Lang.get();
        context.ActiveLanguage = QStringLiteral("CZ");
    }
    void TearDown() override
    {
        Q_Lang.reset();
        TR_Lang.reset();
        database.reset();
    }
    QString count(const QString &text)
    {
        return kvtest::scalar(*database, QStringLiteral("select count(*) from dn_vocabulary where voc_cz = '%1'")
                                             .arg(QString(text).replace(u'\'', QStringLiteral("''"))));
    }

    kvtest::TempDatabase temp;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<db::Transaction> TR_Lang;
    std::unique_ptr<db::Query> Q_Lang;
    TranslateContext context;
};

TEST_F(TranslateTest, EmptyTextTouchesNoDatabase)
{
    EXPECT_EQ(Translate(context, QString()), QString());
    EXPECT_TRUE(Q_Lang->SQL().isEmpty());
    EXPECT_FALSE(TR_Lang->Active());
}

TEST_F(TranslateTest, NewTextIsRecordedOnceAndSeenByAnotherAttachment)
{
    const QString text = QStringLiteral("Uložit změny?");
    EXPECT_EQ(Translate(context, text), text);
    EXPECT_FALSE(TR_Lang->Active()); // committed
    EXPECT_EQ(Translate(context, text), text);
    EXPECT_EQ(count(text), "1");

    // another program on the same database sees the recorded text
    auto other = kvtest::connect(temp.path());
    EXPECT_EQ(kvtest::scalar(*other, QStringLiteral("select count(*) from dn_vocabulary where voc_cz = 'Uložit změny?'")), "1");
    // and a second program translating it records nothing more
    db::Transaction otherTr(other.get());
    db::Query otherQ(other.get(), &otherTr);
    TranslateContext otherContext;
    otherContext.Q_Lang = &otherQ;
    EXPECT_EQ(Translate(otherContext, text), text);
    EXPECT_EQ(count(text), "1");
    EXPECT_EQ(otherContext.ActiveLanguage, QStringLiteral("CZ")); // an empty language becomes CZ
}

TEST_F(TranslateTest, RecordsSurviveTheCallersRollback)
{
    db::Transaction TR_Def(database.get());
    db::Query Q_Pom(database.get(), &TR_Def);
    Q_Pom.SetSQL(QStringLiteral("insert into dn_vocabulary (voc_cz) values ('pokus')"));
    Q_Pom.ExecSQL();
    Translate(context, QStringLiteral("Faktura"));
    TR_Def.Rollback();
    EXPECT_EQ(count("Faktura"), "1");
    EXPECT_EQ(count("pokus"), "0");
}

TEST_F(TranslateTest, TextsWithApostrophesWorkLikeAnyOther)
{
    const QStringList texts = {"Don't", "'", "Soubor 'x' nebyl nalezen.", "''"};
    for (const QString &text : texts) {
        EXPECT_EQ(Translate(context, text), text);
        EXPECT_EQ(Translate(context, text), text);
        EXPECT_EQ(count(text), "1") << text.toStdString();
    }
}

TEST_F(TranslateTest, TranslationsAreReadForAnotherLanguage)
{
    kvtest::exec(*database, QStringLiteral("alter table dn_vocabulary add voc_en varchar(1000)"));
    kvtest::exec(*database, QStringLiteral("insert into dn_vocabulary (voc_cz, voc_en) values ('Uložit', 'Save')"));
    kvtest::exec(*database, QStringLiteral("insert into dn_vocabulary (voc_cz, voc_en) values ('Zavřít', '')"));
    kvtest::exec(*database, QStringLiteral("insert into dn_vocabulary (voc_cz) values ('Tisk')"));

    EXPECT_EQ(Translate(context, QStringLiteral("Uložit")), QStringLiteral("Uložit")); // CZ reads no column
    context.ActiveLanguage = QStringLiteral("EN");
    EXPECT_EQ(Translate(context, QStringLiteral("Uložit")), QStringLiteral("Save"));
    EXPECT_EQ(Translate(context, QStringLiteral("Zavřít")), QStringLiteral("Zavřít")); // empty translation
    EXPECT_EQ(Translate(context, QStringLiteral("Tisk")), QStringLiteral("Tisk"));     // null translation
    EXPECT_EQ(Translate(context, QStringLiteral("Nové")), QStringLiteral("Nové"));     // recorded
    EXPECT_EQ(count("Nové"), "1");
    context.ActiveLanguage = QStringLiteral("DE");                                   // no such column
    EXPECT_THROW(Translate(context, QStringLiteral("Uložit")), db::DbError);
}

TEST_F(TranslateTest, AFailedRecordingKeepsTheText)
{
    const QString tooLong(1001, u'x'); // longer than voc_cz holds: the insert fails
    EXPECT_EQ(Translate(context, tooLong), tooLong);
    EXPECT_FALSE(TR_Lang->Active()); // rolled back
    EXPECT_EQ(kvtest::scalar(*database, QStringLiteral("select count(*) from dn_vocabulary")), "0");
    // the vocabulary goes on working
    EXPECT_EQ(Translate(context, QStringLiteral("Storno")), QStringLiteral("Storno"));
    EXPECT_EQ(count("Storno"), "1");
}

TEST_F(TranslateTest, AFailedLookUpKeepsTheText)
{
    kvtest::exec(*database, QStringLiteral("drop table dn_vocabulary"));
    EXPECT_EQ(Translate(context, QStringLiteral("Storno")), QStringLiteral("Storno"));
    context.RaiseLookupErrors = true;
    EXPECT_THROW(Translate(context, QStringLiteral("Storno")), db::DbError);

    TranslateContext unconnected; // no query at all
    EXPECT_EQ(Translate(unconnected, QStringLiteral("Storno")), QStringLiteral("Storno"));
}

TEST_F(TranslateTest, LocalisationOffLeavesTheTableAlone)
{
    context.LocalisationOn = false;
    EXPECT_EQ(Translate(context, QStringLiteral("Konec")), QStringLiteral("Konec"));
    EXPECT_EQ(count("Konec"), "0");
    EXPECT_TRUE(Q_Lang->SQL().isEmpty());
}

TEST_F(TranslateTest, CommitRetainingKeepsTheTransaction)
{
    context.CommitRetaining = true;
    EXPECT_EQ(Translate(context, QStringLiteral("Konec")), QStringLiteral("Konec"));
    EXPECT_TRUE(TR_Lang->Active());
    auto other = kvtest::connect(temp.path());
    EXPECT_EQ(kvtest::scalar(*other, QStringLiteral("select count(*) from dn_vocabulary where voc_cz = 'Konec'")), "1");
}

// The front-end's way: each text's answer is kept for the session, by language; the ledger's
// context (KeepAnswers off) reads every text again, so another program's edit shows at once.
TEST_F(TranslateTest, KeptAnswersAreReadOnceUntilForgotten)
{
    kvtest::exec(*database, QStringLiteral("alter table dn_vocabulary add voc_en varchar(1000)"));
    kvtest::exec(*database, QStringLiteral("insert into dn_vocabulary (voc_cz, voc_en) values ('Uložit', 'Save')"));
    TranslateContext saved = GlotContext();
    GlotContext() = context;
    TranslateContext &glot = GlotContext();
    glot.KeepAnswers = true;
    glot.ActiveLanguage = QStringLiteral("EN");
    EXPECT_EQ(Translate(QStringLiteral("Uložit")), QStringLiteral("Save"));
    EXPECT_EQ(Translate(QStringLiteral("Nové")), QStringLiteral("Nové")); // recorded
    EXPECT_EQ(count("Nové"), "1");

    auto other = kvtest::connect(temp.path());
    kvtest::exec(*other, QStringLiteral("update dn_vocabulary set voc_en = 'Store' where voc_cz = 'Uložit'"));
    kvtest::exec(*other, QStringLiteral("delete from dn_vocabulary where voc_cz = 'Nové'"));
    EXPECT_EQ(Translate(QStringLiteral("Uložit")), QStringLiteral("Save")); // kept
    EXPECT_EQ(Translate(QStringLiteral("Nové")), QStringLiteral("Nové"));
    EXPECT_EQ(count("Nové"), "0"); // not looked up, so not recorded again
    glot.ActiveLanguage = QStringLiteral("CZ");                            // kept by language
    EXPECT_EQ(Translate(QStringLiteral("Uložit")), QStringLiteral("Uložit"));

    ForgetTranslations();
    glot.ActiveLanguage = QStringLiteral("EN");
    EXPECT_EQ(Translate(QStringLiteral("Uložit")), QStringLiteral("Store"));
    EXPECT_EQ(Translate(QStringLiteral("Nové")), QStringLiteral("Nové"));
    EXPECT_EQ(count("Nové"), "1");

    glot.KeepAnswers = false;
    kvtest::exec(*other, QStringLiteral("update dn_vocabulary set voc_en = 'Keep' where voc_cz = 'Uložit'"));
    EXPECT_EQ(Translate(QStringLiteral("Uložit")), QStringLiteral("Keep"));
    GlotContext() = saved;
}

// An answer that stands for a failure is not kept: the text is looked up again next time.
TEST_F(TranslateTest, FailuresAreNotKept)
{
    context.KeepAnswers = true;
    const QString tooLong(1001, u'x'); // its recording fails
    EXPECT_EQ(Translate(context, tooLong), tooLong);
    EXPECT_TRUE(context.Answers.isEmpty());

    Q_Lang->SetSQL(QString()); // its prepared statement would keep the table in use
    kvtest::exec(*database, QStringLiteral("drop table dn_vocabulary"));
    EXPECT_EQ(Translate(context, QStringLiteral("Storno")), QStringLiteral("Storno"));
    EXPECT_TRUE(context.Answers.isEmpty());
    kvtest::exec(*database, QStringLiteral("create table dn_vocabulary (voc_cz varchar(1000) not null, voc_en varchar(1000))"));
    kvtest::exec(*database, QStringLiteral("insert into dn_vocabulary (voc_cz, voc_en) values ('Storno', 'Cancel')"));
    context.ActiveLanguage = QStringLiteral("EN");
    EXPECT_EQ(Translate(context, QStringLiteral("Storno")), QStringLiteral("Cancel"));
    context.ActiveLanguage = QStringLiteral("DE"); // no such column: the error, nothing kept
    EXPECT_THROW(Translate(context, QStringLiteral("Storno")), db::DbError);
    EXPECT_EQ(context.Answers.size(), 1);
}

TEST_F(TranslateTest, TheProgramsContextIsUsedByDefault)
{
    TranslateContext saved = GlotContext();
    GlotContext() = context;
    EXPECT_EQ(Translate(QStringLiteral("Hledat")), QStringLiteral("Hledat"));
    GlotContext() = saved;
    EXPECT_EQ(count("Hledat"), "1");
}

} // namespace
