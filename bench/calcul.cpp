// Speed of the formula language: typical formulas parsed and evaluated by one TCalcul (as a view
// window holds one), by kind, and the purely numeric ones also by muparser for comparison.
// Each iteration runs the whole table; items per second are formulas per second.
#include "frontend/calc/uCalcul.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char *const numericFormulas[] = {
    "1+2*3-4/5",
    "(3.5+2)*sin(0.5)^2",
    "sqrt(16)+abs(-3)*2",
    "2^10/1024+exp(1)-ln(2)",
    "((1+2)*(3+4)-(5*6))/7",
    "cos(1)*cos(1)+sin(1)*sin(1)",
    "-1.5e2+3.25*4-0.125",
    "1250*0.21+1250",
};

const char *const textFormulas[] = {
    "copy(\"Faktura 2024/0001\", 9, 4) | \"-\" | upper(\"abc\")",
    "replace(\"Dodavatel s.r.o.\", \"s.r.o.\", \"a.s.\")",
    "length(trim(\"  Praha  \")) + pos(\"h\", \"Praha\")",
    "insert(\"20240001\", \"/\", 5)",
};

const char *const dateFormulas[] = {
    "stamptodatestr(strtostamp(\"2024/02/10\") + 30)",
    "weekday(\"2024/05/06\") + lastday(strtostamp(\"2024/02/10\"))",
    "year(date) - 2000",
    "hour(\"2024/05/06 10:20:30.400\") * 60 + minute(\"2024/05/06 10:20:30.400\")",
};

const char *const conditionFormulas[] = {
    "iff(1500 > 1000, \"velká\", \"malá\")",
    "(\"ABC-123\" like \"abc%\") and (5 >= 3)",
    "(\"Brno\" < \"Praha\") or (2 = 3)",
    "maxval(120, 80, 310) - minval(120, 80, 310)",
};

const char *const definitionFormulas[] = {
    "x:=120; y:=x*1.21; y - x",
    "cena:=100; dph:=21; cena*(1+dph/100)",
};

std::vector<QString> toStrings(std::initializer_list<const char *const *> tables,
                               std::initializer_list<size_t> sizes)
{
    std::vector<QString> out;
    auto size = sizes.begin();
    for (const char *const *table : tables) {
        for (size_t i = 0; i < *size; ++i)
            out.push_back(QString::fromUtf8(table[i]));
        ++size;
    }
    return out;
}

void runCalcul(benchmark::State &state, const std::vector<QString> &formulas)
{
    TCalcul calc;
    QString result;
    for (auto _ : state) {
        for (const QString &f : formulas) {
            calc.Formula = f;
            if (!calc.Evaluate(result)) {
                state.SkipWithError(("formula failed: " + f + " " + calc.ErrorText).toStdString().c_str());
                return;
            }
            benchmark::DoNotOptimize(result);
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(formulas.size()));
}

void BM_Calcul_Numeric(benchmark::State &state) { runCalcul(state, toStrings({numericFormulas}, {std::size(numericFormulas)})); }
void BM_Calcul_Text(benchmark::State &state) { runCalcul(state, toStrings({textFormulas}, {std::size(textFormulas)})); }
void BM_Calcul_Dates(benchmark::State &state) { runCalcul(state, toStrings({dateFormulas}, {std::size(dateFormulas)})); }
void BM_Calcul_Conditions(benchmark::State &state)
{
    runCalcul(state, toStrings({conditionFormulas}, {std::size(conditionFormulas)}));
}
void BM_Calcul_Definitions(benchmark::State &state)
{
    runCalcul(state, toStrings({definitionFormulas}, {std::size(definitionFormulas)}));
}
void BM_Calcul_All(benchmark::State &state)
{
    runCalcul(state, toStrings({numericFormulas, textFormulas, dateFormulas, conditionFormulas, definitionFormulas},
                               {std::size(numericFormulas), std::size(textFormulas), std::size(dateFormulas),
                                std::size(conditionFormulas), std::size(definitionFormulas)}));
}

// muparser parses when an expression is first evaluated after SetExpr.
void BM_MuParser_Numeric(benchmark::State &state)
{
    mu::Parser parser;
    double sum = 0;
    for (auto _ : state) {
        for (const char *f : numericFormulas) {
            parser.SetExpr(f);
            sum += parser.Eval();
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * int64_t(std::size(numericFormulas)));
}

// A flat sum of state.range(0) terms ("1+2+3+..."): a chain of one operator, any length. Its floor
// is muparser on the same text.
std::string flatSum(int64_t terms)
{
    std::string text = "1";
    for (int64_t i = 2; i <= terms; ++i)
        text += '+' + std::to_string(i % 97);
    return text;
}

void BM_Calcul_FlatSum(benchmark::State &state)
{
    TCalcul calc;
    const QString formula = QString::fromStdString(flatSum(state.range(0)));
    for (auto _ : state) {
        calc.Formula = formula;
        QString result;
        if (!calc.Evaluate(result)) {
            state.SkipWithError(qPrintable(calc.ErrorText));
            return;
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MuParser_FlatSum(benchmark::State &state)
{
    mu::Parser parser;
    const std::string formula = flatSum(state.range(0));
    double sum = 0;
    for (auto _ : state) {
        try {
            parser.SetExpr(formula);
            sum += parser.Eval();
        } catch (const mu::ParserError &e) { // muparser has a limit of its own
            state.SkipWithError(e.GetMsg().c_str());
            return;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Both parsers must agree on the numeric table, or the comparison means nothing.
bool resultsAgree()
{
    mu::Parser parser;
    TCalcul calc;
    bool ok = true;
    for (const char *f : numericFormulas) {
        parser.SetExpr(f);
        const double expected = parser.Eval();
        calc.Formula = QString::fromLatin1(f);
        QString result;
        if (!calc.Evaluate(result) || std::fabs(result.toDouble() - expected) > 1e-9 * std::max(1.0, std::fabs(expected))) {
            std::fprintf(stderr, "%s: TCalcul %s, muparser %.15g\n", f, qPrintable(result + calc.ErrorText), expected);
            ok = false;
        }
    }
    return ok;
}

} // namespace

BENCHMARK(BM_Calcul_Numeric);
BENCHMARK(BM_MuParser_Numeric);
BENCHMARK(BM_Calcul_Text);
BENCHMARK(BM_Calcul_Dates);
BENCHMARK(BM_Calcul_Conditions);
BENCHMARK(BM_Calcul_Definitions);
BENCHMARK(BM_Calcul_All);
BENCHMARK(BM_Calcul_FlatSum)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MuParser_FlatSum)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (!resultsAgree())
        return EXIT_FAILURE;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
