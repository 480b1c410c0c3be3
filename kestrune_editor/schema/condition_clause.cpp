/*
 * Turns one test of a condition into expression text, checks that it can be written, and joins
 * several tests into one condition. The subject table drives it: the clause points at a table
 * entry, whose id picks the form of the left side in toExpr and whose kind picks the operators and
 * the way the value is written. toExpr gives text even for an unfinished clause, so problem has to
 * be asked before the text is used for real.
 */
#include "kestrune_editor/schema/condition_clause.hpp"

#include <algorithm>

#include "kestrune_editor/schema/field_text.hpp"

namespace kestrune {

namespace {

// The underscore counts as a letter, so "_flag" passes isIdentifier. Plain ranges keep the answer
// independent of the locale.
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// An id the expression reads as one name.
bool isIdentifier(const std::string& text) {
    if (text.empty() || !isLetter(text[0])) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return isLetter(c) || isDigit(c); });
}

// A quote inside a string value would end it early in the expression, so quotes are dropped: a"b
// is written as "ab".
std::string withoutQuotes(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c != '"') out += c;
    }
    return out;
}

} // namespace

// The lists are static, so the returned reference stays valid for the whole run. The first entry
// matters, since new and corrected clauses take it.
const std::vector<std::string>& operatorsOf(SubjectKind kind) {
    static const std::vector<std::string> boolean{"is", "is not"};
    static const std::vector<std::string> number{"==", "!=", "<", "<=", ">", ">="};
    static const std::vector<std::string> text{"==", "!="};
    switch (kind) {
    case SubjectKind::boolean: return boolean;
    case SubjectKind::number: return number;
    case SubjectKind::text: break;
    }
    return text;
}

const std::vector<ConditionSubject>& conditionSubjects() {
    using K = SubjectKind;
    // The variable subject must stay first, because subjectById falls back to the front entry. A
    // new id also needs a look at toExpr: an id without a branch there is written as a bare name,
    // without its argument.
    static const std::vector<ConditionSubject> subjects{
        {"variable", "Variable", K::number, RefKind::variable, false, "", std::nullopt},
        {"has_item", "Party has item", K::boolean, RefKind::item, false, "", std::nullopt},
        {"count_item", "Number of item", K::number, RefKind::item, false, "", std::nullopt},
        {"gold", "Gold", K::number, std::nullopt, false, "", std::nullopt},
        {"food", "Food", K::number, std::nullopt, false, "", std::nullopt},
        {"party_size", "Party size", K::number, std::nullopt, false, "", std::nullopt},
        {"level", "Leader level", K::number, std::nullopt, false, "", std::nullopt},
        {"turn", "Turn", K::number, std::nullopt, false, "", std::nullopt},
        {"in_party", "NPC is in the party", K::boolean, RefKind::npc, false, "", std::nullopt},
        {"visited", "Has visited", K::boolean, RefKind::place, false, "", std::nullopt},
        {"map", "Current map", K::text, std::nullopt, false, "", RefKind::place},
        {"class_of", "Class of member", K::text, std::nullopt, true, "member", RefKind::klass},
        {"stat", "Stat of member", K::number, RefKind::stat, true, "member", std::nullopt},
        {"moon", "Moon phase", K::number, std::nullopt, true, "moon", std::nullopt},
        {"rand", "Random 0..n-1", K::number, std::nullopt, true, "n", std::nullopt},
    };
    return subjects;
}

const ConditionSubject& subjectById(const std::string& id) {
    for (const ConditionSubject& subject : conditionSubjects()) {
        if (subject.id == id) return subject;
    }
    return conditionSubjects().front();
}

// The clause keeps a pointer to the subject, so the subject must outlive it; entries of the static
// table do.
ConditionClause::ConditionClause(const ConditionSubject& s) : subject(&s), op(operatorsOf(s.kind).front()) {}

SubjectKind ConditionClause::kind(const std::optional<std::string>& varType) const {
    if (subject->id != "variable") return subject->kind;
    // An empty optional equals no string, so an unknown variable type falls through to number, as
    // "int" does.
    if (varType == "bool") return SubjectKind::boolean;
    if (varType == "string") return SubjectKind::text;
    return SubjectKind::number;
}

std::string ConditionClause::toExpr(const std::optional<std::string>& varType) const {
    const std::string& id = subject->id;
    const std::string n = std::to_string(number);
    std::string left;
    if (id == "variable") {
        left = arg;
    } else if (id == "class_of") {
        left = "class_of(" + n + ")";
    } else if (id == "stat") {
        // With number 2, argument "str", operator ">=" and value "15", the clause becomes stat(2,
        // "str") >= 15.
        left = "stat(" + n + ", \"" + arg + "\")";
    } else if (id == "moon" || id == "rand") {
        left = id + "(" + n + ")";
    } else if (id == "has_item" || id == "count_item" || id == "in_party" || id == "visited") {
        left = id + "(\"" + arg + "\")";
    } else {
        left = id;
    }
    switch (kind(varType)) {
    // The left side is a single name or call here, so a leading "!" negates the whole test without
    // brackets.
    case SubjectKind::boolean: return op == "is not" ? "!" + left : left;
    case SubjectKind::number: {
        const auto& ops = operatorsOf(SubjectKind::number);
        const std::string& shown = std::find(ops.begin(), ops.end(), op) != ops.end() ? op : ops.front();
        // A value that is not a whole number is written as 0, which keeps the text complete while
        // the user is still typing; problem reports it.
        return left + " " + shown + " " + std::to_string(parseWholeNumber(trimText(value)).value_or(0));
    }
    case SubjectKind::text: break;
    }
    const std::string& shown = op == "==" || op == "!=" ? op : std::string("==");
    return left + " " + shown + " \"" + withoutQuotes(value) + "\"";
}

std::optional<std::string> ConditionClause::problem(const std::optional<std::string>& varType) const {
    if (subject->argRef) {
        if (trimText(arg).empty()) return subject->label + ": choose one";
        // The expression language has no escapes: a quote in an id, or a
        // variable id that is not one name, would change what the condition
        // says.
        const bool bare = subject->id == "variable";
        // A variable id stands bare in the expression and must be one name, while other ids stand
        // in quotes and only a quote would break them.
        if (bare ? !isIdentifier(arg) : arg.find('"') != std::string::npos) {
            return subject->label + ": the id " + arg + " cannot be written into a condition";
        }
    }
    const SubjectKind k = kind(varType);
    if (k == SubjectKind::number && !parseWholeNumber(trimText(value))) return subject->label + ": value must be a number";
    if (k == SubjectKind::text && trimText(value).empty()) return subject->label + ": choose a value";
    return std::nullopt;
}

std::string combineClauses(const std::vector<std::string>& texts, bool all) {
    std::string joined;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // One joiner serves the whole list, so no clause needs brackets against its neighbours.
        if (i > 0) joined += all ? " && " : " || ";
        joined += texts[i];
    }
    return joined;
}

std::string andWith(const std::string& a, const std::string& b) {
    std::string left = trimText(a);
    std::string right = trimText(b);
    if (left.empty()) return right;
    if (right.empty()) return left;
    // "&&" binds tighter than "||", so a || b joined with c must become (a || b) && c, or c would
    // apply to b alone.
    if (left.find("||") != std::string::npos) left = "(" + left + ")";
    if (right.find("||") != std::string::npos) right = "(" + right + ")";
    return left + " && " + right;
}

} // namespace kestrune
