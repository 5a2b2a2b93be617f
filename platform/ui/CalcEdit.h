#pragma once
// The number field of generated record pages: the value is typed as a Czech number ("1234,5",
// "8 000,00", '.' taken as ','; db::ReadTypedNumber, the reading of every number field) and, while the field is not being edited, shown in its display format
// (NumberFormat.h). A button at its right end opens the calculator, whose result becomes the
// value. The value is read and written as text in the fixed Czech form (decimal comma), never
// in the machine's locale.
#include "platform/db/Decimal.h"

#include <QLineEdit>

#include <optional>

class QAction;
class QValidator;

namespace kv {

class CalcEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CalcEdit(QWidget *parent = nullptr);

    void SetDisplayFormat(const QString &format);
    QString DisplayFormat() const { return m_format; }
    // Decimal places kept (-1: any): typing stops there and a value is rounded to them.
    void SetDecimals(int decimals);
    int Decimals() const { return m_decimals; }
    // A zero value is shown as an empty field.
    void SetZeroEmpty(bool zeroEmpty);
    void SetCalculatorButton(bool shown);
    QAction *CalculatorAction() const { return m_calculatorAction; }

    // The value; nothing when the field is empty or holds no number ("1,2,3" stays as typed
    // and is no number).
    std::optional<db::Decimal> Value() const;
    void SetValue(const db::Decimal &value);
    // The stored form: "1234,5" (no grouping, decimal comma), empty when the field is empty.
    QString ValueText() const;
    // Shows a record's text ("1234.50", "1234,5", "" for none); a text that is no number is
    // shown as it is.
    void SetValueText(const QString &text);
    // What the field shows while not being edited.
    QString DisplayText() const;

    // Shows the calculator modally (nothing when read-only or disabled); OK takes its result.
    void ShowCalculator();

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString normalText(const db::Decimal &value) const;
    void normalise();
    QString m_format;
    int m_decimals = -1;
    bool m_zeroEmpty = false;
    QAction *m_calculatorAction = nullptr;
    QValidator *m_validator = nullptr; // what typing may put in (CalcEdit.cpp)
};

} // namespace kv
