#include "CalcEdit.h"

#include "CalculatorDialog.h"
#include "Dialogs.h"
#include "EditButton.h"
#include "NumberFormat.h"

#include "platform/db/TypedNumber.h"
#include "platform/os/Formats.h"

#include <QAction>
#include <QPainter>
#include <QValidator>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

namespace kv {

namespace {

// What a number field takes while it is typed: a sign, digits, blanks and decimal marks, and
// no more decimals than the field keeps. A text that is no number as a whole ("1,2,3") stays as
// typed, so that the save refuses it with a word instead of the field quietly dropping a mark.
class TypingValidator : public QValidator {
public:
    using QValidator::QValidator;
    int decimals = -1;

    State validate(QString &input, int &) const override
    {
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            const bool sign = (c == u'-' || c == u'+') && i == 0;
            if (!sign && !c.isDigit() && c != u',' && c != u'.' && c != u' ' && c != QChar(0x00A0))
                return Invalid;
            if (c.isDigit() && c.unicode() > u'9')
                return Invalid;
        }
        if (decimals >= 0)
            if (const auto n = db::SplitTypedNumber(input); n && n->fraction.size() > decimals)
                return Invalid;
        return Acceptable;
    }
};

} // namespace

CalcEdit::CalcEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight);
    m_validator = new TypingValidator(this);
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
    static_cast<TypingValidator *>(m_validator)->decimals = decimals;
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
    if (text().trimmed().isEmpty())
        return std::nullopt;
    return db::ReadTypedNumber(text());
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
    if (const auto v = text.trimmed().isEmpty() ? std::nullopt : db::ReadTypedNumber(text))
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
