// The search window on the demo database: conditions typed into its generated editors, the
// rows found (compared with SQL), the column sum and the date correction read back.
#include "ledger/documents/frmSearch.h"

#include "platform/ui/CalcEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/StringGrid.h"
#include "tests/support/Controls.h"
#include "tests/ledger/LedgerContextFixture.h"
#include "tests/support/DialogScript.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

class SearchWindowTest : public kvtest::LedgerContextTest {
protected:
    // The folder has to point at the demo database before the base class sets up the context that
    // the window uses.
    void SetUp() override
    {
        folder.useDemoDatabase();
        LedgerContextTest::SetUp();
        // After a fatal failure no window is made. TearDown then deletes a null pointer, which
        // does nothing.
        if (HasFatalFailure())
            return;
        _frmSearch = new T_frmSearch(IBDB, TR_Def);
    }

    void TearDown() override
    {
        delete _frmSearch;
        LedgerContextTest::TearDown();
    }

    // Shows the search of a module tab; fill works in it and it is closed afterwards.
    void search(kvtest::DialogScript &dialogs, int tab, const char *tabCaption, std::function<void(T_frmSearch &)> fill)
    {
        // The handler is registered before ShowSearch, which shows the window modally. fill runs
        // while the window is shown, and reject closes it so that ShowSearch can return.
        dialogs.modal<T_frmSearch>([fill](T_frmSearch &w) {
            fill(w);
            w.reject();
        });
        ShowSearch(tab, QString::fromUtf8(tabCaption), CurrentUnitId);
    }

    // Types a condition: the operator (kept when empty) and the value of field `index`.
    static void condition(T_frmSearch &w, int index, const char *op, const char *value)
    {
        // The generated editors are found by a name prefix plus the field index: DefComboX for the
        // operator, DefComboBoxY for a value list, DefDateEditY for a date and DefEditY for other
        // values.
        const QString n = QString::number(index);
        if (*op) {
            auto *combo = w.scrMain->findChild<QComboBox *>(QStringLiteral("DefComboX") + n);
            ASSERT_NE(combo, nullptr) << index;
            // The operator must be one of the combo's items. An ASSERT here leaves only this
            // helper, not the test.
            ASSERT_GE(combo->findText(QString::fromUtf8(op)), 0) << op;
            combo->setCurrentText(QString::fromUtf8(op));
        }
        // The kinds of editor are tried in order: list, then date, then plain edit. A field with
        // none of them is a failure.
        if (auto *list = w.scrMain->findChild<QComboBox *>(QStringLiteral("DefComboBoxY") + n))
            list->setEditText(QString::fromUtf8(value));
        else if (auto *date = w.scrMain->findChild<kv::DateEdit *>(QStringLiteral("DefDateEditY") + n))
            date->setText(QString::fromUtf8(value));
        else if (auto *edit = w.scrMain->findChild<QLineEdit *>(QStringLiteral("DefEditY") + n))
            edit->setText(QString::fromUtf8(value));
        else
            ADD_FAILURE() << "no value editor " << index;
    }

    // The keys (first field) of the rows found, in their order.
    static QStringList keys(const T_frmSearch &w)
    {
        QStringList all;
        // value(0) of an empty row gives an invalid QVariant, whose text is empty.
        for (const QVariantList &row : w.Rows())
            all << row.value(0).toString();
        return all;
    }

    // The keys a query of the test finds, in its order.
    QStringList keysOf(const QString &sql)
    {
        // Uses the same connection and transaction as the window, so it sees the test's own
        // uncommitted updates, such as the apostrophe text.
        db::Query q(IBDB, TR_Def);
        q.SetSQL(sql);
        q.Open();
        QStringList all;
        for (; !q.Eof(); q.Next())
            all << q.Fields(0).AsString();
        return all;
    }
};

TEST_F(SearchWindowTest, DocumentsByTextAmountAndDateWithTheColumnSum)
{
    // The doubled apostrophe in the literal stores a single one, which gives document 3 a purpose
    // text with an apostrophe.
    exec(QStringLiteral("update t_doklady set dok_why = 'Nákup u O''Neilla' where dok_gid = 3"));
    // The joins to t_def and t_typ let the type conditions be added later. The unit is fixed at 1,
    // and newestFirst repeats the window's order, so the key lists compare element by element.
    const QString unitDocs = QStringLiteral("select dok_gid from t_doklady inner join t_def on def_gid = dok_def_gid "
                                            "inner join t_typ on typ_gid = def_typ_gid where dok_uni_gid = 1 ");
    const QString newestFirst = QStringLiteral(" order by dok_dat desc, dok_gid desc");
    kvtest::DialogScript dialogs;
    search(dialogs, 0, "Ctrl-F1 Příjmy a výdaje", [&](T_frmSearch &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Objekt vyhledávání: Příjmy a výdaje"));
        // The first showing lists nothing but knows every field: one row of editors per visible one.
        EXPECT_TRUE(w.Rows().empty());
        ASSERT_EQ(w.Fields().size(), 13u);
        // A width of 0 hides the key column, which keys() still reads.
        EXPECT_EQ(kvtest::child<kv::StringGrid>(&w, "dbgData")->ColWidth(0), 0);
        // Field 0 has no operator.
        EXPECT_EQ(w.scrMain->findChild<QComboBox *>(QStringLiteral("DefComboX0")), nullptr);
        EXPECT_EQ(w.scrMain->findChild<QLabel *>(QStringLiteral("DefLabel1"))->text(), QStringLiteral("Datum"));
        EXPECT_NE(w.scrMain->findChild<kv::DateEdit *>(QStringLiteral("DefDateEditY1")), nullptr);
        EXPECT_NE(w.scrMain->findChild<kv::CalcEdit *>(QStringLiteral("DefEditY6")), nullptr);
        // The defaults are "začíná" for a text field and " = " for a number field.
        EXPECT_EQ(w.ConditionOperator(5), QStringLiteral("začíná"));
        EXPECT_EQ(w.ConditionOperator(6), QStringLiteral(" = "));
        auto *groups = w.scrMain->findChild<QComboBox *>(QStringLiteral("DefComboBoxY11"));
        ASSERT_NE(groups, nullptr);
        // One item for each distinct group name, and nothing is chosen at first.
        EXPECT_EQ(groups->count(), keysOf(QStringLiteral("select count(distinct uck_naz) from t_uckody")).value(0).toInt());
        EXPECT_TRUE(groups->currentText().isEmpty());

        // Nothing typed: every document of the unit, newest first.
        w.actRun->trigger();
        EXPECT_EQ(keys(w), keysOf(unitDocs + newestFirst));

        // A text with an apostrophe is a value like any other.
        condition(w, 5, "obsahuje", "O'Neill");
        w.actRun->trigger();
        EXPECT_EQ(keys(w), QStringList{QStringLiteral("3")});
        // The SQL shown holds the placeholder and the cast length 9 of "%O'Neill%", never the
        // typed value.
        EXPECT_TRUE(kvtest::child<QPlainTextEdit>(&w, "memSQL")->toPlainText().contains(QStringLiteral("DOK_WHY like cast(? as varchar(9))")));
        EXPECT_FALSE(kvtest::child<QPlainTextEdit>(&w, "memSQL")->toPlainText().contains(QStringLiteral("Neill")));

        // Ctrl+Del empties the values and keeps the operators.
        w.actDel->trigger();
        EXPECT_TRUE(w.ConditionValue(5).isEmpty());
        EXPECT_EQ(w.ConditionOperator(5), QStringLiteral("obsahuje"));

        // Amounts in the Czech form.
        condition(w, 6, " = ", "1856,40");
        w.actRun->trigger();
        EXPECT_EQ(keys(w), QStringList{QStringLiteral("7")});
        // The space groups thousands: "10 000,5" is 10000.5, written with a dot in the comparison
        // SQL.
        condition(w, 6, " > ", "10 000,5");
        w.actRun->trigger();
        EXPECT_EQ(keys(w), keysOf(unitDocs + QStringLiteral(" and dok_sum > 10000.5") + newestFirst));
        // The later sum and refusal checks rely on these four rows.
        ASSERT_EQ(keys(w).size(), 4);

        // The sum of a column is the sum of the rows listed; a text column sums to 0.
        dialogs.clearShown();
        // Clicking the title of column 6 (Celkem) and then column 10 (Partner) shows the sum of
        // the listed rows; the text column gives 0.
        w.dbgDataTitleClick(6);
        w.dbgDataTitleClick(10);
        const QString sum = keysOf(QStringLiteral("select sum(dok_sum) from t_doklady where dok_uni_gid = 1 and dok_sum > 10000.5")).value(0);
        EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("Součet ve sloupci Celkem: ") + sum,
                                                QStringLiteral("Součet ve sloupci Partner: 0")}));

        // A number that is none is refused and the rows found stay.
        condition(w, 6, "", "12,3,4");
        dialogs.clearShown();
        w.actRun->trigger();
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Hodnota není číslo: Celkem: 12,3,4")});
        EXPECT_EQ(keys(w).size(), 4);

        // A date range with a value from the list of types.
        w.actDel->trigger();
        condition(w, 1, " >= ", "1.11.2026");
        condition(w, 2, "začíná", "V");
        dialogs.clearShown();
        w.actRun->trigger();
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
        const QStringList expected =
            keysOf(unitDocs + QStringLiteral(" and dok_dat >= '2026-11-01' and typ_typ like 'V%'") + newestFirst);
        EXPECT_EQ(keys(w), expected);
        // A non-empty expectation keeps the equality above from passing on two empty lists.
        EXPECT_FALSE(expected.isEmpty());
    });
}

TEST_F(SearchWindowTest, InvoicesOfTheirOwnKindByPartnerAmountAndDates)
{
    // %1 takes the type id: 14 for issued invoices and 15 for received ones.
    const QString issued = QStringLiteral("select fak_gid from t_faktury inner join t_def on def_gid = fak_def_gid "
                                          "where fak_uni_gid = 1 and def_typ_gid = %1 ");
    const QString newestFirst = QStringLiteral(" order by fak_dvy desc, fak_gid desc");
    kvtest::DialogScript dialogs;
    search(dialogs, 1, "Ctrl-F2 Faktury vydané", [&](T_frmSearch &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Objekt vyhledávání: Faktury vydané"));
        auto *methods = w.scrMain->findChild<QComboBox *>(QStringLiteral("DefComboBoxY8"));
        ASSERT_NE(methods, nullptr);
        QStringList items;
        for (int i = 0; i < methods->count(); ++i)
            items << methods->itemText(i);
        // The payment-method list holds exactly the distinct users of the 'MC Platba' rows, in the
        // same order.
        EXPECT_EQ(items, keysOf(QStringLiteral("select distinct inf_usr from s_info where inf_txt = 'MC Platba' order by 1")));

        w.actRun->trigger();
        EXPECT_EQ(keys(w), keysOf(issued.arg(14) + newestFirst));
        // The partner text and the amount together narrow the list to invoice 5.
        condition(w, 7, "obsahuje", "U Mostu");
        condition(w, 4, " > ", "7000,5");
        w.actRun->trigger();
        EXPECT_EQ(keys(w), QStringList{QStringLiteral("5")});

        w.actDel->trigger();
        // Per the comparison query, field 1 is compared with fak_dvy and field 2 with fak_dsp.
        condition(w, 1, " >= ", "1.10.2026");
        condition(w, 2, " <= ", "30.11.2026");
        w.actRun->trigger();
        EXPECT_EQ(keys(w), keysOf(issued.arg(14) + QStringLiteral(" and fak_dvy >= '2026-10-01' and fak_dsp <= '2026-11-30'")
                                  + newestFirst));
        EXPECT_EQ(keys(w).size(), 3);
    });
    search(dialogs, 2, "Ctrl-F3 Faktury přijaté", [&](T_frmSearch &w) {
        // The received-invoice tab has no payment-method list.
        EXPECT_EQ(w.scrMain->findChild<QComboBox *>(QStringLiteral("DefComboBoxY8")), nullptr);
        w.actRun->trigger();
        EXPECT_EQ(keys(w), keysOf(issued.arg(15) + newestFirst));
    });
    // The books and the non-cash documents have no search.
    for (int tab : {3, 4, 5})
        ShowSearch(tab, QStringLiteral("Ctrl-F4 Kniha"), 1);
    EXPECT_EQ(dialogs.shown().size(), 2);
}

TEST_F(SearchWindowTest, DateCorrectionIsValidatedAndRespectsAnotherUsersInvoice)
{
    // The second connection acts as another user; it sees only what the window has committed.
    auto other = kvtest::connect(folder.databasePath());
    // An ASSERT in this lambda returns only from the lambda.
    auto select = [](T_frmSearch &w, const QString &key) {
        const QStringList all = keys(w);
        const int row = int(all.indexOf(key));
        ASSERT_GE(row, 0) << key.toStdString();
        kvtest::child<kv::StringGrid>(&w, "dbgData")->SetRow(row);
    };
    kvtest::DialogScript dialogs;
    dialogs.modal<T_frmSearch>([&](T_frmSearch &w) {
        w.actRun->trigger();
        select(w, QStringLiteral("7"));
        // The typed answers queued further down are used in order: "31.2.2026" is refused with a
        // message, and "3.9.2026" is written.
        w.actDatRepExecute(); // "31.2.2026"
        w.actDatRepExecute(); // "3.9.2026"
        // The search ran again with the corrected row.
        EXPECT_EQ(kvtest::child<kv::StringGrid>(&w, "dbgData")->Cell(1, int(keys(w).indexOf(QStringLiteral("7")))), QStringLiteral("03.09.2026"));
        w.reject();
    });
    // The answers are queued before ShowSearch, because the window runs inside that call.
    dialogs.type(QStringLiteral("31.2.2026")).type(QStringLiteral("3.9.2026"));
    ShowSearch(0, QStringLiteral("Ctrl-F1 Příjmy a výdaje"), 1);
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Špatný datum, oprava nebude provedena.")));
    EXPECT_EQ(dialogs.shown().at(1).text, QStringLiteral("Datum:"));
    // Written and committed: another user reads it.
    EXPECT_EQ(kvtest::scalar(*other, QStringLiteral("select dok_dat from t_doklady where dok_gid = 7")), QStringLiteral("03.09.2026"));
    // Only the date column is written; the document number stays.
    EXPECT_EQ(kvtest::scalar(*other, QStringLiteral("select dok_cis from t_doklady where dok_gid = 7")), QStringLiteral("TAN0001"));

    // Invoice 5 is open in another user's window: its date stays until the lock is gone.
    std::unique_ptr<db::Transaction> lock = kvtest::holdInvoiceLock(*other, 5);
    dialogs.clearShown();
    dialogs.modal<T_frmSearch>([&](T_frmSearch &w) {
        w.actRun->trigger();
        select(w, QStringLiteral("5"));
        w.actDatRepExecute();
        EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Tuto fakturu právě upravuje jiný uživatel, datum nebude opraveno.")));
        EXPECT_EQ(scalar(QStringLiteral("select fak_dvy from t_faktury where fak_gid = 5")), QStringLiteral("05.11.2026"));
        // Ending the transaction and deleting the cache row removes the other user's lock, so the
        // next correction goes through.
        lock.reset();
        kvtest::exec(*other, QStringLiteral("delete from s_cache"));
        w.actDatRepExecute();
        w.reject();
    });
    dialogs.type(QStringLiteral("6.11.2026")).type(QStringLiteral("6.11.2026"));
    ShowSearch(1, QStringLiteral("Ctrl-F2 Faktury vydané"), 1);
    // The dates are concatenated as ISO text, and fak_dvy now holds 2026-11-06.
    EXPECT_EQ(kvtest::scalar(*other, QStringLiteral("select fak_dvy || ' ' || fak_dsp from t_faktury where fak_gid = 5")),
              QStringLiteral("2026-11-06 2026-11-19"));
    // No lock row is left behind after the correction.
    EXPECT_EQ(kvtest::scalar(*other, QStringLiteral("select count(*) from s_cache")), QStringLiteral("0"));
}

} // namespace
