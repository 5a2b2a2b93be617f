#pragma once
// The partner register: every partner of the database (shared by all units) in a grid, the
// working copy, with one partner's data in the edit panel. "Nový" appends a row, "Uložit" stores
// the panel into the grid; nothing reaches the database before the window closes. Closing
// (whatever way) writes the partners entered or changed in the window, all of them or none; a
// changed partner gets only its changed columns, so another user's edits of other partners and
// other columns stay. When the write fails (a partner changed in the window and deleted
// meanwhile by another user fails it too) the error is shown and the user chooses: the window
// stays open with everything typed, or closes without saving (nothing of the write stays). The panel itself is not stored at closing: what "Uložit" did not confirm is
// dropped, and a new row left without any text is not written.
#include "uRegisterGrid.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace db {
class Database;
class Transaction;
class Query;
} // namespace db
namespace kv {
class StringGrid;
}
namespace Ui {
class T_frmPartneri;
}

class T_frmPartneri : public QDialog {
    Q_OBJECT
public:
    T_frmPartneri(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent = nullptr);
    ~T_frmPartneri() override;

    // The controls of frmPartneri.ui are reached through ui; tests find them by name.

    // The grid row the panel shows and stores into; -1 when the list was empty at opening.
    int SelectedPartnerRow = -1;
    // A new partner is being entered (from "Nový", or from opening an empty list, to "Uložit").
    bool NewMode() const;
    RegisterGrid &Rows() { return *m_rows; }

    void FormActivate();
    void ShowPartnerRow(int row);
    void StorePartnerRow(int row);
    // The closing's work; false (the error shown) when the write failed.
    bool FormClose();

    void done(int result) override;

public slots:
    void stgPartneriClick(int row);
    void btnNewClick();
    void btnSaveClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void translateCaptions();
    // The panel's texts by grid column; a kind the combo does not offer keeps the row's code.
    registers::PanelTexts panelTexts(const QStringList &row) const;

    Ui::T_frmPartneri *ui;
    RegisterGrid *m_rows = nullptr;
    int m_newRow = -1; // the row of the partner being entered, until "Uložit"
    db::Query *Q_PAR = nullptr;
};

extern T_frmPartneri *_frmPartneri;

// Shows the partner register modally against the owner's right edge, at its top (F1 next to the
// partner field of the document and invoice windows, the main window's "Partneři").
void ShowPartnerRegister(QWidget &owner);
