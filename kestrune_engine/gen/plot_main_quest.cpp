/*
 * Turns the author's wishes and the world map into the main quest and drives the whole plot build.
 * One Quest object is passed through the main quest, the seal, the side quests and the closing,
 * and each stage reads what earlier ones left in it. The main quest settles the hub, the goal
 * site, the quest kind and the villain, then fills a table of text values from which the later
 * lines are written. The goal branch puts the goal into the world, sets the condition for victory
 * and gives the quest giver the matching topics. Wishes that do not fit the map raise
 * GenStateError.
 */
#include <algorithm>

#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_ids.hpp"
#include "kestrune_engine/gen/gen_json.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/plot_builder.hpp"
#include "kestrune_engine/gen/tile_grid.hpp"

namespace kestrune {

namespace {

// The kinds that may be asked for by name or drawn at random. "item" and "task" are left out
// because they need an item or variable from the author, so mainQuest sets them from the intent
// alone.
const std::vector<std::string> kGoalKinds = {"defeat", "recover", "rescue"};

// Matches a lower-case "the " and nothing else: "the Iron Shogun" becomes "Iron Shogun", while
// "The Iron Shogun" stays whole.
std::string withoutThe(const std::string& name) { return name.starts_with("the ") ? name.substr(4) : name; }

// Without a space, find returns npos and substr keeps the whole text, so a one-word name works
// too: "Chrome Saint" gives "chrome", "Halo" gives "halo".
std::string firstWordLower(const std::string& text) { return toLowerCase(text.substr(0, text.find(' '))); }

// The goal item is taken first and the game ends last, with the experience between them. Rescue
// and task goals pass no item, since the player has nothing to hand over there.
Json victoryActions(const std::optional<std::string>& taken) {
    Json actions = Json::array();
    if (taken) actions.push_back(Json{{"take", *taken}});
    actions.push_back(Json{{"xp", 100}});
    actions.push_back(Json{{"end_game", "victory"}});
    return actions;
}

} // namespace

Plot PlotBuilder::build() {
    Quest q;
    mainQuest(q);
    seal(q);
    sideQuests(q);
    closing(q);
    // q is local and not read again, so both lists can be moved out instead of copied.
    return Plot{std::move(q.steps), std::move(q.notes)};
}

// Looks a dungeon up by its target id and throws if there is none, so callers need no null check.
// The reference points into q.dungeons and goes stale once that vector is sorted or resized.
const WorldSite& PlotBuilder::siteOf(const Quest& q, const std::string& dungeonId) const {
    for (const WorldSite& site : q.dungeons) {
        if (site.target == dungeonId) return site;
    }
    throw GenStateError(dungeonId + " is not a dungeon on the world map");
}

// Returns null for a map that is not a town, and leaves the error message to the caller. The
// pointer leads into q.towns, so it holds only until that vector changes.
const WorldSite* PlotBuilder::townOf(const Quest& q, const std::string& mapId) const {
    for (const WorldSite& site : q.towns) {
        if (site.target == mapId) return &site;
    }
    return nullptr;
}

// Works in a fixed order: sites, goal, kind, people, text values, then the goal branch, because
// each part reads the ones before it. The villain is drawn even for a task goal, where the texts
// later replace it with "the enemy".
void PlotBuilder::mainQuest(Quest& q) {
    const PlotIntent& intent = params.intent;
    // Each site whose kind is not "town" is filed as a dungeon.
    for (const WorldSite& site : sites) (site.kind == "town" ? q.towns : q.dungeons).push_back(site);
    // Checked before anything else because the code below takes q.dungeons.back() and a hub
    // without testing for an empty list.
    if (q.towns.empty() || q.dungeons.empty()) throw GenStateError("a story needs a town and a dungeon");

    // With a giver chosen by the author, that person's town has to become the first town, whatever
    // its place on the map list.
    if (intent.giver) {
        const Found found = existing(*intent.giver);
        const WorldSite* town = townOf(q, found.map);
        if (!town) throw GenStateError(*intent.giver + " is not in a town on the world map");
        // A copy, not a reference: the erase below shifts the elements that the pointer leads to.
        const WorldSite hub = *town;
        // Subtracting data() turns the pointer into an index. With towns A, B, C and the giver in
        // C the index is 2; the erase leaves A, B and the insert gives C, A, B, so the other towns
        // keep their order.
        q.towns.erase(q.towns.begin() + (town - q.towns.data()));
        q.towns.insert(q.towns.begin(), hub);
        q.giver = found.npc;
    }

    // Read only after the giver's town has been moved, so that distances are measured from the
    // final hub.
    const Position hubCell = q.hub().cell;
    const auto distance = [hubCell](const WorldSite& site) { return manhattanDistance(site.cell, hubCell); };
    // Lower tiers come first, and within a tier the sites nearer to the hub. A tier 1 site 20
    // cells away still comes before a tier 2 site 3 cells away. The stable sort keeps map order on
    // a full tie, and the goal search below relies on the hardest, farthest site being last.
    std::stable_sort(q.dungeons.begin(), q.dungeons.end(), [&distance](const WorldSite& a, const WorldSite& b) {
        if (a.tier != b.tier) return a.tier < b.tier;
        return distance(a) < distance(b);
    });

    // The goal site.
    std::optional<PlotHold> goalHold;
    // Splits the author's placed items in two. The first hold of the goal item may decide the goal
    // site, and further holds of that same item are skipped; everything else counts as a key
    // piece, and its site is marked as used.
    for (const PlotHold& hold : intent.holds) {
        if (intent.goalItem && hold.item == *intent.goalItem) {
            if (!goalHold) goalHold = hold;
            continue;
        }
        q.authorPieces.push_back(hold);
        q.pieceSites.insert(hold.site);
    }
    // An explicit goal site wins over the place where the goal item lies, and only without both is
    // a site chosen here. siteOf throws if the author named something that is not a dungeon on the
    // map.
    if (intent.goalSite) {
        q.goal = siteOf(q, *intent.goalSite);
    } else if (goalHold) {
        q.goal = siteOf(q, goalHold->site);
    } else {
        // Searches from the back, so from the hardest site down, for one without a key piece. With
        // sites d1, d2, d3 and a piece in d3, the goal becomes d2. If every site holds a piece the
        // last one is taken, and the check on key pieces below then throws.
        const auto free = std::find_if(q.dungeons.rbegin(), q.dungeons.rend(),
                                       [&q](const WorldSite& site) { return !q.pieceSites.contains(site.target); });
        q.goal = free != q.dungeons.rend() ? *free : q.dungeons.back();
    }
    // The remaining dungeons keep their sorted order, easiest and nearest first.
    for (const WorldSite& site : q.dungeons) {
        if (site.target != q.goal.target) q.others.push_back(site);
    }
    // The texts put the seal in front of the goal site, so a piece inside it would lie behind the
    // very lock it helps to open. The siteOf call also rejects a piece whose site is not a dungeon
    // on the map.
    for (const PlotHold& piece : q.authorPieces) {
        if (siteOf(q, piece.site).target == q.goal.target) {
            throw GenStateError("the key piece " + piece.item + " lies in the goal site " + piece.site);
        }
    }

    // An author's item wins over an author's variable, and both win over a requested kind. A
    // requested kind that is not in kGoalKinds raises no error; it falls through to the random
    // pick.
    if (intent.goalItem) {
        q.kind = "item";
    } else if (intent.goalVar) {
        q.kind = "task";
    } else if (params.goal && std::find(kGoalKinds.begin(), kGoalKinds.end(), *params.goal) != kGoalKinds.end()) {
        q.kind = *params.goal;
    } else {
        q.kind = rng.pick(kGoalKinds);
    }

    // The villain and the first people.
    const PlotVillain& villain = rng.pick(pack->villains);
    // For "the Chrome Saint" the short name is "Chrome Saint", which names the monster, and the
    // word is "chrome", which goalBranch offers as a topic.
    const std::string shortName = withoutThe(villain.name);
    const std::string villainWord = firstWordLower(shortName);
    // A giver found through the intent is kept as it is. Otherwise a ruler is created in the hub,
    // with a look written from an empty value table, so "ruler.look" texts cannot use
    // placeholders.
    if (!q.giver) {
        const std::string look = line("ruler.look", {}, false);
        q.giver = &person(q.hub().target, "ruler", "npc_ruler", look, true);
    }
    const std::string sageLook = line("sage.look", {}, false);
    // Like q.giver, this keeps the address of what person() returns. Both are used long after more
    // people have been added, so those objects must not move in memory.
    q.sage = &person(q.sageTown().target, "sage", "npc_priest", sageLook);

    // A reference, so everything stored here stays in the quest for goalBranch and the later
    // stages.
    TextValues& v = q.values;
    v["region"] = region;
    v["hub"] = q.hub().name;
    v["ruler"] = name(*q.giver);
    v["villain"] = villain.name;
    v["VILLAINWORD"] = upFirstWord(villain.name);
    v["final"] = q.goal.name;
    v["dir"] = dir(q.hub().cell, q.goal.cell);
    v["trophy"] = villain.trophy;
    v["sage"] = name(*q.sage);
    v["sageTown"] = q.sageTown().name;
    v["SIDEWORD"] = toUpperCase(pack->sideWord);
    // Filled only now because crime texts contain placeholders such as {final} and {region}, which
    // must already be in the table. The finished sentence is stored, ready to be set into other
    // lines.
    v["crime"] = fillText(rng.pick(pack->crimes), v, false);
    // A task has no villain to fight, so the names are overwritten and no monster is placed.
    // "QUEST" matches "quest", the first topic word that goalBranch offers for a task.
    if (q.kind == "task") {
        v["villain"] = "the enemy";
        v["VILLAINWORD"] = "QUEST";
    } else {
        villainInBossRoom(q, shortName, villain);
    }

    // The quest word: the first word the quest topic, the giver's last, kept.
    const std::vector<std::string> questWords = goalBranch(q, villain, villainWord);
    // An empty list means that the giver accepted none of the offered words, so the player could
    // never ask about the quest. The throw also guards the front() call that follows.
    if (questWords.empty()) throw GenStateError(name(*q.giver) + " has no free topic word for the quest");
    q.questWord = questWords.front();

    const std::string job = line(q.kind == "task" ? "ruler.job.task" : "ruler.job", v);
    // The lambda holds q by reference, so it must not be called after build() has returned. It
    // changes a copy of the values: the hint names the word that was really kept, for example
    // "QUEST" when "chrome" was not free, and the other texts keep their own VILLAINWORD.
    q.giver->job(job, [this, &q] {
        TextValues hint = q.values;
        hint["VILLAINWORD"] = toUpperCase(q.questWord);
        return line("giver.hint", hint);
    });
    // Added after the quest word is settled, because the bot has to say exactly the word that the
    // giver answers to.
    q.steps.push_back(BotStep::talk(q.hub().target, id(*q.giver), {q.questWord}, "the quest"));
}

// Creates the villain as a monster of the goal site's tier and tries to stand it in the boss room.
// A generated room always receives it at cell (5, 2). In an author's room foeCell picks the cell,
// and when it finds none the villain gets no entry there.
void PlotBuilder::villainInBossRoom(const Quest& q, const std::string& shortName, const PlotVillain& villain) {
    // The id is made unique against the known monster ids and then recorded, so that a later
    // monster with the same name receives a different one.
    const std::string monsterId = uniqueIn(slug(shortName), monsterIds);
    monsterIds.insert(monsterId);
    villainMonster(monsterId, shortName, villain.sprite, q.goal.tier);

    Json& room = bossRoom(q.goal.target);
    // Points into the room's own JSON, so the edits below change the room itself.
    Json* list = &listIn(room, "monsters");
    const auto standsAt = [](const Json& entry, int64_t x, int64_t y) { return cellAt(entry) == Position{x, y}; };
    const auto entryAt = [&monsterId](Position cell) {
        return Json{{"monster", monsterId}, {"x", cell.x}, {"y", cell.y}};
    };

    if (work.isGenerated("dungeons/" + q.goal.target + ".json")) {
        // A generated boss room keeps its guardian's place for the villain.
        for (Json& entry : *list) {
            // The whole entry is replaced, not just its monster id, so nothing of the old guardian
            // remains. Returning at once keeps the insert below from adding a second villain.
            if (standsAt(entry, 5, 2)) {
                entry = entryAt({5, 2});
                return;
            }
        }
        // Reached only when no monster stands at (5, 2).
        list->insert(list->begin(), entryAt({5, 2}));
        return;
    }
    // The author's room: only where nothing of the author's stands.
    if (const auto cell = foeCell(room)) list->insert(list->begin(), entryAt(*cell));
}

// Each kind of goal gets its own block, and all of them keep the same contract: set q.condition,
// add the winning topic under that condition, then add the plain quest topic and return the words
// from that last call. Where the goal stands on a plinth q.goalCell is set; for a task, or an item
// the author hands out, q.goalAssume is set instead.
std::vector<std::string> PlotBuilder::goalBranch(Quest& q, const PlotVillain& villain, const std::string& villainWord) {
    TextValues& v = q.values;
    const std::string giverName = name(*q.giver);
    Npc& giver = *q.giver;

    // Both kinds end with an item brought to the giver and share the "recover" texts. They differ
    // in where the item comes from: a relic drawn from the pack, or one the author already made.
    if (q.kind == "recover" || q.kind == "item") {
        std::string item;
        std::string stem;
        std::string relicName;
        bool onPlinth = true;
        if (q.kind == "recover") {
            const PlotRelic& relic = rng.pick(pack->relics);
            // The relic values must be stored before "find.relic" and the ruler's lines are
            // written below, since those name the relic. For "the Root Key" with the stem "root",
            // RELICWORD becomes "ROOT" and the new item is called "Root Key".
            v["relic"] = relic.name;
            v["RELICWORD"] = toUpperCase(relic.stem);
            stem = relic.stem;
            relicName = relic.name;
            item = newItem(withoutThe(relic.name), fillText(relic.text, v));
        } else {
            // Safe to dereference because mainQuest sets the kind "item" only when the intent has
            // a goal item.
            item = *params.intent.goalItem;
            const std::string itemTitle = itemName(item);
            v["relic"] = "the " + itemTitle;
            stem = wordFor(itemTitle);
            v["RELICWORD"] = toUpperCase(stem);
            relicName = itemTitle;
            // The author's own content already hands the item out, so no second one is put on a
            // plinth. The bot is given an assumption that the item is held, in place of a cell to
            // visit.
            if (authorGives(item)) {
                onPlinth = false;
                q.goalAssume = BotStep::assume(q.goal.target, hasItem(item), "your " + toLowerCase(itemTitle), item);
                q.notes.push_back("Goal: bring " + itemTitle + " (where you put it) to " + giverName + " in " +
                                  q.hub().name + ".");
            }
        }
        if (onPlinth) {
            const Json actions = Json::array({Json{{"message", line("find.relic", v)}}, Json{{"give", item}}});
            q.goalCell = plinth(q.goal.target, actions);
            q.notes.push_back("Goal: recover " + relicName + " from " + q.goal.name + " (" + villain.name +
                              " guards it).");
        }
        q.condition = hasItem(item);
        // Listed by preference, as the first word that is kept becomes the quest word. The generic
        // "quest" and "help" stand last as a reserve.
        const std::vector<std::string> words = {villainWord, stem, "quest", "help"};
        giver.topic(words, line("ruler.won.recover", v), q.condition, victoryActions(item));
        return giver.topic(words, line("ruler.quest.recover", v));
    }

    if (q.kind == "rescue") {
        const std::string captive = work.names().person();
        // The pronoun lies on the names object and not in the returned name, so it is copied here,
        // ahead of the person() call below, which could draw another name.
        const std::optional<std::string> pronoun = work.names().pronoun;
        v["captive"] = captive;
        // Role texts may contain {hub}, so they are filled before being stored: "the street doc of
        // {hub}" goes into the table with the town's real name.
        v["captiveRole"] = fillText(rng.pick(pack->captiveRoles), v, false);
        // One variable joins the two halves of the rescue: the plinth in the goal site sets it,
        // and the person in the hub and the victory condition both refer to it.
        const std::string freed = newVar("freed", "bool", "The captive was freed (plot).");
        const Json actions =
            Json::array({Json{{"message", line("find.captive", v)}}, Json{{"set", freed}, {"value", true}}});
        q.goalCell = plinth(q.goal.target, actions);
        const std::string look = line("captive.look", v, false);
        // The captive is never led through the world. A separate person is made in the hub, tied
        // to the freed variable, and then given the captive's name, pronoun and job so that both
        // read as one character.
        Npc& home = person(q.hub().target, "freed", "npc_villager", look, true, freed);
        home.json["name"] = captive;
        home.json["pronoun"] = pronoun.value_or("they");
        home.json["job"] = line("captive.job", v);
        q.notes.push_back("Goal: rescue " + captive + " from " + q.goal.name + " (held by " + villain.name + ").");
        q.condition = freed;
        const std::vector<std::string> words = {villainWord, firstWordLower(captive), "quest", "help"};
        giver.topic(words, line("ruler.won.rescue", v), q.condition, victoryActions(std::nullopt));
        return giver.topic(words, line("ruler.quest.rescue", v));
    }

    if (q.kind == "task") {
        const std::string variable = *params.intent.goalVar;
        // A bool variable is already a condition. Any other type counts as done once it is above
        // zero: a number called wolves gives "wolves > 0".
        q.condition = varType(variable) == "bool" ? variable : variable + " > 0";
        q.goalAssume = BotStep::assume(q.goal.target, q.condition, "your goal", std::nullopt, variable);
        // No villain word is offered here, since a task has no villain.
        const std::vector<std::string> words = {"quest", "task", "help", "deed"};
        giver.topic(words, line("ruler.won.task", v), q.condition, victoryActions(std::nullopt));
        q.notes.push_back("Goal: your variable " + variable + "; " + giverName + " in " + q.hub().name +
                          " gives the quest and the victory.");
        return giver.topic(words, line("ruler.quest.task", v));
    }

    // "defeat"
    const std::string trophy = newItem(villain.trophy, villain.trophyText);
    // The trophy lies on the plinth and is not dropped by the villain, so holding it is the proof,
    // and the kill itself is not tested.
    const Json actions = Json::array({Json{{"message", line("find.trophy", v)}}, Json{{"give", trophy}}});
    q.goalCell = plinth(q.goal.target, actions);
    q.condition = hasItem(trophy);
    q.notes.push_back("Goal: defeat " + villain.name + " in " + q.goal.name + ".");
    // "trophy" is offered only for the winning topic. The plain topic below has a shorter list,
    // and it is that list's kept words that go back to mainQuest for the quest word.
    giver.topic({villainWord, "trophy", "quest", "help"}, line("ruler.won.defeat", v), q.condition,
                victoryActions(trophy));
    return giver.topic({villainWord, "quest", "help"}, line("ruler.quest.defeat", v));
}

} // namespace kestrune
