/*
 * Plans the side quests of a plot, adds the closing steps and writes the intro and ending texts
 * into module.json. sideQuests joins a giver in a town to a place outside it through one item and
 * one progress variable, and it appends the bot steps that play the errand in the same order.
 * closing then appends the goal step and the victory talk, so it has to run after the steps that
 * should be played first. The Quest passed to both methods carries the shared text values, steps
 * and notes between them.
 */
#include <algorithm>

#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_ids.hpp"
#include "kestrune_engine/gen/gen_json.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/plot_builder.hpp"

namespace kestrune {

namespace {

// The object under the key of module.json, made when missing. A value of
// another kind is the author's and is not replaced: the run ends.
Json& objectIn(Json& parent, const char* key) {
    // A null counts as missing and is replaced as well. The result refers into the parent, so
    // edits through it change the parent directly.
    auto it = parent.find(key);
    if (it == parent.end() || it->is_null()) {
        parent[key] = Json::object();
        return parent[key];
    }
    if (!it->is_object()) {
        std::string message = "\"";
        message.append(key).append("\" of module.json is not an object");
        throw GenTypeError(message);
    }
    return *it;
}

// Whether the object holds an author's text under the key: a list of lines.
bool hasLines(const Json& object, const char* key) {
    const Json* value = memberOf(object, key);
    return value && value->is_array() && !value->empty();
}

} // namespace

void PlotBuilder::sideQuests(Quest& q) {
    const PlotIntent& intent = params.intent;
    const int64_t givers = static_cast<int64_t>(intent.sideGivers.size());
    // Givers named in the intent raise the count above params.sides, while an empty list of places
    // gives no side quest at all. With sides 2 and three named givers there are three quests; with
    // sides 4 and one named giver, the first quest uses that giver and the other three get a
    // generated person.
    const int64_t count = q.others.empty() ? 0 : std::max(params.sides, givers);

    for (int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // The offset of one starts with the second town: three towns are used in the order 1, 2,
        // 0, 1. A single town gives index 0 each time.
        const WorldSite* town = &q.towns[(index + 1) % q.towns.size()];
        Npc* giver = nullptr;
        if (i < givers) {
            // A named giver stays where they are, so the town picked by rotation is replaced by
            // the one that holds their map. The run ends when there is none, because the direction
            // and the bot's talk steps need a town.
            const Found found = existing(intent.sideGivers[index]);
            town = townOf(q, found.map);
            if (!town) throw GenStateError(intent.sideGivers[index] + " is not in a town on the world map");
            giver = found.npc;
        }
        const WorldSite& place = q.others[index % q.others.size()];
        // Even quests fetch and odd ones are bounties; the choice decides the item pool here and
        // the wording of the question below.
        const bool bounty = i % 2 == 1;
        const PlotThing wanted = thing(bounty ? pack->bountyItems : pack->fetchItems);
        if (!giver) {
            const std::string look = line("quest.look", q.values, false);
            giver = &person(town->target, "quest", "npc_villager", look);
        }
        const std::string giverId = id(*giver);
        const std::string giverName = name(*giver);

        // A copy, so the words of this errand do not leak into q.values, which the next side quest
        // and the closing texts read.
        TextValues sv = q.values;
        sv["item"] = wanted.name;
        sv["ITEMWORD"] = toUpperCase(wanted.stem);
        sv["dungeon"] = place.name;
        sv["dir"] = dir(town->cell, place.cell);
        sv["town"] = town->name;
        TextValues lostValues = sv;
        lostValues["owner"] = giverName;
        // The giver's slug is part of the id, so two givers with different slugs can want the same
        // kind of thing without sharing an id.
        const std::string item =
            newItem(cap(wanted.name), line("item.lost", lostValues), wanted.stem + "_" + slug(giverName));
        const std::string progress =
            newVar("side_" + giverId, "int", "Side quest of " + giverName + ": 0 new, 1 asked, 2 done (plot).");
        // A place of tier 2 pays 60 gold plus ten times the roll, and 50 xp.
        const int64_t gold = 30 * place.tier + 10 * rng.nextInt(5);
        const int64_t xp = 25 * place.tier;

        const std::string job = line("side.job", sv);
        giver->job(job, [&job] { return job; });

        const std::vector<std::string> words = {wanted.stem, pack->sideWord, "quest"};
        // Setting progress to 2 in the same list that takes the item makes the reward condition
        // below false, so the payment is not repeated.
        const Json reward = Json::array({Json{{"take", item}}, Json{{"add", "gold"}, {"value", gold}}, Json{{"xp", xp}},
                                         Json{{"set", progress}, {"value", 2}}});
        // The test is "< 2" and not "== 1", so a player who found the item before being asked can
        // hand it in straight away. The conditions overlap: at progress 1 with the item in hand,
        // both the reward and the waiting line apply, and the question further down has no
        // condition. Keep the order from the most specific topic to the unconditional one.
        giver->topic(words, line("side.reward", sv), hasItem(item) + " && " + progress + " < 2", reward);
        giver->topic(words, line("side.thanks", sv), progress + " == 2");
        giver->topic(words, line("side.waiting", sv), progress + " == 1");
        const std::string question = line(bounty ? "side.bounty.ask" : "side.fetch.ask", sv);
        // Only "yes" moves progress to 1. "no" carries no action, so the variable keeps its value.
        Json ask = Json::object();
        ask["yes"] =
            Json{{"text", line("side.yes", sv)}, {"actions", Json::array({Json{{"set", progress}, {"value", 1}}})}};
        ask["no"] = Json{{"text", line("side.no", sv)}};
        // The topic call returns the words the giver really got. The bot has to speak one of them,
        // so an empty list ends the run.
        const std::vector<std::string> kept = giver->topic(words, question, std::nullopt, Json::array(), ask);
        if (kept.empty()) throw GenStateError(giverName + " has no free topic word for a side quest");

        const Json found =
            Json::array({Json{{"message", line("find.item", sv)}}, Json{{"give", item}}, Json{{"sound", "chest"}}});
        const RoomCell spot = find(place.target, found);

        // The three steps mirror the states of the progress variable: accept and expect 1, loot
        // and expect the item, return and expect 2. Both talks use the same word, and the topic
        // conditions decide the answer.
        q.steps.push_back(BotStep::talk(town->target, giverId, {kept.front(), "y"}, "side quest", progress + " == 1"));
        q.steps.push_back(
            BotStep::loot(place.target, spot.room, spot.cell.x, spot.cell.y, hasItem(item), "the " + wanted.name));
        q.steps.push_back(
            BotStep::talk(town->target, giverId, {kept.front()}, "side quest reward", progress + " == 2"));
        q.notes.push_back("Side quest: " + giverName + " in " + town->name + " wants the " + wanted.name + " from " +
                          place.name + ".");
    }
}

// Finishes the plot. A known goal cell becomes a loot step in the boss room; otherwise the
// prepared goalAssume step is used, and with neither the bot goes straight to the victory talk.
// flush comes last, after the ruler's topic and the story texts have been added.
void PlotBuilder::closing(Quest& q) {
    if (q.goalCell) {
        q.steps.push_back(BotStep::loot(q.goal.target, textOf(bossRoom(q.goal.target)["id"]), q.goalCell->x,
                                        q.goalCell->y, q.condition, "the goal"));
    } else if (q.goalAssume) {
        q.steps.push_back(*q.goalAssume);
    }
    q.steps.push_back(BotStep::talk(q.hub().target, id(*q.giver), {q.questWord}, "victory", std::nullopt, true));
    q.giver->topic({"news", "dark"}, line("ruler.wait", q.values));
    if (params.story) story(q.kind, q.sealed, q.values);
    flush();
}

// Fills the intro and the endings. With keepStory set, a text survives only if it is a list with
// at least one entry; an empty list or a plain string is still overwritten.
void PlotBuilder::story(const std::string& goalKind, bool sealed, const TextValues& values) {
    Json& module = work.edit("module.json");
    const bool keep = params.intent.keepStory;
    // The goal kind is part of the text keys, and "item" is the one kind renamed: it reads
    // "intro.recover" and "victory.recover".
    const std::string kind = goalKind == "item" ? "recover" : goalKind;

    Json& creation = objectIn(module, "creation");
    if (!(keep && hasLines(creation, "intro"))) {
        creation["intro"] =
            Json::array({line("intro.land", values), line("intro." + kind, values),
                         line(sealed ? "intro.seal" : "intro.seal_none", values), line("intro.arrival", values)});
    }
    const std::string deed = line("victory." + kind, values);

    Json& endings = objectIn(module, "endings");
    Json& victory = objectIn(endings, "victory");
    if (keep && hasLines(victory, "text")) return;
    // The deed is a finished line of its own that is put into victory.1, so it is added to a copy
    // of the values.
    TextValues withDeed = values;
    withDeed["deed"] = deed;
    victory["title"] = line("title.victory", values, false);
    victory["text"] = Json::array({line("victory.1", withDeed), line("victory.2", values), line("victory.3", values)});

    Json& defeat = objectIn(endings, "defeat");
    if (keep && hasLines(defeat, "text")) return;
    defeat["title"] = line("title.defeat", values, false);
    defeat["text"] = Json::array({line("defeat.1", values), line("defeat.2", values)});
}

} // namespace kestrune
