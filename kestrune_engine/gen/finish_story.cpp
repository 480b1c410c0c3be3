// The fix that gives an adventure a way to win: a main quest over the towns
// and dungeons the world map leads to, joined to what the author marked.

#include <algorithm>

#include "kestrune_engine/gen/finish_filler.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_json.hpp"
#include "kestrune_engine/gen/seed_tries.hpp"

namespace kestrune::finish {

namespace {

bool filledList(const Json& object, std::string_view key) {
    const Json* list = listOf(object, key);
    return list && !list->empty();
}

// The "name" of the place in text form, else its id.
std::string siteName(const Json& place, const std::string& id) {
    const Json* name = memberOf(place, "name");
    return name ? textOf(*name) : id;
}

struct Ranked {
    WorldSite site;
    int64_t distance = 0;
};

// Nearest the start first; sites equally far keep the order of their
// entrances.
std::vector<WorldSite> nearestFirst(std::vector<Ranked> ranked) {
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Ranked& a, const Ranked& b) { return a.distance < b.distance; });
    std::vector<WorldSite> sites;
    sites.reserve(ranked.size());
    for (Ranked& r : ranked) sites.push_back(std::move(r.site));
    return sites;
}

} // namespace

Filler::StorySites Filler::storySites(const std::string& worldMap) const {
    const WorldGrid world = worldGrid(worldMap);
    std::vector<Ranked> towns;
    std::vector<Ranked> dungeons;
    StorySites found;
    for (const Json* entrance : m().entrances(worldMap)) {
        const Json* targetValue = memberOf(*entrance, "target");
        if (!targetValue) continue;
        const std::string target = textOf(*targetValue);
        const Json* map = m().map(target);
        const bool town = map && textMember(*map, "kind") != "world";
        const Json* dungeon = town ? nullptr : m().dungeon(target);
        // A dungeon without rooms has nowhere to hide the goal or a hoard.
        // Neither it nor another world map is a place the story could have
        // used, so neither is named as left out.
        if (!town && !(dungeon && filledList(*dungeon, "levels") && filledList(*dungeon, "rooms"))) continue;

        // The entrance tile itself is usually no plain tile: what counts is
        // whether the party can walk up to it.
        const Position cell = entranceCell(*entrance, worldMap);
        const bool reachable = world.reach.contains({cell.x + 1, cell.y}) ||
                               world.reach.contains({cell.x - 1, cell.y}) ||
                               world.reach.contains({cell.x, cell.y + 1}) || world.reach.contains({cell.x, cell.y - 1});
        if (!reachable) {
            found.leftOut.push_back(placeName(m(), target));
            continue;
        }

        Ranked ranked;
        ranked.site.cell = cell;
        ranked.site.kind = town ? "town" : "dungeon";
        ranked.site.terrain = terrainTagAt(world.grid, cell);
        ranked.site.name = siteName(town ? *map : *dungeon, target);
        ranked.site.target = target;
        ranked.distance = world.grid.dist(world.start, cell);
        (town ? towns : dungeons).push_back(std::move(ranked));
    }

    found.sites = nearestFirst(std::move(towns));
    std::vector<WorldSite> lairs = nearestFirst(std::move(dungeons));
    // Deeper into the land, more dangerous, in five even steps.
    const int64_t count = std::max<int64_t>(static_cast<int64_t>(lairs.size()), 1);
    for (std::size_t rank = 0; rank < lairs.size(); ++rank) {
        lairs[rank].tier = 1 + std::clamp<int64_t>(5 * static_cast<int64_t>(rank) / count, 0, 4);
        found.sites.push_back(std::move(lairs[rank]));
    }
    return found;
}

Plot Filler::story() {
    const std::optional<std::string> world = worldId();
    if (!world) throw GenStateError("a story needs a world map");
    const StorySites found = storySites(*world);
    const auto isTown = [](const WorldSite& site) { return site.kind == "town"; };
    if (std::none_of(found.sites.begin(), found.sites.end(), isTown) ||
        std::all_of(found.sites.begin(), found.sites.end(), isTown)) {
        throw GenStateError("a story needs a town and a dungeon (with rooms) on the world map; tick \"sites\"");
    }

    // The author's intro and endings stay, and the story is always written:
    // an adventure without one has nothing to win.
    PlotParams plotParams = params_.plot;
    plotParams.intent.keepStory = true;
    plotParams.story = true;
    Plot plot = generatePlot(work_, *world, found.sites, plotParams);

    notes_.push_back("Added the story.");
    if (!found.leftOut.empty()) {
        work_.log().push_back("Left out of the story (not reachable on foot from the start): " +
                              joinedTexts(found.leftOut, ", ") + ".");
    }
    return plot;
}

} // namespace kestrune::finish
