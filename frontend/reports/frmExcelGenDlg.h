#pragma once
// The dialog "Nastavení výstupu do Excelu" of the report runner: one sheet per record or all
// records on one sheet, and whether the spreadsheet is shown while it is built. The document is
// always opened once it is complete; the second choice is kept as the user left it.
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
    QGroupBox *rdgListy, *rdgVisible;
    QButtonGroup *Listy, *Visible;  // the groups' items, by index

    int ListyIndex() const;
    void SetListyIndex(int index);
    int VisibleIndex() const;
};
