// Per-view reports: the invoices' detail page prints the chosen report for its record.
#include "ReportFixture.h"

#include "frontend/detail/frmVLChildDetailPage.h"
#include "frontend/detail/frmVLChildFields.h"
#include "platform/ui/MaskedEdit.h"

#include <QComboBox>
#include <QToolButton>

using namespace dntest;

namespace {

class ViewReportTest : public ReportTest {
protected:
    T_frmVLChild *openInvoice()
    {
        T_frmVLChild *w = open(1);
        w->actDetail->trigger();
        return w;
    }
    QString invoiceGid(T_frmVLChild *w) { return w->DetailPage()->Q_DetailData->FieldByName("fak_gid").AsString(); }
};

} // namespace

// A modified record is saved first; the report's parameter is the field expression's value; the
// print over the delivered template shows the invoice's lines.
TEST_F(ViewReportTest, SavesThenPrintsTheRecordsLines)
{
    T_frmVLChild *w = openInvoice();
    QComboBox *reports = w->DetailPage()->cbxPrint;
    ASSERT_GE(reports->findText(QString::fromUtf8("Faktura s řádky")), 0);
    reports->setCurrentText(QString::fromUtf8("Faktura s řádky"));
    const QString gid = invoiceGid(w);
    auto *number = w->DetailPage()->findChild<kv::MaskedEdit *>("GenDetailCompEDITX10117");
    ASSERT_TRUE(number);
    number->SetValue("FV9999");
    ASSERT_TRUE(w->DetailPage()->DetailModified);
    kvtest::DialogScript dialogs;
    ASSERT_TRUE(w->PrepareReport()) << dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(scalar("select fak_cis from t_faktury where fak_gid = " + gid), "FV9999");
    EXPECT_TRUE(w->DetailPage()->ReportPrepared);
    const QStringList lines = kvtest::column(*kvtest::connect(folder.databasePath()),
                                             "select rad_txt from t_radky where rad_fak_gid = " + gid + " order by rad_gid");
    ASSERT_EQ(w->ReportData.rowCount(), lines.size());
    EXPECT_EQ(w->ReportData.value("rad_txt", 0)->text, lines.first());
    const QString pdf = folder.path("faktura.pdf");
    ASSERT_TRUE(report::PrintTemplateToPdf(report::Folder::Reports, w->ReportName, w->ReportData, pdf));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Faktura FV9999")) << text.toStdString();
    EXPECT_TRUE(text.contains(lines.first())) << text.toStdString();

    // The button previews in its first state: the preview goes through the dialog seam.
    dialogs.modal([](QDialog &d) { d.reject(); });
    w->DetailPage()->btnPrint->click();
}

// Two integer parameters bound in order, the user macro as a literal holding an apostrophe and a
// double quote, the title looked up bound; a title no longer there does nothing; a parameter
// that is no integer is the error shown.
TEST_F(ViewReportTest, ParametersMacroAndMissingTitle)
{
    execElsewhere(QString::fromUtf8("update t_uzivatele set uzi_jme = 'O''Brien \"Bob\"' where uzi_usr_gid = 1"));
    execElsewhere(QString::fromUtf8(
        "insert into dn_reports (rep_gid, rep_tit, rep_typ, rep_vie_tit, rep_rol, rep_par, rep_ses, rep_sql) values "
        "(95, 'Řádky ''vybrané''', 'F', 'Faktury vydané', 'E', 'fak_gid;1;;fak_cis', 'Faktura_radky', "
        "'select rad_txt, %UZIJME% as uziv from t_radky where rad_fak_gid = ? and ? = 1')"));
    T_frmVLChild *w = openInvoice();
    QComboBox *reports = w->DetailPage()->cbxPrint;
    reports->setCurrentText(QString::fromUtf8("Řádky 'vybrané'"));
    ASSERT_EQ(reports->currentText(), QString::fromUtf8("Řádky 'vybrané'"));
    kvtest::DialogScript dialogs;
    ASSERT_TRUE(w->PrepareReport()) << dialogs.texts().join('\n').toStdString();
    const QString gid = invoiceGid(w);
    EXPECT_EQ(w->ReportData.rowCount(), scalar("select count(*) from t_radky where rad_fak_gid = " + gid).toInt());
    EXPECT_EQ(w->ReportData.value("uziv", 0)->text.trimmed(), QString::fromUtf8("O'Brien \"Bob\""));

    execElsewhere(QString::fromUtf8("update dn_reports set rep_par = 'fak_cis' where rep_gid = 95"));
    EXPECT_FALSE(w->PrepareReport());
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().last().kind, kv::MsgKind::Error);
    dialogs.clearShown();
    execElsewhere(QString::fromUtf8("delete from dn_reports where rep_gid = 95"));
    EXPECT_FALSE(w->PrepareReport());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// A new record printed from its page is saved first and printed as stored: its parameters come
// from the record with the key the database gave it, although its page closes with the save.
TEST_F(ViewReportTest, ANewRecordIsSavedAndPrintedWithItsNewKey)
{
    execElsewhere(QString::fromUtf8(
        "insert into dn_reports (rep_gid, rep_tit, rep_typ, rep_vie_tit, rep_rol, rep_par, rep_ses, rep_sql) values "
        "(97, 'Karta uživatele', 'F', 'Uživatelé', 'E', 'uzi_gid', 'Karta', "
        "'select uzi_gid, uzi_pri, uzi_jme from t_uzivatele where uzi_gid = ?')"));
    T_frmVLChild *w = open(7);
    w->actNew->trigger();
    ASSERT_TRUE(w->DetailShown());
    TDetailFields *fields = w->DetailFields();
    fields->SetCompValue(QString::fromUtf8("Příjmení"), QString::fromUtf8("Nováček"));
    fields->SetCompValue(QString::fromUtf8("Jméno"), "Jan");
    fields->SetCompValue(QString::fromUtf8("Přihlašovací jméno"), "novacek");
    w->DetailPage()->cbxPrint->setCurrentText("Karta uživatele");
    ASSERT_EQ(w->DetailPage()->cbxPrint->currentText(), "Karta uživatele");
    kvtest::DialogScript dialogs;
    ASSERT_TRUE(w->PrepareReport()) << dialogs.texts().join('\n').toStdString();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('\n').toStdString();
    const QString gid = scalar("select uzi_gid from t_uzivatele where uzi_log = 'novacek'");
    ASSERT_FALSE(gid.isEmpty());
    ASSERT_EQ(w->ReportData.rowCount(), 1);
    EXPECT_EQ(w->ReportData.value("uzi_gid", 0)->text, gid);
    EXPECT_EQ(w->ReportData.value("uzi_pri", 0)->text, QString::fromUtf8("Nováček"));
    EXPECT_FALSE(w->DetailShown()) << "a saved new record's page closes";
    EXPECT_FALSE(w->DetailPage()->ReportPrepared) << "the next record opened is built anew";
    w->actNew->trigger();
    EXPECT_TRUE(w->DetailShown());
    EXPECT_EQ(fields->EvalFieldExpr(QString::fromUtf8("Příjmení"), false), "") << "a new, empty record";
}
