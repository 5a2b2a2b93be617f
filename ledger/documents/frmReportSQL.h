#pragma once
// The small window that edits the print query of a record window ("Tisková sestava formuláře"):
// the query text in memGenSQL, "Uložit" closes it with OK, "Zpět" with Cancel. The document and
// invoice windows hand it their query through EditPrintSql and get the text back after OK.
#include <QDialog>

namespace Ui {
class T_frmReportSQL;
}

class T_frmReportSQL : public QDialog {
    Q_OBJECT
public:
    explicit T_frmReportSQL(QWidget *parent = nullptr);
    ~T_frmReportSQL() override;

    // Shows the query in the global window (or, without it, in one of its own) modally; after
    // OK (btnSave) the edited text is in sql. Returns whether it was OK.
    static bool EditPrintSql(QString &sql, QWidget *owner);

public slots:
    // Translates the caption and the two buttons.
    void FormCreate();

private:
    Ui::T_frmReportSQL *ui;
};

extern T_frmReportSQL *_frmReportSQL;
