#pragma once
// The update history window: a label and a read-only memo with one line per applied block of
// the cumulative update. Each program fills it from its own history table and shows it modally;
// the ledger translates the label when it creates the window, the front-end keeps it as designed.
#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;

namespace db {
class Query;
}

namespace Ui {
class T_frmAktStat;
}

class T_frmAktStat;
inline T_frmAktStat *_frmAktStat = nullptr;

class T_frmAktStat : public QDialog {
    Q_OBJECT
public:
    explicit T_frmAktStat(QWidget *parent = nullptr);
    ~T_frmAktStat() override;

    QLabel *Label1;
    QPlainTextEdit *memAkt;

    // Opens historySql on query (its columns: date, block number, description; the newest block
    // first) and fills the window: the caption "Datum poslední aktualizace: " and the first row's
    // date, or "Ještě nebyla provedena žádná aktualizace." when there is no row (both through
    // Translate); memAkt one line "<date>/<number>: <description>" per row. The query is closed
    // again; a database error reaches the caller with the window unchanged.
    void FillHistory(db::Query &query, const QString &historySql);

private:
    Ui::T_frmAktStat *ui;
};
