#pragma once
// The formula language of the view windows: a small interpreter over text values. The caller
// puts the formula into Formula and calls Evaluate; the text is bracketed, split into tokens,
// parsed into a tree of nodes with up to two children and evaluated. Every value is text:
// numbers as decimal text with '.', truth values "1" and "0". The first error of a run wins.
#include <QString>
#include <vector>

class TCalcul {
public:
    TCalcul();
    ~TCalcul();
    TCalcul(const TCalcul &) = delete;
    TCalcul &operator=(const TCalcul &) = delete;

    // The formula text; the caller assigns it before Evaluate (trailing blanks and ';' are cut
    // off by Evaluate).
    QString Formula;
    // Set by the first error of a run, with its message.
    bool ErrorFlag = false;
    QString ErrorText;
    // Kind of the last result: 1 number, 2 text.
    int ResultKind = 1;

    // Evaluates Formula. On success Result receives the value (a text between double quotes) and
    // the call returns true; on failure Result is left alone, ErrorFlag and ErrorText tell why.
    bool Evaluate(QString &Result);

    // Replaces the variables by the lines of the text, each name=value; a value between double
    // quotes is a text, any other a number.
    void SetVariables(const QString &text);

    // Each argument of a comma-separated argument list put into its own parentheses:
    // copy(abc, 1, 2) becomes copy((abc),( 1),( 2)).
    static QString BracketArguments(const QString &text);

    // Parses the text into a fresh tree (with the variables date, now and time set anew when
    // asked). Returns the number of nodes, or -1 when the text does not parse.
    int Compile(const QString &text, bool withDates);

    // The value conventions, reporting through SetError.
    double StrToNum(const QString &text);
    QString NumToStr(double value);
    int NumToInt(const QString &text);
    void SetError(const QString &message = QString());

    // The compiled tree written out with parentheses, operators first, for diagnostics:
    // "1 + 1 = 2" gives (+ 1 (= 1 2)).
    QString DumpTree() const;

private:
    struct TCalcNode {
        int Index = 0;
        int Kind = 0;     // a token, the negation or a function code (see uCalculFunctions.h)
        QString Text;     // a literal's text or a variable name
        int Left = 0;     // operands; a function's argument expression is Left
        int Right = 0;
        int ValueKind = 0; // 0 not set, 1 number, 2 text
    };
    struct Variable {
        QString Name;  // the part of the line before its first '='
        QString Value; // the part after it
    };
    // The argument stack of the function calls: a call opens a frame (Code is its function code)
    // and its arguments lie just below it; Code 0 marks an argument.
    struct ArgEntry {
        int Code = 0;
        QString Value;
    };

    explicit TCalcul(int nesting);

    // Lexer and parser.
    void NextToken();
    [[noreturn]] void Fail(const QString &message);
    int ParseExpression();
    int ParseTerm();
    int ParseFactor();
    int ParsePowerOperand();
    int AddNode(int kind, int left = 0, int right = 0, const QString &text = QString());
    void ResetNodes();

    // Evaluation.
    QString EvalNode(int n);
    QString EvalChain(int n);
    double EvalNumber(int n) { return StrToNum(EvalNode(n)); }
    QString EvalComparison(const TCalcNode &node);
    QString EvalMatch(const TCalcNode &node, bool like);
    QString EvalName(TCalcNode &node);
    QString EvalDefinition(TCalcNode &node, qsizetype line);
    QString EvalFunction(TCalcNode &node);
    QString EvalOneArgument(TCalcNode &node, const QString &arg);
    QString EvalSeveralArguments(TCalcNode &node, const std::vector<QString> &args);
    QString EvaluateNested(const QString &expression, int &kind, bool &failed, QString &errorText);

    // Variables.
    qsizetype FindVariable(QStringView name) const;
    void SetVariable(const QString &name, const QString &value);
    void SetDateVariables();

    QString DumpNode(int n) const;

    int ParenDepth = 0;
    int TokenBefore = 0;
    int LastToken = 0;
    int ScanPos = 1;       // 1-based position of the lexer in Source
    QString Source;        // the bracketed text being parsed
    QString TokenText;     // text of the last number, string or name token
    int TokenCode = 0;     // function code of the last function token
    int Root = 0;
    std::vector<TCalcNode> Nodes; // slot 0 unused; node n lives in slot n
    int NodeCount = 0;
    std::vector<Variable> Variables;
    std::vector<ArgEntry> ArgStack;
    int Nesting = 0; // how deep this instance sits inside definitions and eval
};
