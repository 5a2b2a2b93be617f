#pragma once
// The dialog "Nastavení výstupu do Excelu" of the report runner: one sheet per record or all
// records on one sheet. The workbook is written whole and then opened in the desktop's
// spreadsheet program, so there is no choice of showing it while it is built.
#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;

class T_frmExcelGenDlg;
inline T_frmExcelGenDlg *_frmExcelGenDlg = nullptr;

class T_frmExcelGenDlg : public QDialog {
    Q_OBJECT
public:
    explicit T_frmExcelGenDlg(QWidget *parent = nullptr);
    ~T_frmExcelGenDlg() override;

    QPushButton *BitBtn1, *BitBtn2; // OK, "Zpět"
    QGroupBox *rdgListy;
    QButtonGroup *Listy; // the group's items, by index

    int ListyIndex() const;
    void SetListyIndex(int index);
};
