/*
 * Runs the XML export dialog. Button1Click checks the period and streams the current unit's rows
 * into a temporary file through an ExportWriter, keeping only the writer's first lines for the
 * highlighted preview. BitBtn1Click copies that file through QSaveFile to the chosen path and
 * closes the dialog. Between the two clicks the file lives in m_export. It is dropped when the
 * dialog finishes or is prepared again. The query is read unidirectionally for the run and
 * switched back afterwards, both on the normal path and on a database error.
 */
#include "frmExportXML.h"
#include "ui_frmExportXML.h"

#include "uXmlHighlighter.h"

#include "common/uGlot.h"
#include "ledger/core/uContext.h"
#include "ledger/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/os/TextFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TransferProgress.h"
#include "platform/ui/WaitCursor.h"

#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>

// A global pointer to the window; the destructor clears it only when it still points to this one.
T_frmExportXML *_frmExportXML = nullptr;

namespace {

QString T(const char *text)
{
    return Translate(QString::fromUtf8(text));
}

} // namespace

T_frmExportXML::T_frmExportXML(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent)
    : QDialog(parent), ui(new Ui::T_frmExportXML)
{
    ui->setupUi(this);
    Q_Pom = new db::Query(IBDB, TR_Def, this);
    Q_Pom->setObjectName(QStringLiteral("Q_Pom"));
    // The highlighter's parent is the preview's document, so it lives exactly as long as the
    // document does.
    new XmlHighlighter(ui->synXML->document());
    // The texts from the .ui file are translated once, here.
    for (QLabel *label : {ui->Label1, ui->Label2, ui->Label3})
        label->setText(Translate(label->text()));
    for (QPushButton *button : {ui->Button1, ui->BitBtn1, ui->BitBtn2})
        button->setText(Translate(button->text()));
    connect(ui->Button1, &QPushButton::clicked, this, &T_frmExportXML::Button1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &T_frmExportXML::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // The export's file goes when the window closes, saved or not; the preview stays until the next showing.
    connect(this, &QDialog::finished, this, [this] { m_export.reset(); });
}

T_frmExportXML::~T_frmExportXML()
{
    if (_frmExportXML == this)
        _frmExportXML = nullptr;
    delete ui;
}

void T_frmExportXML::Prepare(xmlexport::ExportKind kind)
{
    m_kind = kind;
    const bool documents = kind == xmlexport::ExportKind::Documents;
    setWindowTitle(T(documents ? "Doklady -> XML" : "Faktury -> XML"));
    // The old preview is cleared as well, because a save without an export writes the preview;
    // otherwise one kind's preview could be saved under the other kind's name.
    dropExport();
    ui->edtFileName->setText(documents ? QStringLiteral("Doklady.XML") : QStringLiteral("Faktury.XML"));
}

void T_frmExportXML::dropExport()
{
    m_export.reset();
    ui->synXML->clear();
    ui->lblPreview->hide();
}

int T_frmExportXML::ShowExport(xmlexport::ExportKind kind)
{
    Prepare(kind);
    return kv::ShowModal(*this);
}

void T_frmExportXML::Button1Click()
{
    QDate from, to;
    // CheckPeriod returns a message when the period is refused and an empty string otherwise; from
    // and to are used only in the second case.
    const QString refused = xmlexport::CheckPeriod(ui->dteOd->text(), ui->dteDo->text(), &from, &to);
    if (!refused.isEmpty()) {
        kv::ShowWarning(refused);
        (kv::ParseDateText(ui->dteOd->text()).isValid() ? ui->dteDo : ui->dteOd)->setFocus();
        return;
    }
    // The export goes to a file of its own as its rows come; "Uložit" puts it in place.
    auto file = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("kvora-xml-XXXXXX.xml")));
    if (!file->open()) {
        kv::ShowError(T("XML nelze vytvořit: ") + file->errorString());
        return;
    }
    bool complete = false;
    QString writeError;
    QString preview;
    bool cut = false;
    qint64 lines = 0;
    {
        kv::TransferProgress progress(this, T("Vytváření XML ..."));
        try {
            kv::WaitCursor wait;
            // The export shows what is committed.
            db::Transaction *tr = Q_Pom->TransactionObj();
            if (tr && tr->Active())
                tr->Commit();
            // Read once from top to bottom: only the current row is kept.
            Q_Pom->SetUniDirectional(true);
            OpenBound(*Q_Pom, xmlexport::ExportSelect(m_kind, CurrentUnitId, from, to));
            xmlexport::ExportWriter writer(m_kind, *file, kPreviewLines);
            complete = xmlexport::WriteExportRows(m_kind, *Q_Pom, writer,
                                                  [&progress](qint64 bytes) { return progress.Update(bytes, 0); });
            if (writer.Failed())
                writeError = writer.ErrorString();
            preview = writer.PreviewText();
            cut = writer.PreviewCut();
            lines = writer.LineCount();
        } catch (const db::DbError &e) {
            // Closing the query and resetting its mode lets the next run open it again; the
            // temporary file is deleted on return.
            Q_Pom->Close();
            Q_Pom->SetUniDirectional(false);
            kv::ShowError(e.Message());
            return;
        }
        Q_Pom->SetUniDirectional(false);
    }
    // The write error is checked before completeness, so a disk that fills up mid-run is reported
    // rather than passed off as a stop.
    if (!writeError.isEmpty()) {
        kv::ShowError(T("XML nelze vytvořit: ") + writeError);
        return;
    }
    if (!complete) {
        // Stopped by the user: nothing of it is kept.
        dropExport();
        return;
    }
    m_export = std::move(file);
    ui->synXML->setPlainText(preview);
    // Example: a 2 500-line export shows 1 000 lines, and the note gives both numbers in Czech
    // format.
    ui->lblPreview->setVisible(cut);
    if (cut)
        ui->lblPreview->setText(T("Náhled ukazuje prvních %1 řádků z %2, uloží se celý soubor.")
                                    .arg(QLocale(QLocale::Czech).toString(kPreviewLines), QLocale(QLocale::Czech).toString(lines)));
}

namespace {

// Copies the export into the file, which is replaced only when the whole export was written.
bool saveExport(QFile &from, const QString &path, QString *error)
{
    QSaveFile to(path);
    // from is rewound because the writer left it positioned at its end.
    if (!to.open(QIODevice::WriteOnly) || !from.seek(0)) {
        *error = to.errorString();
        return false;
    }
    QByteArray chunk;
    while (!from.atEnd()) {
        // Reading in 1 MiB chunks keeps memory flat for exports of any size; an empty read before
        // atEnd is treated as a read error.
        chunk = from.read(1024 * 1024);
        if (chunk.isEmpty() || to.write(chunk) != chunk.size()) {
            *error = chunk.isEmpty() ? from.errorString() : to.errorString();
            to.cancelWriting();
            return false;
        }
    }
    if (!to.commit()) {
        *error = to.errorString();
        return false;
    }
    return true;
}

} // namespace

void T_frmExportXML::BitBtn1Click()
{
    const QString name = ui->edtFileName->text().trimmed();
    if (name.isEmpty()) {
        kv::ShowWarning(T("Zadejte název výstupního souboru."));
        ui->edtFileName->setFocus();
        return;
    }
    // A bare name lands in the program folder.
    const QString path = ProgramPath(name);
    QString error;
    bool saved = false;
    {
        kv::WaitCursor wait;
        // Without an export the file gets the (empty) preview.
        saved = m_export ? saveExport(*m_export, path, &error) : kv::WriteTextFile(path, ui->synXML->toPlainText() + u'\n', &error);
    }
    if (!saved) {
        kv::ShowError(T("Soubor se nepodařilo uložit: ") + path + QStringLiteral("\n") + error);
        return;
    }
    // Reached only after a good save; accept emits finished, which drops the export file.
    accept();
}
