#pragma once
// The edits of the ledger's record windows: a date edit whose Enter opens a calendar dialog
// ("Zvolte datum:"), and a calculator edit for amounts that keeps its value rounded to hellers
// (halves away from zero) and whose Enter or Down opens a small calculator, unless it is
// read-only. The amount edit shows its value as the lists do ("1 990,50", zero as an empty
// field) and, while the cursor is in it, as plain text to type over ("1990,5").
#include "platform/db/Decimal.h"
#include "platform/ui/CalculatorDialog.h"
#include "platform/ui/DateEdit.h"

#include <QLineEdit>
#include <QStringList>

#include <optional>

class QToolButton;

namespace db {
class Query;
}

namespace records {

using kv::DateTextIsEmpty;
using kv::ParseDateText;

// The date edit of the record windows, its calendar titled "Zvolte datum:".
class DateEdit : public kv::DateEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);
};

class CalcEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CalcEdit(QWidget *parent = nullptr);
    // The value of the text (0 when it is no number).
    db::Decimal Value() const;
    // The value of the text; nothing when it is no number (money::ReadAmount).
    std::optional<db::Decimal> ReadValue() const;
    // Writes the value rounded to hellers: "1 990,50" (or "1990,5" while the edit has the
    // cursor), "" for zero.
    void SetValue(const db::Decimal &value);
    // Shows the calculator modally (nothing when read-only); OK takes its result.
    void ShowCalculator();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
// An edit with an ellipsis button inside its right edge, whose Enter clicks the button: the
// look-up field of the code-list editor. Tag keeps the key of the row chosen for it.
class ComboEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit ComboEdit(QWidget *parent = nullptr);
    QToolButton *Button() const { return m_button; }
    qint64 Tag = 0;

signals:
    void buttonClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *m_button;
};

// A one-line edit of a record window and the column of the record's table it is stored in
// (empty: the edit stores no text of its own, as the text of a look-up does).
struct ColumnEdit {
    QLineEdit *edit;
    QString column;
};
// Every edit takes one line of printable text, and an edit with a column no more than that
// column holds (kv::LimitTyping). The sizes are read once from the table; when they cannot be
// read the edits are only cleaned.
void LimitToColumns(db::Query &query, const QString &table, const QList<ColumnEdit> &edits);

} // namespace records

// The date warnings of a record's date against today (no text when there is none): more than
// 3650 days back, more than 30 days ahead.
QStringList DateWarnings(const QDate &date, const QDate &today);
