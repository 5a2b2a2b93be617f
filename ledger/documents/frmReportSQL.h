#pragma once
// The small window that edits the print query of a record window ("Tisková sestava formuláře"):
// the query text in memGenSQL, "Uložit" closes it with OK, "Zpět" with Cancel. The document and
// invoice windows fill the memo, show it modally and take the text back after OK.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace Ui {
class T_frmReportSQL;
}

class T_frmReportSQL : public QDialog {
    Q_OBJECT
public:
    explicit T_frmReportSQL(QWidget *parent = nullptr);
    ~T_frmReportSQL() override;

    QPlainTextEdit *memGenSQL = nullptr;
    QPushButton *btnSave = nullptr;   // modal result OK
    QPushButton *btnCancel = nullptr; // modal result Cancel

public slots:
    // Translates the caption and the two buttons.
    void FormCreate();

private:
    Ui::T_frmReportSQL *ui;
};

extern T_frmReportSQL *_frmReportSQL;
