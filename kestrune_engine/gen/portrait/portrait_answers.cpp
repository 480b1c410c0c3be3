/*
 * Converts a portrait's answers to run params and back, so toParams and fromRun must agree on
 * every key. The seed is not among the params; it comes from the run itself.
 */
#include "kestrune_engine/gen/portrait/portrait_answers.hpp"

#include "kestrune_engine/gen/gen_json.hpp"

namespace kestrune {

std::string PortraitAnswers::path() const { return "pictures/" + id + ".png"; }

Json PortraitAnswers::toParams() const {
    Json params = Json::object();
    params["id"] = id;
    if (!description.empty()) params["description"] = description;
    params["theme"] = theme;
    params["spec"] = spec.toJson();
    if (npc) params["npc"] = *npc;
    return params;
}

PortraitAnswers PortraitAnswers::fromRun(const GenRun& run) {
    const Json& params = run.params;
    // A missing key leaves the default in place, so params without a theme give "fantasy" and
    // params without an npc leave it unset.
    PortraitAnswers answers;
    answers.seed = run.seed;
    if (const Json* id = memberOf(params, "id")) answers.id = textOf(*id);
    if (const Json* description = memberOf(params, "description")) answers.description = textOf(*description);
    if (const Json* theme = memberOf(params, "theme")) answers.theme = textOf(*theme);
    if (const Json* spec = memberOf(params, "spec")) answers.spec = PortraitSpec::fromJson(*spec);
    if (const std::string* npc = stringMember(params, "npc")) answers.npc = *npc;
    return answers;
}

} // namespace kestrune
