/*
 * Evaluates a typed arithmetic expression by recursive descent and wraps it in a small dialog that
 * shows the running result. EvaluateExpression builds an ExpressionParser, whose expr, term,
 * factor and unary functions consume characters at one shared position, and each returns nothing
 * on its first failure, which every caller passes upward. The dialog evaluates again on every
 * change of the text, writes the formatted result under the line, and enables OK only for a valid
 * or empty expression. Result gives the value that a caller reads after OK.
 */
#include "CalculatorDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {

// expr := term (('+'|'-') term)*, term := factor (('*'|'/') factor)*,
// factor := ('+'|'-') factor | number | '(' expr ')'.
class ExpressionParser {
public:
    // Blanks are dropped up front, so "8 000 + 1" is read as "8000+1" and the parser never has to
    // skip whitespace.
    explicit ExpressionParser(const QString &text) : m_text(text) { m_text.remove(u' '); }

    std::optional<db::Decimal> run()
    {
        auto value = expr();
        // The whole text must be consumed: "2+3)" parses "2+3" and stops at ')' with m_pos 3 of 4,
        // so it is refused rather than giving 5.
        if (!value || m_pos != m_text.size())
            return std::nullopt;
        return value;
    }

private:
    // Nesting deeper than this is refused rather than followed down the stack.
    static constexpr int MaxDepth = 200;

    // Past the end a null QChar comes back, which matches no operator, digit or bracket, so every
    // loop stops there without its own bounds check.
    QChar peek() const { return m_pos < m_text.size() ? m_text.at(m_pos) : QChar(); }

    std::optional<db::Decimal> expr()
    {
        auto left = term();
        // The loop is left-associative, so "10-3-2" computes (10-3)-2 = 5. Once left is nothing,
        // the loop is skipped and the failure is returned.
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
                // A product keeps its own scale up to 8 decimals: 0,5*0,25 has scale 3 and stays
                // 0,125, while a product with 12 decimals is brought down to 8.
                left = (*left * *right).rounded(std::min(8, (*left * *right).scale()));
            } else {
                // Division by zero fails the whole expression before divide is reached.
                if (right->isZero())
                    return std::nullopt;
                // A quotient is computed to 8 decimals, so 1/3 gives 0,33333333.
                left = db::Decimal::divide(*left, *right, 8);
            }
        }
        return left;
    }

    std::optional<db::Decimal> factor()
    {
        // Each bracket and each sign passes through factor again, so the depth counts nesting.
        // Text such as "((((" nested past 200 levels fails instead of recursing further. The depth
        // is decremented on failure too.
        if (++m_depth > MaxDepth)
            return std::nullopt;
        auto v = unary();
        --m_depth;
        return v;
    }

    std::optional<db::Decimal> unary()
    {
        if (peek() == u'-') {
            ++m_pos;
            auto v = factor();
            // A sign applies to one factor only, so "-2*3" is (-2)*3 and "--2" is 2.
            return v ? std::optional<db::Decimal>(-*v) : std::nullopt;
        }
        if (peek() == u'+') {
            ++m_pos;
            return factor();
        }
        if (peek() == u'(') {
            ++m_pos;
            auto v = expr();
            // A missing closing bracket fails: for "(1+2" peek() gives the null character at the
            // end.
            if (!v || peek() != u')')
                return std::nullopt;
            ++m_pos;
            return v;
        }
        const qsizetype start = m_pos;
        // Digits and both decimal marks are gathered into one run, and whether the run is a number
        // is left to Decimal::parse. An empty run, as in "*3" or "2+", fails below.
        while (peek().isDigit() || peek() == u',' || peek() == u'.')
            ++m_pos;
        if (m_pos == start)
            return std::nullopt;
        return db::Decimal::parse(m_text.mid(start, m_pos - start));
    }

    QString m_text;
    qsizetype m_pos = 0;
    int m_depth = 0;
};

} // namespace

std::optional<db::Decimal> EvaluateExpression(const QString &expression)
{
    // An empty or blank expression gives nothing here, while Result treats the same text as zero.
    if (expression.trimmed().isEmpty())
        return std::nullopt;
    // Any std::exception thrown while parsing comes back as nothing, so callers see only an empty
    // optional.
    try {
        return ExpressionParser(expression).run();
    } catch (const std::exception &) { // an overflow of the decimal type
        return std::nullopt;
    }
}

CalculatorDialog::CalculatorDialog(const QString &title, QWidget *parent, std::function<QString(const db::Decimal &)> formatResult)
    : QDialog(parent)
{
    // Without a formatter, the result is written with a decimal comma through Decimal::toString.
    if (!formatResult)
        formatResult = [](const db::Decimal &v) { return v.toString(u','); };
    setObjectName(QStringLiteral("frmCalculator"));
    setWindowTitle(title);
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
    // Runs on every keystroke: "2+" clears the label and disables OK, and "2+3" shows "= 5" and
    // enables it. An empty line clears the label but keeps OK enabled, because Result then gives
    // zero.
    connect(edtExpression, &QLineEdit::textChanged, this, [this, result, buttons, formatResult] {
        const auto value = Result();
        result->setText(value ? "= " + formatResult(*value) : QString());
        buttons->button(QDialogButtonBox::Ok)->setEnabled(value.has_value() || edtExpression->text().trimmed().isEmpty());
    });
}

std::optional<db::Decimal> CalculatorDialog::Result() const
{
    // An empty line counts as zero (a default Decimal), so accepting an empty calculator yields a
    // value rather than nothing.
    if (edtExpression->text().trimmed().isEmpty())
        return db::Decimal();
    return EvaluateExpression(edtExpression->text());
}

} // namespace kv
