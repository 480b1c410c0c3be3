/*
 * Pins down the contents of the plot packs of the eight settings other than fantasy and tries the
 * shared pack checks on both sound and spoiled data. Most tests walk the same list of styles,
 * fetch each pack by name and compare it with literal tables, so a deliberate change to a pack's
 * lists, slot keys or sampled texts has to be made in those tables too. Slot texts are read
 * through one lookup that falls back on the common lines, while the tests that care about which
 * slots a pack has itself look at its lines directly. The last test edits a private copy of one
 * pack, which proves that the checks do report faults and do not just return empty lists.
 */
#include "kestrune_engine/gen/plot_pack_styles.hpp"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kestrune_engine/gen/folk_pack.hpp"
#include "tests/kestrune_engine/gen/plot_pack_checks.hpp"

using kestrune::PlotPack;
using kestrune::settingPlotPack;

namespace {

// Every name here must have a pack, because the tests pass each one to packOf or assert that the
// lookup is not null. Fantasy is left out on purpose: settingPlotPack gives null for it, so it is
// added to a copy only where plotPackFor does the lookup.
const std::vector<std::string_view> kStyles = {"scifi",   "modern", "postapoc", "cyberpunk",
                                               "western", "pirate", "horror",   "steampunk"};

// Turns a null lookup into an exception that names the style, so a test fails with a readable
// message and does not go on to dereference null. The reference is to the shared pack, not a copy;
// a test that wants to change a pack must copy it first.
const PlotPack& packOf(std::string_view style) {
    const PlotPack* pack = settingPlotPack(style);
    if (pack == nullptr) throw std::runtime_error("no plot pack for " + std::string(style));
    return *pack;
}

// The slot texts every pack falls back on.
const kestrune::PlotLines& commonLines() {
    return kestrune::commonPlotLines();
}

// Scans from the front and returns the first entry with the key, or null if there is none. The
// pointer leads into `lines` itself, so it is good only as long as that list lives and is not
// changed.
const std::vector<std::string>* find(const kestrune::PlotLines& lines, std::string_view key) {
    for (const auto& entry : lines) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

// Wraps the member call in a free function of the shape PlotSlotLookup asks for, so the same
// lookup serves the direct comparisons here and plotPackPlaceholderFaults. What comes back may be
// the common texts, so a match here does not prove that the pack has the slot itself.
std::vector<std::string> slotOf(const PlotPack& pack, std::string_view key) {
    return pack.slot(key);
}

// Puts each field in double quotes and joins them with a comma and a space, so {"Null Core",
// "core"} becomes "Null Core", "core" with the quotes kept. An empty list gives an empty string.
// Quotes inside a field are not escaped, which matters only if an entry ever contains one.
std::string quoted(const std::vector<std::string>& fields) {
    std::string out;
    for (const std::string& field : fields) {
        // Testing `out` works as a first-field test because even an empty field adds its two quote
        // marks, so the separator is skipped once only.
        if (!out.empty()) out += ", ";
        out += "\"" + field + "\"";
    }
    return out;
}

// Flattens a list of structs into one string: `fields` picks the members to show, quoted joins
// them, and "; " stands between entries. One string comparison then covers names, count and order
// at once, and a failure prints both lists in full. Members that `fields` leaves out are not
// compared at all, so a new member has to be added to the lambda and to the tables.
template <typename T, typename Fields>
std::string listed(const std::vector<T>& entries, Fields fields) {
    std::string out;
    for (const T& entry : entries) {
        if (!out.empty()) out += "; ";
        out += quoted(fields(entry));
    }
    return out;
}

// Treats each plain string as an entry with a single field, which puts "; " between entries. The
// call inside has two arguments and so picks the template above; it does not call itself again.
std::string listed(const std::vector<std::string>& entries) {
    return listed(entries, [](const std::string& text) { return std::vector<std::string>{text}; });
}

// Shows the name and then the stem. Shards, fetch items and bounty items share this entry type, so
// they share this form in the tables.
std::string things(const std::vector<kestrune::PlotThing>& entries) {
    return listed(entries, [](const kestrune::PlotThing& t) { return std::vector<std::string>{t.name, t.stem}; });
}

// The keys of the fantasy pack's own slots, in order.
const std::vector<std::string> kFantasyKeys = {
    "intro.land", "intro.defeat", "intro.recover", "intro.rescue", "intro.seal", "intro.seal_none", "intro.arrival",
    "victory.1", "victory.defeat", "victory.recover", "victory.rescue", "victory.2", "victory.3", "defeat.1",
    "defeat.2", "ruler.look", "ruler.job", "ruler.quest.defeat", "ruler.quest.recover", "ruler.quest.rescue",
    "ruler.seal", "ruler.seal_none", "ruler.won.defeat", "ruler.won.recover", "ruler.won.rescue", "ruler.wait",
    "sage.look", "sage.job", "sage.job_none", "key.use", "shard.use", "sage.seal", "sage.forge", "sage.have",
    "sage.hoard", "sage.fetch", "sage.word", "keeper.look", "keeper.job", "keeper.ask", "keeper.trade", "keeper.done",
    "warden.look", "warden.job", "warden.ask", "warden.give", "warden.done", "hermit.look", "hermit.job",
    "hermit.tell", "side.fetch.ask", "side.bounty.ask", "side.yes", "seal.look", "seal.open", "find.shard",
    "find.item", "find.trophy", "find.relic", "find.captive", "captive.look", "captive.job",
};

} // namespace

// Checks identity by address: two lookups of one style must give the same object, and no two
// styles may share one.
TEST(PlotPackStyles, EachOtherSettingHasOnePackBuiltOnce) {
    std::set<const PlotPack*> seen;
    for (const std::string_view style : kStyles) {
        const PlotPack* pack = settingPlotPack(style);
        ASSERT_NE(pack, nullptr) << style;
        // A second lookup has to return the same address. Building a new pack on each call would
        // fail here, even if the contents were equal.
        EXPECT_EQ(settingPlotPack(style), pack) << style;
        // The insert fails if an earlier style already gave this address, which catches two names
        // wired to the same pack.
        EXPECT_TRUE(seen.insert(pack).second) << style;
    }
    // Names are matched exactly: a capital letter, a trailing space, the empty name and an unknown
    // setting all give null, with no fallback to another pack. Fantasy belongs in this list
    // because its pack is not one of those this function serves.
    for (const std::string_view style : {"fantasy", "", "medieval", "Scifi", "scifi "}) {
        EXPECT_EQ(settingPlotPack(style), nullptr) << '"' << style << '"';
    }
}

// Compares each list with its flattened form, so swapping two entries fails just as a changed word
// does. Texts too long to repeat here, such as those of relics and trophies, are only checked for
// being present.
TEST(PlotPackStyles, ListsHoldTheSettingsEntriesInOrder) {
    struct Row {
        std::string_view style;
        // The rows fill these members by position and they are all strings, so two values given in
        // the wrong order still compile and only show up as failed comparisons.
        std::string villains, crimes, relics, captiveRoles, seals, shards, fetchItems, bountyItems, words, sealWords;
    };
    // Neighbouring raw string pieces join into one string, and a piece that is followed by another
    // must end with the separator and its space. The first scifi piece ends in "; " so that "the
    // Iron Hive" follows it just as listed would write it; dropping that space breaks the
    // comparison.
    const Row rows[] = {
        {"scifi",
         R"("the Null Signal", "Null Core", "monster_eye_beast"; )"
         R"("the Iron Hive", "Hive Core", "monster_giant_spider"; )"
         R"("the Pale Admiral", "Admiral Insignia", "monster_dark_mage"; )"
         R"("the Glass Leviathan", "Leviathan Eye", "monster_dragon"; )"
         R"("the Silent Engine", "Engine Heart", "monster_skeleton"; )"
         R"("the Cinder Psion", "Psion Circlet", "monster_ghost")",
         R"("has woken in {final} and its machines stalk every route of {region}"; )"
         R"("has seized {final}, and its raiders hit the outer domes by night"; )"
         R"("came online in {final} last cycle, and since then no convoy crosses {region} safely")",
         R"("the Terraform Core", "terraform"; "the First Beacon", "beacon"; "the Gene Archive", "archive"; )"
         R"("the Charter Drive", "charter"; "the Jump Chart", "jump")",
         R"("the chief medic of {hub}"; "the governor's heir"; "the colony engineer of {hub}"; )"
         R"("the comms officer of {hub}")",
         R"("the Quarantine Field", "Override", "quarantine"; "the Blast Doors", "Bypass", "doors"; )"
         R"("the Lockdown Grid", "Lockdown", "lockdown"; "the Ion Barrier", "Ion", "barrier")",
         R"("Alpha Fragment", "alpha"; "Beta Fragment", "beta"; "Gamma Fragment", "gamma"; )"
         R"("Delta Fragment", "delta"; "Sigma Fragment", "sigma"; "Omega Fragment", "omega")",
         R"("family holo", "holo"; "service medal", "medal"; "data slate", "slate"; "lucky dice", "dice"; )"
         R"("helmet camera", "camera"; "music chip", "chip")",
         R"("raider insignia", "insignia"; "crawler mandible", "mandible"; "drone core", "core"; )"
         R"("gang transponder", "transponder")",
         R"("fragment", "keycard", "assemble", "problem")",
         R"("lockdown", "doors", "barrier")"},
        {"modern",
         R"("the Grey Broker", "Broker Ledger", "monster_dark_mage"; "the Silver Fox", "Fox Ring", "monster_rogue"; )"
         R"("the Quiet Man", "Quiet Pistol", "monster_skeleton"; "the Harbor King", "Harbor Keys", "monster_troll"; )"
         R"("the Black Orchid", "Orchid Brooch", "monster_dark_mage"; )"
         R"("the Red Director", "Director File", "monster_dragon")",
         R"("runs everything from {final}, and its people own every street of {region}"; )"
         R"("has taken over {final} and sells {region} piece by piece to the highest bidder"; )"
         R"("set up shop in {final} last winter, and since then people in {region} keep disappearing")",
         R"("the Witness Tapes", "tapes"; "the Cipher Book", "cipher"; "the Founder Bonds", "bonds"; )"
         R"("the Prototype Drive", "prototype"; "the City Ledger", "ledger")",
         R"("the mayor's heir"; "a reporter from {hub}"; "the best doctor in {hub}"; "a witness from {hub}")",
         R"("the Steel Shutter", "Shutter", "shutter"; "the Alarm Net", "Alarm", "alarm"; )"
         R"("the Vault Door", "Vault", "vault"; "the Guard Post", "Gate", "post")",
         R"("Red Code Piece", "red"; "Blue Code Piece", "blue"; "Green Code Piece", "green"; )"
         R"("Gold Code Piece", "gold"; "White Code Piece", "white"; "Black Code Piece", "black")",
         R"("pocket watch", "watch"; "wedding ring", "ring"; "photo album", "album"; "war medal", "medal"; )"
         R"("lucky lighter", "lighter"; "old camera", "camera")",
         R"("gang jacket", "jacket"; "smuggler manifest", "manifest"; "crew patch", "patch"; "stolen badge", "badge")",
         R"("piece", "code", "decrypt", "problem")",
         R"("lock", "security", "way")"},
        {"postapoc",
         R"("the Rust Baron", "Baron Helm", "monster_dark_mage"; "the Ash Mother", "Ash Mask", "monster_ghost"; )"
         R"("the Iron Behemoth", "Behemoth Plate", "monster_troll"; )"
         R"("the Glow King", "Glow Crown", "monster_zombie"; "the War Rig", "Rig Wheel", "monster_dragon"; )"
         R"("the Scorpion Queen", "Queen Sting", "monster_giant_spider")",
         R"("rules {final} and its raiders take water from every well in {region}"; )"
         R"("has taken {final}, and its gangs burn the farms of {region} by night"; )"
         R"("crawled out of {final} last summer, and since then no caravan crosses {region}")",
         R"("the Water Purifier", "purifier"; "the Seed Bank", "seeds"; "the Fusion Cell", "fusion"; )"
         R"("the Old Radio", "radio"; "the Medicine Chest", "medicine")",
         R"("the doc of {hub}"; "the water boss of {hub}"; "the best mechanic in {hub}"; )"
         R"("the radio operator of {hub}")",
         R"("the Blast Gate", "Gate", "gate"; "the Scrap Wall", "Wall", "wall"; "the Rad Fence", "Fence", "fence"; )"
         R"("the Bunker Door", "Bunker", "bunker")",
         R"("Copper Coil", "copper"; "Glass Valve", "valve"; "Steel Gear", "gear"; "Fuse Plug", "fuse"; )"
         R"("Magnet Core", "magnet"; "Circuit Board", "circuit")",
         R"("family photo", "photo"; "music box", "music"; "dog tags", "tags"; "old compass", "compass"; )"
         R"("toy robot", "robot"; "wind-up watch", "watch")",
         R"("raider flag", "flag"; "scorpion claw", "claw"; "gang mask", "mask"; "war drum", "drum")",
         R"("part", "key", "build", "problem")",
         R"("gate", "barricade", "fence")"},
        {"western",
         R"("the Black Hat", "Black Hat", "monster_dark_mage"; "the Iron Jack", "Jack Revolver", "monster_rogue"; )"
         R"("the Rattlesnake Kid", "Kid Rattle", "monster_rogue"; "the Dust Devil", "Devil Spurs", "monster_ghost"; )"
         R"("the Grizzly King", "Grizzly Claw", "monster_troll"; "the Bone Rider", "Rider Skull", "monster_skeleton")",
         R"("holes up in {final} and its gang robs every stage in {region}"; )"
         R"("took over {final}, and its riders burn the ranches of {region} by night"; )"
         R"("rode out of {final} last spring, and since then no wagon crosses {region} safely")",
         R"("the Town Deed", "deed"; "the Mine Payroll", "payroll"; "the Founder Bell", "bell"; )"
         R"("the Water Rights", "rights"; "the Golden Spike", "spike")",
         R"("the doctor of {hub}"; "the mayor's eldest"; "the schoolteacher of {hub}"; "the banker's heir")",
         R"("the Iron Gate", "Gate", "gate"; "the Rock Slide", "Blasting", "slide"; )"
         R"("the Bank Vault", "Vault", "vault"; "the Chained Door", "Chain", "chain")",
         R"("Brass Key Piece", "brass"; "Iron Key Piece", "iron"; "Silver Key Piece", "silver"; )"
         R"("Copper Key Piece", "copper"; "Tin Key Piece", "tin"; "Steel Key Piece", "steel")",
         R"("pocket watch", "watch"; "family Bible", "bible"; "silver locket", "locket"; "harmonica", "harmonica"; )"
         R"("wedding ring", "ring"; "pearl revolver", "revolver")",
         R"("outlaw bandana", "bandana"; "wanted poster", "poster"; "coyote pelt", "pelt"; "gang brand", "brand")",
         R"("piece", "key", "smith", "trouble")",
         R"("gate", "door", "chain")"},
        {"cyberpunk",
         R"("the Chrome Saint", "Saint Halo", "monster_skeleton"; )"
         R"("the Black Daemon", "Daemon Core", "monster_ghost"; )"
         R"("the Glass Widow", "Widow Chip", "monster_giant_spider"; )"
         R"("the Velvet Hand", "Velvet Ring", "monster_dark_mage"; )"
         R"("the Iron Shogun", "Shogun Mask", "monster_troll"; "the Red Swarm", "Swarm Queen", "monster_slime")",
         R"("runs {final} and its gangs own every block of {region}"; )"
         R"("has taken {final}, and its drones hunt the streets of {region} by night"; )"
         R"("woke up inside {final} last month, and since then the net of {region} is not safe")",
         R"("the Root Key", "root"; "the Memory Vault", "memory"; "the Clean Code", "clean"; )"
         R"("the Founder Chip", "founder"; "the Cure Formula", "cure")",
         R"("the street doc of {hub}"; "the best netrunner in {hub}"; "the gang boss's kid"; "a reporter from {hub}")",
         R"("the Black Ice", "Icebreaker", "ice"; "the Corp Firewall", "Firewall", "firewall"; )"
         R"("the Blast Shutter", "Shutter", "shutter"; "the Bio Lock", "Bioprint", "lock")",
         R"("Kilo Fragment", "kilo"; "Mega Fragment", "mega"; "Giga Fragment", "giga"; "Tera Fragment", "tera"; )"
         R"("Peta Fragment", "peta"; "Exa Fragment", "exa")",
         R"("memory chip", "chip"; "cyber eye", "eye"; "vintage deck", "deck"; "family holo", "holo"; )"
         R"("lucky charm", "charm"; "old pistol", "pistol")",
         R"("gang colors", "colors"; "drone brain", "brain"; "corp badge", "badge"; "ganger tag", "tag")",
         R"("fragment", "key", "compile", "problem")",
         R"("ice", "firewall", "lock")"},
        {"pirate",
         R"("the Crimson Corsair", "Corsair Hat", "monster_dark_mage"; )"
         R"("the Drowned Captain", "Drowned Hook", "monster_zombie"; )"
         R"("the Bone Admiral", "Admiral Sword", "monster_skeleton"; )"
         R"("the Sea Witch", "Witch Pearl", "monster_ghost"; "the Deep Maw", "Maw Tooth", "monster_kraken"; )"
         R"("the Iron Shark", "Shark Fin", "monster_sea_serpent")",
         R"("holds {final} and its ships take every merchant in {region}"; )"
         R"("has taken {final}, and its crews raid the villages of {region} by night"; )"
         R"("came up out of {final} last season, and since then no ship sails {region} safely")",
         R"("the Governor Seal", "governor"; "the Sunstone Compass", "compass"; "the Harbor Bell", "bell"; )"
         R"("the Pearl Chalice", "chalice"; "the Charter Chest", "charter")",
         R"("the governor's heir"; "the harbor master of {hub}"; "the ship's surgeon of {hub}"; )"
         R"("the best navigator in {hub}")",
         R"("the Iron Chain", "Chain", "chain"; "the Teeth Reef", "Reef", "reef"; "the Fog Wall", "Fog", "fog"; )"
         R"("the Sunken Gate", "Gate", "gate")",
         R"("North Chart Piece", "north"; "South Chart Piece", "south"; "East Chart Piece", "east"; )"
         R"("West Chart Piece", "west"; "Center Chart Piece", "center"; "Margin Chart Piece", "margin")",
         R"("brass spyglass", "spyglass"; "scrimshaw tooth", "scrimshaw"; "silver locket", "locket"; )"
         R"("ship in a bottle", "bottle"; "lucky coin", "coin"; "captain's log", "log")",
         R"("black flag", "flag"; "pirate earring", "earring"; "boarding axe", "axe"; "ship's bell", "bell")",
         R"("piece", "chart", "join", "trouble")",
         R"("reef", "chain", "way")"},
        {"horror",
         R"("the Pale Countess", "Countess Ring", "monster_dark_mage"; )"
         R"("the Hollow Saint", "Saint Mask", "monster_ghost"; "the Grave Hound", "Hound Fang", "monster_wolf"; )"
         R"("the Thing Below", "Black Eye", "monster_dragon"; )"
         R"("the Bone Bishop", "Bishop Crook", "monster_skeleton"; )"
         R"("the Rotting Prince", "Prince Crown", "monster_zombie")",
         R"("has woken in {final} and its creatures prowl every lane of {region}"; )"
         R"("has taken {final}, and its servants take people from their beds in {region} by night"; )"
         R"("rose from {final} last winter, and since then no one in {region} is safe after dark")",
         R"("the Saint Bones", "bones"; "the Silver Bell", "bell"; "the Blessed Mirror", "mirror"; )"
         R"("the Church Plate", "plate"; "the Elder Candle", "candle")",
         R"("the young priest of {hub}"; "the mayor's heir"; "the doctor of {hub}"; "the bell-ringer of {hub}")",
         R"("the Iron Door", "Iron", "door"; "the Black Gate", "Gate", "gate"; "the Bone Seal", "Bone", "seal"; )"
         R"("the Thorn Hedge", "Thorn", "hedge")",
         R"("Saint Finger", "finger"; "Holy Nail", "nail"; "Silver Thread", "thread"; "Ash Candle", "ash"; )"
         R"("Wax Seal", "wax"; "Prayer Bead", "bead")",
         R"("silver locket", "locket"; "porcelain doll", "doll"; "wedding ring", "ring"; "pocket watch", "watch"; )"
         R"("prayer book", "prayer"; "family portrait", "portrait")",
         R"("cult medallion", "medallion"; "werewolf pelt", "pelt"; "grave robber spade", "spade"; )"
         R"("black candle", "candle")",
         R"("relic", "key", "bless", "sorrow")",
         R"("seal", "door", "gate")"},
        {"steampunk",
         R"("the Brass Tyrant", "Tyrant Gear", "monster_troll"; )"
         R"("the Clockwork Duke", "Duke Monocle", "monster_skeleton"; )"
         R"("the Smoke Baroness", "Baroness Fan", "monster_dark_mage"; )"
         R"("the Iron Leviathan", "Leviathan Valve", "monster_dragon"; )"
         R"("the Galvanic Doctor", "Doctor Coil", "monster_dark_mage"; )"
         R"("the Aether Phantom", "Phantom Lamp", "monster_ghost")",
         R"("has taken over {final} and its machines stalk every street of {region}"; )"
         R"("rules from {final}, and its agents sabotage the works of {region} by night"; )"
         R"("came out of {final} last winter, and since then the airships do not fly over {region}")",
         R"("the Great Regulator", "regulator"; "the Aether Lens", "lens"; "the Patent Box", "patent"; )"
         R"("the Master Clock", "clock"; "the Difference Drum", "drum")",
         R"("the chief engineer of {hub}"; "the inventor of {hub}"; "the mayor's heir"; "a reporter from {hub}")",
         R"("the Pressure Door", "Pressure", "door"; "the Iron Portcullis", "Portcullis", "portcullis"; )"
         R"("the Steam Wall", "Steam", "wall"; "the Clockwork Lock", "Clockwork", "lock")",
         R"("Brass Cog", "brass"; "Copper Cog", "copper"; "Silver Cog", "silver"; "Iron Cog", "iron"; )"
         R"("Gold Cog", "gold"; "Steel Cog", "steel")",
         R"("pocket watch", "watch"; "music box", "music"; "silver locket", "locket"; )"
         R"("brass telescope", "telescope"; "patent medal", "medal"; "clockwork bird", "bird")",
         R"("gang armband", "armband"; "automaton head", "head"; "saboteur wrench", "wrench"; )"
         R"("anarchist pamphlet", "pamphlet")",
         R"("cog", "key", "assemble", "trouble")",
         R"("gate", "door", "lock")"},
    };
    for (const Row& row : rows) {
        // The comparisons below carry no message of their own, so this trace is what tells which
        // setting a failure belongs to.
        SCOPED_TRACE(row.style);
        const PlotPack& pack = packOf(row.style);
        // The trophy's own text is not among the fields, so its wording can change without
        // touching the table; further down it only has to be non-empty.
        EXPECT_EQ(listed(pack.villains,
                         [](const kestrune::PlotVillain& v) {
                             return std::vector<std::string>{v.name, v.trophy, v.sprite};
                         }),
                  row.villains);
        EXPECT_EQ(listed(pack.crimes), row.crimes);
        EXPECT_EQ(listed(pack.relics,
                         [](const kestrune::PlotRelic& r) {
                             return std::vector<std::string>{r.name, r.stem};
                         }),
                  row.relics);
        EXPECT_EQ(listed(pack.captiveRoles), row.captiveRoles);
        // The stem stands between the name and the word. For the first scifi seal the row reads
        // "the Quarantine Field", "Override", "quarantine", and it is the stem that later gives
        // the key its name, Override Keycard.
        EXPECT_EQ(listed(pack.seals,
                         [](const kestrune::PlotSeal& s) {
                             return std::vector<std::string>{s.name, s.stem, s.word};
                         }),
                  row.seals);
        EXPECT_EQ(things(pack.shards), row.shards);
        EXPECT_EQ(things(pack.fetchItems), row.fetchItems);
        EXPECT_EQ(things(pack.bountyItems), row.bountyItems);
        // Four single members are gathered into one row value in this fixed order, so for scifi it
        // reads "fragment", "keycard", "assemble", "problem". Changing the order here means
        // changing it in every row.
        EXPECT_EQ(quoted({pack.shardWord, pack.keyWord, pack.forgeWord, pack.sideWord}), row.words);
        // Goes straight to quoted and not through listed, so these words are separated by commas,
        // where the crimes and captive roles have semicolons.
        EXPECT_EQ(quoted(pack.sealWords), row.sealWords);

        // The counts every pack shares; the texts the builder writes as they are.
        EXPECT_EQ(pack.villains.size(), 6u);
        EXPECT_EQ(pack.crimes.size(), 3u);
        EXPECT_EQ(pack.relics.size(), 5u);
        EXPECT_EQ(pack.captiveRoles.size(), 4u);
        EXPECT_EQ(pack.seals.size(), 4u);
        EXPECT_EQ(pack.shards.size(), 6u);
        EXPECT_EQ(pack.fetchItems.size(), 6u);
        EXPECT_EQ(pack.bountyItems.size(), 4u);
        // The pass words have no column in the table, so here only their number is fixed. Their
        // spelling, length and clashes with reserved words are checked by plotPackPasswordFaults
        // in a later test.
        EXPECT_EQ(pack.passwords.size(), 10u);
        EXPECT_EQ(pack.sealWords.size(), 3u);
        // The entry's name is printed with the failure because the style trace alone would not
        // tell which of the entries lacks its text.
        for (const auto& villain : pack.villains) EXPECT_FALSE(villain.trophyText.empty()) << villain.name;
        for (const auto& relic : pack.relics) EXPECT_FALSE(relic.text.empty()) << relic.name;
    }
}

// Works out the expected key order from the fantasy keys: the two slots that may be left out are
// skipped, then the setting's extra keys follow. The fantasy list has 62 keys, so scifi must have
// 62 - 2 + 3 = 63 and postapoc 62 - 2 + 1 = 61. A new slot in the shared part has to go into
// kFantasyKeys at the same position.
TEST(PlotPackStyles, LinesHoldTheSharedSlotsThenTheSettingsOwn) {
    struct Row {
        std::string_view style;
        // True where the setting writes its own side.yes. That key then keeps its place among the
        // shared slots and must not be repeated in `extra`.
        bool ownSideYes;
        std::vector<std::string> extra;
    };
    const Row rows[] = {
        {"scifi", false, {"title.defeat", "key.name", "quest.look"}},
        {"modern", false, {"title.victory", "title.defeat", "key.name", "quest.look"}},
        {"postapoc", false, {"quest.look"}},
        {"western", true, {"quest.look", "side.job"}},
        {"cyberpunk", false, {"title.victory", "title.defeat", "key.name", "quest.look"}},
        {"pirate", true, {"key.name", "quest.look", "side.job"}},
        {"horror", true, {"title.victory", "quest.look", "side.job"}},
        {"steampunk", false, {"quest.look", "side.job"}},
    };
    for (const Row& row : rows) {
        std::vector<std::string> expected;
        for (const std::string& key : kFantasyKeys) {
            // No setting here has its own find.item, so it is dropped for every row; side.yes is
            // dropped only where the row says the common text is used. Western therefore keeps
            // side.yes and ends up with 62 - 1 + 2 = 63 keys.
            if (key == "find.item" || (key == "side.yes" && !row.ownSideYes)) continue;
            expected.push_back(key);
        }
        expected.insert(expected.end(), row.extra.begin(), row.extra.end());
        std::vector<std::string> keys;
        // Reads the lines themselves and not the slot lookup, because the fallback would hide a
        // missing key. Since the whole ordered list is compared, a key given twice fails as well.
        for (const auto& entry : packOf(row.style).lines) keys.push_back(entry.first);
        EXPECT_EQ(keys, expected) << row.style;
    }
}

// Compares unfilled texts, so placeholders such as {stem} and {hub} must appear just as the pack
// writes them. Each row names a slot the setting has itself, which makes a text that falls through
// to the common lines show up as a difference.
TEST(PlotPackStyles, OwnSlotsAndSampleTextsAreTheSettingsWords) {
    struct Row {
        std::string_view style;
        std::string_view key;
        std::vector<std::string> texts;
    };
    const Row rows[] = {
        {"scifi", "title.defeat", {"Signal Lost"}},
        {"scifi", "key.name", {"{stem} Keycard"}},
        {"scifi", "quest.look", {"a worried colonist"}},
        {"scifi",
         "intro.arrival",
         {"You step off the shuttle at {hub} with a kit bag, a sidearm and little else. {ruler} is looking for "
          "volunteers."}},
        {"scifi", "seal.open", {"The {key} blinks green. {seal} powers down: the way into {final} is open!"}},
        {"modern", "title.victory", {"Mission Complete"}},
        {"modern", "title.defeat", {"Case Closed"}},
        {"modern", "key.name", {"{stem} Code"}},
        {"modern", "quest.look", {"a worried local"}},
        {"modern",
         "intro.arrival",
         {"You arrive in {hub} with a suitcase, a false passport and little else. {ruler} has a job for you."}},
        {"modern",
         "seal.open",
         {"You enter the {key}. Something clicks and {seal} lets you through: the way into {final} is open!"}},
        {"postapoc", "quest.look", {"a worried settler"}},
        {"postapoc",
         "intro.arrival",
         {"You walk into {hub} with a pack, a pipe wrench and little else. {ruler} needs someone with guts."}},
        {"postapoc", "seal.open", {"The {key} turns with a groan. {seal} grinds open: the way into {final} is clear!"}},
        {"western", "quest.look", {"a worried homesteader"}},
        {"western", "side.job", {"I live here in {town}. I got {SIDEWORD}, though."}},
        {"western", "side.yes", {"Thank you kindly! I will be right here.", "God bless you. Ride careful."}},
        {"western",
         "intro.arrival",
         {"You ride into {hub} with a saddle, a six-gun and little else. {ruler} is looking for someone with grit."}},
        {"western", "seal.open", {"The {key} turns hard. {seal} gives way: the road into {final} is open!"}},
        {"cyberpunk", "title.victory", {"Run Complete"}},
        {"cyberpunk", "title.defeat", {"Flatline"}},
        {"cyberpunk", "key.name", {"{stem} Key"}},
        {"cyberpunk", "quest.look", {"a worried local"}},
        {"cyberpunk",
         "intro.arrival",
         {"You come to {hub} with a deck, a pistol and debts. {ruler} has a job for you."}},
        {"cyberpunk", "seal.open", {"The {key} runs. {seal} flickers and dies: the way into {final} is open!"}},
        {"pirate", "key.name", {"{stem} Chart"}},
        {"pirate", "quest.look", {"a worried islander"}},
        {"pirate", "side.job", {"I live here in {town}. I am in {SIDEWORD}, though."}},
        {"pirate", "side.yes", {"Thank you! I will wait here.", "Fair winds to you. Be careful."}},
        {"pirate",
         "intro.arrival",
         {"You come ashore at {hub} with a sea chest, a cutlass and little else. {ruler} is looking for someone "
          "bold."}},
        {"pirate",
         "seal.open",
         {"You follow the {key}. A safe way past {seal} opens up: the way into {final} is clear!"}},
        {"horror", "title.victory", {"Dawn"}},
        {"horror", "quest.look", {"a grieving local"}},
        {"horror", "side.job", {"I live here in {town}. I carry a {SIDEWORD}, though."}},
        {"horror", "side.yes", {"Thank you! I will pray for you.", "God keep you. Be careful."}},
        {"horror",
         "intro.arrival",
         {"You come to {hub} with a lantern, a weapon and a little courage. {ruler} needs someone brave."}},
        {"horror", "seal.open", {"The {key} glows white. {seal} cracks with a scream: the way into {final} is open!"}},
        {"steampunk", "quest.look", {"a worried citizen"}},
        {"steampunk", "side.job", {"I live here in {town}. I am in a spot of {SIDEWORD}, though."}},
        {"steampunk",
         "intro.arrival",
         {"You step off the airship at {hub} with a valise, a weapon and little else. {ruler} is looking for someone "
          "daring."}},
        {"steampunk",
         "seal.open",
         {"The {key} turns with a hiss of steam. {seal} swings open: the way into {final} is clear!"}},
    };
    for (const Row& row : rows) {
        // The whole vector is compared, so the number and order of the variants count too:
        // western's side.yes must hold exactly its two sentences in this order.
        EXPECT_EQ(slotOf(packOf(row.style), row.key), row.texts) << row.style << " " << row.key;
    }
}

// Shows the fallback from two sides: first that an omitted slot yields exactly the common texts,
// then what titles and key names look like once they are filled.
TEST(PlotPackStyles, CommonTextsFillTheSlotsASettingLeavesOut) {
    // The result of find is dereferenced at once, so this may only be called with keys that the
    // common lines hold.
    const auto common = [](std::string_view key) { return *find(commonLines(), key); };
    // Only the western, pirate and horror townsfolk say yes in their own words.
    for (const std::string_view style : kStyles) {
        const bool own = style == "western" || style == "pirate" || style == "horror";
        // Tests both directions with one comparison. For scifi `own` is false, so the texts must
        // equal the common ones; for western it is true, so they must differ, and a copy of the
        // common text in the pack would fail.
        EXPECT_EQ(slotOf(packOf(style), "side.yes") == common("side.yes"), !own) << style;
        // These three slots are in no setting's own lines, so the common texts must come through
        // unchanged for all eight styles.
        EXPECT_EQ(slotOf(packOf(style), "find.item"), common("find.item")) << style;
        EXPECT_EQ(slotOf(packOf(style), "intro.task"), common("intro.task")) << style;
        EXPECT_EQ(slotOf(packOf(style), "side.no"), common("side.no")) << style;
    }

    // Ending titles and key names as the builder fills them: without
    // sentence capitals, the key's from the seal's stem alone.
    struct Row {
        std::string_view style;
        std::string victory, defeat, keyName;
    };
    const Row rows[] = {
        {"scifi", "Victory", "Signal Lost", "Override Keycard"},
        {"modern", "Mission Complete", "Case Closed", "Shutter Code"},
        {"postapoc", "Victory", "The End", "Gate Key"},
        {"western", "Victory", "The End", "Gate Key"},
        {"cyberpunk", "Run Complete", "Flatline", "Icebreaker Key"},
        {"pirate", "Victory", "The End", "Chain Chart"},
        {"horror", "Dawn", "The End", "Iron Key"},
        {"steampunk", "Victory", "The End", "Pressure Key"},
    };
    // Titles are filled from an empty set of values, so what is expected of them is plain text
    // with nothing left to replace.
    const kestrune::TextValues none;
    for (const Row& row : rows) {
        const PlotPack& pack = packOf(row.style);
        // Taking the first text with at() makes an empty slot throw and fail the test, where plain
        // indexing would read past the end.
        EXPECT_EQ(kestrune::fillText(slotOf(pack, "title.victory").at(0), none, false), row.victory) << row.style;
        EXPECT_EQ(kestrune::fillText(slotOf(pack, "title.defeat").at(0), none, false), row.defeat) << row.style;
        // Only the first seal of each pack is tried. For scifi its stem Override turns "{stem}
        // Keycard" into Override Keycard; western has no key.name of its own, so its stem Gate
        // goes through the common text and gives Gate Key.
        const kestrune::TextValues stem{{"stem", pack.seals.at(0).stem}};
        EXPECT_EQ(kestrune::fillText(slotOf(pack, "key.name").at(0), stem, false), row.keyName) << row.style;
    }
}

// Runs the shared checks and the style rules over nine packs, fantasy included. Placeholders are
// checked with the fallback in place, so a common text that does not suit the slot it fills is
// caught here as well.
TEST(PlotPackStyles, EveryTextFitsWhereThePlotReadsIt) {
    // The keyword a text must name so that a player learns what to ask.
    const std::vector<std::pair<std::string_view, std::string>> hints = {
        {"ruler.job", "{VILLAINWORD}"}, {"ruler.seal", "{SEALWORD}"},  {"sage.job", "{SEALWORD}"},
        {"sage.fetch", "{SHARDWORD}"},  {"keeper.job", "{SHARDWORD}"}, {"warden.job", "{SHARDWORD}"},
        {"hermit.job", "{KEEPERWORD}"}, {"hermit.tell", "{password}"}, {"side.job", "{SIDEWORD}"},
        {"warden.give", "{password}"},
    };
    // Holds the slots whose texts finish a sentence begun elsewhere. The seal.look slot is not
    // among them, so its texts may start with a capital and end with a full stop.
    const std::set<std::string_view> looks = {"ruler.look",  "sage.look",  "keeper.look", "warden.look",
                                              "hermit.look", "quest.look", "captive.look"};
    // A copy, so that adding fantasy does not reach the shared list; the other tests call packOf
    // on each of its names, and that throws for fantasy.
    std::vector<std::string_view> everyStyle = kStyles;
    everyStyle.push_back("fantasy");
    for (const std::string_view style : everyStyle) {
        SCOPED_TRACE(style);
        const PlotPack& pack = kestrune::plotPackFor(style);
        // Comparing with an empty list, and not just testing for emptiness, makes a failure print
        // each fault line with its slot and text.
        EXPECT_EQ(kestrune::testing::plotPackPlaceholderFaults(pack, slotOf), std::vector<std::string>{});
        EXPECT_EQ(kestrune::testing::plotPackPasswordFaults(pack), std::vector<std::string>{});
        for (const auto& [key, word] : hints) {
            // Every variant must hold the placeholder, since a single one without it could leave
            // the player with no word to ask about. The braces are part of the search, so the bare
            // word written out does not count. A slot with no texts passes this loop unseen, but
            // the placeholder check above already reports it.
            for (const std::string& text : slotOf(pack, key)) EXPECT_NE(text.find(word), std::string::npos) << text;
        }
        // Covers only the pack's own lines, not the common ones. The range test on each character
        // also rejects the bytes of accented letters and curly quotes: they lie above '~' where
        // char is unsigned and are negative, so below the space, where it is signed.
        for (const auto& [key, texts] : pack.lines) {
            for (const std::string& text : texts) {
                // What the 8x8 font draws: plain printable ASCII.
                for (const char c : text) EXPECT_TRUE(c >= ' ' && c <= '~') << key << ": " << text;
                // Looks follow "You see " and stay as written.
                if (looks.contains(key)) {
                    // A lower-case first letter also rules out a text that opens with a
                    // placeholder, because '{' is not in the range a to z.
                    EXPECT_TRUE(text.front() >= 'a' && text.front() <= 'z') << key << ": " << text;
                    EXPECT_NE(text.back(), '.') << key << ": " << text;
                }
            }
        }
    }
}

// Spoils a sound pack in one known way after another and expects exactly the matching fault lines.
// Scifi passes both checks untouched, as the test before shows, so each line in the results comes
// from an edit made here.
TEST(PlotPackChecks, NameEveryTextThatDoesNotFitAndEveryUnaskableWord) {
    // Must be a copy: the packs are built once and shared, so editing the original would leak into
    // whatever test reads scifi next.
    PlotPack pack = packOf("scifi");
    // Replaces the texts of the first entry with this key and keeps its place in the list. If the
    // pack has no such entry one is added at the end, so the helper never creates a second entry
    // for a key.
    const auto set = [&pack](std::string_view key, std::vector<std::string> texts) {
        for (auto& entry : pack.lines) {
            if (entry.first == key) {
                entry.second = std::move(texts);
                return;
            }
        }
        // Reached for side.yes, which scifi does not have itself. The new entry then hides the
        // common texts, and its second sentence is the one that gets reported.
        pack.lines.emplace_back(std::string(key), std::move(texts));
    };
    // The common lines have no intro.land to step in, so removing the pack's own entry leaves the
    // slot empty and produces the "has no texts" fault.
    std::erase_if(pack.lines, [](const auto& entry) { return entry.first == "intro.land"; });
    set("quest.look", {"a colonist from {town}"});
    set("sage.job", {"Ask about the {SEALWORD} of {shardlist}."});
    set("seal.look", {"{seal is shut.", "It is shut}."});
    set("keeper.ask", {"My {item} lies in {dungeon}; ask {hermit}."});
    set("side.yes", {"Fine.", "I will wait by {seal}."});
    // Added directly because the `set` helper would overwrite the existing sage.look, and the
    // fault wanted here is a key that occurs twice.
    pack.lines.emplace_back("sage.look", std::vector<std::string>{"a second scholar"});
    // A misspelt key matches no slot the plot reads. It is reported for that alone, and its text
    // is not looked at.
    pack.lines.emplace_back("side.yse", std::vector<std::string>{"Typed wrong."});
    // A crime may use {final} but not {crime}, because it is filled before it becomes that value
    // itself. Only the second placeholder is therefore a fault.
    pack.crimes = {"rose in {final} and does {crime}"};
    // With one villain left, the spoiled trophy text gives a single line. Trophy texts are allowed
    // no placeholders at all, so even {hub}, which story texts may use, is reported.
    pack.villains.resize(1);
    pack.villains[0].trophyText = "It was made in {hub}.";
    // Each word after the first NEBULA breaks exactly one rule. NAMELESS to BYEWAYS have a good
    // length and only A to Z, so just their keys are refused; STAR and ASTRONAVIGATOR miss the
    // range of 5 to 12 at either end; SEA-DOG is long enough and fails on the hyphen.
    pack.passwords = {"NEBULA", "NEBULA",  "NAMELESS", "HEALTHY", "LOOKOUT",
                      "JOBBER", "BYEWAYS", "STAR",     "SEA-DOG", "ASTRONAVIGATOR"};

    // The faults come in the order of the checks, not of the edits: slots as plotSlotReadings
    // lists them, then the pack's own lines, then crimes and villains. That is why the doubled
    // sage.look stands after side.yes, although its slot is read first. The two seal.look texts
    // show both brace faults: an opening brace with no brace after it, and a closing one that was
    // never opened.
    EXPECT_EQ(kestrune::testing::plotPackPlaceholderFaults(pack, slotOf),
              (std::vector<std::string>{
                  R"("intro.land" has no texts)",
                  R"("quest.look": {town} is not set in "a colonist from {town}")",
                  R"("sage.job": {shardlist} is not set in "Ask about the {SEALWORD} of {shardlist}.")",
                  R"("seal.look": an unclosed { in "{seal is shut.")",
                  R"("seal.look": a lone } in "It is shut}.")",
                  R"("keeper.ask": {hermit} is not set in "My {item} lies in {dungeon}; ask {hermit}.")",
                  R"("side.yes": {seal} is not set in "I will wait by {seal}.")",
                  R"("sage.look" is given twice)",
                  R"("side.yse" is never read)",
                  R"(crimes: {crime} is not set in "rose in {final} and does {crime}")",
                  R"(villains: {hub} is not set in "It was made in {hub}.")",
              }));
    // Faults are grouped by word in list order. JOBBER shows why the prefix test runs both ways:
    // its key JOBB is not a prefix of JOB but begins with it, and BYEW does the same with BYE.
    // Where key and reserved word are equal, as with NAME, both halves hold but only one line is
    // written.
    EXPECT_EQ(kestrune::testing::plotPackPasswordFaults(pack),
              (std::vector<std::string>{
                  "NEBULA is given twice",
                  "NAMELESS has the key NAME of the reserved word NAME",
                  "HEALTHY has the key HEAL of the reserved word HEAL",
                  "LOOKOUT has the key LOOK of the reserved word LOOK",
                  "JOBBER has the key JOBB of the reserved word JOB",
                  "BYEWAYS has the key BYEW of the reserved word BYE",
                  "STAR has 4 letters",
                  "SEA-DOG holds a character other than A to Z",
                  "ASTRONAVIGATOR has 14 letters",
              }));
}
