#include "kestrune_engine/gen/plot_builder.hpp"

#include "kestrune_engine/data/map_size.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_json.hpp"
#include "kestrune_engine/gen/gen_work.hpp"

namespace kestrune {

namespace {

void addIds(const ContentKit& content, const std::string& path, std::string_view key,
            std::unordered_set<std::string>& ids) {
    for (const Json* entity : content.list(path, key)) {
        if (const Json* id = memberOf(*entity, "id")) ids.insert(textOf(*id));
    }
}

// Whether the value gives the item: an object whose "give" is the item, or a
// value holding one at any depth.
bool gives(const Json& value, const std::string& item) {
    if (value.is_object()) {
        if (const Json* give = memberOf(value, "give");
            give && give->is_string() && give->get_ref<const std::string&>() == item) {
            return true;
        }
        for (const auto& member : value) {
            if (gives(member, item)) return true;
        }
        return false;
    }
    if (value.is_array()) {
        for (const auto& element : value) {
            if (gives(element, item)) return true;
        }
    }
    return false;
}

} // namespace

PlotBuilder::PlotBuilder(GenWork& work, std::string worldId, std::vector<WorldSite> sites, PlotParams params)
    : work(work),
      worldId(std::move(worldId)),
      sites(std::move(sites)),
      params(params.clamped()),
      rng(work.rng("plot")),
      pack(&plotPackFor(work.style())) {
    const Json* world = work.read("maps/" + this->worldId + ".json");
    // Without its world map the module is broken, not merely unlucky with
    // this seed: the run ends instead of trying another.
    if (!world || !world->is_object()) throw GenArgumentError("no map " + this->worldId);
    if (const Json* wrap = memberOf(*world, "wrap"); wrap && wrap->is_boolean() && wrap->get<bool>()) {
        const MapSize size = mapSizeOf(*world);
        wrapW = size.width;
        wrapH = size.height;
    }
    const Json* worldName = memberOf(*world, "name");
    region = worldName ? textOf(*worldName) : std::string();
    if (region.empty()) region = "the land";

    addIds(work.content(), "items.json", "items", itemIds);
    addIds(work.content(), "monsters.json", "monsters", monsterIds);
    for (const std::string& id : work.content().variableIds()) variableIds.insert(id);
}

std::string PlotBuilder::line(std::string_view key, const TextValues& values, bool sentence) {
    const std::vector<std::string>& texts = pack->slot(key);
    if (texts.empty()) throw GenStateError("plot pack has no \"" + std::string(key) + "\"");
    const std::string& text = texts[static_cast<std::size_t>(rng.nextInt(static_cast<int64_t>(texts.size())))];
    return fillText(text, values, sentence);
}

PlotThing PlotBuilder::thing(const std::vector<PlotThing>& list) {
    std::vector<PlotThing> candidates;
    for (const PlotThing& entry : list) {
        if (!usedThings.contains(entry.name)) candidates.push_back(entry);
    }
    if (candidates.empty()) candidates = list;
    PlotThing chosen = rng.pick(candidates);
    usedThings.insert(chosen.name);
    return chosen;
}

bool PlotBuilder::authorGives(const std::string& item, const std::optional<std::string>& only) const {
    // The module's files as the run found them: what the run itself adds is
    // the plot's own doing, not the author's.
    for (const auto& [path, value] : work.files()) {
        if (path == "generator.json") continue;
        if (only && path != *only) continue;
        if (gives(value, item)) return true;
    }
    return false;
}

} // namespace kestrune
