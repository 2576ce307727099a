#pragma once

#include <QString>
#include <memory>
#include <vector>

// The expression tree of a pasted formula, as the reader builds it. Brackets stay as nodes, so that a text
// written back keeps the grouping the source printed.
struct PasteNode {
    enum class Kind { Number, P, T, Log, Add, Sub, Mul, Div, Pow, Neg, Group };
    Kind kind = Kind::Number;
    QString text;         // a number as printed
    bool natural = false; // Log: ln rather than lg
    std::shared_ptr<PasteNode> left;
    std::shared_ptr<PasteNode> right; // the operand of Log, Neg and Group is `left`
};
using PasteNodePtr = std::shared_ptr<PasteNode>;

// Where reading stopped and why.
struct PasteStop {
    qsizetype position = 0;
    QString reason;
};

// Parses one clause's expression (no "="); a letter other than P, t, lg, ln and log, an unbalanced bracket or
// a missing operand throw PasteStop. `symbols` are the parameter letters that may stand in the text ("A",
// "b", …): each is replaced by its own clause's text, in brackets unless it is a plain number.
struct PasteSymbol {
    QString name;
    QString text;
};
PasteNodePtr parsePasteExpression(const QString& text, const std::vector<PasteSymbol>& symbols);

// The node written back in the interval-variable syntax: "10.040LN(P-0.378)", "7LG(P)", "P^0.3".
QString pasteText(const PasteNode& node);
bool containsKind(const PasteNode& node, PasteNode::Kind kind);
bool containsNaturalLog(const PasteNode& node);
// The terms of a sum with their signs, the factors of a product (brackets not opened).
struct SignedTerm {
    bool minus = false;
    PasteNodePtr node;
};
std::vector<SignedTerm> termsOf(const PasteNodePtr& node);
std::vector<PasteNodePtr> factorsOf(const PasteNodePtr& node);
