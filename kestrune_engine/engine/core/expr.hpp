#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kestrune_engine/engine/core/expr_context.hpp"
#include "kestrune_engine/engine/core/expr_error.hpp"
#include "kestrune_engine/engine/core/expr_value.hpp"

namespace kestrune {

// A parsed condition expression of module data. Immutable once built: one
// parsed expression may be kept, copied cheaply (copies share the tree) and
// evaluated any number of times, on any thread, against any context.
class Expr {
public:
    // Deepest nesting of parentheses (groups and argument lists) a text may
    // have; deeper texts fail with "nesting too deep". Parsing, evaluation
    // and the analyses themselves never recurse, so no shape of text can
    // exhaust the stack; the limit keeps every other reader of a condition
    // text (the editor's condition builder among them) bounded as well.
    static constexpr int maxDepth = 256;

    // Lexes and parses the whole text; throws ExprError on the first problem.
    static Expr parse(std::string_view text);

    // parse, but an ExprError goes to `onError` (called once) and the result
    // is none. Any other failure passes through.
    static std::optional<Expr> tryParse(std::string_view text,
                                        const std::function<void(const ExprError&)>& onError);

    // The text exactly as given to parse.
    const std::string& source() const { return source_; }

    ExprValue eval(ExprContext& context) const;
    // truthy of eval.
    bool test(ExprContext& context) const;

    // None is false, a truth value itself, a number true unless 0, a text true
    // unless empty.
    static bool truthy(const ExprValue& value);
    // None is 0, true 1 and false 0, a number itself; a text is read as a
    // whole number (decimal, or hexadecimal after "0x"; sign and surrounding
    // white space allowed) and is 0 when it is none or lies beyond 64 bits.
    static int64_t asInt(const ExprValue& value);

    // Names of every call, in order of first appearance, each once.
    std::vector<std::string> functions() const;
    // Names of every identifier, in order of first appearance, each once; a
    // call's own name is not one, and true and false are literals.
    std::vector<std::string> identifiers() const;
    // For every call of exactly this name, its direct arguments that are
    // text literals, in argument order; an outer call's arguments come before
    // those of calls nested in them. Duplicates remain.
    std::vector<std::string> stringArgsOf(std::string_view function) const;

private:
    struct Node;
    struct Tree;
    class Parser;

    Expr(std::string source, std::shared_ptr<const Tree> tree);

    // Calls `visitor` on every node, a node before its children and children
    // left to right, without recursing.
    void visit(const std::function<void(const Node&)>& visitor) const;

    std::string source_;
    std::shared_ptr<const Tree> tree_;
};

} // namespace kestrune
