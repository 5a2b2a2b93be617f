#pragma once
// Renumbering the documents of one series of the current unit: "Vybrat doklady" lists the
// documents of the chosen series in the date range, "Přepočet" gives them the new prefix and
// consecutive numbers from the first number (as wide as it is typed), "Uložit změny" writes
// them, and on request the series' new prefix and counter, whole or not at all, and commits.
// The save always belongs to the series that was listed, whatever the series list shows by then.
#include "uRenumbering.h"

#include <QDialog>

#include <optional>
#include <vector>

namespace db {
class Database;
class Transaction;
class Query;
} // namespace db
namespace Ui {
class T_frmPrecislovat;
}

class T_frmPrecislovat : public QDialog {
    Q_OBJECT
public:
    T_frmPrecislovat(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent = nullptr);
    ~T_frmPrecislovat() override;

    // The columns of the document grid stgData.
    enum Column { ColDate, ColNumber, ColPurpose, ColAmount, ColNewNumber, ColGid, ColumnCount };

    // The controls of frmPrecislovat.ui are reached through ui; tests find them by name.

    db::Query *Q_Typ = nullptr;
    db::Query *Q_Doklady = nullptr;

    // The last new number "Přepočet" computed, padded, without the prefix.
    QString LastAssignedNumber;
    // The series whose documents the grid lists; nothing before "Vybrat doklady".
    const std::optional<renumbering::Series> &ListedSeries() const { return m_listed; }

public slots:
    void FormActivate();
    void btnSelectClick();
    void btnKontrolaClick();
    void btnRecalcClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void LoadSeries();
    void LoadSeriesDocuments(const renumbering::Series &series);
    void resetGrid();
    // The documents of the grid in its current order.
    std::vector<renumbering::RenumberedDocument> listedDocuments() const;

    Ui::T_frmPrecislovat *ui;
    std::vector<renumbering::Series> m_series;
    std::optional<renumbering::Series> m_listed;
    QString m_computedPrefix;
};

extern T_frmPrecislovat *_frmPrecislovat;

// "Přečíslování dokladů": shows the global window modally.
void ShowRenumbering();
