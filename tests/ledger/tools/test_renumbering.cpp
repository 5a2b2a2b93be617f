// Renumbering a series on the demo database: the new numbers as wide as the first one typed, the
// documents and the series read back with SQL, the refusals, and saves that store everything or,
// on an error or another user's change, nothing.
#include "ledger/tools/frmPrecislovat.h"
#include "ledger/tools/uRenumbering.h"

#include "platform/ui/DateEdit.h"
#include "platform/ui/StringGrid.h"
#include "tests/ledger/DemoWindowFixture.h"
#include "tests/support/Controls.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

TEST(Renumbering, NewNumbersKeepTheTypedWidth)
{
    struct Case {
        const char *first;
        int count;
        QStringList numbers;
        bool refused;
    };
    const Case cases[] = {
        {"0010", 3, {"0010", "0011", "0012"}, false},
        {"9", 3, {"9", "10", "11"}, false},
        {"0098", 3, {"0098", "0099", "0100"}, false},
        {"1", 0, {}, false},
        {"", 2, {}, true},
        {"0000", 2, {}, true},
        {"12a", 2, {}, true},
        {"-5", 2, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first);
        const renumbering::NewNumbers n = renumbering::ComputeNumbers(QString::fromLatin1(c.first), c.count);
        EXPECT_EQ(n.numbers, c.numbers);
        EXPECT_EQ(!n.problem.isEmpty(), c.refused);
    }
    EXPECT_EQ(renumbering::ComputeNumbers(QString(), 1).problem, QStringLiteral("Je nutno zadat nové poč. číslo dokladu."));
    EXPECT_EQ(renumbering::ComputeNumbers(QStringLiteral("x"), 1).problem,
              QStringLiteral("Nové poč. číslo dokladu nemá číselnou hodnotu."));
}

TEST(Renumbering, StatementsBindEveryValue)
{
    const renumbering::Series series{2, QStringLiteral("Výdajový pokladní doklad"), QStringLiteral("Hlavní pokladna"),
                                     QStringLiteral("VPD"), QStringLiteral("0006")};
    const BoundStatement doc = renumbering::DocumentNumberUpdate(2, {17, QStringLiteral("VPD0003"), QStringLiteral("O'K-01")});
    EXPECT_FALSE(doc.sql.contains(QStringLiteral("O'K")));
    EXPECT_EQ(doc.params, (QVariantList{QStringLiteral("O'K-01"), BoundKey(17), BoundKey(2), QStringLiteral("VPD0003")}));
    const BoundStatement def = renumbering::SeriesUpdate(series, QString(), QStringLiteral("0012"));
    EXPECT_EQ(def.params, (QVariantList{QVariant(), QStringLiteral("0012"), BoundKey(2), QStringLiteral("VPD"), QStringLiteral("0006")}));
}

namespace {

class RenumberingWindowTest : public kvtest::DemoWindowTest<T_frmPrecislovat, _frmPrecislovat, ShowRenumbering> {
protected:
    static QLineEdit *edit(T_frmPrecislovat &w, const char *name) { return kvtest::child<QLineEdit>(&w, name); }
    static void click(T_frmPrecislovat &w, const char *name) { kvtest::child<QPushButton>(&w, name)->click(); }

    // Lists the documents of the series whose list item begins with the type name.
    static void list(T_frmPrecislovat &w, const char *type, const char *from, const char *to)
    {
        auto *series = kvtest::child<QListWidget>(&w, "lbxTypy");
        const QList<QListWidgetItem *> found = series->findItems(QString::fromUtf8(type), Qt::MatchStartsWith);
        ASSERT_EQ(found.size(), 1) << type;
        series->setCurrentItem(found.first());
        kvtest::child<kv::DateEdit>(&w, "dteOd")->setText(QString::fromLatin1(from));
        kvtest::child<kv::DateEdit>(&w, "dteDo")->setText(QString::fromLatin1(to));
        click(w, "btnSelect");
    }

    static QStringList column(T_frmPrecislovat &w, int col)
    {
        auto *grid = kvtest::child<kv::StringGrid>(&w, "stgData");
        QStringList texts;
        for (int r = 0; r < grid->RowCount(); ++r)
            texts << grid->Cell(col, r);
        return texts;
    }

    // Lists the cash expenses of 2026 and computes their numbers from the first one.
    static void listAndNumber(T_frmPrecislovat &w, const char *first)
    {
        list(w, "Výdajový pokladní doklad", "01.01.2026", "31.12.2026");
        edit(w, "edtNumber")->setText(QString::fromLatin1(first));
        click(w, "btnKontrola");
    }

    // The numbers of the series' documents in date order and the series' prefix and counter, as
    // committed (read on a transaction of their own).
    QStringList numbers(int seriesId)
    {
        return kvtest::column(*database, QStringLiteral("select dok_cis from t_doklady where dok_def_gid = %1 "
                                                        "order by dok_dat, dok_gid")
                                             .arg(seriesId));
    }
    QString series(int seriesId)
    {
        return kvtest::scalar(*database, QStringLiteral("select coalesce(def_pfx, '<null>') || '|' || coalesce(def_rad, '<null>') "
                                     "from t_def where def_gid = %1")
                          .arg(seriesId));
    }
};

const QStringList DemoNumbers{"VPD0001", "VPD0002", "VPD0003", "VPD0004", "VPD0005", "VPD0006"};

} // namespace

TEST_F(RenumberingWindowTest, RenumbersTheRangeAndSetsTheSeries)
{
    ASSERT_EQ(numbers(2), DemoNumbers);
    kvtest::DialogScript dialogs;
    show(dialogs, [&](T_frmPrecislovat &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("..:: Přečíslování dokladů ::.."));
        list(w, "Výdajový pokladní doklad", "08.10.2026", "30.11.2026");
        // Both ends of the range count; the prefix and counter come from the series.
        EXPECT_EQ(column(w, T_frmPrecislovat::ColNumber), (QStringList{"VPD0003", "VPD0004", "VPD0005"}));
        EXPECT_EQ(edit(w, "edtPrefix")->text(), QStringLiteral("VPD"));
        EXPECT_EQ(edit(w, "edtNumber")->text(), QStringLiteral("0006"));
        edit(w, "edtPrefix")->setText(QStringLiteral("V'26/"));
        edit(w, "edtNumber")->setText(QStringLiteral("0010"));
        click(w, "btnKontrola");
        EXPECT_EQ(column(w, T_frmPrecislovat::ColNewNumber), (QStringList{"V'26/0010", "V'26/0011", "V'26/0012"}));
        EXPECT_EQ(w.LastAssignedNumber, QStringLiteral("0012"));
        dialogs.ok();
        click(w, "btnRecalc");
        EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Chcete nastavit nový prefix a číslo dokladu u řady?")));
        // The grid lists the series again with the stored numbers.
        EXPECT_EQ(column(w, T_frmPrecislovat::ColNumber), (QStringList{"V'26/0010", "V'26/0011", "V'26/0012"}));
    });
    EXPECT_EQ(numbers(2), (QStringList{"VPD0001", "VPD0002", "V'26/0010", "V'26/0011", "V'26/0012", "VPD0006"}));
    EXPECT_EQ(series(2), QStringLiteral("V'26/|0012"));
    EXPECT_EQ(numbers(1).first(), QStringLiteral("PPD0001")); // other series untouched
}

TEST_F(RenumberingWindowTest, CancelledSeriesQuestionKeepsTheDocumentsOnly)
{
    kvtest::DialogScript dialogs;
    show(dialogs, [&](T_frmPrecislovat &w) {
        listAndNumber(w, "9");
        dialogs.cancel();
        click(w, "btnRecalc");
    });
    EXPECT_EQ(numbers(2), (QStringList{"VPD9", "VPD10", "VPD11", "VPD12", "VPD13", "VPD14"}));
    EXPECT_EQ(series(2), QStringLiteral("VPD|0006"));
}

TEST_F(RenumberingWindowTest, Refusals)
{
    kvtest::DialogScript dialogs;
    show(dialogs, [&](T_frmPrecislovat &w) {
        click(w, "btnSelect");
        EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Není vybrán typ dokladu")));
        // Nothing listed: nothing to save.
        click(w, "btnRecalc");
        EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Nejsou vybrány žádné doklady k přečíslování.")));
        // A range without documents leaves one empty row, and nothing to save either.
        list(w, "Výdajový pokladní doklad", "01.01.2025", "31.12.2025");
        EXPECT_EQ(column(w, T_frmPrecislovat::ColNumber), QStringList{QString()});
        dialogs.clearShown();
        click(w, "btnRecalc");
        EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Nejsou vybrány žádné doklady k přečíslování.")));

        list(w, "Výdajový pokladní doklad", "01.01.2026", "31.12.2026");
        // No save before the new numbers are computed.
        click(w, "btnRecalc");
        EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Doklady nemají nová čísla: spočítejte je nejdříve tlačítkem „Přepočet“.")));
        edit(w, "edtNumber")->clear();
        click(w, "btnKontrola");
        EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Je nutno zadat nové poč. číslo dokladu.")));
        edit(w, "edtNumber")->setText(QStringLiteral("000"));
        click(w, "btnKontrola");
        EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Nové poč. číslo dokladu nemá číselnou hodnotu.")));
        EXPECT_EQ(column(w, T_frmPrecislovat::ColNewNumber).join(QString()), QString());
        kvtest::child<kv::DateEdit>(&w, "dteOd")->setText(QStringLiteral("31.02.2026"));
        click(w, "btnSelect");
        EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Zadejte platné datum od a do (den.měsíc.rok).")));
    });
    EXPECT_EQ(numbers(2), DemoNumbers);
    EXPECT_EQ(series(2), QStringLiteral("VPD|0006"));
}

TEST_F(RenumberingWindowTest, SavesTheListedSeriesWhateverTheListShows)
{
    kvtest::DialogScript dialogs;
    show(dialogs, [&](T_frmPrecislovat &w) {
        listAndNumber(w, "101");
        // Another series chosen in the list meanwhile, without listing it.
        auto *series = kvtest::child<QListWidget>(&w, "lbxTypy");
        series->setCurrentItem(series->findItems(QStringLiteral("Příjmový pokladní doklad"), Qt::MatchStartsWith).first());
        dialogs.ok();
        click(w, "btnRecalc");
    });
    EXPECT_EQ(numbers(2), (QStringList{"VPD101", "VPD102", "VPD103", "VPD104", "VPD105", "VPD106"}));
    EXPECT_EQ(series(2), QStringLiteral("VPD|106"));
    EXPECT_EQ(series(1), QStringLiteral("PPD|0006"));
}

TEST_F(RenumberingWindowTest, AFailingRowLeavesNothingSaved)
{
    // Another user edits the third document and has not committed yet: its row is locked.
    auto other = kvtest::connect(folder.databasePath());
    db::Query lock(other.get(), other->DefaultTransaction());
    lock.SetSQL(QStringLiteral("update t_doklady set dok_why = dok_why where dok_cis = 'VPD0003'"));
    lock.ExecSQL();

    kvtest::DialogScript dialogs;
    show(dialogs, [&](T_frmPrecislovat &w) {
        listAndNumber(w, "50");
        dialogs.ok();
        click(w, "btnRecalc");
        ASSERT_FALSE(dialogs.shown().isEmpty());
        EXPECT_TRUE(dialogs.shown().last().text.startsWith(QStringLiteral("Přečíslování nebylo uloženo."))) << dialogs.shown().last().text.toStdString();
        // The grid still holds the computed numbers, so the user may try again.
        EXPECT_EQ(column(w, T_frmPrecislovat::ColNewNumber).first(), QStringLiteral("VPD50"));
    });
    other->DefaultTransaction()->Rollback();
    TR_Def->Commit(); // nothing of the save may be pending either
    EXPECT_EQ(numbers(2), DemoNumbers);
    EXPECT_EQ(series(2), QStringLiteral("VPD|0006"));
}

TEST_F(RenumberingWindowTest, AnotherUsersChangeMeanwhileIsNotOverwritten)
{
    kvtest::DialogScript dialogs;
    show(dialogs, [&](T_frmPrecislovat &w) {
        listAndNumber(w, "1");
        // Another user draws a number from the series after the listing.
        auto other = kvtest::connect(folder.databasePath());
        kvtest::exec(*other, QStringLiteral("update t_def set def_rad = '0007' where def_gid = 2"));
        dialogs.ok();
        click(w, "btnRecalc");
        EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Přečíslování nebylo uloženo. Řadu dokladů mezitím změnil jiný uživatel. "
                                                    "Vyberte doklady znovu.")));
    });
    TR_Def->Commit();
    EXPECT_EQ(numbers(2), DemoNumbers);
    EXPECT_EQ(series(2), QStringLiteral("VPD|0007"));
}
