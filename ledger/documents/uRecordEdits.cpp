#include "uRecordEdits.h"

#include "uMoney.h"

#include "common/uGlot.h"
#include "platform/ui/Dialogs.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace records {

namespace {

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

DateEdit::DateEdit(QWidget *parent) : kv::DateEdit(parent)
{
    SetCalendarTitle(Translate(QStringLiteral("Zvolte datum:")));
}

// --- calculator edit -------------------------------------------------------------------------------

CalcEdit::CalcEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+0-9,. ]*")), this));
}

db::Decimal CalcEdit::Value() const
{
    return money::AmountOrDefault(text());
}

void CalcEdit::SetValue(const db::Decimal &value)
{
    setText(money::AmountEditText(value));
}

void CalcEdit::ShowCalculator()
{
    if (isReadOnly() || !isEnabled())
        return;
    kv::CalculatorDialog dialog(Translate(QStringLiteral("Kalkulačka")), window(), money::AmountEditText);
    dialog.edtExpression->setText(text());
    if (kv::ShowModal(dialog) != QDialog::Accepted)
        return;
    if (const auto result = dialog.Result())
        SetValue(*result);
}

void CalcEdit::keyPressEvent(QKeyEvent *event)
{
    if ((isEnter(event) || event->key() == Qt::Key_Down) && !isReadOnly()) {
        ShowCalculator();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CalcEdit::focusOutEvent(QFocusEvent *event)
{
    if (const auto value = money::ParseAmount(text()))
        SetValue(*value);
    QLineEdit::focusOutEvent(event);
}

} // namespace records
