/*
 * Builds a town's people as JSON entries and spreads them over a town map that already exists.
 * populateTown drives the work: openTownCells finds the cells, townParamsOf turns the map into the
 * town its people talk of, and townsfolk makes one person per chosen cell, with a rumour from
 * rumourTopics. Apart from the names, the draws go through one Rng handed from call to call, so
 * moving one draw changes the later ones for the same seed.
 */
#include "kestrune_engine/gen/townsfolk.hpp"

#include <algorithm>
#include <cmath>

#include "kestrune_engine/gen/compass.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_ids.hpp"
#include "kestrune_engine/gen/gen_json.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/rng_gen.hpp"
#include "kestrune_engine/gen/standing_cells.hpp"

namespace kestrune {

namespace {

// Splits at each bar and keeps empty pieces: "inn|bed" gives two words, and an empty text gives
// one empty word.
Json wordList(std::string_view joined) {
    Json words = Json::array();
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = joined.find('|', start);
        words.push_back(std::string(joined.substr(start, bar == std::string_view::npos ? bar : bar - start)));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return words;
}

Json topic(Json words, std::string text) { return Json{{"words", std::move(words)}, {"text", std::move(text)}}; }

TextValues townValues(const FolkPack& pack, const TownParams& params) {
    return {{"town", params.name},
            {"region", params.region.empty() ? std::string("these parts") : params.region},
            {"money", pack.money}};
}

} // namespace

std::string randomPronoun(Rng& rng) {
    static const std::vector<std::pair<std::string, int64_t>> weights = {{"he", 45}, {"she", 45}, {"they", 10}};
    return RngGen::weighted(rng, weights);
}

Json rumourTopics(Rng& rng, const FolkPack& pack, const TownParams& params, bool all) {
    if (params.known.empty()) return Json::array();
    // A town without an entrance cell measures distances and directions from (0, 0).
    const Position origin = params.cell.value_or(Position{0, 0});
    std::vector<const KnownSite*> told;
    if (all) {
        for (std::size_t i = 0; i < params.known.size() && i < 3; ++i) told.push_back(&params.known[i]);
    } else {
        // The sort is stable, so equally distant sites keep their given order and the same draw
        // picks the same site.
        std::vector<const KnownSite*> sorted;
        for (const KnownSite& site : params.known) sorted.push_back(&site);
        // Straight across the map, even when it wraps.
        std::stable_sort(sorted.begin(), sorted.end(), [&](const KnownSite* a, const KnownSite* b) {
            return manhattanDistance(a->cell, origin) < manhattanDistance(b->cell, origin);
        });
        // With three known sites k is 3, so the index stays inside the list; the early return
        // above keeps k from being 0.
        const auto k = static_cast<int64_t>(std::min<std::size_t>(sorted.size(), 5));
        told.push_back(sorted[static_cast<std::size_t>(rng.nextInt(k))]);
    }
    std::vector<std::string> lines = pack.rumours;
    // Shuffled once so that several sites get different lines. With fewer lines than sites the
    // modulo below starts over: with two lines, the third site reuses the first. The pack needs at
    // least one rumour line.
    RngGen::shuffle(rng, lines);
    std::string text;
    for (std::size_t i = 0; i < told.size(); ++i) {
        const TextValues values = {
            {"site", told[i]->name},
            {"dir", compass(origin, told[i]->cell, params.wrapWidth, params.wrapHeight)},
            {"town", params.name}};
        if (!text.empty()) text += ' ';
        text += fillText(lines[i % lines.size()], values);
    }
    return Json::array({topic({"rumor", "rumour", "news", "danger"}, std::move(text))});
}

Json townsfolk(GenWork& work, Rng& rng, const FolkPack& pack, const TownParams& params, Position cell,
               const FolkRole& role, std::string_view movement, const std::optional<std::string>& guardMonster) {
    NameGen& names = work.names();
    std::string name = names.person();
    // A pronoun held by the name generator is taken as it is, and then no draw is spent on one.
    std::string pronoun = names.pronoun ? *names.pronoun : randomPronoun(rng);
    const TextValues values = townValues(pack, params);

    Json topics = Json::array();
    for (const auto& [words, replies] : role.topics) {
        topics.push_back(topic(wordList(words), fillText(pickLine(rng, replies), values)));
    }
    for (Json& rumour : rumourTopics(rng, pack, params)) topics.push_back(std::move(rumour));
    topics.push_back(topic({"town", "place"}, fillText(pickLine(rng, pack.townLines), values)));

    std::string id = work.npcId(slug(params.name) + "_" + role.id);
    std::string look = fillText(pickLine(rng, role.looks), values, false);
    std::string job = fillText(pickLine(rng, role.jobs), values);
    // Goes in as drawn: unlike the look and the job, it gets no town values filled in.
    std::string unknown = pickLine(rng, pack.unknown);

    // Every draw is made by now and kept in locals, so the fields below can be reordered without
    // changing what a seed produces.
    Json npc = Json::object();
    npc["id"] = std::move(id);
    npc["name"] = std::move(name);
    npc["pronoun"] = std::move(pronoun);
    npc["sprite"] = role.sprite;
    npc["x"] = cell.x;
    npc["y"] = cell.y;
    npc["movement"] = std::string(movement);
    npc["look"] = std::move(look);
    npc["job"] = std::move(job);
    npc["unknown"] = std::move(unknown);
    if (guardMonster) {
        npc["guard"] = true;
        npc["monster"] = *guardMonster;
    }
    npc["topics"] = std::move(topics);
    return npc;
}

TownCells openTownCells(GenWork& work, const std::string& mapId) {
    const Json* map = work.read("maps/" + mapId + ".json");
    if (!map || !map->is_object()) throw GenArgumentError("no map " + mapId);
    // A start the cell reader cannot read is refused, naming the map, before
    // anyone is placed.
    if (const Json* start = memberOf(*map, "start"); start && start->is_object()) {
        requiredCell(*start, "\"start\"", "maps/" + mapId + ".json");
    }
    StandingCells cells = standingCellsOf(work, *map);
    std::vector<Position> free;
    const int64_t width = cells.grid.width();
    const int64_t height = cells.grid.height();
    // Leaves out the outermost ring: with a width of 10, x runs from 1 to 8, so the four
    // neighbours asked for below lie inside the grid.
    for (int64_t y = 1; y <= height - 2; ++y) {
        for (int64_t x = 1; x <= width - 2; ++x) {
            if (!cells.isOpen(x, y)) continue;
            const int around =
                cells.isOpen(x + 1, y) + cells.isOpen(x - 1, y) + cells.isOpen(x, y + 1) + cells.isOpen(x, y - 1);
            // One closed neighbour is allowed, so people may stand against a wall. A cell in a
            // passage one cell wide has only two open neighbours and is skipped, as a person there
            // would block the way.
            if (around < 3) continue;
            const Position cell{x, y};
            if (std::find(cells.used.begin(), cells.used.end(), cell) != cells.used.end()) continue;
            free.push_back(cell);
        }
    }
    return TownCells{std::move(free), std::move(cells.used), std::move(cells.grid)};
}

TownParams townParamsOf(const Json& map, const std::string& mapId, const std::string& region,
                        const std::vector<KnownSite>& known) {
    TownParams params;
    const Json* name = memberOf(map, "name");
    params.name = name ? textOf(*name) : mapId;
    if (const Json* exit = memberOf(map, "exit"); exit && exit->is_object()) {
        params.cell = requiredCell(*exit, "\"exit\"", "maps/" + mapId + ".json");
    }
    params.region = region;
    params.known = known;
    params.services = {"weapons", "armour", "food", "healer", "inn", "tavern"};
    return params;
}

TownParams TownParams::clamped() const {
    // Works on a copy, so the caller's values stay as given; a folk of 45 becomes 30 here.
    TownParams p = *this;
    p.tier = kTownTier.hold(tier);
    p.folk = kTownFolk.hold(folk);
    return p;
}

int64_t populateTown(GenWork& work, const std::string& mapId, int64_t wanted, const std::string& region,
                     const std::vector<KnownSite>& known) {
    const int64_t count = kTownFolk.hold(wanted);
    TownCells cells = openTownCells(work, mapId);
    Rng rng = work.rng("folk:" + mapId);
    RngGen::shuffle(rng, cells.free);

    // The read needs no check because openTownCells has already thrown for a missing map. The
    // parameters are copies, so entries put into the map later do not touch them.
    const TownParams params = townParamsOf(*work.read("maps/" + mapId + ".json"), mapId, region, known);

    const FolkPack& pack = folkPackFor(work.style().value_or(""));
    RoleBag bag(pack, rng);
    const std::string path = "maps/" + mapId + ".json";
    int64_t placed = 0;
    for (const Position cell : cells.free) {
        if (placed >= count) break;
        const bool crowded = std::any_of(cells.used.begin(), cells.used.end(),
                                         [&](Position used) { return cells.grid.dist(cell, used) < 2; });
        if (crowded) continue;
        // Cells that were too crowded never get here, so they use up no role and no movement draw.
        const FolkRole& role = bag.next();
        const char* movement = rng.chance(40) ? "wander" : "fixed";
        work.putEntity(path, "npcs", townsfolk(work, rng, pack, params, cell, role, movement));
        // Counts from the next cell on, so the people placed by this call keep apart from each
        // other too.
        cells.used.push_back(cell);
        ++placed;
    }
    // Too little room is logged, not thrown. The count is the held one: 40 wanted with 12 placed
    // reads "room for only 12 of 30".
    if (placed < count) {
        work.log().push_back(mapId + ": room for only " + std::to_string(placed) + " of " + std::to_string(count) +
                             " townsfolk");
    }
    return placed;
}

} // namespace kestrune
