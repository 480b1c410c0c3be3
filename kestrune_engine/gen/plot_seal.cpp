/*
 * Seals the goal site of a quest and lays out how its key is won. The key is forged by the sage
 * from pieces, which lie in other dungeons or are held by townspeople. seal settles how many
 * pieces there are, has sealedGate close the site on the world map, and gives each new piece to
 * hoardPiece, fetchPiece or wordPiece. Those three add bot steps and notes to the quest and a hint
 * to a shared list. At the end seal turns the hints into topics of the sage and puts the steps in
 * playing order.
 */
#include <algorithm>

#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_ids.hpp"
#include "kestrune_engine/gen/gen_json.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/grid_codec.hpp"
#include "kestrune_engine/gen/plot_builder.hpp"
#include "kestrune_engine/gen/rng_gen.hpp"

namespace kestrune {

namespace {

// "hoard" has to stay first, because seal takes the front entry for the first piece.
const std::vector<std::string> kLockKinds = {"hoard", "fetch", "word"};

// The pass word once a plot has handed out all of its pack's.
constexpr const char* kSpareWord = "WATCHWORD";

} // namespace

// Spreads people over the towns, leaving out the first town and the excluded ones. With towns A,
// B, C, D, B excluded and i = 3, the candidates are C and D, and 3 % 2 = 1 picks D. If nothing
// remains, the second town is used even if it is excluded, or the first if it is the only one. The
// list must not be empty.
const WorldSite& PlotBuilder::townFor(const std::vector<WorldSite>& towns, std::size_t i,
                                      const std::set<std::string>& excluded) const {
    std::vector<const WorldSite*> candidates;
    for (std::size_t t = 1; t < towns.size(); ++t) {
        if (!excluded.contains(towns[t].target)) candidates.push_back(&towns[t]);
    }
    if (candidates.empty()) return towns.size() >= 2 ? towns[1] : towns[0];
    return *candidates[i % candidates.size()];
}

std::string PlotBuilder::password() {
    std::vector<std::string> candidates;
    for (const std::string& word : pack->passwords) {
        if (!usedPasswords.contains(word)) candidates.push_back(word);
    }
    // Once the pack's words are used up, the number of used words makes a new one: after six it is
    // "WATCHWORD6". That word is recorded too, so the next is "WATCHWORD7".
    std::string word = candidates.empty()
                           ? kSpareWord + std::to_string(usedPasswords.size())
                           : candidates[static_cast<std::size_t>(rng.nextInt(static_cast<int64_t>(candidates.size())))];
    usedPasswords.insert(word);
    return word;
}

// Expects the giver, the sage and the first quest step to be in place. The author's pieces count
// towards params.keys and new ones make up the rest, as far as dungeons and shards allow: with 3
// keys, one author's piece and two other dungeons, two are added; with one other dungeon, just
// one.
void PlotBuilder::seal(Quest& q) {
    const PlotIntent& intent = params.intent;
    const bool openTask = q.kind == "task" && !intent.goalSite;
    if (openTask && !q.authorPieces.empty()) throw GenStateError("key pieces need a goal site to seal");

    std::vector<const WorldSite*> hoards;
    for (const WorldSite& site : q.others) {
        // A dungeon that already holds one of the author's pieces gets no second one.
        if (!q.pieceSites.contains(site.target)) hoards.push_back(&site);
    }
    int64_t count = 0;
    if (!openTask) {
        // More author's pieces than keys would make the difference negative, so it is held at 0.
        // The upper limits here and on the next line keep hoards[index] and shards[index] in range
        // below.
        count = std::clamp<int64_t>(params.keys - static_cast<int64_t>(q.authorPieces.size()), 0,
                                    static_cast<int64_t>(hoards.size()));
        count = std::clamp<int64_t>(count, 0, static_cast<int64_t>(pack->shards.size()));
    }
    const int64_t total = count + static_cast<int64_t>(q.authorPieces.size());
    TextValues& v = q.values;
    Npc& sage = *q.sage;

    // Without pieces there is nothing to forge, so giver and sage say that the site is open. This
    // returns before any key item or gate is made.
    if (total == 0) {
        q.giver->topic(pack->sealWords, line("ruler.seal_none", v));
        sage.json["job"] = line("sage.job_none", v);
        q.notes.push_back("No seal: " + q.goal.name + " is open from the start.");
        return;
    }
    q.sealed = true;

    const PlotSeal& sealed = rng.pick(pack->seals);
    v["seal"] = sealed.name;
    v["SEALWORD"] = toUpperCase(sealed.word);
    const std::string keyName = line("key.name", {{"stem", sealed.stem}}, false);
    v["key"] = keyName;
    v["n"] = std::to_string(total);
    const std::string keyItem = newItem(keyName, line("key.use", v));

    q.giver->topic({sealed.word, "sage", toLowerCase(given(sage))}, line("ruler.seal", v));
    sage.json["job"] = line("sage.job", v);
    // The gate's texts are filled from q.values as it stands now, with the seal, the key and the
    // number of pieces. The list of pieces is added to it only further down.
    sealedGate(q, keyItem);

    std::vector<PlotThing> shards = pack->shards;
    RngGen::shuffle(rng, shards);
    std::vector<std::string> locks;
    // The first new piece always lies in a hoard, so at least one of them needs neither a trade
    // nor a password.
    for (int64_t i = 0; i < count; ++i) locks.push_back(i == 0 ? kLockKinds.front() : rng.pick(kLockKinds));

    std::vector<std::string> pieces;
    std::vector<std::string> pieceNames;
    std::vector<Hint> hints;
    const WorldSite& sageTown = q.sageTown();

    // Works on a copy of the quest's values, so the words of one piece do not show up in the texts
    // of another. Directions are given from the sage's town, as the sage is the one who tells
    // them.
    const auto pieceValues = [&](const Piece& piece) {
        TextValues values = v;
        values["shard"] = piece.name;
        values["SHARDWORD"] = toUpperCase(piece.stem);
        values["dungeon"] = piece.dungeon->name;
        values["dir"] = dir(sageTown.cell, piece.dungeon->cell);
        values["here"] = sageTown.name;
        return values;
    };

    for (int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        Piece piece;
        piece.dungeon = hoards[index];
        piece.name = shards[index].name;
        piece.stem = shards[index].stem;
        shardByStem[piece.stem] = piece.name;
        piece.values = pieceValues(piece);
        piece.item = newItem(piece.name, line("shard.use", piece.values));
        pieces.push_back(piece.item);
        pieceNames.push_back("the " + piece.name);

        std::string lock = locks[index];
        // The word lock sends the player from a warden to a hermit, ideally in another town. With
        // a single town a fetch takes its place.
        if (lock == "word" && q.towns.size() < 2) lock = "fetch";
        // The index moves each piece on to another town, and the towns repeat when there are more
        // pieces than candidates.
        const WorldSite& town = townFor(q.towns, index, {sageTown.target});
        if (lock == "fetch") {
            fetchPiece(q, piece, town, hints);
        } else if (lock == "word") {
            wordPiece(q, piece, town, index, hints);
        } else {
            hoardPiece(q, piece, hints);
        }
    }

    // The author's pieces already exist as items, so only their place is settled here. They have
    // no stem from the pack, so wordFor draws one from the item's name.
    for (const PlotHold& hold : q.authorPieces) {
        Piece piece;
        piece.dungeon = &siteOf(q, hold.site);
        piece.name = itemName(hold.item);
        piece.stem = wordFor(piece.name);
        piece.item = hold.item;
        shardByStem[piece.stem] = piece.name;
        piece.values = pieceValues(piece);
        pieces.push_back(piece.item);
        pieceNames.push_back("the " + piece.name);
        hints.push_back({piece.stem, piece.item, line("sage.hoard", piece.values)});
        const std::string& place = piece.dungeon->name;
        // If the dungeon's file already gives the item, no event is added, as that would hand it
        // out twice; the bot step just assumes that the player gets it there.
        if (authorGives(hold.item, "dungeons/" + piece.dungeon->target + ".json")) {
            q.pieceSteps.push_back(BotStep::assume(piece.dungeon->target, hasItem(hold.item),
                                                   "your " + piece.name + " in " + place, hold.item));
            q.notes.push_back(piece.name + ": your item, where you put it in " + place + ".");
            continue;
        }
        const Json actions =
            Json::array({Json{{"message", line("find.shard", piece.values)}}, Json{{"give", hold.item}}});
        const Position cell = plinth(piece.dungeon->target, actions);
        q.pieceSteps.push_back(BotStep::loot(piece.dungeon->target, textOf(bossRoom(piece.dungeon->target)["id"]),
                                             cell.x, cell.y, hasItem(hold.item), "the " + piece.name));
        q.notes.push_back(piece.name + ": your item, now in the hoard of " + place + ".");
    }

    // The list of names is complete only after both loops, and the sage's texts below need it.
    v["shardlist"] = list(pieceNames);
    v["dir"] = dir(sageTown.cell, q.goal.cell);

    std::string allPieces;
    Json forge = Json::array();
    for (const std::string& piece : pieces) {
        // Builds one condition over all the pieces, joined by " && ", while the forge actions take
        // the same pieces away one by one.
        allPieces += (allPieces.empty() ? "" : " && ") + hasItem(piece);
        forge.push_back(Json{{"take", piece}});
    }
    forge.push_back(Json{{"give", keyItem}});
    forge.push_back(Json{{"xp", 50}});
    forge.push_back(Json{{"sound", "level_up"}});
    const std::vector<std::string> words = {sealed.word, pack->keyWord, pack->shardWord, pack->forgeWord};
    // These three topics share their words, so their order matters. With all the pieces in hand
    // the first one forges the key; this uses them up, and from then on the second one answers.
    // The third has no condition and has to come last, since it reserves the words.
    sage.topic(words, line("sage.forge", v), allPieces, forge);
    sage.topic(words, line("sage.have", v), hasItem(keyItem));
    sage.topic(words, line("sage.seal", v));
    for (const Hint& hint : hints) {
        TextValues got = v;
        // Hints carry the piece's stem as their keyword, which is also the key of shardByStem. As
        // above, the answer for a piece already held comes before the plain hint.
        got["shard"] = shardByStem[hint.keyword];
        sage.topic({hint.keyword}, fillText(line("sage.got", got), v), hasItem(hint.item));
        sage.topic({hint.keyword}, hint.text);
    }

    const Position gate = q.goal.cell;
    // The quest's first step stays in front, so the list must already have one. After it come the
    // talk about the seal and a look at the closed gate, then the pieces, the forging, the use of
    // the key and the same gate found open.
    q.steps.insert(q.steps.begin() + 1, BotStep::talk(sageTown.target, id(sage), {sealed.word}, "the seal"));
    q.steps.insert(q.steps.begin() + 2, BotStep::reach(worldId, gate.x, gate.y, false, q.goal.name + " is sealed"));
    q.steps.insert(q.steps.end(), q.pieceSteps.begin(), q.pieceSteps.end());
    q.steps.push_back(BotStep::talk(sageTown.target, id(sage), {sealed.word}, "forge the key", hasItem(keyItem)));
    q.steps.push_back(BotStep::use(worldId, gate.x, gate.y, keyItem));
    q.steps.push_back(BotStep::reach(worldId, gate.x, gate.y, true, q.goal.name + " is open"));
    q.notes.push_back("Seal: " + sealed.name + " on " + q.goal.name + "; " + name(sage) + " in " + sageTown.name +
                      " forges the " + keyName + ".");
}

// Replaces the goal's tile with a sealed gate and adds the events that open and describe it. The
// key's event sets the tile back to an entrance.
void PlotBuilder::sealedGate(const Quest& q, const std::string& keyItem) {
    const Position gate = q.goal.cell;
    Json& world = work.edit("maps/" + worldId + ".json");
    TileGrid grid = decodeGrid(world);
    grid.set(gate.x, gate.y, work.tiles().use("sealed_gate"));
    const std::string open = work.tiles().use("dungeon_entrance");
    writeGrid(world, grid);

    // Using the key on any cell around the gate opens it. No event may reach
    // past the map, so the 3 x 3 area is cut at its edges; on a wrapping world
    // the part that lies across an edge becomes an event of its own, else a
    // party that comes from that side could never open the gate.
    const auto spans = [](int64_t at, int64_t size, bool wrap) {
        // Gives the cells from at - 1 to at + 1 as one or two spans. On a wrapping map 20 wide, a
        // gate at 0 gives 0 to 1 and 19 to 19, while one at 10 gives just 9 to 11. The extra tests
        // stop a tiny map from counting a cell twice: at size 2 the first span covers it all.
        std::vector<std::pair<int64_t, int64_t>> out{{std::max<int64_t>(at - 1, 0), std::min<int64_t>(at + 1, size - 1)}};
        if (wrap && at - 1 < 0 && out[0].second < size - 1) out.emplace_back(size - 1, size - 1);
        if (wrap && at + 1 > size - 1 && out[0].first > 0) out.emplace_back(0, 0);
        return out;
    };
    const Json actions = Json::array({Json{{"message", line("seal.open", q.values)}},
                                      Json{{"set_tile", Json{{"x", gate.x}, {"y", gate.y}, {"tile", open}}}},
                                      Json{{"sound", "unlock"}}});
    std::vector<Json> uses;
    // Every pair of spans becomes one event. A gate in the corner of a wrapping world gets four,
    // of 2 x 2, 1 x 2, 2 x 1 and 1 x 1 cells, which together make up the nine around it.
    for (const auto& [top, bottom] : spans(gate.y, grid.height(), grid.wraps())) {
        for (const auto& [left, right] : spans(gate.x, grid.width(), grid.wraps())) {
            Json use = Json::object();
            use["trigger"] = "use_item";
            use["item"] = keyItem;
            use["x"] = left;
            use["y"] = top;
            use["w"] = right - left + 1;
            use["h"] = bottom - top + 1;
            use["once"] = true;
            use["actions"] = actions;
            uses.push_back(std::move(use));
        }
    }
    Json look = Json::object();
    look["trigger"] = "look";
    look["x"] = gate.x;
    look["y"] = gate.y;
    look["actions"] = Json::array({Json{{"message", line("seal.look", q.values)}}});

    Json& events = listIn(world, "events");
    for (Json& use : uses) events.push_back(std::move(use));
    events.push_back(std::move(look));
}

// A keeper in town swaps the piece for a belonging that lies in the piece's dungeon, so the
// dungeon still has to be visited.
void PlotBuilder::fetchPiece(Quest& q, Piece& piece, const WorldSite& town, std::vector<Hint>& hints) {
    TextValues& pv = piece.values;
    const std::string look = line("keeper.look", pv, false);
    Npc& keeper = person(town.target, "keeper", "npc_merchant", look);
    const std::string keeperId = id(keeper);
    const std::string keeperName = name(keeper);
    const PlotThing belonging = thing(pack->fetchItems);
    pv["item"] = belonging.name;
    pv["keeper"] = keeperName;
    pv["town"] = town.name;
    pv["dir"] = dir(town.cell, piece.dungeon->cell);

    TextValues lostValues = pv;
    lostValues["owner"] = keeperName;
    const std::string lost =
        newItem(cap(belonging.name), line("item.lost", lostValues), belonging.stem + "_" + slug(keeperName));
    // Remembers the trade apart from the item, because the sage takes the piece away when the key
    // is forged. Without it the keeper would ask for the belonging again.
    const std::string traded =
        newVar(keeperId + "_traded", "bool", keeperName + " traded the " + piece.name + " (plot).");
    keeper.json["job"] = line("keeper.job", pv);

    const std::vector<std::string> words = {piece.stem, pack->shardWord, belonging.stem, "trade"};
    const Json trade = Json::array(
        {Json{{"take", lost}}, Json{{"give", piece.item}}, Json{{"set", traded}, {"value", true}}, Json{{"xp", 30}}});
    // The trade needs the belonging and must not have happened yet; next comes the answer after
    // the trade, and last the plain request. The unconditional request would block the other two
    // if it were added first.
    keeper.topic(words, line("keeper.trade", pv), hasItem(lost) + " && !" + traded, trade);
    keeper.topic(words, line("keeper.done", pv), traded);
    keeper.topic(words, line("keeper.ask", pv));

    const Json found =
        Json::array({Json{{"message", line("find.item", pv)}}, Json{{"give", lost}}, Json{{"sound", "chest"}}});
    const RoomCell spot = find(piece.dungeon->target, found);
    hints.push_back({piece.stem, piece.item, line("sage.fetch", pv)});

    // The first talk checks that the keeper does not hand over the piece for nothing. Then the
    // belonging is fetched, and the second talk has to yield the piece.
    q.pieceSteps.push_back(
        BotStep::talk(town.target, keeperId, {piece.stem}, "no trade yet", "!" + hasItem(piece.item)));
    q.pieceSteps.push_back(BotStep::loot(piece.dungeon->target, spot.room, spot.cell.x, spot.cell.y, hasItem(lost),
                                         "the " + belonging.name));
    q.pieceSteps.push_back(
        BotStep::talk(town.target, keeperId, {piece.stem}, "trade for the " + piece.name, hasItem(piece.item)));
    q.notes.push_back(piece.name + ": " + keeperName + " in " + town.name + " trades it for the " + belonging.name +
                      " from " + piece.dungeon->name + ".");
}

// A warden gives the piece for a password that a hermit knows. The piece's dungeon is not visited
// for this lock.
void PlotBuilder::wordPiece(Quest& q, Piece& piece, const WorldSite& town, std::size_t index,
                            std::vector<Hint>& hints) {
    TextValues& pv = piece.values;
    const std::string wardenLook = line("warden.look", pv, false);
    Npc& warden = person(town.target, "warden", "npc_guard", wardenLook);
    // Only the warden's town is excluded, so the hermit may live in the sage's. If the warden is
    // in the only town besides the first, the fallback puts the hermit there too.
    const WorldSite& hermitTown = townFor(q.towns, index + 1, {town.target});
    const std::string hermitLook = line("hermit.look", pv, false);
    Npc& hermit = person(hermitTown.target, "hermit", "npc_beggar", hermitLook);
    const std::string word = password();

    const std::string wardenId = id(warden);
    const std::string wardenName = name(warden);
    const std::string wardenGiven = given(warden);
    // Two variables steer the exchange: one is set when the hermit tells the word, the other when
    // the warden has paid out, so that the piece is given once.
    const std::string knows = newVar("word_" + piece.stem, "bool", "Knows the word for " + wardenName + " (plot).");
    const std::string gave = newVar(wardenId + "_gave", "bool", wardenName + " gave the " + piece.name + " (plot).");
    pv["keeper"] = wardenName;
    pv["KEEPERWORD"] = toUpperCase(wardenGiven);
    pv["town"] = town.name;
    pv["hermit"] = name(hermit);
    pv["hermitTown"] = hermitTown.name;
    pv["password"] = word;

    warden.json["job"] = line("warden.job", pv);
    const Json give = Json::array({Json{{"give", piece.item}}, Json{{"set", gave}, {"value", true}}, Json{{"xp", 30}}});
    // The right word alone is not enough: the hermit must have told it first. A player who guesses
    // it, or knows it from another game, gets nothing from this topic.
    warden.topic({toLowerCase(word)}, line("warden.give", pv), knows + " && !" + gave, give);
    warden.topic({piece.stem, pack->shardWord}, line("warden.done", pv), gave);
    warden.topic({piece.stem, pack->shardWord}, line("warden.ask", pv));
    hermit.json["job"] = line("hermit.job", pv);
    // Has no condition and can be asked again; that only sets the same variable to true once more.
    hermit.topic({toLowerCase(wardenGiven), piece.stem, "word", "password"}, line("hermit.tell", pv), std::nullopt,
                 Json::array({Json{{"set", knows}, {"value", true}}}));
    hints.push_back({piece.stem, piece.item, line("sage.word", pv)});

    // Says the correct word before it has been learned and expects no piece, which tests the
    // condition on the warden's topic.
    q.pieceSteps.push_back(
        BotStep::talk(town.target, wardenId, {word}, "the word is unknown", "!" + hasItem(piece.item)));
    q.pieceSteps.push_back(BotStep::talk(hermitTown.target, id(hermit), {wardenGiven}, "learn the word", knows));
    q.pieceSteps.push_back(BotStep::talk(town.target, wardenId, {word}, "the " + piece.name, hasItem(piece.item)));
    q.notes.push_back(piece.name + ": " + wardenName + " in " + town.name + " wants the word " + word + ", which " +
                      name(hermit) + " in " + hermitTown.name + " knows.");
}

// The simplest lock: the piece lies on the plinth of the boss room, with no one to talk to. Other
// finds of that dungeon may share its event.
void PlotBuilder::hoardPiece(Quest& q, Piece& piece, std::vector<Hint>& hints) {
    const Json actions = Json::array({Json{{"message", line("find.shard", piece.values)}}, Json{{"give", piece.item}}});
    const Position cell = plinth(piece.dungeon->target, actions);
    hints.push_back({piece.stem, piece.item, line("sage.hoard", piece.values)});
    q.pieceSteps.push_back(BotStep::loot(piece.dungeon->target, textOf(bossRoom(piece.dungeon->target)["id"]), cell.x,
                                         cell.y, hasItem(piece.item), "the " + piece.name));
    q.notes.push_back(piece.name + ": in the hoard of " + piece.dungeon->name + ".");
}

} // namespace kestrune
