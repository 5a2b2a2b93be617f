// Printing a saved document: the delivered template of its type into a PDF read back with
// pdftotext, and a user template that hides the delivered one.
#include "test_doklad_support.h"

#include <QDir>
#include <QFile>

#include "ledger/documents/uFormPrint.h"
#include "tests/support/PdfText.h"

using kvtest::DokladTest;

namespace {

// The document's text as the page lays it out, blanks made one.
QString pdfText(const QString &pdf)
{
    return kvtest::pdfText(pdf, 0, true).simplified();
}

} // namespace

TEST(VariableSymbol, TheDigitsOfTheNumberOrNothing)
{
    const std::pair<const char *, const char *> cases[] = {
        {"FV0001", "0001"},  {"2026/41", "202641"}, {"0042", "0042"},         {"FAKTURA", ""},
        {"", ""},            {"A-1-B-2", "12"},     {"1234567890", "1234567890"}, {"12345678901", ""},
    };
    for (const auto &[number, symbol] : cases)
        EXPECT_EQ(formprint::VariableSymbol(QString::fromUtf8(number)), QString::fromUtf8(symbol)) << number;
}

class DokladPrint : public DokladTest {
protected:
    void SetUp() override
    {
        DokladTest::SetUp();
        if (HasFatalFailure())
            return;
        // The delivered templates, as the program folder holds them.
        ASSERT_TRUE(folder.copyDeliveredFiles());
    }

    // A new income document of 1210 at 21 % for the partner, saved.
    void saveIncome()
    {
        openNew();
        fillIncome();
        dteDatum()->SetDate(QDate(2024, 3, 5));
        cbxDPH()->setText(QStringLiteral("21%"));
        rceCenaSD()->setText(QStringLiteral("1210"));
        w->rceCenaSDExit();
        memPoz()->setPlainText(QStringLiteral("Oprava kávovaru"));
    }
};

TEST_F(DokladPrint, SavedDocumentPrintsAsACzechCashReceipt)
{
    kvtest::DialogScript dialogs;
    saveIncome();
    const QString pdf = folder.path(QStringLiteral("doklad.pdf"));
    ASSERT_TRUE(w->PrintDocument(pdf)) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_FALSE(edtGID()->text().isEmpty()); // printing saved the document first
    const QString text = pdfText(pdf);
    for (const char *expected : {"PŘÍJMOVÝ POKLADNÍ DOKLAD", "PD20042", "05.03.2024", "Novák a syn s.r.o.", "1 210,00 Kč", "1 000,00 Kč",
                                 "210,00 Kč", "DPH 21 %", "Jedentisícdvěstědesetkorun", "Oprava kávovaru", "Hlavní pokladna",
                                 "Jan Dvořák", "IČ: 12345678"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_doklady")), 1);

    // Printing again in the same showing updates the same row.
    ASSERT_TRUE(w->PrintDocument(folder.path(QStringLiteral("doklad2.pdf"))));
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_doklady")), 1);
}

TEST_F(DokladPrint, UserTemplateWinsAndAFailedSaveOrQueryPrintsNothing)
{
    kvtest::DialogScript dialogs;
    saveIncome();
    QDir().mkpath(folder.path(QStringLiteral("FormulářeV")));
    folder.writeFile(QStringLiteral("FormulářeV/Příjmový pokladní doklad.pts"),
                     QStringLiteral("detail 20\ntext 0 0 150 8 \"Vlastní šablona {dok_cis} {dok_sum:slovy}\"\n").toUtf8());
    const QString pdf = folder.path(QStringLiteral("vlastni.pdf"));
    ASSERT_TRUE(w->PrintDocument(pdf));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Vlastní šablona PD20042 Jedentisícdvěstědesetkorun"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("PŘÍJMOVÝ")));

    // Without the user's file the delivered template is back.
    QFile::remove(folder.path(QStringLiteral("FormulářeV/Příjmový pokladní doklad.pts")));
    ASSERT_TRUE(w->PrintDocument(pdf));
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("PŘÍJMOVÝ POKLADNÍ DOKLAD")));

    // A save that fails prints nothing.
    QFile::remove(pdf);
    edtCislo()->clear();
    dialogs.clearShown();
    EXPECT_FALSE(w->PrintDocument(pdf));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Nelze uložit doklad bez jeho čísla.")});

    // A print query that fails is reported and prints nothing.
    edtCislo()->setText(QStringLiteral("PD20042"));
    DocumentPrintSql = QStringLiteral("select nothing from t_doklady where dok_gid = ");
    dialogs.clearShown();
    EXPECT_FALSE(w->PrintDocument(pdf));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(dialogs.texts().join(u'\n').contains(QStringLiteral("Data pro tisk nelze načíst.")));
}

TEST_F(DokladPrint, EveryDeliveredDocumentTypeHasATemplate)
{
    kvtest::DialogScript dialogs;
    const QString types = scalar(QStringLiteral("select list(typ_naz, '|') from t_typ where not(typ_typ between '0' and '9')"));
    const QStringList names = types.split(u'|');
    EXPECT_EQ(names.size(), 7);
    // Each prints a bank or cash document of its own kind over the same document row.
    saveIncome();
    ASSERT_TRUE(w->PrintDocument(folder.path(QStringLiteral("x.pdf"))));
    for (const QString &name : names) {
        const QString pdf = folder.path(QStringLiteral("typ.pdf"));
        QFile::remove(pdf);
        ASSERT_TRUE(formprint::PrintRecord(*w->Q_Report, DocumentPrintSql, edtGID()->text(), name, formprint::PrintState::Print, pdf))
            << name.toStdString() << dialogs.texts().join(u'\n').toStdString();
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains(QStringLiteral("PD20042"))) << name.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Jedentisícdvěstědesetkorun"))) << name.toStdString();
    }
}

TEST_F(DokladPrint, APrintedDocumentIsInTheBooksBeforeItsPaperExists)
{
    kvtest::DialogScript dialogs;
    saveIncome();
    ASSERT_TRUE(w->PrintDocument(folder.path(QStringLiteral("doklad.pdf"))));
    // The window is still open: another user (or a run killed now) already has the document.
    ASSERT_TRUE(w->isVisible());
    auto other = kvtest::connect(folder.databasePath());
    EXPECT_EQ(kvtest::scalar(*other, QStringLiteral("select dok_cis || '|' || dok_sum from t_doklady")), QStringLiteral("PD20042|1210.00"));
    EXPECT_EQ(kvtest::scalar(*other, QStringLiteral("select def_rad from t_def where def_gid = 1")), QStringLiteral("0042"));
}
