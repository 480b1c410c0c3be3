/*
 * Turns one table of words, with a row per term key and a column per setting, into the preset
 * lists that the rest of the editor reads. The first call of termPresets builds one TermPreset per
 * column, skipping null texts and reordering the sci-fi list, and keeps the result in a static
 * vector. termPreset searches that same vector and returns a pointer into it, and toJson turns one
 * preset into a JSON object. Nothing changes the vector after it is built, so references and
 * pointers to it stay good until the program's statics are destroyed.
 */
#include "kestrune_editor/doc/term_presets.hpp"

#include <algorithm>
#include <array>

namespace kestrune {

namespace {

// The position of a name here is its column in every row of kRows, so "pirate" at index 5 takes
// the sixth text of each row. Moving a name without moving its texts gives a setting another
// setting's words, and it also changes the order that termPresets promises. A new setting needs a
// larger size both here and in PresetRow::texts.
constexpr std::array<const char*, 8> kSettings = {"scifi",     "modern", "postapoc", "western",
                                                  "cyberpunk", "pirate", "horror",   "steampunk"};

// One term key with its text for each setting. A row given fewer than eight texts still compiles,
// because the rest of the array is filled with null, and the settings at the end then silently
// lose that term. Check the number of texts whenever a row is added or edited.
struct PresetRow {
    // Copied as it stands into the pair that goes into TermPreset::terms. Keep keys unique among
    // the rows: two rows with one key would put two entries in the list, while toJson would keep
    // only the later text.
    const char* key;
    // One text per setting, in the order of kSettings; null where the
    // setting keeps the engine's own word.
    std::array<const char*, 8> texts;
};

// Rows are in the order the presets list their words.
const PresetRow kRows[] = {
    {"cmd.B", {"Embark", "Get in", "Hop on", "Board", "Board", "Board", "Board", "Board"}},
    {"cmd.C", {"Channel", "Deploy", "Activate", "Uncork", "Run program", "Work charm", "Perform rite", "Activate"}},
    {"cmd.G",
     {"Get crate", "Get case", "Get stash", "Get strongbox", "Get cache", "Get booty", "Get coffer", "Get crate"}},
    {"cmd.H", {"Hunker down", nullptr, "Hunker down", "Hunker down", "Hide out", "Hole up", "Hide", "Take cover"}},
    {"cmd.I",
     {"Ignite lamp", "Flashlight on", "Light flare", "Light lantern", "Crack glowstick", "Light lantern",
      "Light candle", "Light lamp"}},
    {"cmd.J",
     {"Hack lock-", "Pick lock-", "Pry open-", "Pick lock-", "Bypass-", "Pick lock-", "Turn key-", "Pick lock-"}},
    {"cmd.K", {"Lift off", "Climb", "Climb", "Climb", "Climb", "Climb", "Climb", "Climb"}},
    {"cmd.M", {"Synthesize", "Assemble", "Tinker", "Brew", "Compile", "Mix charm", "Prepare", "Assemble"}},
    {"cmd.P",
     {"Scan", "Peek at map", "Pore over map", "Read survey map", "Sat uplink", "Read sea chart", "Study old map",
      "Aerial survey"}},
    {"cmd.X", {"Exit craft", "Exit vehicle", "Get off", "Dismount", "Get out", "Disembark", "Dismount", "Disembark"}},
    {"vehicle.ship",
     {"Shuttle", "Speedboat", "Junk boat", "Riverboat", "Hydrofoil", "Sloop", "Rowboat", "Steam launch"}},
    {"vehicle.horse", {"Hover-bike", "Car", "Buggy", "Horse", "Motorbike", "Donkey", "Horse", "Velocipede"}},
    {"vehicle.balloon",
     {"Skiff", "Helicopter", "Ultralight", "Balloon", "Flying car", "Balloon", "Balloon", "Airship"}},
    {"place.town", {"colony", "city", "settlement", "town", "district", "port", "village", "city"}},
    {"place.dungeon", {"complex", "hideout", "ruin", "mine", "facility", "cave", "crypt", "works"}},
    {"word.gold", {"credits", "dollars", "scrap", "dollars", "creds", "doubloons", "shillings", "crowns"}},
    {"page.armour", {"SUITS", "OUTFITS", "ARMOR", "DUDS", "ARMOR", "GARB", "ATTIRE", "ATTIRE"}},
    {"page.equipment", {"GEAR", "KIT", "KIT", "GEAR", "GEAR", "KIT", "KIT", "KIT"}},
    {"page.items", {nullptr, nullptr, "STUFF", "GOODS", "STUFF", "PLUNDER", "EFFECTS", "EFFECTS"}},
    {"page.reagents", {"COMPOUNDS", "PARTS", "SALVAGE", "HERBS", "SHARDS", "STORES", "RELICS", "PARTS"}},
    {"page.mixtures", {"STIMS", "GADGETS", "GADGETS", "TONICS", "PROGRAMS", "CHARMS", "RITES", "DEVICES"}},
    {"msg.boardWhat",
     {"No craft here!", "No vehicle here!", "Nothing to ride!", "Nothing to ride!", "Nothing to ride!",
      "Nothing to board!", "Nothing to board!", "Nothing to board!"}},
    {"msg.exitFirst",
     {"Exit craft first!", "Get out first!", "Get off first!", "Dismount first!", "Get out first!", "Disembark first!",
      "Dismount first!", "Disembark first!"}},
    {"msg.exitWhat",
     {"Exit what?", "Exit what?", "Get off what?", "Dismount what?", "Get out of what?", "Disembark from what?",
      "Dismount what?", "Disembark from what?"}},
    {"msg.landFirst",
     {nullptr, nullptr, "Land first!", "Land first!", "Land first!", "Land first!", "Land first!", "Moor first!"}},
    {"msg.alreadyAloft",
     {nullptr, "Already airborne!", "Already airborne!", "Already aloft!", "Already airborne!", "Already aloft!",
      "Already aloft!", "Already airborne!"}},
    {"msg.upWeGo",
     {"Lifting off!", "Lift off!", "Engine sputters... airborne!", "Up, up and away!", "Thrusters hum... airborne!",
      "Cast off... aloft!", "Into the night sky...", "Propellers whirr... aloft!"}},
    {"msg.landed",
     {nullptr, "Touchdown.", "Bumpy landing.", "Down with a bump.", "Touchdown.", "Down in the sand.",
      "Down in the fog.", "Moored."}},
    {"msg.klimbWhat",
     {"Lift what?", "Climb what?", "Climb what?", "Climb what?", "Climb what?", "Climb what?", "Climb what?",
      "Climb what?"}},
    {"msg.klimbFirst",
     {"Lift off first!", "Climb first!", "Climb first!", "Climb first!", "Climb first!", "Climb first!", "Climb first!",
      "Climb first!"}},
    {"msg.driftOnly",
     {nullptr, "Autopilot only!", "Glide only!", "Drift only!", "Autopilot only!", "Drift only!", "Drift only!",
      "Drift only!"}},
    {"msg.broadsides",
     {"Side guns only!", "Side guns only!", "Side guns only!", "Side guns only!", "Side guns only!", "Broadsides only!",
      "Side guns only!", "Side guns only!"}},
    {"msg.windTurns",
     {"The solar wind shifts!", "The wind shifts!", "The dust wind shifts!", "The prairie wind shifts!",
      "The smog wind shifts!", "The trade wind veers!", "A cold wind turns!", "The wind veers!"}},
    {"msg.mounted",
     {nullptr, "You are already driving.", "You are already driving.", "You are already riding.",
      "You are already riding.", "You are already riding.", "You are already riding.", "You are already riding."}},
    {"msg.horseBought",
     {"She is yours. Fly safe!", "The keys are yours. Drive safe!", "She runs on anything. Keep her fed!",
      "She is yours, partner. Ride easy!", "Full charge, no questions. Ride fast!",
      "Stubborn but sure-footed. Mind the kicks!", "Black as pitch, and fearless. Ride fast!",
      "Boiler stoked, brass polished. Pedal hard!"}},
    {"msg.noTorches",
     {"No lamp cells!", "No batteries!", "No flares!", "No lantern oil!", "No glowsticks!", "No lantern oil!",
      "No candles!", "No lamp oil!"}},
    {"msg.lightFades",
     {"The lamp dims.", "The flashlight dims.", "The flare sputters.", "The lantern gutters.", "The glowstick dims.",
      "The lantern gutters.", "The candle flickers.", "The lamp dims."}},
    {"msg.lightOut",
     {"Your lamp dies!", "Your flashlight dies!", "Your flare burns out!", "Your lantern goes out!",
      "Your glowstick dies!", "Your lantern goes out!", "Your candle gutters out!", "Your lamp goes out!"}},
    {"msg.noGems",
     {"No scan probes!", "No city maps!", "No old maps!", "No survey maps!", "No sat uplinks!", "No sea charts!",
      "No old maps!", "No aerial surveys!"}},
    {"msg.noKeys",
     {"No keycards!", "No lockpicks!", "No crowbars!", "No lockpicks!", "No bypass chips!", "No lockpicks!",
      "No skeleton keys!", "No lockpicks!"}},
    {"msg.nothingToJimmy",
     {"Nothing to hack!", "Nothing to pick!", "Nothing to pry!", "Nothing to pick!", "Nothing to bypass!",
      "Nothing to pick!", "Nothing to unlock!", "Nothing to pick!"}},
    {"msg.chestHolds",
     {"The crate holds:", "The case holds:", "The stash holds:", "The strongbox holds:", "The cache holds:",
      "The chest holds:", "The coffer holds:", "The crate holds:"}},
    {"msg.chestEmpty",
     {nullptr, nullptr, "Picked clean.", "Cleaned out.", "Wiped clean.", "Already plundered.", "Empty as a grave.",
      "Nothing but straw."}},
    {"msg.magicOrb",
     {"{name} touches a power core!", "{name} touches a live power core!", "{name} touches a glowing core!",
      "{name} touches a glittering nugget!", "{name} touches a humming core!", "{name} touches a shining pearl!",
      "{name} touches a glowing crystal!", "{name} touches a humming aether core!"}},
    {"msg.starving",
     {"Out of rations!!!", nullptr, "Starving!!!", "Starving!!!", "Starving!!!", "Starving!!!", "Starving!!!",
      "Starving!!!"}},
    {"msg.foodOrAle",
     {"Rations or drinks?", "Food or drinks?", "Grub or brew?", "Grub or a drink?", "Noodles or a drink?",
      "Biscuit or grog?", "Supper or a brandy?", "Pie or a stout?"}},
    {"word.meal", {nullptr, nullptr, nullptr, nullptr, nullptr, "biscuit", "supper", "pie"}},
    {"word.ale", {nullptr, nullptr, nullptr, nullptr, nullptr, "grog", "brandy", "stout"}},
    {"prompt.forSpell",
     {"For stim:", "For gadget:", "For gadget:", "For tonic:", "For program:", "For charm:", "For rite:",
      "For device:"}},
    {"prompt.reagent", {"Compound:", "Part:", "Salvage:", "Herb:", "Shard:", "Store:", "Relic:", "Part:"}},
    {"prompt.spell", {"Stim:", "Gadget:", "Gadget:", "Tonic:", "Program:", "Charm:", "Rite:", "Device:"}},
    {"msg.notReagent",
     {"Not a compound!", "Not a part!", "Not salvage!", "Not an herb!", "Not a shard!", "Not ship stores!",
      "Not a relic!", "Not a part!"}},
    {"msg.noSuchSpell",
     {"No such stim!", "No such gadget!", "No such gadget!", "No such tonic!", "No such program!", "No such charm!",
      "No such rite!", "No such device!"}},
    {"msg.noneMixed",
     {"None made!", "None built!", "None built!", "None brewed!", "None compiled!", "None mixed!", "None prepared!",
      "None assembled!"}},
    {"msg.notEnoughMp",
     {"Not enough PSI!", "Not enough TECH!", "Not enough charge!", "Not enough wits!", "Not enough RAM!",
      "Not enough luck!", "Not enough will!", "Not enough steam!"}},
    {"msg.magicNegated",
     {"Psionics jammed!", "Jammed!", "Gadgets jammed!", "Tonics fizzle!", "Signal jammed!", "Charms fail!",
      "The rites fail!", "Devices jammed!"}},
};

// The sci-fi words were written in a slightly different order: the jimmy
// message before the keys message, and the money word last. Kept, because
// modules made from the sci-fi template hold their terms in this order.
std::vector<std::pair<std::string, std::string>> scifiOrder(std::vector<std::pair<std::string, std::string>> terms) {
    // Finds an entry by its key, or terms.end() when the key is absent. The result marks a
    // position in the vector and not an entry, so after a rotate it may stand on a different
    // entry.
    const auto at = [&terms](std::string_view key) {
        return std::find_if(terms.begin(), terms.end(), [key](const auto& entry) { return entry.first == key; });
    };
    // A rotate by one takes the money entry out and puts it last, while the entries behind it each
    // move up one place and keep their order. In the sci-fi list it stands at index 15, so
    // "page.armour" takes index 15 and "word.gold" ends up after "msg.magicNegated". If it were
    // last already, the rotate would change nothing.
    const auto gold = at("word.gold");
    if (gold != terms.end()) std::rotate(gold, gold + 1, terms.end());
    // Looked up only after the rotate above. Both messages stand behind the money word in the
    // table, so positions taken earlier would now be one entry too far on.
    const auto keys = at("msg.noKeys");
    const auto jimmy = at("msg.nothingToJimmy");
    // Moves the jimmy entry to just before the keys entry and shifts those from the keys entry
    // onward back by one. The two rows are neighbours in the table, so this is a plain swap. With
    // rows A and B between them, keys, A, B, jimmy would become jimmy, keys, A, B. The test jimmy
    // > keys leaves a list alone that already has the wanted order, and it also keeps the range
    // given to rotate valid.
    if (keys != terms.end() && jimmy != terms.end() && jimmy > keys) std::rotate(keys, jimmy, jimmy + 1);
    return terms;
}

// Reads the table column by column, so each preset lists its terms in row order. The presets come
// out in the order of kSettings.
std::vector<TermPreset> buildPresets() {
    std::vector<TermPreset> presets;
    for (std::size_t column = 0; column < kSettings.size(); ++column) {
        TermPreset preset{kSettings[column], {}};
        for (const PresetRow& row : kRows) {
            // A null text adds no entry at all, not an empty one, so the key is missing from the
            // preset. For "cmd.H" the modern column is null, so the modern preset has no "cmd.H",
            // while the sci-fi one has "Hunker down". The test must also come first because a
            // std::string cannot be made from a null pointer.
            if (row.texts[column] != nullptr) preset.terms.emplace_back(row.key, row.texts[column]);
        }
        // Only this list is reordered, and the other seven keep the row order. The list is moved
        // into the function and assigned back, so its strings are not copied on the way.
        if (preset.setting == "scifi") preset.terms = scifiOrder(std::move(preset.terms));
        presets.push_back(std::move(preset));
    }
    return presets;
}

} // namespace

// Adds the keys in list order, so the order in the written object depends on Json keeping the
// order of insertion. Terms that the setting leaves out do not appear, not even as null.
Json TermPreset::toJson() const {
    Json object = Json::object();
    for (const auto& [key, text] : terms) object[key] = text;
    return object;
}

const std::vector<TermPreset>& termPresets() {
    // Built once, on the first call, and the language makes that safe when several threads call at
    // the same time. Later calls return the same vector, which is what lets termPreset hand out
    // pointers into it.
    static const std::vector<TermPreset> presets = buildPresets();
    return presets;
}

// The name must match exactly, including case: "Pirate" finds nothing, "pirate" finds the sixth
// preset. The caller does not own the result and must test it for null, since "fantasy" has no
// column in the table.
const TermPreset* termPreset(std::string_view setting) {
    for (const TermPreset& preset : termPresets()) {
        if (preset.setting == setting) return &preset;
    }
    return nullptr;
}

} // namespace kestrune
