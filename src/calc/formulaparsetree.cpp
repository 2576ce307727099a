/*
 * Reads an arithmetic expression into a tree, and offers ways to take the tree apart and write it
 * back as text. The methods of Reader share one position that moves from left to right, each
 * leaving it just behind what it consumed; a failure throws a PasteStop with the place. Brackets
 * stay in the tree as nodes of their own, and the other functions rely on this: pasteText adds
 * none except around a logarithm's argument, and termsOf and factorsOf do not look inside them.
 */
#include "calc/formulaparsetree.h"

namespace {
PasteNodePtr makeNode(PasteNode::Kind kind, PasteNodePtr left = {}, PasteNodePtr right = {}) {
    auto node = std::make_shared<PasteNode>();
    node->kind = kind;
    node->left = std::move(left);
    node->right = std::move(right);
    return node;
}

bool isDigit(QChar ch) {
    return ch >= u'0' && ch <= u'9';
}

// No printed formula nests deeper; a pasted text of brackets or signs is refused before the stack runs deep.
constexpr int MaxDepth = 40;

bool isLetter(QChar ch) {
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
}

// A recursive-descent reader; a product may be written without its sign ("12.475(1+…)", "(t+8)0.711").
class Reader {
public:
    Reader(const QString& text, const std::vector<PasteSymbol>& symbols) : m_text(text), m_symbols(symbols) {}

    // The whole text has to be used up. expression() returns at the first character it cannot use,
    // so "1+2)" comes back with ")" left over and is stopped here.
    PasteNodePtr read() {
        PasteNodePtr node = expression();
        if (m_pos < m_text.size()) {
            if (peek() == u')')
                stop(QStringLiteral("多余的右括号"));
            stop(QStringLiteral("无法识别的字符「%1」").arg(peek()));
        }
        return node;
    }

private:
    // A null character stands for the end of the text, so tests for signs, digits and letters
    // simply fail there.
    QChar peek() const { return m_pos < m_text.size() ? m_text.at(m_pos) : QChar(); }
    // A sign does not count: "3-2" must stay a subtraction and not become 3 times -2.
    bool startsOperand() const {
        const QChar ch = peek();
        return isDigit(ch) || ch == u'.' || ch == u'(' || isLetter(ch);
    }
    [[noreturn]] void stop(const QString& reason) const { throw PasteStop{m_pos, reason}; }

    // Near the end mid() returns fewer characters, so the comparison fails without reading past
    // the text.
    bool takeWord(QStringView word) {
        if (m_text.mid(m_pos, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        m_pos += word.size();
        return true;
    }

    // Builds to the left, so "5-2+1" is (5-2)+1.
    PasteNodePtr expression() {
        PasteNodePtr node = term();
        while (peek() == u'+' || peek() == u'-') {
            const bool minus = peek() == u'-';
            ++m_pos;
            node = makeNode(minus ? PasteNode::Kind::Sub : PasteNode::Kind::Add, node, term());
        }
        return node;
    }

    PasteNodePtr term() {
        PasteNodePtr node = unary();
        for (;;) {
            if (peek() == u'*' || peek() == u'/') {
                const bool divide = peek() == u'/';
                ++m_pos;
                node = makeNode(divide ? PasteNode::Kind::Div : PasteNode::Kind::Mul, node, unary());
            } else if (startsOperand()) {
                // A product without its sign ranks with "*" and "/" and is also built to the left:
                // "6/2(3)" is (6/2)*3.
                node = makeNode(PasteNode::Kind::Mul, node, power());
            } else {
                return node;
            }
        }
    }

    // Each bracket, sign, exponent and logarithm goes one level deeper.
    struct Deeper {
        explicit Deeper(Reader& reader) : m_reader(reader) {
            if (++m_reader.m_depth > MaxDepth)
                m_reader.stop(QStringLiteral("括号、正负号或指数嵌套超过 %1 层").arg(MaxDepth));
        }
        ~Deeper() { --m_reader.m_depth; }
        Deeper(const Deeper&) = delete;
        Deeper& operator=(const Deeper&) = delete;
        Reader& m_reader;
    };

    // A sign binds less tightly than "^", so "-2^2" is -(2^2). A plus sign leaves no node behind.
    PasteNodePtr unary() {
        const Deeper deeper(*this);
        if (peek() == u'-') {
            ++m_pos;
            return makeNode(PasteNode::Kind::Neg, unary());
        }
        if (peek() == u'+') {
            ++m_pos;
            return unary();
        }
        return power();
    }

    PasteNodePtr power() {
        PasteNodePtr base = operand();
        if (peek() != u'^')
            return base;
        ++m_pos;
        // Reading the exponent with unary() allows "2^-1" and makes "2^3^2" mean 2^(3^2). The
        // exponent ends before a following bracket: in "2^3(4)" the 4 is a factor.
        return makeNode(PasteNode::Kind::Pow, base, unary());
    }

    PasteNodePtr operand() {
        const QChar ch = peek();
        if (ch.isNull())
            stop(QStringLiteral("算式不完整，缺少数值"));
        if (isDigit(ch) || ch == u'.')
            return number();
        if (ch == u'(') {
            ++m_pos;
            PasteNodePtr inner = expression();
            if (peek() != u')')
                stop(QStringLiteral("缺少右括号"));
            ++m_pos;
            return makeNode(PasteNode::Kind::Group, inner);
        }
        if (isLetter(ch))
            return word();
        if (ch == u')')
            stop(QStringLiteral("括号里没有内容或多余的右括号"));
        stop(QStringLiteral("无法识别的字符「%1」").arg(ch));
    }

    PasteNodePtr number() {
        const qsizetype start = m_pos;
        bool point = false;
        // Takes at most one point, so ".5" and "5." are numbers; a lone point is stopped below.
        while (isDigit(peek()) || (peek() == u'.' && !point)) {
            point = point || peek() == u'.';
            ++m_pos;
        }
        if (m_pos - start == 1 && m_text.at(start) == u'.')
            stop(QStringLiteral("小数点前后没有数字"));
        auto node = makeNode(PasteNode::Kind::Number);
        // Kept as written, so "10.040" does not lose its last zero on the way to a coefficient.
        node->text = m_text.mid(start, m_pos - start);
        return node;
    }

    // The longer "log10" is tried before "log"; otherwise "log10(P)" would be read as log(10)
    // times (P).
    PasteNodePtr word() {
        // "log10" and "log" are lg as Chinese texts use them; functions first, so "ln" is never l·n.
        const bool common = takeWord(u"log10") || takeWord(u"log") || takeWord(u"lg");
        if (common || takeWord(u"ln")) {
            const Deeper deeper(*this);
            // The argument is a single power, so "lgP/2" is lg(P)/2, while "lgP^2" is the
            // logarithm of P^2.
            auto node = makeNode(PasteNode::Kind::Log, power());
            node->natural = !common;
            return node;
        }
        const QChar ch = peek();
        if (ch == u'P' || ch == u'p') {
            ++m_pos;
            return makeNode(PasteNode::Kind::P);
        }
        if (ch == u't' || ch == u'T') {
            ++m_pos;
            return makeNode(PasteNode::Kind::T);
        }
        // Names are matched with their case and in list order, so a longer name has to come before
        // a shorter one that begins it.
        for (const PasteSymbol& symbol : m_symbols) {
            if (m_text.mid(m_pos, symbol.name.size()) == symbol.name) {
                const qsizetype at = m_pos;
                PasteNodePtr value;
                try {
                    // The value is read with no symbols, so a parameter cannot refer to another or
                    // to itself, and the reading cannot loop. The inner stop counts from the start
                    // of the value, so it is thrown again with the place of the name in the outer
                    // text.
                    value = parsePasteExpression(symbol.text, {});
                } catch (const PasteStop& inner) {
                    throw PasteStop{at, QStringLiteral("%1 的值读不出：%2").arg(symbol.name, inner.reason)};
                }
                m_pos += symbol.name.size();
                // The brackets keep the value whole when it is written back. With
                // A=67.931-10.040Ln(P-0.378), "167A" would otherwise become
                // "167*67.931-10.040LN(P-0.378)", where 167 multiplies only the first number.
                return value->kind == PasteNode::Kind::Number ? value
                                                              : makeNode(PasteNode::Kind::Group, value);
            }
        }
        stop(QStringLiteral("不认识的字母「%1」（只认 q、i、P、t、lg、ln 和给出了值的参数）").arg(ch));
    }

    const QString& m_text;
    const std::vector<PasteSymbol>& m_symbols;
    qsizetype m_pos = 0;
    int m_depth = 0;
};

// A Group writes its own brackets, so "lg(P)" does not become "LG((P))"; "lgP" gets them here.
QString logArgument(const PasteNode& argument) {
    if (argument.kind == PasteNode::Kind::Group)
        return pasteText(argument);
    return u'(' + pasteText(argument) + u')';
}
} // namespace

// An empty text stops as incomplete. The reader only refers to its two arguments, but the nodes
// own their text, so the tree outlives both.
PasteNodePtr parsePasteExpression(const QString& text, const std::vector<PasteSymbol>& symbols) {
    return Reader(text, symbols).read();
}

// Writes one fixed spelling whatever the input used: "logp" comes back as "LG(P)".
QString pasteText(const PasteNode& node) {
    switch (node.kind) {
    case PasteNode::Kind::Number:
        return node.text;
    case PasteNode::Kind::P:
        return QStringLiteral("P");
    case PasteNode::Kind::T:
        return QStringLiteral("t");
    case PasteNode::Kind::Log:
        return (node.natural ? QStringLiteral("LN") : QStringLiteral("LG")) + logArgument(*node.left);
    case PasteNode::Kind::Add:
        return pasteText(*node.left) + u'+' + pasteText(*node.right);
    case PasteNode::Kind::Sub:
        return pasteText(*node.left) + u'-' + pasteText(*node.right);
    case PasteNode::Kind::Mul:
        // The run's interval variables write a logarithm straight after its factor: "10.040LN(P-0.378)".
        if (node.right->kind == PasteNode::Kind::Log)
            return pasteText(*node.left) + pasteText(*node.right);
        return pasteText(*node.left) + u'*' + pasteText(*node.right);
    case PasteNode::Kind::Div:
        return pasteText(*node.left) + u'/' + pasteText(*node.right);
    case PasteNode::Kind::Pow:
        return pasteText(*node.left) + u'^' + pasteText(*node.right);
    case PasteNode::Kind::Neg:
        return u'-' + pasteText(*node.left);
    case PasteNode::Kind::Group:
        return u'(' + pasteText(*node.left) + u')';
    }
    return {};
}

// Unlike termsOf, this also searches inside brackets, and it begins with the node itself.
bool containsKind(const PasteNode& node, PasteNode::Kind kind) {
    if (node.kind == kind)
        return true;
    return (node.left && containsKind(*node.left, kind)) || (node.right && containsKind(*node.right, kind));
}

bool containsNaturalLog(const PasteNode& node) {
    if (node.kind == PasteNode::Kind::Log && node.natural)
        return true;
    return (node.left && containsNaturalLog(*node.left)) || (node.right && containsNaturalLog(*node.right));
}

// Flattens sums and differences into terms in written order, each with its sign.
// "t+31.178-1.281LN(P)" gives t, 31.178 and a minus 1.281LN(P). Signs combine: in "a--b" the inner
// minus and the subtraction cancel, so b is a plus term. A bracket stays one term.
std::vector<SignedTerm> termsOf(const PasteNodePtr& node) {
    std::vector<SignedTerm> terms;
    if (node->kind == PasteNode::Kind::Add || node->kind == PasteNode::Kind::Sub) {
        terms = termsOf(node->left);
        std::vector<SignedTerm> right = termsOf(node->right);
        for (SignedTerm& term : right) {
            term.minus = term.minus != (node->kind == PasteNode::Kind::Sub);
            terms.push_back(term);
        }
    } else if (node->kind == PasteNode::Kind::Neg) {
        terms = termsOf(node->left);
        for (SignedTerm& term : terms)
            term.minus = !term.minus;
    } else {
        terms.push_back({false, node});
    }
    return terms;
}

// Flattens products in written order: "2*0.4lgP" gives 2, 0.4 and the logarithm. A quotient, a
// bracket or a negated value stays one factor, so the list holds at least one entry and callers
// may use front() and back().
std::vector<PasteNodePtr> factorsOf(const PasteNodePtr& node) {
    if (node->kind != PasteNode::Kind::Mul)
        return {node};
    std::vector<PasteNodePtr> factors = factorsOf(node->left);
    for (const PasteNodePtr& factor : factorsOf(node->right))
        factors.push_back(factor);
    return factors;
}
