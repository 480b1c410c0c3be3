#include "kestrune_engine/engine/core/expr.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <set>

#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/data/utf.hpp"

namespace kestrune {

namespace {

enum class NodeKind : uint8_t { Lit, Ident, Call, Unary, Binary };

enum class Op : uint8_t { None, Or, And, Eq, Ne, Lt, Le, Gt, Ge, Add, Sub, Mul, Div, Mod, Not, Neg };

enum class TokKind : uint8_t { Num, Str, Id, Op, End };

// One token. `text` is the token as written (a string literal keeps both of
// its quotes); `pos` counts UTF-16 code units from the start of the source.
struct Tok {
    TokKind kind = TokKind::End;
    std::string text;
    std::size_t pos = 0;
    ExprValue value;
};

bool isSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isIdentStart(char16_t c) { return isLetter(c) || c == u'_'; }
bool isIdentPart(char16_t c) { return isIdentStart(c) || isDigit(c); }

constexpr std::array<std::u16string_view, 6> kTwoCharOps = {u"&&", u"||", u"==", u"!=", u"<=", u">="};
constexpr std::u16string_view kOneCharOps = u"!<>+-*/%(),";

std::string slice(std::u16string_view text, std::size_t from, std::size_t to) {
    return fromUtf16(text.substr(from, to - from));
}

[[noreturn]] void throwError(const std::string& message, const std::string& source, std::size_t pos) {
    throw ExprError(message, source, pos);
}

// The source read one UTF-16 code unit at a time, so that token positions are
// counted the way the editor and the error texts count them.
std::vector<Tok> lex(const std::string& source) {
    const std::u16string text = toUtf16(source);
    std::vector<Tok> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        const char16_t c = text[i];
        if (isSpace(c)) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        if (isDigit(c)) {
            constexpr uint64_t kMax = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
            uint64_t value = 0;
            bool tooLarge = false;
            while (i < text.size() && isDigit(text[i])) {
                const uint64_t digit = static_cast<uint64_t>(text[i] - u'0');
                if (value > (kMax - digit) / 10) tooLarge = true;
                if (!tooLarge) value = value * 10 + digit;
                ++i;
            }
            if (tooLarge) throwError("number too large", source, start);
            tokens.push_back({TokKind::Num, slice(text, start, i), start, static_cast<int64_t>(value)});
            continue;
        }
        if (isIdentStart(c)) {
            while (i < text.size() && isIdentPart(text[i])) ++i;
            tokens.push_back({TokKind::Id, slice(text, start, i), start, {}});
            continue;
        }
        if (c == u'"' || c == u'\'') {
            const std::size_t close = text.find(c, start + 1);
            if (close == std::u16string::npos) throwError("unterminated string", source, start);
            i = close + 1;
            tokens.push_back({TokKind::Str, slice(text, start, i), start, slice(text, start + 1, close)});
            continue;
        }
        if (i + 1 < text.size()) {
            const std::u16string_view pair(text.data() + i, 2);
            if (std::find(kTwoCharOps.begin(), kTwoCharOps.end(), pair) != kTwoCharOps.end()) {
                i += 2;
                tokens.push_back({TokKind::Op, slice(text, start, i), start, {}});
                continue;
            }
        }
        if (kOneCharOps.find(c) != std::u16string_view::npos) {
            ++i;
            tokens.push_back({TokKind::Op, slice(text, start, i), start, {}});
            continue;
        }
        // A character beyond the basic plane is shown whole: half of a
        // surrogate pair cannot be written in UTF-8.
        std::size_t end = start + 1;
        if (c >= 0xD800 && c <= 0xDBFF && end < text.size() && text[end] >= 0xDC00 && text[end] <= 0xDFFF) ++end;
        throwError("unexpected character \"" + slice(text, start, end) + "\"", source, start);
    }
    tokens.push_back({TokKind::End, "", text.size(), {}});
    return tokens;
}

// A binary operator and its level of binding, from 0 ("||", the loosest) to
// 5 ("*", "/" and "%", the tightest). Every level chains to the left.
struct BinaryOp {
    std::string_view text;
    Op op;
    int level;
};

constexpr std::array<BinaryOp, 13> kBinaryOps = {{
    {"||", Op::Or, 0},
    {"&&", Op::And, 1},
    {"==", Op::Eq, 2},
    {"!=", Op::Ne, 2},
    {"<", Op::Lt, 3},
    {"<=", Op::Le, 3},
    {">", Op::Gt, 3},
    {">=", Op::Ge, 3},
    {"+", Op::Add, 4},
    {"-", Op::Sub, 4},
    {"*", Op::Mul, 5},
    {"/", Op::Div, 5},
    {"%", Op::Mod, 5},
}};

std::string textForm(const ExprValue& value) {
    if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (const auto* n = std::get_if<int64_t>(&value)) return std::to_string(*n);
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    return "";
}

bool isText(const ExprValue& value) { return std::holds_alternative<std::string>(value); }
bool isBool(const ExprValue& value) { return std::holds_alternative<bool>(value); }

int64_t wrap(uint64_t value) { return static_cast<int64_t>(value); }

// Quotient truncated toward zero; 0 for a zero divisor. The one quotient that
// does not fit, INT64_MIN / -1, wraps around to INT64_MIN like a product.
int64_t quotient(int64_t a, int64_t b) {
    if (b == 0) return 0;
    if (b == -1) return wrap(0 - static_cast<uint64_t>(a));
    return a / b;
}

// Remainder made non-negative: between 0 and |b| - 1; 0 for a zero divisor.
int64_t remainder(int64_t a, int64_t b) {
    if (b == 0 || b == -1) return 0;
    const int64_t r = a % b;
    if (r >= 0) return r;
    const uint64_t magnitude = b < 0 ? 0 - static_cast<uint64_t>(b) : static_cast<uint64_t>(b);
    return wrap(static_cast<uint64_t>(r) + magnitude);
}

bool equal(const ExprValue& l, const ExprValue& r) {
    if (isText(l) || isText(r)) return toLowerCase(textForm(l)) == toLowerCase(textForm(r));
    if (isBool(l) || isBool(r)) return Expr::truthy(l) == Expr::truthy(r);
    return Expr::asInt(l) == Expr::asInt(r);
}

// The ordering of two values: texts by UTF-16 code units, anything else by
// asInt. Negative, zero or positive like a three-way comparison.
int compare(const ExprValue& l, const ExprValue& r) {
    if (isText(l) && isText(r)) {
        const auto& a = std::get<std::string>(l);
        const auto& b = std::get<std::string>(r);
        if (utf16Less(a, b)) return -1;
        return utf16Less(b, a) ? 1 : 0;
    }
    const int64_t a = Expr::asInt(l);
    const int64_t b = Expr::asInt(r);
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Every binary operator but "&&" and "||", which short-circuit.
ExprValue applyBinary(Op op, const ExprValue& l, const ExprValue& r) {
    switch (op) {
    case Op::Eq: return equal(l, r);
    case Op::Ne: return !equal(l, r);
    case Op::Lt: return compare(l, r) < 0;
    case Op::Le: return compare(l, r) <= 0;
    case Op::Gt: return compare(l, r) > 0;
    case Op::Ge: return compare(l, r) >= 0;
    case Op::Add:
        if (isText(l) || isText(r)) return textForm(l) + textForm(r);
        return wrap(static_cast<uint64_t>(Expr::asInt(l)) + static_cast<uint64_t>(Expr::asInt(r)));
    case Op::Sub: return wrap(static_cast<uint64_t>(Expr::asInt(l)) - static_cast<uint64_t>(Expr::asInt(r)));
    case Op::Mul: return wrap(static_cast<uint64_t>(Expr::asInt(l)) * static_cast<uint64_t>(Expr::asInt(r)));
    case Op::Div: return quotient(Expr::asInt(l), Expr::asInt(r));
    case Op::Mod: return remainder(Expr::asInt(l), Expr::asInt(r));
    default: return {};
    }
}

ExprValue applyUnary(Op op, const ExprValue& operand) {
    if (op == Op::Not) return !Expr::truthy(operand);
    return wrap(0 - static_cast<uint64_t>(Expr::asInt(operand)));
}

bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int digitValue(char c, int base) {
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    return d < base ? d : -1;
}

// A text read as a whole number, or none when it is not one or does not fit.
std::optional<int64_t> parseWholeNumber(std::string_view text) {
    while (!text.empty() && isAsciiSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isAsciiSpace(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;
    const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + (negative ? 1 : 0);
    uint64_t magnitude = 0;
    for (const char c : text) {
        const int d = digitValue(c, base);
        if (d < 0) return std::nullopt;
        const uint64_t digit = static_cast<uint64_t>(d);
        if (magnitude > (limit - digit) / static_cast<uint64_t>(base)) return std::nullopt;
        magnitude = magnitude * static_cast<uint64_t>(base) + digit;
    }
    return negative ? wrap(0 - magnitude) : wrap(magnitude);
}

} // namespace

// A syntax tree node. The nodes of one expression live in one list, children
// before their parents, and refer to their children by index: a long chain of
// operators is deep as a tree but is freed, evaluated and visited without
// recursion.
struct Expr::Node {
    NodeKind kind = NodeKind::Lit;
    Op op = Op::None;
    ExprValue value;                   // Lit
    std::string name;                  // Ident, Call
    std::vector<std::size_t> children; // Call: arguments; Unary: operand; Binary: left, right
};

struct Expr::Tree {
    std::vector<Node> nodes;
    std::size_t root = 0;
};

// The grammar, loosest binding first: "||", "&&", "==" and "!=", the four
// comparisons, "+" and "-", "*" "/" and "%", each a chain to the left of the
// next; then any number of prefix "!" and "-"; then a number, a string, true,
// false, an identifier, a call or a parenthesised group.
//
// It reads the tokens left to right with one token of lookahead, exactly as a
// recursive descent over those levels would, and stops at the same token with
// the same message; but it keeps its pending work on explicit stacks rather
// than the call stack, so no text can exhaust the stack, whatever its shape.
// Groups and argument lists may still nest only maxDepth deep, which keeps
// every reader of a condition text bounded.
class Expr::Parser {
public:
    explicit Parser(std::string_view source) : source_(source), tokens_(lex(source_)) {}

    Expr parse() {
        scopes_.push_back({});
        beginExpr();
        for (;;) {
            std::optional<std::size_t> operand = readOperand();
            // Each finished operand is followed by a binary operator, which
            // starts the next operand, or by the end of its scope.
            while (operand) operand = afterOperand(*operand);
            if (done_) break;
        }
        auto tree = std::make_shared<Tree>();
        tree->nodes = std::move(nodes_);
        tree->root = root_;
        return Expr(std::move(source_), std::move(tree));
    }

private:
    // One expression being read: the whole text, a parenthesised group or one
    // argument of a call.
    struct Scope {
        enum class Kind : uint8_t { Whole, Group, Call } kind = Kind::Whole;
        std::string name;                  // Call
        std::vector<std::size_t> args;     // Call: the arguments read so far
        std::vector<std::size_t> operands; // waiting for their operators
        std::vector<const BinaryOp*> operators;
        std::vector<Op> prefixes; // of the operand being read, outermost first
    };

    const Tok& current() const { return tokens_[index_]; }
    const Tok& take() { return tokens_[index_++]; }
    bool isOp(std::string_view op) const { return current().kind == TokKind::Op && current().text == op; }

    [[noreturn]] void fail(const std::string& message, std::size_t pos) const { throwError(message, source_, pos); }

    std::size_t add(Node node) {
        nodes_.push_back(std::move(node));
        return nodes_.size() - 1;
    }

    // An expression must begin here.
    void beginExpr() const {
        if (current().kind == TokKind::End) fail("empty expression", 0);
    }

    void expectClose() {
        if (!isOp(")")) fail("expected \")\"", current().pos);
        take();
        --depth_;
    }

    // Takes the "(" of a group or argument list.
    void open() {
        if (depth_ == maxDepth) fail("nesting too deep", current().pos);
        ++depth_;
        take();
    }

    const BinaryOp* binaryOp() const {
        if (current().kind != TokKind::Op) return nullptr;
        for (const auto& op : kBinaryOps) {
            if (op.text == current().text) return &op;
        }
        return nullptr;
    }

    // Reads prefixes and a primary. Gives the finished node, or none when a
    // group or a call's first argument was opened instead.
    std::optional<std::size_t> readOperand() {
        Scope& scope = scopes_.back();
        while (isOp("!") || isOp("-")) scope.prefixes.push_back(take().text == "!" ? Op::Not : Op::Neg);
        const Tok& tok = current();
        switch (tok.kind) {
        case TokKind::Num:
        case TokKind::Str:
            take();
            return add({NodeKind::Lit, Op::None, tok.value, {}, {}});
        case TokKind::Id:
            take();
            if (tok.text == "true" || tok.text == "false") {
                return add({NodeKind::Lit, Op::None, tok.text == "true", {}, {}});
            }
            if (!isOp("(")) return add({NodeKind::Ident, Op::None, {}, tok.text, {}});
            open();
            if (isOp(")")) {
                expectClose();
                return add({NodeKind::Call, Op::None, {}, tok.text, {}});
            }
            scopes_.push_back({Scope::Kind::Call, tok.text, {}, {}, {}, {}});
            beginExpr();
            return std::nullopt;
        case TokKind::End:
            fail("unexpected end", tok.pos);
        case TokKind::Op:
            if (tok.text != "(") break;
            open();
            scopes_.push_back({Scope::Kind::Group, {}, {}, {}, {}, {}});
            beginExpr();
            return std::nullopt;
        }
        fail("unexpected \"" + tok.text + "\"", tok.pos);
    }

    // Combines the waiting operands while the operator on top binds at
    // least as tightly as `level`: the chains are left-associative.
    void reduce(Scope& scope, int level) {
        while (!scope.operators.empty() && scope.operators.back()->level >= level) {
            const Op op = scope.operators.back()->op;
            scope.operators.pop_back();
            const std::size_t right = scope.operands.back();
            scope.operands.pop_back();
            const std::size_t left = scope.operands.back();
            scope.operands.back() = add({NodeKind::Binary, op, {}, {}, {left, right}});
        }
    }

    // Places a finished operand in the current scope and reads what follows
    // it. Gives the next finished operand when a scope closed (a group or a
    // call is an operand of the scope around it), else none: a new operand
    // must be read, or the whole text is done.
    std::optional<std::size_t> afterOperand(std::size_t node) {
        Scope& scope = scopes_.back();
        for (auto it = scope.prefixes.rbegin(); it != scope.prefixes.rend(); ++it) {
            node = add({NodeKind::Unary, *it, {}, {}, {node}});
        }
        scope.prefixes.clear();
        scope.operands.push_back(node);
        if (const BinaryOp* op = binaryOp()) {
            reduce(scope, op->level);
            scope.operators.push_back(op);
            take();
            return std::nullopt;
        }
        reduce(scope, 0);
        const std::size_t value = scope.operands.back();
        switch (scope.kind) {
        case Scope::Kind::Whole:
            if (current().kind != TokKind::End) fail("unexpected \"" + current().text + "\"", current().pos);
            root_ = value;
            done_ = true;
            return std::nullopt;
        case Scope::Kind::Group:
            expectClose();
            scopes_.pop_back();
            return value;
        case Scope::Kind::Call:
            scope.args.push_back(value);
            if (isOp(",")) {
                take();
                scope.operands.clear();
                beginExpr();
                return std::nullopt;
            }
            expectClose();
            const std::size_t call = add({NodeKind::Call, Op::None, {}, std::move(scope.name), std::move(scope.args)});
            scopes_.pop_back();
            return call;
        }
        return std::nullopt;
    }

    std::string source_;
    std::vector<Tok> tokens_;
    std::size_t index_ = 0;
    int depth_ = 0;
    std::vector<Scope> scopes_;
    std::vector<Node> nodes_;
    std::size_t root_ = 0;
    bool done_ = false;
};

Expr::Expr(std::string source, std::shared_ptr<const Tree> tree)
    : source_(std::move(source)), tree_(std::move(tree)) {}

Expr Expr::parse(std::string_view text) { return Parser(text).parse(); }

std::optional<Expr> Expr::tryParse(std::string_view text, const std::function<void(const ExprError&)>& onError) {
    try {
        return parse(text);
    } catch (const ExprError& error) {
        onError(error);
        return std::nullopt;
    }
}

ExprValue Expr::eval(ExprContext& context) const {
    // An explicit stack of pending nodes and a stack of finished values keep
    // evaluation off the call stack however deep the tree is. `stage` counts
    // the children already evaluated.
    struct Frame {
        std::size_t node;
        std::size_t stage;
    };
    const auto& nodes = tree_->nodes;
    std::vector<Frame> frames{{tree_->root, 0}};
    std::vector<ExprValue> values;
    const auto popValue = [&] {
        ExprValue v = std::move(values.back());
        values.pop_back();
        return v;
    };
    while (!frames.empty()) {
        Frame& frame = frames.back();
        const Node& node = nodes[frame.node];
        const std::size_t stage = frame.stage++;
        switch (node.kind) {
        case NodeKind::Lit:
            values.push_back(node.value);
            frames.pop_back();
            break;
        case NodeKind::Ident:
            values.push_back(context.variable(node.name));
            frames.pop_back();
            break;
        case NodeKind::Call:
            if (stage < node.children.size()) {
                frames.push_back({node.children[stage], 0});
            } else {
                const auto first = values.end() - static_cast<std::ptrdiff_t>(node.children.size());
                std::vector<ExprValue> args(std::make_move_iterator(first), std::make_move_iterator(values.end()));
                values.erase(first, values.end());
                values.push_back(context.call(node.name, args));
                frames.pop_back();
            }
            break;
        case NodeKind::Unary:
            if (stage == 0) {
                frames.push_back({node.children[0], 0});
            } else {
                values.push_back(applyUnary(node.op, popValue()));
                frames.pop_back();
            }
            break;
        case NodeKind::Binary:
            if (stage == 0) {
                frames.push_back({node.children[0], 0});
            } else if (stage == 1 && (node.op == Op::And || node.op == Op::Or)) {
                const bool left = truthy(popValue());
                if (left == (node.op == Op::Or)) {
                    values.push_back(left);
                    frames.pop_back();
                } else {
                    frames.push_back({node.children[1], 0});
                }
            } else if (stage == 1) {
                frames.push_back({node.children[1], 0});
            } else if (node.op == Op::And || node.op == Op::Or) {
                values.push_back(truthy(popValue()));
                frames.pop_back();
            } else {
                const ExprValue right = popValue();
                const ExprValue left = popValue();
                values.push_back(applyBinary(node.op, left, right));
                frames.pop_back();
            }
            break;
        }
    }
    return popValue();
}

bool Expr::test(ExprContext& context) const { return truthy(eval(context)); }

bool Expr::truthy(const ExprValue& value) {
    if (const auto* b = std::get_if<bool>(&value)) return *b;
    if (const auto* n = std::get_if<int64_t>(&value)) return *n != 0;
    if (const auto* s = std::get_if<std::string>(&value)) return !s->empty();
    return false;
}

int64_t Expr::asInt(const ExprValue& value) {
    if (const auto* b = std::get_if<bool>(&value)) return *b ? 1 : 0;
    if (const auto* n = std::get_if<int64_t>(&value)) return *n;
    if (const auto* s = std::get_if<std::string>(&value)) return parseWholeNumber(*s).value_or(0);
    return 0;
}

void Expr::visit(const std::function<void(const Node&)>& visitor) const {
    const auto& nodes = tree_->nodes;
    std::vector<std::size_t> pending{tree_->root};
    while (!pending.empty()) {
        const Node& node = nodes[pending.back()];
        pending.pop_back();
        visitor(node);
        pending.insert(pending.end(), node.children.rbegin(), node.children.rend());
    }
}

namespace {

// Appends a name the first time it is seen.
void addOnce(std::vector<std::string>& names, std::set<std::string>& seen, const std::string& name) {
    if (seen.insert(name).second) names.push_back(name);
}

} // namespace

std::vector<std::string> Expr::functions() const {
    std::vector<std::string> names;
    std::set<std::string> seen;
    visit([&](const Node& node) {
        if (node.kind == NodeKind::Call) addOnce(names, seen, node.name);
    });
    return names;
}

std::vector<std::string> Expr::identifiers() const {
    std::vector<std::string> names;
    std::set<std::string> seen;
    visit([&](const Node& node) {
        if (node.kind == NodeKind::Ident) addOnce(names, seen, node.name);
    });
    return names;
}

std::vector<std::string> Expr::stringArgsOf(std::string_view function) const {
    std::vector<std::string> args;
    visit([&](const Node& node) {
        if (node.kind != NodeKind::Call || node.name != function) return;
        for (const std::size_t child : node.children) {
            const Node& arg = tree_->nodes[child];
            if (arg.kind == NodeKind::Lit && isText(arg.value)) args.push_back(std::get<std::string>(arg.value));
        }
    });
    return args;
}

} // namespace kestrune
