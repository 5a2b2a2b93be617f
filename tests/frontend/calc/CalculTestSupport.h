#pragma once
// Shared helpers of the formula-language tests: a formula evaluated to its result text, or to
// "!" followed by the error message when it fails.
#include "frontend/calc/uCalcul.h"

#include <QString>
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <ostream>


namespace calctest {

inline QString run(TCalcul &calc, const QString &formula)
{
    calc.Formula = formula;
    QString result = QStringLiteral("<unchanged>");
    if (calc.Evaluate(result))
        return result;
    EXPECT_EQ(result, QStringLiteral("<unchanged>")) << "a failed run must leave the result alone";
    return u'!' + calc.ErrorText;
}

inline QString run(const QString &formula)
{
    TCalcul calc;
    return run(calc, formula);
}

struct Case {
    const char *formula;
    const char *expected; // the result, or "!" and the error message
};

// Every formula of the table in a fresh instance with the given variables.
template <size_t N>
void expectTable(const Case (&cases)[N], const QString &variables = QString())
{
    for (const Case &c : cases) {
        TCalcul calc;
        if (!variables.isEmpty())
            calc.SetVariables(variables);
        EXPECT_EQ(run(calc, QString::fromUtf8(c.formula)), QString::fromUtf8(c.expected)) << "formula: " << c.formula;
    }
}

} // namespace calctest
