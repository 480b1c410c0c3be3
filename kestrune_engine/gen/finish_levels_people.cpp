// The fixes that fill places which exist but stand empty: dungeons without
// levels, towns without people and people without a word to say.

#include <algorithm>

#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/engine/core/text_trim.hpp"
#include "kestrune_engine/gen/finish_filler.hpp"
#include "kestrune_engine/gen/folk_pack.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_json.hpp"
#include "kestrune_engine/gen/grid_codec.hpp"
#include "kestrune_engine/gen/seed_tries.hpp"
#include "kestrune_engine/gen/townsfolk.hpp"
#include "kestrune_engine/gen/world_gen.hpp"

namespace kestrune::finish {

namespace {

// A map's width or height as the people fix reads it: 20 when absent or no
// whole number; held within reach of any real map so that the area cannot
// overflow.
int64_t sideOf(const Json& map, std::string_view key) {
    const Json* value = memberOf(map, key);
    if (!value || !isWholeNumber(*value)) return 20;
    return std::clamp<int64_t>(wholeNumber(*value), 0, int64_t{1} << 20);
}

// What an author's person lacks: no value, a blank text or an empty list.
bool emptyTalk(const Json* value) {
    if (!value) return true;
    if (value->is_string()) return trimText(value->get_ref<const std::string&>()).empty();
    return value->is_array() && value->empty();
}

} // namespace

void Filler::levels(const std::vector<FinishGap>& gaps) {
    if (gaps.empty()) return;
    // Named as the author knew them, before a dungeon without a name gets one.
    std::vector<std::string> names;
    for (const FinishGap& gap : gaps) names.push_back(placeName(m(), gap.subject.value_or("")));

    const std::optional<std::string> world = worldId();
    for (const FinishGap& gap : gaps) {
        const std::string id = gap.subject.value_or("");
        const Json* dungeon = m().dungeon(id);
        if (!dungeon) throw GenArgumentError("no dungeon " + id);
        const Json* nameValue = memberOf(*dungeon, "name");
        const std::optional<std::string> name = nameValue ? std::optional(textOf(*nameValue)) : std::nullopt;

        std::optional<Position> cell;
        if (world) {
            for (const Json* entrance : m().entrances(*world)) {
                if (targetOf(*entrance) == id) {
                    cell = entranceCell(*entrance, *world);
                    break;
                }
            }
        }
        const int64_t siteDanger = cell ? danger(*world, *cell) : 2;
        const std::string terrain = cell ? terrainTagAt(decodeGrid(requiredMap(*world)), *cell) : "plains";
        const std::string stream = "levels:" + id;
        const int64_t roll = work_.rng(stream).nextInt(1000);
        // Of the author's dungeon only its id and name remain.
        makeDungeon(terrain, siteDanger, roll, name, id, stream);
    }
    notes_.push_back("Generated levels for " + joinedTexts(names, ", ") + ".");
}

void Filler::people(const std::vector<FinishGap>& gaps) {
    if (gaps.empty()) return;
    const std::optional<std::string> world = worldId();
    const std::string regionName = region(world);
    const std::vector<KnownSite> known = world ? knownSites(work_, *world) : std::vector<KnownSite>{};
    int64_t placed = 0;
    for (const FinishGap& gap : gaps) {
        const std::string id = gap.subject.value_or("");
        const Json& map = requiredMap(id);
        const int64_t count = std::clamp<int64_t>(sideOf(map, "width") * sideOf(map, "height") / 200, 3, 10);
        placed += populateTown(work_, id, count, regionName, known);
    }
    notes_.push_back("Added " + std::to_string(placed) + " townsfolk to " + std::to_string(gaps.size()) +
                     " town(s).");
}

void Filler::talk(const std::vector<FinishGap>& gaps) {
    if (gaps.empty()) return;
    const FolkPack& pack = folkPackFor(work_.style().value_or(""));
    const std::optional<std::string> world = worldId();
    const std::string regionName = region(world);
    const std::vector<KnownSite> known = world ? knownSites(work_, *world) : std::vector<KnownSite>{};
    for (const FinishGap& gap : gaps) {
        const std::string path = gap.file.value_or("");
        const std::string personId = gap.subject.value_or("");
        const auto place = placeOfPath(path);
        const Json* current = work_.read(path);
        if (!place || !current || !current->is_object()) throw GenArgumentError("no map " + path);

        // The lines a townsperson of this town would have, drawn from the
        // person's own stream so that two silent people say different things.
        Rng rng = work_.rng("talk:" + personId);
        RoleBag bag(pack, rng);
        const FolkRole& role = bag.next();
        const TownParams town = townParamsOf(*current, place->second, regionName, known);
        const Json lines = townsfolk(work_, rng, pack, town, Position{0, 0}, role);
        // Nobody of that id and name joins the module: both are free again.
        work_.npcIds().erase(lines.at("id").get<std::string>());
        work_.names().taken.erase(toLowerCase(lines.at("name").get<std::string>()));

        Json& map = work_.edit(path);
        Json* person = nullptr;
        if (Json* npcs = map.contains("npcs") ? &map["npcs"] : nullptr; npcs && npcs->is_array()) {
            for (Json& npc : *npcs) {
                const Json* id = memberOf(npc, "id");
                if (npc.is_object() && textOf(id ? *id : Json()) == personId) {
                    person = &npc;
                    break;
                }
            }
        }
        if (!person) throw GenArgumentError("no person " + personId + " on " + path);
        for (const char* key : {"job", "topics", "look", "unknown"}) {
            if (emptyTalk(memberOf(*person, key))) (*person)[key] = lines.at(key);
        }
    }
    notes_.push_back("Gave " + std::to_string(gaps.size()) + " of your people a job and topics.");
}

} // namespace kestrune::finish
