#pragma once
// The type choice of a new accounting unit: which document types the unit will use. The unit
// register sets NewUnitGid and shows it modally; it lists the active types, all ticked. The
// window has no buttons: closing it (whatever way) creates the unit's main cash desk
// "Hlavní pokladna" in "Kč" and one series per ticked type, all of them or none, committed at
// once. When that fails the error is shown and the user chooses: the window stays
// open with its ticks, or closes without them (the unit then has no cash desk or series).
#include <QDialog>
#include <QList>

class QListWidget;

namespace db {
class Database;
class Transaction;
class Query;
class StoredProc;
} // namespace db
namespace Ui {
class T_frmUcKod;
}

class T_frmUcKod : public QDialog {
    Q_OBJECT
public:
    T_frmUcKod(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent = nullptr);
    ~T_frmUcKod() override;

    // The unit whose desk and series the closing creates; set by the caller before showing.
    int NewUnitGid = 0;

    // The controls of frmUcKod.ui are reached through ui; tests find them by name.

    // The type gid of each item of clbUcKody, in the same order; filled at every showing.
    QList<int> TypeGidList;

    void FormActivate();
    // The closing's work; false (the error shown) when nothing could be stored.
    bool FormClose();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    Ui::T_frmUcKod *ui;
    db::Query *Q_UcKod = nullptr;
    db::StoredProc *SP = nullptr;
};

extern T_frmUcKod *_frmUcKod;
