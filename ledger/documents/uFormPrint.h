#pragma once
// Printing of the ledger's record windows (documents and invoices): the print button with its
// three states, the print mode kept in [PrintSettings] Mode of kvora.ini, the window's print
// query kept in t_sestavy (ses_typ 'F', ses_tit = the window's name), and the print itself
// over a template of "FormulářeV/" or "Formuláře/" named after the document type.
#include "platform/report/PrintTemplate.h"

#include <QString>
#include <QToolButton>

#include <optional>

class QAction;
class QMenu;

namespace db {
class Query;
}

namespace formprint {

// The states of a print button: print, preview, edit the template.
enum class PrintState { Print, Preview, Edit };

// The print button of a record window: a click prints, previews or opens the template editor
// by its state; its menu switches the state (the edit state only while EditEnabled). The
// caption names the state ("&TISK", "&PřEDTISK", "&EDITACE").
class PrintButton : public QToolButton {
    Q_OBJECT
public:
    explicit PrintButton(QWidget *parent = nullptr);

    PrintState State() const { return m_state; }
    void SetState(PrintState state);
    bool EditEnabled() const { return m_editEnabled; }
    void SetEditEnabled(bool enabled);

    static QString Caption(PrintState state);

signals:
    void stateChanged(PrintState state);

private:
    void updateCaption();
    PrintState m_state = PrintState::Preview;
    bool m_editEnabled = false;
    QMenu *m_menu = nullptr;
    QAction *m_print = nullptr, *m_preview = nullptr, *m_edit = nullptr;
};

// What the INI print mode means for a document or invoice window: the state the print button
// takes (nothing: it keeps the state it has) and whether the "SQL" button is shown.
//   "Print" -> print, "Preview" -> preview, "Editace" -> edit with the SQL button,
//   "Edit" (written by the report window) and anything else -> unchanged.
struct PrintModeEffect {
    std::optional<PrintState> state;
    bool sqlButtonVisible = false;
};
PrintModeEffect FormPrintModeEffect(const QString &mode);
// What a document or invoice window writes back on closing: "Print", "Preview" or "Editace".
QString FormPrintModeText(PrintState state);
// The report layer's mode of a state.
report::Mode ReportMode(PrintState state);

// The print query of a window from t_sestavy; nothing when the window has no row.
// Raises db::DbError.
std::optional<QString> LoadFormPrintSql(db::Query &query, const QString &windowName);
// Stores the print query of a window: an update of its row, or a new row keyed by SP_SES_INS.
// An empty query is not stored (returns false). The text reaches the database as a parameter,
// so apostrophes and length do not matter. Does not commit. Raises db::DbError.
bool StoreFormPrintSql(db::Query &query, const QString &windowName, const QString &sql);

// The variable symbol of a payment for a document number, as a payment order holds it: the
// digits of the number and nothing else ("FV0001" gives "0001", "2026/41" gives "202641").
// Empty when the number holds no digit or more than the ten digits a variable symbol has.
QString VariableSymbol(const QString &number);

// Registers the print formats of the ledger with the print layer: "slovy" (an amount in Czech
// words) and "vs" (the variable symbol of a number). Safe to call more than once.
void RegisterLedgerFormatters();

// Prints the record with the given key: runs printSql + key on the query (a failure is shown
// and nothing is printed), then prints, previews or edits the template named templateName in
// the forms folders; with a pdfPath the print goes into that file without asking. Returns true
// when something was printed, shown or written.
bool PrintRecord(db::Query &reportQuery, const QString &printSql, const QString &key, const QString &templateName,
                 PrintState state, const QString &pdfPath = {});

} // namespace formprint
