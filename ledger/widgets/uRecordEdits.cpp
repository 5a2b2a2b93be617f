/*
 * Implements the record windows' edits. The amount edit switches between display and typing text
 * as the focus changes, and opens the calculator on Enter or Down. The look-up edit lays its
 * ellipsis button over its right margin. LimitToColumns caps each edit at its column's text size,
 * and DateWarnings checks a date against today.
 */
#include "uRecordEdits.h"

#include "ledger/core/uColumnSizes.h"
#include "ledger/core/uMoney.h"

#include "common/uGlot.h"
#include "platform/ui/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/Keys.h"
#include "platform/ui/TypingLimit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QToolButton>

namespace records {

DateEdit::DateEdit(QWidget *parent) : kv::DateEdit(parent)
{
    SetCalendarTitle(Translate(QStringLiteral("Zvolte datum:")));
}

// --- calculator edit -------------------------------------------------------------------------------

CalcEdit::CalcEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight);
    // Blanks (and a no-break space) are the grouping of the shown amount.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+0-9,. \u00A0]*")), this));
}

db::Decimal CalcEdit::Value() const
{
    return money::AmountOrDefault(text());
}

std::optional<db::Decimal> CalcEdit::ReadValue() const
{
    return money::ReadAmount(text());
}

void CalcEdit::SetValue(const db::Decimal &value)
{
    // hasFocus picks the form: the plain typing text while the cursor is in the edit, the grouped
    // display text otherwise. This is the same split that focusInEvent and focusOutEvent keep.
    setText(hasFocus() ? money::AmountEditText(value) : money::AmountDisplayText(value));
}

void CalcEdit::ShowCalculator()
{
    if (isReadOnly() || !isEnabled())
        return;
    // The dialog is given money::AmountEditText, the same formatting the edit uses for its typing
    // text.
    kv::CalculatorDialog dialog(Translate(QStringLiteral("Kalkulačka")), window(), money::AmountEditText);
    // The calculator starts from the edit's current text. A cancelled dialog, or a result that
    // yields no value, leaves the edit unchanged.
    dialog.edtExpression->setText(text());
    if (kv::ShowModal(dialog) != QDialog::Accepted)
        return;
    if (const auto result = dialog.Result())
        SetValue(*result);
}

void CalcEdit::keyPressEvent(QKeyEvent *event)
{
    // Enter or Down open the calculator only in an editable edit; in a read-only edit the keys go
    // on to QLineEdit. ShowCalculator itself also returns at once when the edit is read-only or
    // disabled.
    if ((kv::IsEnterKey(event) || event->key() == Qt::Key_Down) && !isReadOnly()) {
        ShowCalculator();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CalcEdit::focusInEvent(QFocusEvent *event)
{
    // The grouping blanks and the trailing zeros go while the amount is typed over.
    if (const auto value = money::ParseAmount(text()))
        setText(money::AmountEditText(*value));
    QLineEdit::focusInEvent(event);
}

void CalcEdit::focusOutEvent(QFocusEvent *event)
{
    // Text that parses is rewritten through SetValue, which now writes the display form because
    // the edit has lost the focus. Text that does not parse stays as typed.
    if (const auto value = money::ParseAmount(text()))
        SetValue(*value);
    QLineEdit::focusOutEvent(event);
}

// --- the combo edit ----------------------------------------------------------------------------------------

ComboEdit::ComboEdit(QWidget *parent) : QLineEdit(parent), m_button(new QToolButton(this))
{
    m_button->setObjectName(QStringLiteral("btnEllipsis"));
    m_button->setText(QStringLiteral("..."));
    m_button->setCursor(Qt::ArrowCursor);
    m_button->setFocusPolicy(Qt::NoFocus);
    connect(m_button, &QToolButton::clicked, this, &ComboEdit::buttonClicked);
}

void ComboEdit::keyPressEvent(QKeyEvent *event)
{
    if (kv::IsEnterKey(event)) {
        // Enter does the same as clicking the button. The key is not passed on to QLineEdit.
        emit buttonClicked();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ComboEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    // The button is a square inset 2 pixels from the top and right. For a 24-pixel-high edit, side
    // is 20 and the button sits at x = width - 22. The right text margin of side + 2 = 22 keeps
    // typed text out from under it, and std::max keeps side from going negative in a very low
    // edit.
    const int side = std::max(0, height() - 4);
    m_button->setGeometry(width() - side - 2, 2, side, side);
    setTextMargins(0, 0, side + 2, 0);
}

void LimitToColumns(db::Query &query, const QString &table, const QList<ColumnEdit> &edits)
{
    // Only edits with a column are looked up, in the order of the edits, so sizes lines up with
    // columns by index.
    QStringList columns;
    for (const ColumnEdit &e : edits)
        if (!e.column.isEmpty())
            columns << e.column;
    QList<int> sizes;
    try {
        if (!columns.isEmpty())
            sizes = TextColumnSizes(query, table, columns);
    } catch (const db::DbError &) {
        sizes.clear(); // an older table: the edits are cleaned, the database still refuses a longer text
    }
    // Each edit gets the size at its column's first position in the list. An edit without a column
    // gets 0. So does any edit whose size is missing, because the list is empty or too short:
    // QList::value returns 0 there.
    for (const ColumnEdit &e : edits)
        kv::LimitTyping(*e.edit, e.column.isEmpty() ? 0 : sizes.value(int(columns.indexOf(e.column))));
}

} // namespace records

QStringList DateWarnings(const QDate &date, const QDate &today)
{
    QStringList out;
    // An invalid date gives no warnings.
    if (!date.isValid())
        return out;
    // daysTo is positive when its argument is later. A date 3651 days before today warns as older
    // than ten years, and one 31 days after today warns as more than a month ahead. Exactly 3650
    // or 30 days give no warning.
    if (date.daysTo(today) > 3650)
        out << QStringLiteral("Datum je starší jak deset let");
    if (today.daysTo(date) > 30)
        out << QStringLiteral("Datum je více než o měsíc před dneškem");
    return out;
}
