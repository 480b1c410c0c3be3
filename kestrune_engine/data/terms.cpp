/*
 * Holds the default wording of the game's texts and turns a key with its variables into a finished
 * line. Terms::call looks in the object's overrides first, then in a map built from the default
 * table, then falls back to the key itself, and last fills in the {placeholders}. The table and
 * the map are shared by all Terms objects and do not change; only the overrides belong to one
 * object.
 */
#include "kestrune_engine/data/terms.hpp"

#include <array>

namespace kestrune {

namespace {

// The order is the Terms page's order; its groups appear in order of first use.
constexpr std::array<TermDef, 81> kDefs{{
    {"cmd.A", "Attack-", "Commands", ""},
    {"cmd.B", "Board", "Commands", ""},
    {"cmd.C", "Cast", "Commands", ""},
    {"cmd.D", "Descend", "Commands", ""},
    {"cmd.E", "Enter", "Commands", "followed by the place kind: \"Enter town!\""},
    {"cmd.F", "Fire-", "Commands", ""},
    {"cmd.G", "Get chest", "Commands", ""},
    {"cmd.H", "Hole up", "Commands", ""},
    {"cmd.I", "Ignite torch", "Commands", ""},
    {"cmd.J", "Jimmy-", "Commands", ""},
    {"cmd.K", "Klimb", "Commands", ""},
    {"cmd.L", "Look-", "Commands", ""},
    {"cmd.M", "Mix", "Commands", ""},
    {"cmd.N", "New order", "Commands", ""},
    {"cmd.O", "Open-", "Commands", ""},
    {"cmd.P", "Peer", "Commands", ""},
    {"cmd.Q", "Quit & save", "Commands", ""},
    {"cmd.R", "Ready for-", "Commands", ""},
    {"cmd.S", "Search", "Commands", ""},
    {"cmd.T", "Talk-", "Commands", ""},
    {"cmd.U", "Use", "Commands", ""},
    {"cmd.V", "Volume", "Commands", ""},
    {"cmd.W", "Wear for-", "Commands", ""},
    {"cmd.X", "X-it", "Commands", ""},
    {"cmd.Y", "Yell-", "Commands", ""},
    {"cmd.Z", "Ztats for-", "Commands", ""},
    {"vehicle.ship", "Ship", "Vehicles", "sails; fires broadsides (sprites ship_<dir>)"},
    {"vehicle.horse", "Horse", "Vehicles", "fast on land (sprites horse_east/west)"},
    {"vehicle.balloon", "Balloon", "Vehicles", "flies, drifts with the wind (sprite balloon)"},
    {"place.town", "town", "Places", "\"Enter town!\""},
    {"place.dungeon", "dungeon", "Places", "\"Enter dungeon!\""},
    {"word.gold", "gold", "Places", "the money word in shops and chests: \"costs 20 gold\""},
    {"page.weapons", "WEAPONS", "Pages", ""},
    {"page.armour", "ARMOR", "Pages", ""},
    {"page.equipment", "EQUIPMENT", "Pages", ""},
    {"page.items", "ITEMS", "Pages", ""},
    {"page.reagents", "REAGENTS", "Pages", ""},
    {"page.mixtures", "MIXTURES", "Pages", ""},
    {"msg.boardWhat", "Board what?", "Travel", ""},
    {"msg.exitFirst", "X-it first!", "Travel", ""},
    {"msg.exitWhat", "X-it what?", "Travel", ""},
    {"msg.landFirst", "Land first!", "Travel", ""},
    {"msg.alreadyAloft", "Already aloft!", "Travel", ""},
    {"msg.upWeGo", "Up we go!", "Travel", ""},
    {"msg.landed", "Landed.", "Travel", ""},
    {"msg.klimbWhat", "Klimb what?", "Travel", ""},
    {"msg.klimbFirst", "Klimb first!", "Travel", ""},
    {"msg.driftOnly", "Drift only!", "Travel", ""},
    {"msg.descendWhat", "Descend what?", "Travel", ""},
    {"msg.broadsides", "Broadsides only!", "Travel", ""},
    {"msg.windTurns", "The wind turns!", "Travel", ""},
    {"msg.mounted", "You are already mounted.", "Travel", ""},
    {"msg.horseBought", "She is yours. Ride well!", "Travel", ""},
    {"msg.noTorches", "No torches!", "Gear", ""},
    {"msg.lightFades", "The light fades.", "Gear", ""},
    {"msg.lightOut", "Your light goes out!", "Gear", ""},
    {"msg.noGems", "No gems!", "Gear", ""},
    {"msg.noKeys", "No keys!", "Gear", ""},
    {"msg.nothingToJimmy", "Nothing to jimmy!", "Gear", ""},
    {"msg.chestHolds", "The chest holds:", "Gear", ""},
    {"msg.chestEmpty", "It is empty.", "Gear", ""},
    {"msg.magicOrb", "{name} touches a magic orb!", "Gear", "{name} = member"},
    {"msg.starving", "Starving!!!", "Gear", ""},
    {"msg.foodOrAle", "Food or ale?", "Gear", "tavern question"},
    {"word.meal", "food", "Gear", "tavern option; its first letter is the key (shown \"F-food\")"},
    {"word.ale", "ale", "Gear", "tavern option; its first letter is the key (shown \"A-ale\")"},
    {"prompt.armour", "Armor:", "Gear", "Wear prompt (British modules: \"Armour:\")"},
    {"msg.armourRemoved", "Armor removed.", "Gear", "Wear + Enter"},
    {"prompt.forSpell", "For spell:", "Magic", ""},
    {"prompt.reagent", "Reagent:", "Magic", ""},
    {"prompt.spell", "Spell:", "Magic", ""},
    {"msg.notReagent", "Not a reagent!", "Magic", ""},
    {"msg.noSuchSpell", "No such spell!", "Magic", ""},
    {"msg.noneMixed", "None mixed!", "Magic", ""},
    {"msg.notEnoughMp", "Not enough MP!", "Magic", ""},
    {"msg.magicNegated", "Magic negated!", "Magic", ""},
    {"create.name", "What is your name?", "Creation", ""},
    {"create.sex", "{name}, are you male or female?", "Creation", "{name} = typed name; (M/F)? follows"},
    {"create.pickClass", "Choose your calling:", "Creation", "pick mode"},
    {"create.confirm", "{name}, you shall be a {sex} {class}.", "Creation",
     "{sex} = male/female, {class} = class name; stats follow"},
    {"create.begin", "Begin your journey (Y/N)?", "Creation", ""},
}};

// A JSON string gives its bare characters, since its JSON form would put quotes into the sentence.
// Other values, such as numbers, go in as compactText writes them.
std::string textForm(const Json& value) {
    return value.is_string() ? value.get<std::string>() : compactText(value);
}

// Replaces in place, left to right. `from` must not be empty, as an empty text matches at every
// position; call() passes at least the two braces. With "{name}" at 0 and the value "Mira", the
// next search starts at 4. Without that skip, a value containing "{name}" itself would be replaced
// forever.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::size_t at = text.find(from);
    while (at != std::string::npos) {
        text.replace(at, from.size(), to);
        // Continue after the inserted value so that it is never rescanned.
        at = text.find(from, at + to.size());
    }
}

} // namespace

// Keeps the overrides in the order given and does not check their keys against the defaults. If a
// key occurs twice, call() uses the first.
Terms::Terms(std::vector<std::pair<std::string, std::string>> overrides) : overrides_(std::move(overrides)) {}

// The span views a constant table with static lifetime, so callers may keep it. It has the page
// order, which byKey() loses.
std::span<const TermDef> Terms::defs() { return kDefs; }

// The map is built on the first call and kept; C++ runs the initializer of a local static once,
// even when threads arrive together. Its keys are views of the table's own text, which outlives
// the map.
const std::map<std::string_view, TermDef>& Terms::byKey() {
    static const std::map<std::string_view, TermDef> byKey = [] {
        std::map<std::string_view, TermDef> m;
        for (const TermDef& def : kDefs) m.emplace(def.key, def);
        return m;
    }();
    return byKey;
}

std::string Terms::call(std::string_view key, const TermVars& vars) const {
    std::string text;
    // A flag is needed because an override may be an empty text, which must still win over the
    // default.
    bool found = false;
    for (const auto& [k, v] : overrides_) {
        if (k == key) {
            text = v;
            found = true;
            break;
        }
    }
    if (!found) {
        const auto& defaults = byKey();
        const auto it = defaults.find(key);
        // An unknown key comes back as its own text, so a missing term shows up on screen as, say,
        // "msg.foo" and raises no error.
        text = it != defaults.end() ? std::string(it->second.text) : std::string(key);
    }
    // Overrides and defaults are filled alike. For create.confirm, name "Mira", sex "female" and
    // class "ranger" give "Mira, you shall be a female ranger." A placeholder without a variable
    // stays as written, and a variable without a placeholder changes nothing.
    for (const auto& [name, value] : vars) {
        replaceAll(text, "{" + name + "}", textForm(value));
    }
    return text;
}

} // namespace kestrune
