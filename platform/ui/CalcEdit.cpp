#include "CalcEdit.h"

#include "CalculatorDialog.h"
#include "Dialogs.h"
#include "EditButton.h"
#include "NumberFormat.h"

#include "platform/os/Formats.h"

#include <QAction>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

namespace kv {

CalcEdit::CalcEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight);
    m_validator = new QRegularExpressionValidator(this);
    setValidator(m_validator);
    SetDecimals(-1);
    SetCalculatorButton(true);
}

void CalcEdit::SetDisplayFormat(const QString &format)
{
    m_format = format;
    update();
}

void CalcEdit::SetDecimals(int decimals)
{
    m_decimals = decimals;
    const QString fraction = decimals < 0 ? QStringLiteral("[0-9]*")
                             : decimals == 0 ? QString()
                                             : QStringLiteral("[0-9]{0,%1}").arg(decimals);
    const QString pattern = QStringLiteral("[-+]?[0-9]*") + (fraction.isEmpty() ? QString() : QStringLiteral("([.,]") + fraction + u')' + u'?');
    m_validator->setRegularExpression(QRegularExpression(pattern));
    normalise();
}

void CalcEdit::SetZeroEmpty(bool zeroEmpty)
{
    m_zeroEmpty = zeroEmpty;
    normalise();
}

void CalcEdit::SetCalculatorButton(bool shown)
{
    m_calculatorAction = ShowEditButton(this, m_calculatorAction, shown, style()->standardIcon(QStyle::SP_ArrowDown),
                                        QStringLiteral("actCalculator"), [this] { ShowCalculator(); });
}

std::optional<db::Decimal> CalcEdit::Value() const
{
    return db::Decimal::parse(text());
}

QString CalcEdit::normalText(const db::Decimal &value) const
{
    db::Decimal v = value;
    try {
        if (m_decimals >= 0)
            v = value.rounded(m_decimals);
    } catch (const std::exception &) { // more digits than the decimal type holds: kept as it is
    }
    if (v.isZero() && m_zeroEmpty)
        return {};
    return v.toString(formats().decimalSeparator);
}

void CalcEdit::normalise()
{
    if (const auto v = Value()) {
        const QString t = normalText(*v);
        if (t != text())
            setText(t);
    }
}

void CalcEdit::SetValue(const db::Decimal &value)
{
    setText(normalText(value));
}

QString CalcEdit::ValueText() const
{
    const auto v = Value();
    if (!v)
        return text().trimmed().isEmpty() ? QString() : text();
    return normalText(*v);
}

void CalcEdit::SetValueText(const QString &text)
{
    if (const auto v = db::Decimal::parse(text))
        SetValue(*v);
    else
        setText(text.trimmed());
}

QString CalcEdit::DisplayText() const
{
    const auto v = Value();
    if (!v)
        return text();
    if (v->isZero() && m_zeroEmpty)
        return {};
    return FormatNumber(m_decimals >= 0 ? db::Decimal::parse(normalText(*v)).value_or(*v) : *v, m_format);
}

void CalcEdit::ShowCalculator()
{
    if (isReadOnly() || !isEnabled())
        return;
    CalculatorDialog dialog(QStringLiteral("Kalkulačka"), window(), [this](const db::Decimal &v) { return normalText(v); });
    dialog.edtExpression->setText(text());
    if (ShowModal(dialog) != QDialog::Accepted)
        return;
    if (const auto result = dialog.Result())
        SetValue(*result);
}

void CalcEdit::focusOutEvent(QFocusEvent *event)
{
    normalise();
    QLineEdit::focusOutEvent(event);
}

void CalcEdit::paintEvent(QPaintEvent *event)
{
    // While it is being edited the field shows its plain text; otherwise the display form is
    // painted in place of it, so that the text itself (the value) never changes for the show.
    if (hasFocus() || (m_format.isEmpty() && !m_zeroEmpty)) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    for (const QToolButton *button : findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
        if (button->isVisible() && button->geometry().left() > r.center().x())
            r.setRight(std::min(r.right(), button->geometry().left() - 2));
    r.adjust(2, 0, -2, 0);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(r, int(alignment()) | Qt::AlignVCenter, DisplayText());
}

} // namespace kv
