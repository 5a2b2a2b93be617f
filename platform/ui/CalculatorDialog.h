#pragma once
// The small calculator of the number edits: an expression line and its result, OK takes it.
// EvaluateExpression is its arithmetic, exact in decimals.
#include "platform/db/Decimal.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLineEdit;

namespace kv {

// The value of an arithmetic expression ("1210/1,21", "(10+5)*3", "-2,5") with '+', '-', '*',
// '/', brackets and ',' or '.' as decimal mark; quotients and products keep at most 8 decimals.
// Nothing when it is no expression, divides by zero or overflows.
std::optional<db::Decimal> EvaluateExpression(const QString &expression);

class CalculatorDialog : public QDialog {
    Q_OBJECT
public:
    // formatResult writes the result under the expression (by default with a decimal comma).
    explicit CalculatorDialog(const QString &title, QWidget *parent = nullptr,
                              std::function<QString(const db::Decimal &)> formatResult = {});
    QLineEdit *edtExpression = nullptr;
    // The expression's value; zero for an empty expression.
    std::optional<db::Decimal> Result() const;
};

} // namespace kv
