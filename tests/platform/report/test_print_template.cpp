// The entry of the windows: print, preview and edit a template by folder and name, with every
// window and message going through the dialog seam.
#include "platform/report/PreviewDialog.h"
#include "platform/report/PrintTemplate.h"
#include "platform/report/TemplateEditor.h"
#include "ReportTestSupport.h"
#include "tests/support/DialogScript.h"

#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;

namespace {

class PrintTemplateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(out.isValid());
        registerFormatter(QStringLiteral("slovy"), [](const Value &, const QString &) { return QStringLiteral("slovy"); });
    }
    void TearDown() override { unregisterFormatter(QStringLiteral("slovy")); }

    DataSource receiptData()
    {
        docs.exec(QStringLiteral("insert into r_dok values (7, 'PPD-0007', '2024-03-05', 'Tržba', 1234.50, 'Příjmový pokladní doklad')"));
        DataSource data;
        EXPECT_TRUE(LoadPrintData(*docs.open(QStringLiteral("select 1 from rdb$database")), // any open query will do
                                  QStringLiteral("select * from r_dok where dok_gid = 7"), data));
        data.setValue(QStringLiteral("firma"), QStringLiteral("Pekárna Novák"));
        return data;
    }

    DataSource listData(int rows)
    {
        docs.addNumbered(rows);
        auto query = docs.open(QStringLiteral("select * from r_dok order by dok_gid"));
        DataSource data(*query);
        data.setValue(QStringLiteral("firma"), QStringLiteral("Pekárna Novák"));
        return data;
    }

    reporttest::ProgramDir program;
    reporttest::Documents docs;
    QTemporaryDir out;
};

TEST_F(PrintTemplateTest, MissingTemplateIsReportedAndNothingElseHappens)
{
    kvtest::DialogScript dialogs;
    const DataSource data;
    const QString message = QStringLiteral("Šablona tisku „Faktura vydaná_1.pts“ nebyla nalezena ve složce „FormulářeV“ ani „Formuláře“.");
    for (Mode mode : {Mode::Print, Mode::Preview}) {
        dialogs.clearShown();
        EXPECT_FALSE(PrintTemplate(Folder::Forms, QStringLiteral("Faktura vydaná_1"), data, mode));
        EXPECT_EQ(dialogs.texts(), QStringList{message});
    }
    dialogs.clearShown();
    EXPECT_FALSE(PrintTemplateToPdf(Folder::Forms, QStringLiteral("Faktura vydaná_1"), data, out.filePath(QStringLiteral("x.pdf"))));
    EXPECT_EQ(dialogs.texts(), QStringList{message});
    EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("x.pdf"))));

    // A name that would lead out of the folders is never looked up, not even for editing.
    dialogs.clearShown();
    EXPECT_FALSE(PrintTemplate(Folder::Reports, QStringLiteral("../Formuláře/Pokladní doklad"), data, Mode::Edit));
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Šablona tisku „../Formuláře/Pokladní doklad.pts“ nebyla nalezena ve složce „SestavyV“ ani „Sestavy“.")});
    EXPECT_FALSE(program.exists(QStringLiteral("FormulářeV")));
    EXPECT_FALSE(program.exists(QStringLiteral("SestavyV")));
}

TEST_F(PrintTemplateTest, FaultyTemplateIsReportedWithItsLine)
{
    program.write(QStringLiteral("FormulářeV/Pokladní doklad.pts"), QStringLiteral("page A5\nheader 20\ntext 0 0 \"x\"\n"));
    kvtest::DialogScript dialogs;
    EXPECT_FALSE(PrintTemplate(Folder::Forms, QStringLiteral("Pokladní doklad"), DataSource(), Mode::Preview));
    ASSERT_EQ(dialogs.shown().size(), 1);
    const QString text = dialogs.shown()[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Šablonu tisku „"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("FormulářeV/Pokladní doklad.pts“ nelze použít.\nŘádek 3: Prvek „text“ potřebuje")))
        << text.toStdString();
}

TEST_F(PrintTemplateTest, FailingPrintQueryIsReportedAndTheDataStays)
{
    DataSource data = receiptData();
    kvtest::DialogScript dialogs;
    auto query = docs.open(QStringLiteral("select 1 from rdb$database"));
    EXPECT_FALSE(LoadPrintData(*query, QStringLiteral("select * from r_dok where dok_gid = "), data)); // the id is missing
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(QStringLiteral("Data pro tisk nelze načíst.\n"))) << dialogs.shown()[0].text.toStdString();
    EXPECT_EQ(dialogs.shown()[0].kind, kv::MsgKind::Error);
    EXPECT_EQ(data.rowCount(), 1);
    EXPECT_EQ(data.value(QStringLiteral("dok_cis"), 0)->text, QStringLiteral("PPD-0007"));
}

TEST_F(PrintTemplateTest, PreviewShowsEveryPageAndCanSaveAPdf)
{
    const DataSource data = listData(100);
    const QString pdf = out.filePath(QStringLiteral("náhled.pdf"));
    kvtest::DialogScript dialogs;
    int pages = 0;
    QString label;
    dialogs
        .modal<PreviewDialog>([&](PreviewDialog &w) {
            pages = w.pageCount();
            label = w.findChild<QLabel *>(QStringLiteral("lblPage"))->text();
            EXPECT_TRUE(w.problems().isEmpty()) << w.problems().join(u'\n').toStdString();
            w.saveAsPdf();
            w.reject();
        })
        .modal([&](QDialog &d) {
            auto &files = dynamic_cast<QFileDialog &>(d);
            files.selectFile(pdf);
            QMetaObject::invokeMethod(&files, "accept", Qt::DirectConnection);
        });
    EXPECT_TRUE(PrintTemplate(Folder::Reports, QStringLiteral("seznam DOKLADŮ"), data, Mode::Preview));
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(label, QStringLiteral("Strana 1 z 3"));
    EXPECT_EQ(reporttest::pdfPages(pdf), 3);
    EXPECT_TRUE(reporttest::pdfText(pdf, 3).contains(QStringLiteral("Počet dokladů: 100")));
}

TEST_F(PrintTemplateTest, PrintGoesThroughThePrintDialogAndCanGoToAPdfFile)
{
    const DataSource data = receiptData();
    const QString pdf = out.filePath(QStringLiteral("tisk.pdf"));
    kvtest::DialogScript dialogs;
    dialogs.modal([&](QDialog &d) { d.reject(); });
    EXPECT_FALSE(PrintTemplate(Folder::Forms, QStringLiteral("Pokladní doklad"), data, Mode::Print));
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("dlgPrint"));

    dialogs.modal([&](QDialog &d) {
        auto &print = dynamic_cast<QPrintDialog &>(d);
        EXPECT_EQ(print.printer()->pageLayout().pageSize().id(), QPageSize::A5); // the template's paper
        print.printer()->setOutputFormat(QPrinter::PdfFormat);
        print.printer()->setOutputFileName(pdf);
        print.done(QDialog::Accepted);
    });
    EXPECT_TRUE(PrintTemplate(Folder::Forms, QStringLiteral("Pokladní doklad"), data, Mode::Print));
    EXPECT_EQ(reporttest::pdfPages(pdf), 1);
    const QString text = reporttest::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Doklad č. PPD-0007"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1 234,50 Kč")));

    // Straight into a PDF file, without any window.
    dialogs.clearShown();
    const QString direct = out.filePath(QStringLiteral("přímo.pdf"));
    EXPECT_TRUE(PrintTemplateToPdf(Folder::Forms, QStringLiteral("Pokladní doklad"), data, direct));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_TRUE(reporttest::pdfText(direct).contains(QStringLiteral("Pekárna Novák")));
}

TEST_F(PrintTemplateTest, EditorShowsErrorsLivePreviewAndSavesIntoTheUserFolder)
{
    const DataSource data = receiptData();
    const QString delivered = program.read(QStringLiteral("Formuláře/Pokladní doklad.pts"));
    QString edited = delivered;
    edited.replace(QStringLiteral("\"{typ_naz}\""), QStringLiteral("\"Upravený {typ_naz}\""));
    ASSERT_NE(edited, delivered);

    kvtest::DialogScript dialogs;
    dialogs
        .modal<TemplateEditor>([&](TemplateEditor &w) {
            EXPECT_EQ(w.text(), delivered);
            EXPECT_EQ(w.pageCount(), 1);
            EXPECT_EQ(w.status(), QString());
            EXPECT_EQ(w.savePath(), program.path(QStringLiteral("FormulářeV/Pokladní doklad.pts")));

            // A faulty line is named below the editor; the preview keeps the last sound state.
            w.editor()->setPlainText(delivered + QStringLiteral("\ntext 1 2 \"x\"\n"));
            w.refreshPreview();
            EXPECT_TRUE(w.status().startsWith(QStringLiteral("Řádek %1: ").arg(delivered.count(u'\n') + 2))) << w.status().toStdString();
            EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("lblStatus"))->text(), w.status());
            EXPECT_EQ(w.pageCount(), 1);
            // Saving a faulty template asks first; "No" keeps the editor open and writes nothing.
            w.findChild<QPushButton *>(QStringLiteral("btnSave"))->click();
            EXPECT_TRUE(w.isVisible());
            EXPECT_FALSE(program.exists(QStringLiteral("FormulářeV")));

            w.editor()->setPlainText(edited);
            w.refreshPreview();
            EXPECT_EQ(w.status(), QString());
            w.findChild<QPushButton *>(QStringLiteral("btnSave"))->click();
        })
        .no();
    EXPECT_TRUE(PrintTemplate(Folder::Forms, QStringLiteral("pokladní doklad"), data, Mode::Edit));
    EXPECT_TRUE(dialogs.texts()[1].startsWith(QStringLiteral("Šablona obsahuje chybu:\nŘádek "))) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(program.read(QStringLiteral("FormulářeV/Pokladní doklad.pts")), edited);
    EXPECT_EQ(program.read(QStringLiteral("Formuláře/Pokladní doklad.pts")), delivered); // the delivered one stays
    EXPECT_EQ(findTemplate(Folder::Forms, QStringLiteral("Pokladní doklad")), program.path(QStringLiteral("FormulářeV/Pokladní doklad.pts")));

    // The next print uses the user's template.
    const QString pdf = out.filePath(QStringLiteral("upravený.pdf"));
    EXPECT_TRUE(PrintTemplateToPdf(Folder::Forms, QStringLiteral("Pokladní doklad"), data, pdf));
    EXPECT_TRUE(reporttest::pdfText(pdf).contains(QStringLiteral("Upravený Příjmový pokladní doklad")));
}

TEST_F(PrintTemplateTest, ClosingTheEditorWithChangesAsks)
{
    const DataSource data;
    struct Case {
        kv::Button answer;
        bool saved;
    };
    for (const Case c : {Case{kv::Button::No, false}, Case{kv::Button::Yes, true}}) {
        kvtest::DialogScript dialogs;
        dialogs
            .modal<TemplateEditor>([](TemplateEditor &w) {
                w.editor()->appendPlainText(QStringLiteral("# poznámka"));
                w.findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
            })
            .answer(c.answer);
        EXPECT_EQ(PrintTemplate(Folder::Reports, QStringLiteral("Seznam dokladů"), data, Mode::Edit), c.saved);
        EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Uložit změny?"));
        EXPECT_EQ(program.exists(QStringLiteral("SestavyV/Seznam dokladů.pts")), c.saved);
    }

    // Unchanged: closes without a question.
    kvtest::DialogScript dialogs;
    dialogs.modal<TemplateEditor>([](TemplateEditor &w) { w.reject(); });
    EXPECT_FALSE(PrintTemplate(Folder::Forms, QStringLiteral("Pokladní doklad"), data, Mode::Edit));
    EXPECT_EQ(dialogs.shown().size(), 1);
}

TEST_F(PrintTemplateTest, EditingATemplateThatIsNotThereStartsANewOne)
{
    const DataSource data = listData(3);
    kvtest::DialogScript dialogs;
    dialogs.modal<TemplateEditor>([](TemplateEditor &w) {
        EXPECT_TRUE(w.text().contains(QStringLiteral("text 0 0 180 8 size=14 bold \"Přehled {{2024}}\"")));
        EXPECT_EQ(w.status(), QString());
        EXPECT_EQ(w.pageCount(), 1);
        w.editor()->appendPlainText(QStringLiteral("text 0 0 40 6 \"{dok_cis}\""));
        w.findChild<QPushButton *>(QStringLiteral("btnSave"))->click();
    });
    EXPECT_TRUE(PrintTemplate(Folder::Reports, QStringLiteral("Přehled {2024}"), data, Mode::Edit));
    const QString saved = program.path(QStringLiteral("SestavyV/Přehled {2024}.pts"));
    ASSERT_TRUE(QFile::exists(saved));
    const Template t = loadTemplate(saved);
    EXPECT_EQ(t.band(BandKind::Footer).items.size(), 2);
    const QString pdf = out.filePath(QStringLiteral("přehled.pdf"));
    EXPECT_TRUE(PrintTemplateToPdf(Folder::Reports, QStringLiteral("Přehled {2024}"), data, pdf));
    const QString text = reporttest::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Přehled {2024}")));
    EXPECT_TRUE(text.contains(QStringLiteral("Strana 1 z 1")));
    EXPECT_TRUE(text.contains(QStringLiteral("P3"))) << text.toStdString(); // the footer shows the last row of its page
}

} // namespace

TEST_F(PrintTemplateTest, AValueItsFormatCannotHoldStopsThePrintWithTheLineAndWritesNoFile)
{
    kvtest::DialogScript dialogs;
    program.write(QStringLiteral("Formuláře/Přetečení.pts"),
                  QStringLiteral("detail 10\ntext 0 0 80 5 \"{castka:number:2}\"\ntext 0 5 80 5 \"{castka:number:9}\"\n"));
    DataSource data;
    data.setColumns({QStringLiteral("castka")});
    data.addRow({Value::fromNumber(*db::Decimal::parse(QStringLiteral("12345678901234.56")))});
    const QString pdf = out.filePath(QStringLiteral("pretek.pdf"));
    EXPECT_FALSE(PrintTemplateToPdf(Folder::Forms, QStringLiteral("Přetečení"), data, pdf));
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().constFirst().startsWith(QStringLiteral("Řádek 3 šablony: pole „{castka:number:9}“ nelze vypsat")))
        << dialogs.texts().constFirst().toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty()) << "no partial or temporary file";

    // The preview shows the reason instead of failing.
    dialogs.clearShown();
    dialogs.modal<PreviewDialog>([](PreviewDialog &preview) {
        EXPECT_TRUE(preview.problems().join(u'\n').contains(QStringLiteral("Řádek 3 šablony")));
        preview.reject();
    });
    EXPECT_TRUE(PrintTemplate(Folder::Forms, QStringLiteral("Přetečení"), data, Mode::Preview));
}
