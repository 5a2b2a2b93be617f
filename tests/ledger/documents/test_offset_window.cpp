// The offset window and the stored agreement on the demo database: offsets in full and in part
// in both directions, read back with SQL (entries, links, what is left to pay, the agreement);
// a draft that is unchecked or closed leaves nothing; a firm name with an apostrophe; another
// window's pending statement on the shared transaction outlives both windows; the agreement
// printed into a PDF.
#include "ledger/documents/frmNepPV.h"
#include "ledger/documents/frmOpenNepPV.h"
#include "ledger/documents/frmSelNepPV.h"
#include "platform/ui/StringGrid.h"
#include "tests/ledger/LedgerContextFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/DialogScript.h"
#include "tests/support/PdfText.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QString memo(T_frmNepPV &w)
{
    return kvtest::child<QPlainTextEdit>(&w, "memSmlouva")->toPlainText();
}

// Makes the source row with this invoice number the current one.
void selectSource(T_frmNepPV &w, const QString &number)
{
    auto *grid = kvtest::child<kv::StringGrid>(&w, "stgData");
    for (int r = 0; r < grid->RowCount(); ++r)
        if (grid->Cell(1, r) == number) {
            grid->SetRow(r);
            ASSERT_TRUE(w.Source().has_value());
            ASSERT_EQ(w.Source()->number, number);
            return;
        }
    FAIL() << "no source " << number.toStdString();
}

QListWidgetItem *target(T_frmNepPV &w, const QString &number)
{
    auto *list = kvtest::child<QListWidget>(&w, "clbDest");
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().startsWith(QStringLiteral("Č. fak.: ") + number + u';'))
            return list->item(i);
    ADD_FAILURE() << "no target " << number.toStdString();
    return nullptr;
}

QStringList targetNumbers(T_frmNepPV &w)
{
    QStringList out;
    for (const offset::OpenInvoice &t : w.Targets())
        out << t.number;
    return out;
}

void check(T_frmNepPV &w, const QString &number, bool on = true)
{
    QListWidgetItem *item = target(w, number);
    ASSERT_NE(item, nullptr);
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    // An unchecked draft lists its targets again once the check is over.
    QCoreApplication::processEvents();
}

} // namespace

class OffsetWindowTest : public kvtest::LedgerContextTest {
protected:
    void SetUp() override
    {
        folder.useDemoDatabase();
        LedgerContextTest::SetUp();
        if (HasFatalFailure())
            return;
        _frmNepPV = new T_frmNepPV(IBDB);
        _frmSelNepPV = new T_frmSelNepPV();
        _frmOpenNepPV = new T_frmOpenNepPV(IBDB);
        // The delivered templates, as the program folder holds them.
        ASSERT_TRUE(folder.copyDeliveredFiles());
        // An open received invoice of the studio, whose issued FV0008 is open as well.
        addInvoice(600, "FP0600", "16.11.2026", false, 6, "2843.50");
    }

    void addInvoice(int key, const char *number, const char *date, bool issued, int partner, const char *total)
    {
        exec(QStringLiteral("insert into t_faktury (fak_gid, fak_cis, fak_dvy, fak_def_gid, fak_par_gid, fak_ccs, fak_sta, fak_uni_gid) "
                            "values (%1, '%2', '%3', %4, %5, %6, '1', 1)")
                 .arg(key)
                 .arg(QString::fromLatin1(number), QString::fromLatin1(date))
                 .arg(issued ? 8 : 9)
                 .arg(partner)
                 .arg(QString::fromLatin1(total)));
    }

    void TearDown() override
    {
        delete _frmOpenNepPV;
        delete _frmSelNepPV;
        delete _frmNepPV;
        LedgerContextTest::TearDown();
    }

    // Offsets the studio's FV0008 against its FP0600 in full and confirms the agreement.
    void confirmStudioOffset(T_frmNepPV &w)
    {
        selectSource(w, QStringLiteral("FV0008"));
        check(w, QStringLiteral("FP0600"));
        kvtest::child<QPushButton>(&w, "btnSest")->click();
        kvtest::child<QPushButton>(&w, "btnOK")->click();
    }

    // Shows the offset window of a direction; fill works in it and closes it.
    void offsetWindow(kvtest::DialogScript &dialogs, bool issued, std::function<void(T_frmNepPV &)> fill)
    {
        dialogs.modal<T_frmNepPV>([fill](T_frmNepPV &w) {
            fill(w);
            if (w.isVisible())
                w.reject();
        });
        _frmNepPV->SetOffsetKind(issued);
        kv::ShowModal(*_frmNepPV);
    }

    // The offset entries as "status|amount|number|partner|invoice paid", in key order.
    QStringList entries()
    {
        db::Query q(IBDB, TR_Def);
        q.SetSQL(QStringLiteral("select dok_sta, dok_sum, dok_cis, dok_par_gid, fak_cis, dok_dat from t_doklady "
                                "left join m_dokfak on mdf_dok_gid = dok_gid left join t_faktury on fak_gid = mdf_fak_gid "
                                "where dok_sta in ('D', 'S') order by dok_gid"));
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next()) {
            EXPECT_EQ(q.Fields(5).AsDate(), QDate::currentDate());
            out << QStringList{q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString(), q.Fields(3).AsString(),
                               q.Fields(4).AsString()}
                       .join(u'|');
        }
        return out;
    }

    // The offset entries the window's draft holds, as "status:amount" in key order.
    QStringList drafts(T_frmNepPV &w)
    {
        db::Query q(IBDB, w.findChild<db::Transaction *>(QStringLiteral("TR_Draft")));
        q.SetSQL(QStringLiteral("select dok_sta, dok_sum from t_doklady where dok_sta in ('D', 'S') order by dok_gid"));
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next())
            out << q.Fields(0).AsString() + u':' + q.Fields(1).AsString();
        return out;
    }

    // What is left to pay on an invoice.
    QString left(const char *number)
    {
        return scalar(QStringLiteral("select fak_ccs - coalesce((select sum(dok_sum) from m_dokfak join t_doklady on dok_gid = mdf_dok_gid "
                                     "where mdf_fak_gid = fak_gid), 0) from t_faktury where fak_cis = '%1'")
                          .arg(QString::fromLatin1(number)));
    }

    QString agreements()
    {
        return scalar(QStringLiteral("select list(nep_ntd_gid || '|' || nep_par_gid || '|' || nep_poz || '|' || nep_uni_gid || '|' || "
                                     "nep_dat, ';') from t_nepdok"));
    }

    QString agreementText()
    {
        return scalar(QStringLiteral("select nep_txt from t_nepdok order by nep_gid desc"));
    }
};

TEST_F(OffsetWindowTest, IssuedOffsetInFullBooksTheRestOnTheTargetAndStoresTheAgreement)
{
    kvtest::DialogScript dialogs;
    QString composed;
    offsetWindow(dialogs, true, [&](T_frmNepPV &w) {
        EXPECT_TRUE(w.IssuedOffset);
        EXPECT_EQ(kvtest::child<QLabel>(&w, "lblSrc")->text(), QStringLiteral("Pohledávky"));
        // The sources: open issued invoices of partners who both buy and sell (FV0002 and FV0004 are paid).
        auto *grid = kvtest::child<kv::StringGrid>(&w, "stgData");
        QStringList sources;
        for (int r = 0; r < grid->RowCount(); ++r)
            sources << grid->Cell(1, r);
        EXPECT_EQ(sources, (QStringList{QStringLiteral("FV0008"), QStringLiteral("FV0006")}))
            << sources.join(u' ').toStdString();

        selectSource(w, QStringLiteral("FV0006"));
        EXPECT_EQ(targetNumbers(w), QStringList{QStringLiteral("FP0007")});
        EXPECT_EQ(kvtest::child<QLabel>(&w, "lblSum")->text(), QStringLiteral("Cílová částka: 6 897,00 Kč"));
        EXPECT_EQ(kvtest::child<QLabel>(&w, "lblZap")->text(), QStringLiteral("Započteno: 0,00 Kč"));

        // 7 350,75 crosses 6 897,00: only the rest is booked and the agreement is composed at once.
        check(w, QStringLiteral("FP0007"));
        EXPECT_EQ(w.OffsetTotal, *db::Decimal::parse(QStringLiteral("6897")));
        EXPECT_EQ(kvtest::child<QLabel>(&w, "lblZap")->text(), QStringLiteral("Započteno: 6 897,00 Kč"));
        composed = memo(w);
        EXPECT_TRUE(composed.contains(QStringLiteral("zápočet faktury číslo FV0006 v celkové výši 6 897,00 Kč takto: ")));
        EXPECT_TRUE(composed.contains(
            QStringLiteral("       Č. fak.: FP0007 Vydána: 08.12.2026 Uhradit: 7 350,75 Kč do zápočtu: 6 897,00 Kč")));
        EXPECT_TRUE(composed.endsWith(QStringLiteral("Podpis za: Stavebniny Horák s.r.o.\n\n\nPodpis za: Účetní jednotka DEMO")))
            << composed.toStdString();
        EXPECT_FALSE(composed.contains(QStringLiteral("Zbývá")));

        // The printed agreement.
        const QString pdf = folder.path(QStringLiteral("zapocet.pdf"));
        ASSERT_TRUE(w.PrintToPdf(pdf)) << dialogs.texts().join(u'\n').toStdString();
        const QString text = kvtest::pdfText(pdf);
        for (const char *expected : {"SMLOUVA O ZÁPOČTU", "Účetní jednotka DEMO", "Stavebniny Horák s.r.o.", "FV0006", "6 897,00 Kč",
                                     "Č. fak.: FP0007 Vydána: 08.12.2026 Uhradit: 7 350,75 Kč do zápočtu: 6 897,00 Kč"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();

        kvtest::child<QPushButton>(&w, "btnOK")->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("D|6897|FV0006|5|FP0007"), QStringLiteral("S|6897|FV0006|5|FV0006")}));
    EXPECT_EQ(left("FV0006"), QStringLiteral("0"));
    EXPECT_EQ(left("FP0007"), QStringLiteral("453,75"));
    EXPECT_EQ(agreements(), QStringLiteral("1|5|FV0006|1|") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(offset::AgreementLines(agreementText()).join(u'\n'), composed);

    // The settled source is no source any more; the target's rest is still open.
    offsetWindow(dialogs, true, [&](T_frmNepPV &w) {
        auto *grid = kvtest::child<kv::StringGrid>(&w, "stgData");
        for (int r = 0; r < grid->RowCount(); ++r)
            EXPECT_NE(grid->Cell(1, r), QStringLiteral("FV0006"));
    });
    offsetWindow(dialogs, false, [&](T_frmNepPV &w) {
        selectSource(w, QStringLiteral("FP0007"));
        EXPECT_EQ(kvtest::child<QLabel>(&w, "lblSum")->text(), QStringLiteral("Cílová částka: 453,75 Kč"));
        EXPECT_TRUE(w.Targets().isEmpty());
    });
}

TEST_F(OffsetWindowTest, ReceivedOffsetInPartLeavesTheRestToPay)
{
    kvtest::DialogScript dialogs;
    offsetWindow(dialogs, false, [&](T_frmNepPV &w) {
        EXPECT_FALSE(w.IssuedOffset);
        EXPECT_EQ(kvtest::child<QLabel>(&w, "lblSrc")->text(), QStringLiteral("Závazky"));
        selectSource(w, QStringLiteral("FP0007"));
        // The paid FV0002 of the same firm is no target.
        EXPECT_EQ(targetNumbers(w), QStringList{QStringLiteral("FV0006")});
        check(w, QStringLiteral("FV0006"));
        EXPECT_EQ(kvtest::child<QLabel>(&w, "lblZap")->text(), QStringLiteral("Započteno: 6 897,00 Kč"));
        EXPECT_TRUE(memo(w).isEmpty()); // composed only on request while the amount is not reached
        kvtest::child<QPushButton>(&w, "btnSest")->click();
        const QStringList lines = memo(w).split(u'\n');
        EXPECT_EQ(lines[5], QStringLiteral("Stavebniny Horák s.r.o.")); // the firm first in a received offset
        EXPECT_EQ(lines[7], QStringLiteral("Účetní jednotka DEMO"));
        EXPECT_TRUE(lines.contains(QStringLiteral("Č. fak.: FV0006 Vydána: 19.11.2026 Uhradit: 6 897,00 Kč")));
        EXPECT_TRUE(lines.contains(QStringLiteral("Zbývá uhradit: 453,75 Kč")));
        kvtest::child<QPushButton>(&w, "btnOK")->click();
    });
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("D|6897|FP0007|5|FV0006"), QStringLiteral("S|6897|FP0007|5|FP0007")}));
    EXPECT_EQ(left("FP0007"), QStringLiteral("453,75"));
    EXPECT_EQ(left("FV0006"), QStringLiteral("0"));
    EXPECT_EQ(agreements(), QStringLiteral("2|5|FP0007|1|") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

TEST_F(OffsetWindowTest, UncheckingOrClosingLeavesNothingBooked)
{
    // A second received invoice of the firm: two targets for FV0006.
    addInvoice(500, "FP0500", "01.12.2026", false, 5, "500.10");
    kvtest::DialogScript dialogs;
    offsetWindow(dialogs, true, [&](T_frmNepPV &w) {
        auto *draft = w.findChild<db::Transaction *>(QStringLiteral("TR_Draft"));
        ASSERT_NE(draft, nullptr);
        auto drafted = [&] { return int(drafts(w).size()); };
        selectSource(w, QStringLiteral("FV0006"));
        EXPECT_EQ(targetNumbers(w), (QStringList{QStringLiteral("FP0007"), QStringLiteral("FP0500")}));
        check(w, QStringLiteral("FP0500"));
        check(w, QStringLiteral("FP0007"));
        EXPECT_EQ(drafted(), 2);
        EXPECT_EQ(kvtest::child<QLabel>(&w, "lblZap")->text(), QStringLiteral("Započteno: 6 897,00 Kč"));
        EXPECT_TRUE(memo(w).contains(QStringLiteral("Uhradit: 7 350,75 Kč do zápočtu: 6 396,90 Kč"))) << memo(w).toStdString();

        // Unchecking one clears every check, the agreement and the draft.
        check(w, QStringLiteral("FP0500"), false);
        EXPECT_EQ(drafted(), 0);
        EXPECT_EQ(kvtest::child<QLabel>(&w, "lblZap")->text(), QStringLiteral("Započteno: 0,00 Kč"));
        EXPECT_TRUE(memo(w).isEmpty());
        EXPECT_EQ(target(w, QStringLiteral("FP0007"))->checkState(), Qt::Unchecked);
        EXPECT_EQ(target(w, QStringLiteral("FP0500"))->checkState(), Qt::Unchecked);

        // Sorting the sources keeps the draft on its source; another source discards it.
        check(w, QStringLiteral("FP0500"));
        EXPECT_EQ(drafted(), 1);
        auto *grid = kvtest::child<kv::StringGrid>(&w, "stgData");
        emit grid->horizontalHeader()->sectionClicked(1);
        emit grid->horizontalHeader()->sectionClicked(1);
        EXPECT_EQ(grid->Cell(1, 0), QStringLiteral("FV0008")); // descending by number
        EXPECT_EQ(grid->Cell(1, grid->Row()), QStringLiteral("FV0006"));
        EXPECT_EQ(w.Source()->number, QStringLiteral("FV0006"));
        EXPECT_EQ(drafted(), 1);
        EXPECT_EQ(target(w, QStringLiteral("FP0500"))->checkState(), Qt::Checked);
        selectSource(w, QStringLiteral("FV0008"));
        EXPECT_EQ(drafted(), 0);
        EXPECT_EQ(targetNumbers(w), QStringList{QStringLiteral("FP0600")});

        // Closing without "Potvrdit" ends the draft.
        check(w, QStringLiteral("FP0600"));
        EXPECT_EQ(drafted(), 1);
        w.reject();
        EXPECT_FALSE(draft->Active());
    });
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_EQ(agreements(), QString());
    EXPECT_EQ(left("FP0500"), QStringLiteral("500,1"));
}

TEST_F(OffsetWindowTest, FirmNameWithAnApostropheIsAValueLikeAnyOther)
{
    exec(QStringLiteral("insert into t_partneri (par_gid, par_fir, par_typ) values (90, 'Kovárna O''Neill s.r.o.', 'OBO')"));
    addInvoice(501, "FV0501", "02.12.2026", true, 90, "1000.00");
    addInvoice(502, "FP0502", "03.12.2026", false, 90, "400.40");
    kvtest::DialogScript dialogs;
    offsetWindow(dialogs, true, [&](T_frmNepPV &w) {
        selectSource(w, QStringLiteral("FV0501"));
        EXPECT_EQ(w.Source()->firm, QStringLiteral("Kovárna O'Neill s.r.o."));
        EXPECT_EQ(targetNumbers(w), QStringList{QStringLiteral("FP0502")});
        check(w, QStringLiteral("FP0502"));
        kvtest::child<QPushButton>(&w, "btnSest")->click();
        EXPECT_TRUE(memo(w).contains(QStringLiteral("Podpis za: Kovárna O'Neill s.r.o.")));
        kvtest::child<QPushButton>(&w, "btnOK")->click();
    });
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("_frmNepPV")}); // the window, no message
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("D|400,4|FV0501|90|FP0502"), QStringLiteral("S|400,4|FV0501|90|FV0501")}));
    EXPECT_EQ(left("FV0501"), QStringLiteral("599,6"));
    EXPECT_TRUE(agreementText().contains(QStringLiteral("Kovárna O'Neill s.r.o.")));
}

TEST_F(OffsetWindowTest, AnotherWindowsPendingStatementOutlivesTheOffsetAndTheAgreementEdit)
{
    // Pending on the shared transaction, as a saved document is until the main list reloads.
    auto pending = [&] {
        db::Query q(IBDB, TR_Def);
        q.SetSQL(QStringLiteral("update t_partneri set par_tel = '111 222 333' where par_gid = 1"));
        q.ExecSQL();
    };
    auto phone = [&] { return scalar(QStringLiteral("select par_tel from t_partneri where par_gid = 1")); };

    pending();
    kvtest::DialogScript dialogs;
    offsetWindow(dialogs, true, [&](T_frmNepPV &w) {
        selectSource(w, QStringLiteral("FV0008"));
        check(w, QStringLiteral("FP0600"));
        check(w, QStringLiteral("FP0600"), false);
        selectSource(w, QStringLiteral("FV0006"));
    });
    EXPECT_TRUE(TR_Def->Active());
    EXPECT_EQ(phone(), QStringLiteral("111 222 333"));

    // A confirmed offset is durable by itself and leaves the pending statement pending.
    offsetWindow(dialogs, true, [&](T_frmNepPV &w) {
        selectSource(w, QStringLiteral("FV0008"));
        check(w, QStringLiteral("FP0600"));
        kvtest::child<QPushButton>(&w, "btnSest")->click();
        kvtest::child<QPushButton>(&w, "btnOK")->click();
    });
    EXPECT_EQ(phone(), QStringLiteral("111 222 333"));
    TR_Def->Rollback();
    EXPECT_EQ(phone(), QStringLiteral("224 215 330"));
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("D|2843,5|FV0008|6|FP0600"), QStringLiteral("S|2843,5|FV0008|6|FV0008")}));
    EXPECT_EQ(left("FV0008"), QStringLiteral("6836,5"));
    const QString stored = agreementText();
    EXPECT_TRUE(stored.contains(QStringLiteral("Zbývá uhradit: 6 836,50 Kč\r\n"))) << stored.toStdString();

    // The stored agreement: shown, changed and stored at once, printed.
    pending();
    const qint64 id = scalar(QStringLiteral("select max(nep_gid) from t_nepdok")).toLongLong();
    dialogs.modal<T_frmOpenNepPV>([&](T_frmOpenNepPV &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Vydaný zápočet"));
        EXPECT_EQ(kvtest::child<QLineEdit>(&w, "edtFirma")->text(), QStringLiteral("Reklamní studio Kolář s.r.o."));
        auto *text = kvtest::child<QPlainTextEdit>(&w, "memSmlouva");
        EXPECT_EQ(offset::AgreementText(offset::MemoLines(text->toPlainText())), stored);
        text->setPlainText(text->toPlainText() + QStringLiteral("\nDodatek: splatné do 31.12.2026"));
        const QString pdf = folder.path(QStringLiteral("smlouva.pdf"));
        ASSERT_TRUE(w.PrintToPdf(pdf)) << dialogs.texts().join(u'\n').toStdString();
        const QString printed = kvtest::pdfText(pdf);
        for (const char *expected : {"SMLOUVA O ZÁPOČTU", "Reklamní studio Kolář s.r.o.", "FV0008", "9 680,00 Kč",
                                     "Č. fak.: FP0600 Vydána: 16.11.2026 Uhradit: 2 843,50 Kč", "Zbývá uhradit: 6 836,50 Kč",
                                     "Dodatek: splatné do 31.12.2026"})
            EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected << "\n" << printed.toStdString();
        kvtest::child<QPushButton>(&w, "btnOK")->click();
        EXPECT_FALSE(w.isVisible());
    });
    OpenStoredAgreement({id, QStringLiteral("FV0008"), QStringLiteral("Reklamní studio Kolář s.r.o."), QStringLiteral("12.12.2026"),
                         QStringLiteral("Vydaný zápočet")});
    TR_Def->Rollback();
    EXPECT_EQ(phone(), QStringLiteral("224 215 330"));
    EXPECT_EQ(agreementText(), stored + QStringLiteral("Dodatek: splatné do 31.12.2026\r\n"));
}

TEST_F(OffsetWindowTest, ConfirmingWithoutASourceBooksNothing)
{
    // A unit without open invoices of such partners.
    CurrentUnitId = 2;
    kvtest::DialogScript dialogs;
    offsetWindow(dialogs, true, [&](T_frmNepPV &w) {
        EXPECT_EQ(kvtest::child<kv::StringGrid>(&w, "stgData")->RowCount(), 0);
        EXPECT_EQ(kvtest::child<QListWidget>(&w, "clbDest")->count(), 0);
        kvtest::child<QPushButton>(&w, "btnOK")->click();
        EXPECT_TRUE(w.isVisible());
    });
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("_frmNepPV"), QStringLiteral("Není vybrána faktura, která se má započíst.")}));
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(OffsetWindowTest, ACommitRefusedAfterTheConfirmationLeavesTheWindowEditable)
{
    // The agreement's transaction is refused only when it commits.
    exec(QStringLiteral("create exception e_potvrzeni 'Potvrzení odmítnuto.'"));
    exec(QStringLiteral("create trigger t_nepdok_ai for t_nepdok after insert as declare variable r integer; "
                        "begin r = rdb$set_context('USER_TRANSACTION', 'KV_ZAPOCET', '1'); end"));
    exec(QStringLiteral("create trigger kv_potvrzeni on transaction commit as begin "
                        "if (rdb$get_context('USER_TRANSACTION', 'KV_ZAPOCET') = '1') then exception e_potvrzeni; end"));
    kvtest::DialogScript dialogs;
    offsetWindow(dialogs, true, [&](T_frmNepPV &w) {
        confirmStudioOffset(w);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(dialogs.texts().join(u'\n').contains(QStringLiteral("Zápočet se nepodařilo uložit, nic z něj nebylo zapsáno.")));
        EXPECT_TRUE(dialogs.texts().join(u'\n').contains(QStringLiteral("Potvrzení odmítnuto.")));
        EXPECT_TRUE(kvtest::child<QListWidget>(&w, "clbDest")->isEnabled());
        EXPECT_TRUE(w.findChild<QWidget *>(QStringLiteral("memSmlouva"))->isEnabled()) << "the agreement can be composed again";
    });
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(OffsetWindowTest, AFailedConfirmationStoresNothingOfItselfAndKeepsTheDraft)
{
    // Another window holds, uncommitted, the key the agreement would take next.
    {
        db::Query q(IBDB, TR_Def);
        q.SetSQL(QStringLiteral("insert into t_nepdok (nep_gid, nep_dat, nep_ntd_gid) values (gen_id(gen_t_nepdok, 0) + 1, '01.12.2026', 1)"));
        q.ExecSQL();
    }
    kvtest::DialogScript dialogs;
    offsetWindow(dialogs, true, [&](T_frmNepPV &w) {
        confirmStudioOffset(w);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(dialogs.texts().join(u'\n').contains(QStringLiteral("Zápočet se nepodařilo uložit.")));
        EXPECT_EQ(drafts(w), QStringList{QStringLiteral("D:2843,5")});
        EXPECT_TRUE(kvtest::child<QListWidget>(&w, "clbDest")->isEnabled());

        // Once the key is free again, the same draft is confirmed.
        TR_Def->Rollback();
        kvtest::child<QPushButton>(&w, "btnOK")->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("D|2843,5|FV0008|6|FP0600"), QStringLiteral("S|2843,5|FV0008|6|FV0008")}));
    EXPECT_EQ(agreements(), QStringLiteral("1|6|FV0008|1|") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}
