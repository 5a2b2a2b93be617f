// Recursive descent over the tokens into a tree of nodes. Every level is left-associative; all
// term operators (including comparisons, logic, comma and semicolon) share one level that binds
// tighter than + and -.
#include "uCalcul.h"

#include "uCalculFunctions.h"
#include "uCalculValues.h"

using namespace calcul;

namespace {

// These are the operators taken by ParseTerm's loop. '+' and '-' are left to ParseExpression and
// '^' to ParseFactor, so "1+2*3" groups the product first.
bool isTermOperator(int token)
{
    switch (token) {
    case KTimes: case KDivide: case KDiv: case KMod: case KConcat: case KAnd: case KOr:
    case KEqual: case KLess: case KLessEqual: case KGreater: case KGreaterEqual: case KNotEqual:
    case KLike: case KWildcard: case KComma: case KSemicolon:
        return true;
    default:
        return false;
    }
}

bool isOperand(int token) { return token == KNumber || token == KString || token == KName; }

const char *operatorText(int kind)
{
    switch (kind) {
    case KPlus: return "+";
    case KMinus: return "-";
    case KTimes: return "*";
    case KDivide: return "/";
    case KPower: return "^";
    case KDiv: return "div";
    case KMod: return "mod";
    case KAnd: return "and";
    case KOr: return "or";
    case KLike: return "like";
    case KWildcard: return "wildcard";
    case KConcat: return "|";
    case KEqual: return "=";
    case KLess: return "<";
    case KLessEqual: return "<=";
    case KNotEqual: return "<>";
    case KGreater: return ">";
    case KGreaterEqual: return ">=";
    case KComma: return ",";
    case KSemicolon: return ";";
    case KNegate: return "neg";
    default: return "?";
    }
}

} // namespace

// Parses terms joined by '+' and '-' into left-leaning nodes and stops at ')' or at the end of
// input. On ')' it consumes the token and lowers ParenDepth, so the ParseExpression started for
// '(' or for a function argument is the one that steps past it. Any other token after a term fails
// with "Invalid expression".
int TCalcul::ParseExpression()
{
    DepthGuard guard;
    int node = ParseTerm();
    for (;;) {
        switch (LastToken) {
        case KPlus:
        case KMinus: {
            const int op = LastToken;
            NextToken();
            const int right = ParseTerm();
            node = AddNode(op, node, right);
            break;
        }
        case KClose:
            --ParenDepth;
            NextToken();
            return node;
        case KEnd:
            return node;
        default:
            Fail(QStringLiteral("Invalid expression"));
        }
    }
}

int TCalcul::ParseTerm()
{
    DepthGuard guard;
    bool negate = false;
    // A sign is unary only at the start, after '(' or after another '+' or '-'. For "-+x" the
    // minus is kept and the plus skipped. The negation wraps the whole term, so "-2*3" becomes
    // (neg (* 2 3)).
    if ((LastToken == KMinus || LastToken == KPlus)
        && (TokenBefore == KNone || TokenBefore == KOpen || TokenBefore == KPlus || TokenBefore == KMinus)) {
        negate = LastToken == KMinus;
        NextToken();
        if (negate && LastToken == KPlus)
            NextToken();
    }
    int node = ParseFactor();
    while (isTermOperator(LastToken)) {
        const int op = LastToken;
        NextToken();
        const int right = ParseFactor();
        node = AddNode(op, node, right);
    }
    // The sign stands above the whole chain of term operators.
    if (negate)
        node = AddNode(KNegate, node);
    return node;
}

// Parses one operand (a parenthesised expression, a function call, or a number, string or name)
// and then any chain of '^'. The closing ')' of a parenthesis or a call is consumed by the
// ParseExpression called here.
int TCalcul::ParseFactor()
{
    DepthGuard guard;
    int node = 0;
    switch (LastToken) {
    case KOpen:
        ++ParenDepth;
        NextToken();
        node = ParseExpression();
        break;
    case KFunction: {
        const int code = TokenCode;
        NextToken();
        if (LastToken != KOpen)
            Fail(QString());
        ++ParenDepth;
        NextToken();
        const int argument = ParseExpression();
        // The function's code itself is the node kind, and the argument expression is its only
        // child. DumpNode recognises such a node through IsFunction.
        node = AddNode(code, argument);
        break;
    }
    case KNumber:
    case KString:
    case KName:
        node = AddNode(LastToken, 0, 0, TokenText);
        NextToken();
        break;
    default:
        Fail(QStringLiteral("? operand "));
    }
    // Powers chain from the left: "2^3^2" becomes (^ (^ 2 3) 2). Each exponent is a single
    // operand, so "2^(1+1)" is refused.
    while (LastToken == KPower) {
        NextToken();
        const int exponent = ParsePowerOperand();
        node = AddNode(KPower, node, exponent);
    }
    return node;
}

// The operand of '^': a number, string or name, alone or in parentheses.
int TCalcul::ParsePowerOperand()
{
    if (isOperand(LastToken)) {
        const int node = AddNode(LastToken, 0, 0, TokenText);
        NextToken();
        return node;
    }
    // These parentheses do not touch ParenDepth, because no ParseExpression runs inside them.
    if (LastToken != KOpen)
        Fail(QStringLiteral("Invalid values"));
    NextToken();
    if (!isOperand(LastToken))
        Fail(QStringLiteral("Invalid values"));
    const int node = AddNode(LastToken, 0, 0, TokenText);
    NextToken();
    if (LastToken != KClose)
        Fail(QString());
    NextToken();
    return node;
}

// A Root of 0 dumps as an empty text.
QString TCalcul::DumpTree() const { return Root ? DumpNode(Root) : QString(); }

// Renders the tree in prefix form, so "1+2*3" gives "(+ 1 (* 2 3))". For a function no '(' is
// added between FunctionName's text and the argument.
QString TCalcul::DumpNode(int n) const
{
    const TCalcNode &node = Nodes[size_t(n)];
    switch (node.Kind) {
    case KNumber:
    case KName:
        return node.Text;
    case KString:
        return u'"' + node.Text + u'"';
    case KNegate:
        return QLatin1String("(neg ") + DumpNode(node.Left) + u')';
    default:
        if (IsFunction(node.Kind))
            return QLatin1String(FunctionName(node.Kind)) + DumpNode(node.Left) + u')';
        return u'(' + QLatin1String(operatorText(node.Kind)) + u' ' + DumpNode(node.Left) + u' '
            + DumpNode(node.Right) + u')';
    }
}
