#pragma once
// The XML export window: the period ("Datum od:", "Datum do:"), the output file, "Vytvořit XML"
// that writes the export of the current unit's documents or invoices (uXmlExport) as its rows
// come into a temporary file and shows its first lines in the preview (a note under it says
// when the export is longer), "Uložit" that puts the export in the file (UTF-8, CR LF; the old
// file is replaced only by a complete one) and closes, "Zpět" that closes without writing. The
// caption names the export: "Doklady -> XML" or "Faktury -> XML".
#include "uXmlExport.h"

#include <QDialog>
#include <QTemporaryFile>

#include <memory>

namespace db {
class Database;
class Transaction;
class Query;
} // namespace db
namespace Ui {
class T_frmExportXML;
}

class T_frmExportXML : public QDialog {
    Q_OBJECT
public:
    T_frmExportXML(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent = nullptr);
    ~T_frmExportXML() override;

    // The controls of frmExportXML.ui are reached through ui; tests find them by name.

    // Prepares the window for an export (caption, an empty preview, the file name "Doklady.XML"
    // or "Faktury.XML"; the dates stay as typed) and shows it modally.
    int ShowExport(xmlexport::ExportKind kind);
    void Prepare(xmlexport::ExportKind kind);
    xmlexport::ExportKind Kind() const { return m_kind; }

public slots:
    // "Vytvořit XML": a period that is no period is refused with a message.
    void Button1Click();
    // "Uložit": the export written to the file; a file that cannot be written is reported and
    // the window stays open with its export.
    void BitBtn1Click();

public:
    // The lines the preview shows at most.
    static constexpr int kPreviewLines = 1000;

private:
    void dropExport();

    Ui::T_frmExportXML *ui;
    db::Query *Q_Pom = nullptr;
    xmlexport::ExportKind m_kind = xmlexport::ExportKind::Documents;
    std::unique_ptr<QTemporaryFile> m_export; // the export made by "Vytvořit XML"
};

extern T_frmExportXML *_frmExportXML;
