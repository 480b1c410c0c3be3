/*
 * Reads module data out of a parsed JSON tree without throwing, turning problems into entries of
 * one shared report. A cursor pairs a pointer into the tree with the path that led there, and
 * stepping to a child extends that path even when the child is absent, so lookups can be chained
 * and a later complaint still names the full place. Getters that take a key go through one private
 * lookup, which folds a missing key, a null and a non-object parent into the same "absent" result.
 * Each getter then decides whether absence is silent or reported. A wrong type is reported even
 * when a default was supplied.
 */
#include "kestrune_engine/data/json_node.hpp"

namespace kestrune {

namespace {

// A function-local static, because the map getter returns a reference that must stay valid after
// the call.
const Json& emptyObject() {
    static const Json empty = Json::object();
    return empty;
}

// Folding JSON null into nullptr here lets the rest of the class test only for nullptr.
const Json* presentOrNull(const Json* value) {
    return value != nullptr && !value->is_null() ? value : nullptr;
}

} // namespace

// The pointer leads into the caller's tree, so adding or removing members there while cursors
// exist can leave them dangling. The report is dereferenced without a check whenever a problem is
// found, so it must not be null.
JsonNode::JsonNode(const Json* value, std::string file, std::string path, ValidationReport* report)
    : value_(presentOrNull(value)), file_(std::move(file)), path_(std::move(path)), report_(report) {}

// Key "hp" under path "units[2]" gives "units[2].hp"; at the root, where the path is empty, it
// gives "hp" with no leading dot.
std::string JsonNode::childPath(std::string_view key) const {
    if (path_.empty()) return std::string(key);
    std::string p;
    p.reserve(path_.size() + 1 + key.size());
    p.append(path_).append(".").append(key);
    return p;
}

std::string JsonNode::indexPath(std::size_t index) const {
    return path_ + "[" + std::to_string(index) + "]";
}

const Json* JsonNode::lookup(std::string_view key) const {
    if (value_ == nullptr || !value_->is_object()) return nullptr;
    const auto it = value_->find(key);
    if (it == value_->end()) return nullptr;
    return presentOrNull(&*it);
}

const Json& JsonNode::map() const {
    return value_ != nullptr && value_->is_object() ? *value_ : emptyObject();
}

// Unlike lookup, this sees a key whose value is null, so a caller can tell an explicit null from a
// missing key.
bool JsonNode::has(std::string_view key) const {
    return value_ != nullptr && value_->is_object() && value_->contains(key);
}

JsonNode JsonNode::operator[](std::string_view key) const {
    return JsonNode(lookup(key), file_, childPath(key), report_);
}

JsonNode JsonNode::at(std::size_t index) const {
    const Json* item = nullptr;
    // The bounds test must come first, since indexing a const JSON array past its end is
    // undefined.
    if (value_ != nullptr && value_->is_array() && index < value_->size()) item = &(*value_)[index];
    return JsonNode(item, file_, indexPath(index), report_);
}

// The required flag matters only for an absent value; a value of another type is an error either
// way. Null items stay in the result as absent cursors, so positions match the indexes in the
// paths.
std::vector<JsonNode> JsonNode::items(bool required) const {
    std::vector<JsonNode> children;
    if (value_ == nullptr) {
        if (required) report_->error(file_, path_, "missing list");
        return children;
    }
    if (!value_->is_array()) {
        report_->error(file_, path_, "expected a list");
        return children;
    }
    children.reserve(value_->size());
    for (std::size_t i = 0; i < value_->size(); ++i) {
        children.emplace_back(&(*value_)[i], file_, indexPath(i), report_);
    }
    return children;
}

std::vector<std::pair<std::string, JsonNode>> JsonNode::entries(bool required) const {
    std::vector<std::pair<std::string, JsonNode>> children;
    if (value_ == nullptr) {
        if (required) report_->error(file_, path_, "missing object");
        return children;
    }
    if (!value_->is_object()) {
        report_->error(file_, path_, "expected an object");
        return children;
    }
    children.reserve(value_->size());
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        children.emplace_back(it.key(), JsonNode(&it.value(), file_, childPath(it.key()), report_));
    }
    return children;
}

// A default silences only the missing case: a number under the key is still reported, and the
// default is returned after that. Without a default the fallback is an empty string.
std::string JsonNode::str(std::string_view key, std::optional<std::string> def) const {
    const Json* v = lookup(key);
    if (v != nullptr && v->is_string()) return v->get<std::string>();
    if (v != nullptr) {
        report_->error(file_, childPath(key), "expected a string");
    } else if (!def) {
        report_->error(file_, childPath(key), "missing string");
    }
    return def ? std::move(*def) : std::string();
}

std::optional<std::string> JsonNode::optStr(std::string_view key) const {
    const Json* v = lookup(key);
    if (v == nullptr) return std::nullopt;
    if (v->is_string()) return v->get<std::string>();
    report_->error(file_, childPath(key), "expected a string");
    return std::nullopt;
}

int64_t JsonNode::integer(std::string_view key, std::optional<int64_t> def, std::optional<int64_t> min,
                          std::optional<int64_t> max) const {
    const Json* v = lookup(key);
    // integralValue also takes reals with a zero fraction, so 3.0 reads as 3 while 3.5 is
    // reported. The range, intList and intMap readers use isWholeNumber instead and refuse 3.0.
    const auto read = v != nullptr ? integralValue(*v) : std::nullopt;
    if (!read) {
        if (v != nullptr) {
            report_->error(file_, childPath(key), "expected an integer");
        } else if (!def) {
            report_->error(file_, childPath(key), "missing integer");
        }
        return def.value_or(0);
    }
    const int64_t n = *read;
    // The limits report but do not clamp: with min 1, a stored 0 is recorded as an error and 0 is
    // still returned. A default is returned earlier and is not checked against them.
    if (min && n < *min) {
        report_->error(file_, childPath(key),
                       "must be >= " + std::to_string(*min) + " (got " + std::to_string(n) + ")");
    }
    if (max && n > *max) {
        report_->error(file_, childPath(key),
                       "must be <= " + std::to_string(*max) + " (got " + std::to_string(n) + ")");
    }
    return n;
}

// Absence is silent and reads as 0, so a caller that must tell the two apart has to check for the
// key itself.
double JsonNode::number(std::string_view key) const {
    const Json* v = lookup(key);
    if (v == nullptr) return 0;
    if (v->is_number()) return v->get<double>();
    report_->error(file_, childPath(key), "expected a number");
    return 0;
}

bool JsonNode::boolean(std::string_view key, bool def) const {
    const Json* v = lookup(key);
    if (v == nullptr) return def;
    if (v->is_boolean()) return v->get<bool>();
    report_->error(file_, childPath(key), "expected true/false");
    return def;
}

// A single integer is shorthand for a fixed range: 5 becomes {5, 5}, and [2, 6] becomes {2, 6}.
IntRange JsonNode::range(std::string_view key, IntRange def) const {
    const Json* v = lookup(key);
    if (v == nullptr) return def;
    if (isWholeNumber(*v)) {
        const int64_t n = wholeNumber(*v);
        return {n, n};
    }
    if (v->is_array() && v->size() == 2 && isWholeNumber((*v)[0]) && isWholeNumber((*v)[1])) {
        const IntRange r{wholeNumber((*v)[0]), wholeNumber((*v)[1])};
        // The reversed pair is returned as written, neither swapped nor replaced by the default,
        // so [6, 2] yields min 6 and max 2 plus an error.
        if (r.max < r.min) report_->error(file_, childPath(key), "range min > max");
        return r;
    }
    report_->error(file_, childPath(key), "expected [min, max] or an integer");
    return def;
}

std::vector<int64_t> JsonNode::intList(std::string_view key, const std::vector<int64_t>& def) const {
    const Json* v = lookup(key);
    if (v == nullptr) return def;
    if (v->is_array()) {
        std::vector<int64_t> list;
        list.reserve(v->size());
        // One bad item rejects the whole list: [1, "x", 3] gives the default, not [1, 3].
        bool ok = true;
        for (const auto& item : *v) {
            if (!isWholeNumber(item)) {
                ok = false;
                break;
            }
            list.push_back(wholeNumber(item));
        }
        if (ok) return list;
    }
    report_->error(file_, childPath(key), "expected a list of integers");
    return def;
}

// Each member yields one pair. A bad or null value is reported under its own path and kept as 0,
// so the key is not lost. An absent map gives an empty result without a report, because entries is
// called with its default flag.
std::vector<std::pair<std::string, int64_t>> JsonNode::intMap() const {
    std::vector<std::pair<std::string, int64_t>> result;
    for (auto& [key, child] : entries()) {
        const Json* v = child.value();
        if (v != nullptr && isWholeNumber(*v)) {
            result.emplace_back(key, wholeNumber(*v));
        } else {
            report_->error(file_, child.path(), "expected an integer");
            result.emplace_back(key, 0);
        }
    }
    return result;
}

std::vector<std::string> JsonNode::strList(std::string_view key, bool required) const {
    const Json* v = lookup(key);
    std::vector<std::string> list;
    if (v == nullptr) {
        if (required) report_->error(file_, childPath(key), "missing list of strings");
        return list;
    }
    // A bare string stands for a list of one, so "fire" reads the same as ["fire"].
    if (v->is_string()) {
        list.push_back(v->get<std::string>());
        return list;
    }
    if (v->is_array()) {
        list.reserve(v->size());
        bool ok = true;
        for (const auto& item : *v) {
            if (!item.is_string()) {
                ok = false;
                break;
            }
            list.push_back(item.get<std::string>());
        }
        if (ok) return list;
        // Drops the strings gathered before the bad item, so a faulty list comes back empty rather
        // than cut short.
        list.clear();
    }
    report_->error(file_, childPath(key), "expected a list of strings");
    return list;
}

void JsonNode::allowKeys(std::span<const std::string_view> allowed) const {
    if (value_ == nullptr || !value_->is_object()) return;
    // Built on the first unknown key and reused for later ones, since the allowed set is the same
    // for all of them; the offending key shows only in the path.
    std::string message;
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        const std::string& key = it.key();
        if (!key.empty() && key[0] == '_') continue;
        bool known = false;
        for (const auto& a : allowed) {
            if (a == key) {
                known = true;
                break;
            }
        }
        if (known) continue;
        if (message.empty()) {
            message = "unknown key (allowed: ";
            for (std::size_t i = 0; i < allowed.size(); ++i) {
                if (i > 0) message += ", ";
                message += allowed[i];
            }
            message += ")";
        }
        report_->warn(file_, childPath(key), message);
    }
}

void JsonNode::allowKeys(std::initializer_list<std::string_view> allowed) const {
    // The span borrows the initializer list's backing array, which lives until this call returns,
    // so the other overload must not keep it.
    allowKeys(std::span<const std::string_view>(allowed.begin(), allowed.size()));
}

void JsonNode::error(std::string_view message) const {
    report_->error(file_, path_, message);
}

} // namespace kestrune
