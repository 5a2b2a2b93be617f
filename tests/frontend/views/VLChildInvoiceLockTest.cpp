// An invoice the ledger has open in the front-end's issued invoices (start 1, view 101), on the
// demo database: the ledger's edit lock holds here too. The save and the delete are refused with
// the lock's sentence alone and change nothing; a lock whose holder has gone is free.
#include "ViewWindowFixture.h"
#include "frontend/detail/frmVLChildDetailPage.h"
#include "platform/ui/MaskedEdit.h"
#include "tests/support/DialogScript.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {

const QString LockMessage = QString::fromUtf8("Tato faktura je právě editována. Můžete ji pouze prohlížet.");

class VLChildInvoiceLockTest : public dntest::ViewWindowTest {
protected:
    void SetUp() override { startOn(kvtest::demoTemplateDatabase()); }

    QString invoice(const QString &gid)
    {
        return scalar("select fak_ic || '|' || (select count(*) from t_radky where rad_fak_gid = fak_gid) from t_faktury where fak_gid = " + gid);
    }
};

TEST_F(VLChildInvoiceLockTest, AnInvoiceTheLedgerHasOpenIsNeitherSavedNorDeleted)
{
    T_frmVLChild *w = open(1);
    const QString gid = w->ListFieldValue("fak_gid");
    ASSERT_FALSE(gid.isEmpty());
    // The ledger's invoice window holds the lock as the ledger takes it: the row committed and
    // claimed by a transaction that stays open while the window is.
    auto ledger = kvtest::connect(folder.databasePath());
    std::unique_ptr<db::Transaction> claim = kvtest::holdInvoiceLock(*ledger, gid.toInt());
    const QString before = invoice(gid);

    w->actDetail->trigger();
    ASSERT_TRUE(w->DetailShown());
    auto *ic = w->DetailPage()->findChild<kv::MaskedEdit *>("GenDetailCompEDITX10122");
    ASSERT_NE(ic, nullptr);
    ic->SetValue("99887766");
    {
        kvtest::DialogScript dialogs;
        w->DetailPage()->actSave->trigger();
        EXPECT_EQ(dialogs.texts(), QStringList{LockMessage});
    }
    EXPECT_TRUE(w->DetailShown());
    EXPECT_EQ(invoice(gid), before);
    {
        kvtest::DialogScript dialogs;
        dialogs.no();
        w->DetailPage()->actExit->trigger();
    }
    ASSERT_FALSE(w->DetailShown());

    {
        kvtest::DialogScript dialogs;
        dialogs.ok();
        w->actDelete->trigger();
        ASSERT_FALSE(dialogs.texts().isEmpty());
        EXPECT_EQ(dialogs.texts().last(), LockMessage); // the sentence alone, without the engine's lines
    }
    EXPECT_EQ(invoice(gid), before);

    // The ledger ends without releasing its lock (killed, say): the invoice is free.
    claim.reset();
    ledger.reset();
    w->actDetail->trigger();
    ASSERT_TRUE(w->DetailShown());
    w->DetailPage()->findChild<kv::MaskedEdit *>("GenDetailCompEDITX10122")->SetValue("99887766");
    {
        kvtest::DialogScript dialogs;
        w->DetailPage()->actSave->trigger();
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    }
    EXPECT_EQ(scalar("select fak_ic from t_faktury where fak_gid = " + gid), "99887766");
}

// Each invoice view's series look-up offers only series of its own kind of invoice, and the text
// of a text invoice is shown only: the page never writes it.
TEST_F(VLChildInvoiceLockTest, EachInvoiceViewOffersItsOwnSeriesAndNeverWritesTheText)
{
    struct Case {
        const char *series; // the look-up view of the view's series field
        const char *kind;   // typ_typ of its series
    };
    for (const Case &c : {Case{"Řady vydaných faktur", "1"}, Case{"Řady přijatých faktur", "2"}}) {
        SCOPED_TRACE(c.series);
        const QString sql = scalar(QString::fromUtf8("select vie_sql from dn_views where vie_tit = '%1'").arg(QString::fromUtf8(c.series)));
        ASSERT_FALSE(sql.isEmpty());
        const QString kinds = scalar("select list(distinct typ_typ) from (" + sql.left(sql.indexOf(" order by")) +
                                     ") s join t_def d on d.def_gid = s.def_gid join t_typ on typ_gid = d.def_typ_gid");
        EXPECT_EQ(kinds, QString::fromLatin1(c.kind));
    }
    EXPECT_EQ(scalar("select count(*) from dn_columns where col_col = 'fak_poz'"), "0");
}

} // namespace
