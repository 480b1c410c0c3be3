#include "kestrune_editor/schema/wizard.hpp"

#include <algorithm>

#include "kestrune_editor/schema/field_text.hpp"

namespace kestrune {

namespace {

// Lays the members of an object over the values; anything else adds nothing.
void layOver(Json& values, const Json& over) {
    if (!over.is_object()) return;
    for (const auto& [key, value] : over.items()) values[key] = value;
}

// Fields whose answer the wizards read as a text. Any other value there reads
// as the field's fallback, so for the check it is no answer at all: a map id
// of 0 would otherwise pass and name the file "maps/.json".
bool readsText(const FieldSpec& field) {
    switch (field.kind) {
    case FieldKind::text:
    case FieldKind::longText:
    case FieldKind::choice:
    case FieldKind::ref:
    case FieldKind::condition:
        return true;
    default:
        return false;
    }
}

bool isMissing(const FieldSpec& field, const Json* value) {
    if (value == nullptr) return true;
    if (value->is_string()) return trimText(value->get_ref<const std::string&>()).empty();
    // A scalar text field holds true, false and whole numbers as they are.
    if (isScalarField(field)) return !value->is_boolean() && !isWholeNumber(*value);
    return readsText(field);
}

// A choice answered with a text that is none of its options, which the
// module would refuse where the answer is written as it stands.
bool isForeignChoice(const FieldSpec& field, const Json* value) {
    if (field.kind != FieldKind::choice || field.options.empty() || value == nullptr || !value->is_string()) {
        return false;
    }
    const std::string text = trimText(value->get_ref<const std::string&>());
    return std::find(field.options.begin(), field.options.end(), text) == field.options.end();
}

std::string optionList(const std::vector<std::string>& options) {
    std::string list;
    for (const std::string& option : options) list += (list.empty() ? "" : ", ") + option;
    return list;
}

const Json* answer(const Json& values, const std::string& key) {
    if (!values.is_object()) return nullptr;
    const auto it = values.find(key);
    if (it == values.end() || it->is_null()) return nullptr;
    return &*it;
}

} // namespace

WizardEdit WizardEdit::set(JsonPath path, Json value) {
    WizardEdit edit;
    edit.path = std::move(path);
    edit.value = std::move(value);
    return edit;
}

WizardEdit WizardEdit::appendTo(JsonPath list, Json value) {
    WizardEdit edit = set(std::move(list), std::move(value));
    edit.append = true;
    return edit;
}

WizardEdit WizardEdit::deletion(JsonPath path) {
    WizardEdit edit;
    edit.path = std::move(path);
    edit.remove = true;
    return edit;
}

Json Wizard::initial(const WizardContext& context, const Json& preset) const {
    Json values = Json::object();
    for (const FieldSpec& field : fields) {
        if (field.defaultValue) values[field.key] = *field.defaultValue;
    }
    if (initialValues) layOver(values, initialValues(context, preset));
    layOver(values, preset);
    return values;
}

std::optional<std::string> Wizard::check(const WizardContext& context, const Json& values) const {
    for (const FieldSpec& field : fields) {
        if (field.visibleIf && !field.visibleIf(values)) continue;
        const Json* value = answer(values, field.key);
        if (field.required && isMissing(field, value)) return field.title() + " is required";
        if (isForeignChoice(field, value)) return field.title() + ": one of " + optionList(field.options);
        if (field.kind != FieldKind::integer || value == nullptr) continue;
        if (!isWholeNumber(*value)) return field.title() + ": not a whole number";
        const int64_t number = wholeNumber(*value);
        if (field.min && number < *field.min) return field.title() + ": at least " + std::to_string(*field.min);
        if (field.max && number > *field.max) return field.title() + ": at most " + std::to_string(*field.max);
    }
    if (extraCheck) return extraCheck(context, values);
    return std::nullopt;
}

std::vector<std::string> Wizard::offered(const WizardContext& context, const FieldSpec& field) const {
    if (!field.ref) return {};
    std::vector<std::string> ids = context.ids(*field.ref);
    if (offers) return offers(context, field, std::move(ids));
    return ids;
}

std::future<WizardResult> Wizard::run(const WizardContext& context, const Json& values) const {
    std::promise<WizardResult> done;
    try {
        if (runAsync) return std::async(std::launch::async, runAsync(context, values));
        done.set_value(build(context, values));
    } catch (...) {
        done.set_exception(std::current_exception());
    }
    return done.get_future();
}

} // namespace kestrune
