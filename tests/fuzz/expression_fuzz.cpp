// Condition expressions: any text either fails with ExprError or parses, and
// a parsed expression evaluates and is analysed without failing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kestrune_engine/data/utf.hpp"
#include "kestrune_engine/engine/core/expr.hpp"
#include "kestrune_engine/engine/core/expr_context.hpp"
#include "kestrune_engine/engine/core/expr_error.hpp"

using namespace kestrune;

namespace {

// Every name has a value that depends on the name only, so that runs repeat.
class FixedContext : public ExprContext {
public:
    ExprValue variable(const std::string& name) override {
        switch (name.size() % 4) {
        case 0: return ExprValue{};
        case 1: return ExprValue{name.size() % 8 == 1};
        case 2: return ExprValue{static_cast<int64_t>(name.size()) * INT64_C(1000000007)};
        default: return ExprValue{name};
        }
    }
    ExprValue call(const std::string& name, const std::vector<ExprValue>& args) override {
        if (args.empty()) return variable(name);
        return args.back();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text = decodeUtf8Lenient(std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        const Expr expr = Expr::parse(text);
        FixedContext context;
        (void)expr.eval(context);
        (void)expr.test(context);
        (void)expr.functions();
        (void)expr.identifiers();
    } catch (const ExprError&) {
    }
    return 0;
}
