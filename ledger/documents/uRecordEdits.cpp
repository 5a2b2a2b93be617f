/*
 * Parses and edits the dates and amounts of the record windows. A date edit takes up to ten
 * digits, dots and blanks and reads them as d.M.yyyy. When focus leaves, it rewrites a valid date
 * in full form, and Enter opens a calendar dialog. Amount expressions are evaluated by a
 * recursive-descent parser over decimals. The calculator edit's Enter or Down opens a dialog whose
 * OK button is enabled only while its expression has a value or is empty. DateWarnings flags
 * record dates far back or far ahead of today.
 */
#include "uRecordEdits.h"

#include "uMoney.h"

#include "common/uGlot.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace records {

namespace {

// Expression reader over amounts: expr := term (('+'|'-') term)*, term := factor (('*'|'/')
// factor)*, factor := ('+'|'-') factor | number | '(' expr ')'.
class AmountParser {
public:
    // Blanks are dropped before parsing, so "1 210 / 1,21" reads as "1210/1,21". m_pos indexes
    // this blank-free text.
    explicit AmountParser(const QString &text) : m_text(text) { m_text.remove(u' '); }

    std::optional<db::Decimal> run()
    {
        // The grammar starts at its lowest level, so + and - bind looser than * and /.
        auto value = expr();
        // The whole text must be used up: in "2+3)" the sum is parsed, the stray ')' is left
        // unread, and so nothing is returned.
        if (!value || m_pos != m_text.size())
            return std::nullopt;
        return value;
    }

private:
    // At the end this gives a null QChar, which matches no operator, digit or bracket, so every
    // loop and check stops there.
    QChar peek() const { return m_pos < m_text.size() ? m_text.at(m_pos) : QChar(); }

    std::optional<db::Decimal> expr()
    {
        auto left = term();
        // The loop folds from the left, so "10-3-2" is (10-3)-2 = 5 and not 10-(3-2).
        while (left && (peek() == u'+' || peek() == u'-')) {
            const QChar op = m_text.at(m_pos++);
            auto right = term();
            if (!right)
                return std::nullopt;
            left = op == u'+' ? *left + *right : *left - *right;
        }
        return left;
    }

    std::optional<db::Decimal> term()
    {
        auto left = factor();
        while (left && (peek() == u'*' || peek() == u'/')) {
            const QChar op = m_text.at(m_pos++);
            auto right = factor();
            if (!right)
                return std::nullopt;
            if (op == u'*') {
                // A product whose scale exceeds 8 is rounded to 8 decimals; a product with fewer
                // decimals keeps its own scale.
                left = (*left * *right).rounded(std::min(8, (*left * *right).scale()));
            } else {
                // Division by zero makes the whole expression have no value instead of reaching
                // divide.
                if (right->isZero())
                    return std::nullopt;
                left = db::Decimal::divide(*left, *right, 8);
            }
        }
        return left;
    }

    std::optional<db::Decimal> factor()
    {
        // Signs recurse into factor, so "--5" is 5 and "-(2+3)" is -5. A sign binds tighter than *
        // and /, so "-2*3" is (-2)*3.
        if (peek() == u'-') {
            ++m_pos;
            auto v = factor();
            return v ? std::optional<db::Decimal>(-*v) : std::nullopt;
        }
        if (peek() == u'+') {
            ++m_pos;
            return factor();
        }
        if (peek() == u'(') {
            ++m_pos;
            auto v = expr();
            // An unclosed bracket such as "(1+2" has no value.
            if (!v || peek() != u')')
                return std::nullopt;
            ++m_pos;
            return v;
        }
        const qsizetype start = m_pos;
        // Digits, commas and dots are gathered as one run. A run such as "1,2.3" is handed whole
        // to Decimal::parse, whose empty result then makes the factor fail.
        while (peek().isDigit() || peek() == u',' || peek() == u'.')
            ++m_pos;
        // No number where one is required, as at the start of "*5", fails the factor.
        if (m_pos == start)
            return std::nullopt;
        return db::Decimal::parse(m_text.mid(start, m_pos - start));
    }

    // m_text is the expression without blanks; m_pos is the next unread position in it.
    QString m_text;
    qsizetype m_pos = 0;
};

} // namespace

QDate ParseDateText(const QString &text)
{
    const QString t = text.trimmed();
    // The format takes day and month with or without leading zeros. A two-digit year, another
    // separator or extra text gives an invalid date.
    QDate d = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
    return d;
}

bool DateTextIsEmpty(const QString &text)
{
    QString t = text;
    // Only dots and blanks are removed, so " . . " counts as empty, while any digit makes the text
    // non-empty even if it is no valid date.
    t.remove(u'.');
    t.remove(u' ');
    return t.isEmpty();
}

// --- date edit -----------------------------------------------------------------------------------

DateEdit::DateEdit(QWidget *parent) : QLineEdit(parent)
{
    // The ten characters allowed are exactly the length of the full "dd.MM.yyyy" form that SetDate
    // writes.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9. ]{0,10}")), this));
    setMaxLength(10);
}

void DateEdit::SetDate(const QDate &date)
{
    setText(date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString());
}

void DateEdit::ShowCalendar()
{
    CalendarDialog dialog(window());
    const QDate current = Date();
    // The calendar opens on the edit's date, or on today when the text holds no valid date.
    dialog.calendar->setSelectedDate(current.isValid() ? current : QDate::currentDate());
    // Cancel leaves the text as it was.
    if (kv::ShowModal(dialog) == QDialog::Accepted)
        SetDate(dialog.calendar->selectedDate());
}

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    // In a read-only edit, Enter goes on to QLineEdit as a normal key.
    if (kv::IsEnterKey(event) && !isReadOnly()) {
        ShowCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DateEdit::focusOutEvent(QFocusEvent *event)
{
    // A date typed without leading zeros is shown in the full form.
    const QDate d = Date();
    // Text that is no valid date is left exactly as typed.
    if (d.isValid())
        SetDate(d);
    QLineEdit::focusOutEvent(event);
}

CalendarDialog::CalendarDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCalendar"));
    setWindowTitle(Translate(QStringLiteral("Zvolte datum:")));
    auto *layout = new QVBoxLayout(this);
    calendar = new QCalendarWidget(this);
    calendar->setObjectName(QStringLiteral("calendar"));
    calendar->setFirstDayOfWeek(Qt::Monday);
    layout->addWidget(calendar);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Activating a day (double-click or Enter on it) accepts the dialog with that day.
    connect(calendar, &QCalendarWidget::activated, this, &QDialog::accept);
}

// --- calculator edit -------------------------------------------------------------------------------

std::optional<db::Decimal> EvaluateAmount(const QString &expression)
{
    // A blank expression has no value here; CalculatorDialog::Result turns that case into zero
    // itself.
    if (expression.trimmed().isEmpty())
        return std::nullopt;
    try {
        return AmountParser(expression).run();
    } catch (const std::exception &) { // an overflow of the decimal type
        return std::nullopt;
    }
}

CalcEdit::CalcEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight);
    // The validator admits signs, digits, marks and blanks but no '*', '/' or brackets, so whole
    // expressions are entered only through the calculator dialog.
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
    CalculatorDialog dialog(window());
    // The dialog starts from the edit's current text as its expression.
    dialog.edtExpression->setText(text());
    if (kv::ShowModal(dialog) != QDialog::Accepted)
        return;
    // An emptied expression gives zero from Result, so OK then writes zero through SetValue; an
    // expression without a value leaves the edit unchanged.
    if (const auto result = dialog.Result())
        SetValue(*result);
}

void CalcEdit::keyPressEvent(QKeyEvent *event)
{
    if ((kv::IsEnterKey(event) || event->key() == Qt::Key_Down) && !isReadOnly()) {
        ShowCalculator();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CalcEdit::focusOutEvent(QFocusEvent *event)
{
    // Text that ParseAmount accepts is rewritten in the edit's own form; other text stays as
    // typed.
    if (const auto value = money::ParseAmount(text()))
        SetValue(*value);
    QLineEdit::focusOutEvent(event);
}

CalculatorDialog::CalculatorDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCalculator"));
    setWindowTitle(Translate(QStringLiteral("Kalkulačka")));
    auto *layout = new QVBoxLayout(this);
    edtExpression = new QLineEdit(this);
    edtExpression->setObjectName(QStringLiteral("edtExpression"));
    edtExpression->setAlignment(Qt::AlignRight);
    layout->addWidget(edtExpression);
    auto *result = new QLabel(this);
    result->setObjectName(QStringLiteral("lblResult"));
    result->setAlignment(Qt::AlignRight);
    layout->addWidget(result);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Every change evaluates the expression again. The label shows "= " and the value or stays
    // empty, and OK is disabled while non-empty text has no value.
    connect(edtExpression, &QLineEdit::textChanged, this, [this, result, buttons] {
        const auto value = Result();
        result->setText(value ? "= " + money::AmountEditText(*value) : QString());
        buttons->button(QDialogButtonBox::Ok)->setEnabled(value.has_value() || edtExpression->text().trimmed().isEmpty());
    });
}

std::optional<db::Decimal> CalculatorDialog::Result() const
{
    // An empty expression counts as zero here, unlike in EvaluateAmount, so OK stays usable to
    // clear the amount.
    if (edtExpression->text().trimmed().isEmpty())
        return db::Decimal();
    return EvaluateAmount(edtExpression->text());
}

} // namespace records

QStringList DateWarnings(const QDate &date, const QDate &today)
{
    QStringList out;
    // An invalid date gives no warnings at all.
    if (!date.isValid())
        return out;
    // daysTo(today) is positive when the date lies before today. Both warnings cannot apply at
    // once, because the date cannot be both far behind and ahead of today.
    if (date.daysTo(today) > 3650)
        out << QStringLiteral("Datum je starší jak deset let");
    if (today.daysTo(date) > 30)
        out << QStringLiteral("Datum je více než o měsíc před dneškem");
    return out;
}
