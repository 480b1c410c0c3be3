#pragma once

#include <string>
#include <vector>

#include "kestrune_engine/engine/core/expr_value.hpp"

namespace kestrune {

// What an expression is evaluated against: the source of its identifiers and
// functions. A context never fails for a name it does not know; it answers
// none. `call` may change the context (a random draw), which is why the order
// of evaluation and the skipping of "&&" and "||" right sides matter.
class ExprContext {
public:
    virtual ~ExprContext() = default;

    // The value of an identifier; none for a name the context does not know.
    virtual ExprValue variable(const std::string& name) = 0;

    // The value of a call with its arguments in the order written (possibly
    // none); none for an unknown function or arguments it cannot use.
    virtual ExprValue call(const std::string& name, const std::vector<ExprValue>& args) = 0;
};

} // namespace kestrune
