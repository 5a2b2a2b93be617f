#pragma once
// The register of accounting units: the units in a grid (the working copy), one unit's
// identification and contact data in the edit panel, new units with their type choice, the
// removal of a unit with its documents, and, when the window closes, the selected unit made the
// current one of the ledger.
//
// "Uložit" stores the panel into the grid; a new unit draws its gid there and gets its cash desk
// and series from the type choice. Closing (whatever way) stores the panel, writes the units
// created or changed in the window, all of them or none, and then makes the selected unit
// current (CurrentUnitId, CurrentUnitName, UnitIsVatPayer). When the write fails (a unit
// changed in the window and deleted meanwhile by another user fails it too) the error is shown
// and the user chooses: the window stays open with everything typed, or closes without saving
// (nothing of the write stays). A unit that is not stored in the
// database never becomes current. The opener refreshes its caption and lists afterwards.
#include "uRegisterGrid.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace db {
class Database;
class Transaction;
class Query;
class StoredProc;
} // namespace db
namespace kv {
class StringGrid;
}
namespace Ui {
class TfrmUJ;
}

class T_frmUcKod;

class TfrmUJ : public QDialog {
    Q_OBJECT
public:
    TfrmUJ(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent = nullptr);
    ~TfrmUJ() override;

    // The controls of frmUJ.ui are reached through ui; tests find them by name.

    // The grid row the edit panel shows and stores into; -1 when there is none.
    int SelectedUnitRow = -1;
    // A new unit is being entered (from "Nová ÚJ" to the next "Uložit").
    bool NewMode() const;
    // The working copy.
    RegisterGrid &Rows() { return *m_rows; }

    void FormActivate();
    // Shows a row in the panel, and stores the panel into a row.
    void ShowUnitRow(int row);
    void StoreUnitRow(int row);
    // The closing's work; false (the error shown) when the write failed.
    bool FormClose();

    void done(int result) override;

public slots:
    void stgDataClick(int row);
    void btnNewClick();
    void btnSaveClick();
    void btnDeleteClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void translateCaptions();
    void makeSelectedUnitCurrent();
    T_frmUcKod &typeChoice();
    // The panel's texts by grid column; the note in the line ends of the row's stored note.
    registers::PanelTexts panelTexts(const QStringList &row) const;

    Ui::TfrmUJ *ui;
    RegisterGrid *m_rows = nullptr;
    int m_newRow = -1; // the row "Nová ÚJ" appended, until "Uložit"
    std::unique_ptr<T_frmUcKod> m_ownTypeChoice; // when there is no global one
    db::Database *m_db;
    db::Transaction *m_tr;
    db::Query *Q_Pom = nullptr;
    db::StoredProc *SP = nullptr;
};

extern TfrmUJ *frmUJ;

// Shows the register modally against the owner's right edge, at its top.
void ShowUnitRegister(QWidget &owner);
