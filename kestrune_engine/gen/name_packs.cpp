/*
 * Holds the word lists and patterns of the nine setting styles and hands them out as shared,
 * constant packs. Each style function writes its data as comma texts, which `w` splits, `lists`
 * and `kinds` file under keys and `shops` adds to the patterns. `namePacks` runs these functions
 * once and keeps the results for the life of the program, so references into a pack stay good. The
 * parts of a pack depend on each other: a token in a pattern must be one that name generation
 * fills by itself or a key of the same pack's `tokens`, or drawing that pattern throws.
 */
#include "kestrune_engine/gen/name_pack.hpp"

#include <initializer_list>

namespace kestrune {

namespace {

// Decides what `w` trims from the ends of an entry. Spaces inside an entry, as in "the Lost", are
// kept.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The entries of a comma text, trimmed, without empty ones, in order.
std::vector<std::string> w(std::string_view text) {
    // There is no escape for a comma, so no word or pattern can contain one. Equal entries are
    // kept, and the packs use that as a weight: a pattern written twice takes two places in the
    // draw.
    std::vector<std::string> out;
    std::size_t start = 0;
    // The bound is inclusive, so an empty text makes one pass that stores nothing. For "Ka,Se" the
    // passes cover 0 to 2 and 3 to 5; then start is 6, beyond the size of 5, and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        std::size_t a = start;
        std::size_t b = end;
        while (a < b && isSpace(text[a])) ++a;
        while (b > a && isSpace(text[b - 1])) --b;
        // An entry of nothing but white space has a equal to b after the trimming and is dropped,
        // so a doubled or trailing comma does no harm and no draw can give an empty word.
        if (b > a) out.emplace_back(text.substr(a, b - a));
        // Steps over the comma. After the last entry, where end is the size, this moves start past
        // the size and so ends the loop.
        start = end + 1;
    }
    return out;
}

// The packs fill this with designated initializers, which C++ accepts only in the order of
// declaration. Moving a field therefore means reordering every call of `shops`. A field left out
// stays an empty text, its list stays empty, and asking for a shop of that kind throws.
struct ShopPatterns {
    std::string_view armour;
    std::string_view food;
    std::string_view guild;
    std::string_view healer;
    std::string_view inn;
    std::string_view reagents;
    std::string_view stable;
    std::string_view tavern;
    std::string_view weapons;
};

// The nine shop kinds' pattern lists, added after the person, town, region
// and site lists.
void shops(NameLists& patterns, const ShopPatterns& p) {
    // These keys are the kinds that `NameGen::shop` looks up as pattern names. The call must
    // follow the assignment of `pack.patterns`, because that assignment replaces the whole map and
    // would wipe out entries added earlier.
    patterns["weapons"] = w(p.weapons);
    patterns["armour"] = w(p.armour);
    patterns["food"] = w(p.food);
    patterns["healer"] = w(p.healer);
    patterns["inn"] = w(p.inn);
    patterns["tavern"] = w(p.tavern);
    patterns["reagents"] = w(p.reagents);
    patterns["guild"] = w(p.guild);
    patterns["stable"] = w(p.stable);
}

using Texts = std::initializer_list<std::pair<std::string_view, std::string_view>>;

NameLists lists(Texts texts) {
    NameLists out;
    // The map sorts its keys, so the order of the pairs has no effect, while the order of the
    // words within a text does. If a key is written twice, the later text replaces the earlier
    // one.
    for (const auto& [key, text] : texts) out[std::string(key)] = w(text);
    return out;
}

std::vector<std::pair<std::string, std::vector<std::string>>> kinds(Texts texts) {
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    // A vector and not a map, because the order of kinds counts: the first serves as the default,
    // and a missing kind is replaced by a draw over this order. For a kind written twice, lookups
    // find only the first.
    for (const auto& [key, text] : texts) out.emplace_back(std::string(key), w(text));
    return out;
}

NameCulture culture(std::string_view given, std::string_view family, std::string_view prefixes = {},
                    std::string_view middles = {}, std::string_view suffixes = {}) {
    // Positional, so the arguments must follow the field order of NameCulture. All five have the
    // same type, and a swap would compile and mix up the lists without a word. A call without
    // syllable texts leaves them empty, and such a culture only uses its list of given names.
    return NameCulture{w(given), w(family), w(prefixes), w(middles), w(suffixes)};
}

NamePack fantasy() {
    NamePack pack;
    // Compared with the requested style letter for letter and quoted in the error messages of name
    // generation.
    pack.id = "fantasy";
    // The first culture picks given names from its list. The second has an empty list and builds
    // all of them from syllables: "Se", "li" and "th" give "Selith", and without a middle "Seth".
    pack.cultures = {
        culture("Aldric,Brenna,Corwin,Delia,Edric,Fenna,Garrick,Hilde,Ivo,Jessa,Kael,Liane,Maren,Nils,Orla,Perrin,"
                "Rowan,Sabine,Tamsin,Ulric,Vela,Wren,Yorick,Zora,Beck,Elsbeth,Hask,Ilse,Odo,Tova,Bram,Cressa,Dorran,"
                "Mabel,Hollis,Agna,Tobin,Willa,Esk,Rosamund",
                "Ashdown,Crane,Dunmore,Fairweather,Greaves,Holloway,Ironside,Kettle,Marsh,Oakes,Pike,Quarrel,Redfern,"
                "Stoke,Thatcher,Underhill,Vane,Whitlock,Yarrow,Brightwater,Cobb,Fenwick,Hartley,Lowe,Mossgrave,"
                "Penhallow,Rook,Tanner,Weld,Bellweather"),
        culture("", "Dar Vehn,Ostrava,Kel Amar,Sarneth,Vaal,Orrin Tesh,Ilmar,Zaheen,Talvos,Narith",
                "Ka,Se,Ri,Mo,Ta,Ze,Lo,Ama,Ve,Na,Ish,Du,Sa,Ori,Tel,Ya,Hal,Bri", "ra,li,ne,sha,vo,ri,da,me,lo",
                "n,l,r,s,th,ra,ia,ek,ir,os,an,el,a,is"),
    };
    // Keys are the names written in braces in the patterns below. Lists called "given", "family",
    // "site", "town", "num" or "letter" would never be read, because name generation answers those
    // tokens before it looks here. Some "abstract" words bring their own "the", so that "{site} of
    // {abstract}" reads well with either sort.
    pack.tokens = lists({
        {"title", "Old,Young,Master,Elder,Granny:she,Brother:he,Sister:she,Mother:she,Father:he"},
        {"tpre", "Brine,Ash,Thorn,Mill,Fern,Raven,Stone,Elder,Copper,Glen,Wolf,Oak,Salt,Bright,Hollow,Marrow,Wester,"
                 "Moss,Red,Gray,Frost,Amber,Briar,Willow,Hearth,Lark,Rook,Swan,Kestrel,Bram"},
        {"tsuf", "wick,ford,mere,haven,holt,dale,stead,bury,crest,moor,field,bridge,gate,wood,fall,watch,ton,by,well,"
                 "brook"},
        {"adj", "Whispering,Sunken,Shattered,Forgotten,Weeping,Hollow,Black,Drowned,Burning,Silent,Crimson,Howling,"
                "Lost,Broken,Ashen,Hungry,Twisted,Pale,Dread,Starless,Gloaming,Frozen,Bleeding,Iron,Endless"},
        {"abstract", "Echoes,the Lost,Ash,Thorns,Sorrows,the Deep,Shadows,Bones,Whispers,Storms,Silence,the Fallen,"
                     "Embers,Night,the Pale King,Chains,the Old Ones,Teeth"},
        {"radj", "Dark,Far,Grey,Broken,Wild,Shrouded,Ember,Silver,Thorn,Bleak,Golden,Misty,Sundered,Hollow"},
        {"rnoun", "Reaches,Wilds,Marches,Fens,Wastes,Expanse,Downs,Heights,Vale,Barrens,Moors,Shires"},
        {"tadj", "Rusty,Sleeping,Golden,Crooked,Laughing,Drunken,Silver,Wandering,Jolly,Leaky,Hungry,Merry,Lame,"
                 "Singing,Lucky,Painted,Bald"},
        {"tnoun", "Anchor,Goose,Stag,Kettle,Lantern,Boar,Barrel,Hound,Dragon,Bell,Fiddle,Wheel,Crow,Tankard,Owl,"
                  "Badger,Harp,Fox"},
    });
    // Two of the six person entries are a given and a family name, which makes that form likelier
    // than the title. A terrain key must be "town." and the terrain's exact text. It is tried only
    // by chance, so a coastal town can still get an ordinary name such as "Brinewick".
    pack.patterns = lists({
        {"person", "{given} {family},{given} {family},{given},{given},{title} {family},{given} of {town}"},
        {"town", "{tpre}{tsuf},{tpre}{tsuf},{tpre}{tsuf},{tpre}{tsuf}"},
        {"town.coast", "Port {tpre},{tpre}haven,{tpre} Harbour"},
        {"town.mountains", "{tpre}crag,{tpre} Pass"},
        {"town.forest", "{tpre}wood,{tpre}glade"},
        {"region", "the {radj} {rnoun},the {radj} {rnoun},the {rnoun} of {abstract}"},
        {"site", "the {adj} {site},the {adj} {site},the {adj} {site},the {site} of {abstract},{family}'s {site}"},
    });
    // "The {tnoun} and {tnoun}" draws its two words independently. Should both be "Fox", the name
    // repeats a word and is refused, and another pattern is drawn.
    shops(pack.patterns,
          {.armour = "{family}'s Armoury,The Shield and {tnoun},{family} Mail and Plate",
           .food = "{family}'s Larder,The Bakehouse,{family}'s Provisions,The {tadj} Loaf",
           .guild = "The Wayfarers' Guild,{family}'s Sundries,The Outfitter",
           .healer = "The House of Mending,{family}'s Remedies,The Healing Hall",
           .inn = "The {tnoun}'s Rest,{family}'s Lodging,The {tadj} {tnoun} Inn",
           .reagents = "{family}'s Herbs and Roots,The {tadj} Mortar,The Root Cellar",
           .stable = "{family}'s Stables,The Horse Yard,The {tadj} Mare",
           .tavern = "The {tadj} {tnoun},The {tadj} {tnoun},The {tnoun} and {tnoun}",
           .weapons = "{family}'s Smithy,The {tadj} Blade,{family}'s Forge,The Iron {tnoun}"});
    // "cave" stands first and so supplies the nouns for a "{site}" token filled without a kind.
    // `NameGen::site` passes a kind each time, so its own names do not depend on that default.
    // "Hollow" is also an "adj" word, and "The Hollow Hollow" is refused as a repeat.
    pack.siteKinds = kinds({
        {"cave", "Grotto,Caverns,Hollow,Deeps,Warrens,Caves,Pit"},
        {"crypt", "Crypt,Barrow,Tomb,Ossuary,Catacombs,Sepulchre"},
        {"ruin", "Ruins,Keep,Citadel,Halls,Vaults"},
        {"tower", "Tower,Spire,Sanctum,Observatory"},
        {"mine", "Mines,Delvings,Shafts,Lode"},
        {"temple", "Temple,Fane,Cloister,Sanctuary"},
        {"fort", "Fortress,Bastion,Stronghold,Redoubt"},
        {"lair", "Lair,Den,Nest,Roost"},
    });
    // These stand in only for "{adj}", which the packs use in their site patterns, so they leave
    // towns, regions and shops alone. Hills, swamp, desert and plains have no town patterns above
    // and show themselves through these words alone.
    pack.terrainAdjectives = lists({
        {"coast", "Sunken,Drowned,Tidal,Salt"},
        {"mountains", "High,Iron,Frost,Stone"},
        {"hills", "Windy,Barrow,Stone"},
        {"forest", "Green,Thorned,Tangled,Mossy"},
        {"swamp", "Rotting,Weeping,Mire,Fetid"},
        {"desert", "Burning,Dry,Sunbaked,Sand"},
        {"plains", "Wind,Golden,Lonely"},
    });
    return pack;
}

NamePack scifi() {
    NamePack pack;
    pack.id = "scifi";
    // The second culture invents its given names, as in "Zyrin" from "Zy", "ri" and "n". Some of
    // its family names begin with "of" and are meant to follow another word: "Zyrin of Deep
    // Spindle".
    pack.cultures = {
        culture("Ada,Boris,Chen,Dara,Elias,Farah,Gideon,Hana,Idris,Juno,Kenji,Lena,Marek,Nadia,Oren,Priya,Quinn,"
                "Rhea,Soren,Talia,Uri,Vera,Wade,Ximena,Yusuf,Zara,Anika,Bastian,Cyra,Dmitri",
                "Okafor,Lindqvist,Reyes,Tanaka,Volkov,Abara,Halvorsen,Castell,Nakamura,Petrov,Adeyemi,Sorensen,Kwan,"
                "Moreau,Ibarra,Kaur,Lindgren,Osei,Varga,Ferro"),
        culture("", "Nine-Kell,of Deep Spindle,Ansari-7,Tarn-Ashe,of Far Lumen,Oru-Vesk",
                "Zy,Qua,Ox,Vex,Ty,Kor,Xa,Ul,Dra,Ny,Sar,Iv", "ri,va,lo,xe,na,to", "n,x,th,ra,on,is,ek,ar,ix,el"),
    };
    // No title here carries a pronoun, so a person made from this pack leaves `pronoun` unset.
    // Adding a colon and a pronoun to a title is enough to change that.
    pack.tokens = lists({
        {"title", "Doc,Chief,Captain,Pilot,Engineer,Old,Lieutenant"},
        {"tpre", "Nova,Helix,Vega,Lumen,Zenith,Corona,Aster,Cobalt,Halo,Nadir,Polar,Quasar,Sol,Rigel,Cinder,Argent,"
                 "Drift"},
        {"tword", "Station,Colony,Outpost,Prime,Reach,Hub,Ring,Base,Terminus,Point"},
        {"adj", "Derelict,Silent,Frozen,Dark,Drifting,Broken,Shattered,Dead,Burning,Forgotten,Hollow,Radiant,Cold,"
                "Lost,Orbital,Sunless,Quiet"},
        {"abstract", "the Void,Silence,Static,the Lost Fleet,Echoes,Entropy,the Deep,Ashes,Stars"},
        {"greek", "Alpha,Beta,Gamma,Delta,Epsilon,Zeta,Theta,Kappa,Sigma,Omega"},
        {"radj", "Outer,Inner,Dark,Far,Shattered,Silent,Red,Frozen,Burning"},
        {"rnoun", "Rim,Expanse,Belt,Reaches,Drift,Sector,Frontier,Veil,Cluster"},
        {"tadj", "Rusty,Orbiting,Blue,Lucky,Flickering,Silver,Crooked,Neon,Zero-G"},
        {"tnoun", "Comet,Airlock,Nebula,Rocket,Moon,Satellite,Thruster,Asteroid,Beacon,Pulsar"},
    });
    // Text outside the braces is copied as it stands, hyphen included: "{site} {greek}-{num}" can
    // give "Biolab Kappa-17". Only the coast has town patterns of its own; for any other terrain
    // the general town list is used.
    pack.patterns = lists({
        {"person", "{given} {family},{given} {family},{given},{title} {family}"},
        {"town", "{tpre} {tword},{tpre} {tword},{tpre} {greek}"},
        {"town.coast", "{tpre} Shore,{tpre} Docks"},
        {"region", "the {radj} {rnoun},the {rnoun} of {abstract}"},
        {"site", "the {adj} {site},the {adj} {site},{site} {greek}-{num},the {site} of {abstract},{family} {site}"},
    });
    // An entry without tokens, such as "The Parts Bin", can be given out only once. After that it
    // is refused as taken, and the retries move on to the entries with tokens.
    shops(pack.patterns,
          {.armour = "{family} Hardsuits,The Plating Shop,{tpre} Shielding",
           .food = "{family}'s Rations,The Hydroponics Stall,The {tadj} {tnoun} Galley",
           .guild = "The Spacers' Guild,{family}'s Outfitters,The Supply Depot",
           .healer = "The Med Bay,{family} Clinic,{tpre} Infirmary",
           .inn = "The {tadj} {tnoun} Bunks,{family}'s Sleep Pods,The Docking Lodge",
           .reagents = "Cell Exchange,{family}'s Components,The Parts Bin",
           .stable = "{family}'s Rover Pool,The Motor Pool,Crawler Hire",
           .tavern = "The {tadj} {tnoun},The {tnoun} Bar,The {tnoun} and {tnoun}",
           .weapons = "{family} Arms,The Armory,{tpre} Munitions,The {tadj} Rail"});
    // A noun may consist of several words, as "Precursor Vault" does. There is no "temple" or
    // "crypt" here, so a site asked for under such a kind gets one drawn from these eight instead.
    pack.siteKinds = kinds({
        {"cave", "Caverns,Ice Caves,Lava Tubes,Hollows"},
        {"ruin", "Ruins,Precursor Vault,Dead City"},
        {"tower", "Relay,Spire,Array,Beacon Tower"},
        {"mine", "Mining Rig,Ore Pits,Extraction Site,Quarry"},
        {"lab", "Research Station,Biolab,Laboratory,Clone Vats"},
        {"bunker", "Bunker,Silo,Shelter,Command Post"},
        {"wreck", "Wreck,Hulk,Crash Site,Derelict"},
        {"lair", "Hive,Nest,Brood Chamber"},
    });
    // A terrain that is not listed, such as hills or plains, is no error: the adjective then comes
    // from the general "adj" list.
    pack.terrainAdjectives = lists({
        {"coast", "Tidal,Salt,Drowned"},
        {"mountains", "High,Frozen,Iron"},
        {"swamp", "Toxic,Fungal,Sunken"},
        {"desert", "Scorched,Dust,Glass"},
        {"forest", "Overgrown,Spore"},
    });
    return pack;
}

NamePack modern() {
    NamePack pack;
    pack.id = "modern";
    // There are no syllables, so the supply of given names is fixed. When all of them have been
    // used, only the pattern "{title} {family}" still passes the given-name rule in `person`; once
    // its tries run out, given names may repeat.
    pack.cultures = {
        culture("James,Maria,Daniel,Sarah,Michael,Linda,David,Emily,Robert,Grace,Kevin,Olivia,Thomas,Hannah,Marcus,"
                "Chloe,Anthony,Rachel,Victor,Monica,Samuel,Tanya,Derek,Paula,Oscar,Nina,Felix,Irene,Luis,Megan",
                "Walker,Bennett,Harper,Morales,Chang,Fischer,Novak,Patel,Sullivan,Brooks,Reed,Hayes,Coleman,Price,"
                "Ortiz,Weaver,Foster,Lambert,Dalton,Keller,Russo,Barnes,Marsh,Holt,Quigley"),
    };
    // The pronoun is split off at the colon, and the full stop stays: "Mr.:he" writes "Mr." and
    // sets "he". Titles without a colon, such as "Agent", set nothing.
    pack.tokens = lists({
        {"title", "Agent,Doctor,Professor,Inspector,Mr.:he,Ms.:she,Colonel,Old"},
        {"tpre", "Oak,River,Lake,Maple,Cedar,Harbor,Pine,Elm,Spring,Brook,Summit,Fair,Green,Stone,Ridge"},
        {"tsuf", "ville,ton,field,wood,port,dale"},
        {"tword", "Heights,Falls,Springs,Park,City"},
        {"adj", "Abandoned,Derelict,Condemned,Flooded,Burned-Out,Old,Silent,Sealed,Rusting,Forgotten,Haunted,Hidden"},
        {"corp", "Halcyon,Meridian,Argus,Vantage,Keystone,Crescent,Bluewater,Northgate,Ironwood,Silverline"},
        {"radj", "Northern,Southern,Eastern,Western,Lower,Upper,Greater"},
        {"rnoun", "County,Valley,Coast,Metro Area,Flats,Basin,Territory"},
        {"tadj", "Lucky,Blue,Golden,Rusty,Corner,Happy,Midnight,Silver,Copper"},
        {"tnoun", "Diner,Spoon,Lantern,Anchor,Penny,Cactus,Owl,Jukebox,Mule,Star"},
    });
    // "Port {tpre}" is an ordinary town entry here and can come up inland as well, since this pack
    // has no terrain patterns. The two "{corp}" site forms differ by their article, so "Argus
    // Depot" and "The Argus Depot" count as different names.
    pack.patterns = lists({
        {"person", "{given} {family},{given} {family},{title} {family},{given}"},
        {"town", "{tpre}{tsuf},{tpre}{tsuf},{tpre} {tword},Port {tpre}"},
        {"region", "the {radj} {rnoun},the {radj} {rnoun}"},
        {"site", "the {adj} {site},the {adj} {site},{corp} {site},the {corp} {site},{family} {site}"},
    });
    // "{tpre}" is drawn afresh for each shop, so "Cedar Motors" says nothing about the town in
    // which the shop stands.
    shops(pack.patterns,
          {.armour = "{family} Security Supply,The Vest Shop,{tpre} Tactical",
           .food = "{family}'s Market,The {tadj} {tnoun} Grocery,{tpre} Supermarket",
           .guild = "{family} Hardware,The Outdoor Store,{tpre} Supply Co.",
           .healer = "{tpre} General Hospital,{family} Clinic,The Urgent Care",
           .inn = "The {tpre} Motel,{family} Inn,The {tadj} {tnoun} Hotel",
           .reagents = "{family} Electronics,The Gadget Shop,{tpre} Radio",
           .stable = "{family} Car Rental,{tpre} Motors,The Garage",
           .tavern = "The {tadj} {tnoun},{family}'s Bar,The {tnoun} Lounge",
           .weapons = "{family} Firearms,The Gun Counter,{tpre} Sporting Goods"});
    // The key of a kind never enters a name; only one of its nouns does. A "fort" can therefore
    // come out as a "Prison". "bunker" is the default of this pack because it stands first.
    pack.siteKinds = kinds({
        {"bunker", "Bunker,Fallout Shelter,Missile Silo,Vault"},
        {"lab", "Laboratory,Research Park,Chemical Plant,Institute"},
        {"fort", "Compound,Base,Depot,Prison"},
        {"sewer", "Sewers,Storm Drains,Tunnels,Subway"},
        {"ruin", "Old Mill,Mall,Warehouse,Asylum"},
        {"tower", "Tower,Highrise,Radio Mast,Lighthouse"},
        {"wreck", "Wreck,Shipwreck,Crash Site"},
    });
    // Keys are matched exactly, so the entry has to be "mountains" although the adjective it
    // offers is "Mountain".
    pack.terrainAdjectives = lists({
        {"coast", "Seaside,Tidal,Coastal"},
        {"mountains", "Mountain,Alpine"},
        {"forest", "Woodland,Pine"},
        {"desert", "Desert,Dusty"},
    });
    return pack;
}

NamePack postapoc() {
    NamePack pack;
    pack.id = "postapoc";
    // Each person pattern of this pack contains "{given}", even the one with a title. Once every
    // given name here has been used, all tries under the given-name rule fail, and the names come
    // from the fallback, which allows a given name to be used again.
    pack.cultures = {
        culture("Ash,Brick,Scrap,Sprocket,Dusty,Rook,Flint,Rivet,Cinder,Moth,Patch,Tank,Wren,Badger,Sparrow,Tinker,"
                "Boone,Gristle,Jinx,Lucky,Mags,Nails,Pike,Rust,Sage,Static,Torch,Vex,Whisper,Skink",
                "Ninefingers,Sixgun,Halfmoon,Dustwalker,Longshot,Ironjaw,Scarback,Bonepicker,Cole,Rusk,Tallow,Graves,"
                "Hatchet,Crowe,Tinlung,Sandborn,Mudd,Oneshoe"),
    };
    // The title goes with a given name in this pack, so "Uncle:he" can give "Uncle Flint" with the
    // pronoun "he".
    pack.tokens = lists({
        {"title", "Old,Boss,Doc,Big,Little,Mad,Mother:she,Uncle:he"},
        {"tpre", "Rust,Scrap,Dust,Ash,Bone,Salt,Tin,Glass,Cinder,Rad,Dry,Gravel,Slag,Burn"},
        {"tsuf", "town,ville,yard"},
        {"tword", "Hold,Camp,Crossing,Pit,Wells,Market,Fort"},
        {"adj", "Irradiated,Collapsed,Burned,Flooded,Poisoned,Rusted,Buried,Glowing,Hollow,Silent,Shattered,Toxic,"
                "Blighted,Forsaken,Scorched"},
        {"abstract", "the Old World,Ash,Bones,Rust,Static,the Bomb,Dust"},
        {"radj", "Glowing,Burned,Dead,Dry,Shattered,Red,Blasted,Ashen"},
        {"rnoun", "Wastes,Barrens,Flats,Zone,Badlands,Scar,Dunes,Craters"},
        {"tadj", "Rusty,Lucky,Glowing,Crooked,Last,Broken,Dusty,Bent"},
        {"tnoun", "Pipe,Bucket,Hubcap,Can,Drum,Rat,Boot,Wrench,Tire,Spigot"},
    });
    // The given name in "{given}'s {site}" is not entered among the used ones, because only an
    // accepted person does that. A place and a later person can thus share a name.
    pack.patterns = lists({
        {"person", "{given},{given} {family},{given} {family},{title} {given}"},
        {"town", "{tpre}{tsuf},{tpre} {tword},{tpre} {tword}"},
        {"town.coast", "{tpre} Landing,{tpre} Pier"},
        {"region", "the {radj} {rnoun},the {radj} {rnoun}"},
        {"site", "the {adj} {site},the {adj} {site},the {site} of {abstract},{given}'s {site}"},
    });
    // Owners are named by "{given}" throughout, and no entry uses "{family}". The "Doc" in the
    // healer's list is plain text, not a title token, and sets no pronoun.
    shops(pack.patterns,
          {.armour = "{given}'s Plates,The Tire Armour Shop,The {tadj} {tnoun} Armoury",
           .food = "{given}'s Grub,The Ration Stall,The {tadj} {tnoun} Canteen",
           .guild = "{given}'s Trading Post,The Scavengers' Hall,The Swap Meet",
           .healer = "Doc {given}'s,The Patch-Up Shack,The Clinic Tent",
           .inn = "{given}'s Bunkhouse,The {tadj} {tnoun} Flophouse,The Shelter",
           .reagents = "{given}'s Chems,The Scrap Heap,The {tadj} Jar",
           .stable = "{given}'s Garage,The Buggy Yard,The {tadj} Wheel",
           .tavern = "The {tadj} {tnoun},{given}'s Still,The {tnoun} and {tnoun}",
           .weapons = "{given}'s Guns,The {tadj} Pipe,{given}'s Blades and Bullets"});
    // Several nouns serve more than one kind or pack, but each list stands alone, so a change to
    // one has no effect on the others.
    pack.siteKinds = kinds({
        {"bunker", "Bunker,Vault,Silo,Shelter"},
        {"ruin", "Ruins,Mall,Overpass,Stadium,Factory"},
        {"sewer", "Sewers,Drains,Metro,Tunnels"},
        {"lab", "Lab,Reactor,Research Site,Clinic"},
        {"lair", "Nest,Den,Hive,Pit"},
        {"fort", "Stockade,Compound,Barricade,Fortress"},
        {"mine", "Mine,Quarry,Dig"},
        {"cave", "Caves,Sinkhole,Hollow"},
    });
    // "Toxic" and "Scorched" are also in the general "adj" list. A swamp or desert site can reach
    // its word by either way, which makes the word likelier there.
    pack.terrainAdjectives = lists({
        {"coast", "Drowned,Salt,Tidal"},
        {"desert", "Scorched,Sand,Dry"},
        {"swamp", "Toxic,Sludge,Rotting"},
        {"mountains", "High,Rock"},
        {"forest", "Dead,Twisted"},
    });
    return pack;
}

NamePack western() {
    NamePack pack;
    pack.id = "western";
    // Both cultures pick from lists. As a pattern is filled from one culture, "Mateo" can go with
    // "Alvarado" but is not paired with "Blackwood".
    pack.cultures = {
        culture("Abigail,Amos,Beulah,Caleb,Clara,Cyrus,Eliza,Ezra,Hattie,Jedediah,Josiah,Lorena,Mercy,Nathaniel,Opal,"
                "Prudence,Rufus,Silas,Tess,Virgil,Walt,Zeke,Adelaide,Boone,Cora,Eli,Hank,Ivy,Levi,Martha",
                "Blackwood,Calhoun,Dawson,Everett,Fletcher,Granger,Hollister,Jennings,Kincaid,McCrae,Pruitt,Rawlins,"
                "Sutton,Tate,Wheeler,Whitaker,Yates,Boyd,Cutter,Harlan,Pickett,Slade"),
        culture("Mateo,Rosa,Diego,Lucia,Alejandro,Carmen,Joaquin,Elena,Rafael,Inez",
                "Alvarado,Castillo,Delgado,Fuentes,Montoya,Navarro,Ortega,Salazar"),
    };
    // An entry may hold an apostrophe and a space: "Dead Man's" and "Gulch" join to "Dead Man's
    // Gulch".
    pack.tokens = lists({
        {"title", "Doc,Sheriff,Marshal,Judge,Ma:she,Pa:he,Old,Preacher,Widow:she"},
        {"tpre", "Dry,Dead Man's,Red,Silver,Copper,Dust,Rattlesnake,Buzzard,Coyote,Sage,Lone,Cedar,Broken,Mesa,"
                 "Juniper,Sulphur"},
        {"tword", "Gulch,Creek,Springs,Flats,Crossing,Ridge,Bend,Gap,Wells,Butte,Junction"},
        {"adj", "Abandoned,Haunted,Collapsed,Dry,Lost,Forgotten,Cursed,Sunbleached,Silent,Crumbling,Burned,Black,"
                "Hollow"},
        {"abstract", "Bones,Gold,the Dead,Dust,Lost Souls,Silver"},
        {"radj", "Red,Painted,Dry,Lonesome,High,Broken,Golden,Burnt"},
        {"rnoun", "Territory,Badlands,Mesa,Plains,Range,Frontier,Canyonlands,Basin"},
        {"tadj", "Golden,Rusty,Lucky,Dusty,Thirsty,Crooked,Silver,Painted,Lazy"},
        {"tnoun", "Spur,Horseshoe,Nugget,Saddle,Lasso,Mule,Boot,Bullet,Star,Wagon"},
    });
    // Text may follow a token directly, since the scan goes on right after the closing brace:
    // "{family}ville" with "Dawson" gives "Dawsonville". The family name may come from either
    // culture.
    pack.patterns = lists({
        {"person", "{given} {family},{given} {family},{title} {family},{given}"},
        {"town", "{tpre} {tword},{tpre} {tword},Fort {family},{family}ville"},
        {"town.coast", "{tpre} Landing,{tpre} Ferry"},
        {"region", "the {radj} {rnoun},the {radj} {rnoun}"},
        {"site", "the {adj} {site},the {adj} {site},{family}'s {site},the {site} of {abstract}"},
    });
    // "The {tnoun}" alone yields no more names than that list has words, so the other tavern
    // entries carry most of the variety.
    shops(pack.patterns,
          {.armour = "{family}'s Leatherworks,The Saddle and Hide,{family} Dry Goods",
           .food = "{family}'s General Store,The Mercantile,The {tadj} {tnoun} Provisions",
           .guild = "{family}'s Trading Post,The Assay Office,The Outfitters",
           .healer = "Doc {family}'s Office,The Surgery,{family}'s Tonics",
           .inn = "The {tadj} {tnoun} Hotel,{family}'s Boarding House,The Grand Hotel",
           .reagents = "{family}'s Apothecary,The Medicine Wagon,The {tadj} Bottle",
           .stable = "{family} Livery,The Livery Stable,{family}'s Corral",
           .tavern = "The {tadj} {tnoun} Saloon,The {tnoun},{family}'s Saloon",
           .weapons = "{family}'s Gunsmith,The {tadj} Bullet,{family} Guns and Ammunition"});
    // This pack has no "tower", "lab" or "bunker". A site asked for under one of these gets a
    // drawn kind, which stays the same through all retries for that name.
    pack.siteKinds = kinds({
        {"mine", "Mine,Diggings,Shaft,Claim"},
        {"cave", "Caves,Cavern,Hideout,Sinkhole"},
        {"ruin", "Ghost Town,Mission,Ranch,Pueblo"},
        {"fort", "Fort,Stockade,Outpost,Garrison"},
        {"crypt", "Boot Hill,Graveyard,Tomb"},
        {"lair", "Den,Nest,Hollow"},
    });
    // The words must read well before every noun above, because terrain and kind are chosen
    // independently of each other: "Sunbaked" can meet "Mine" as well as "Ghost Town".
    pack.terrainAdjectives = lists({
        {"desert", "Sunbaked,Dry,Sand"},
        {"mountains", "High,Rocky,Granite"},
        {"hills", "Rolling,Dusty"},
        {"coast", "Windy,Salt"},
        {"forest", "Pine,Timber"},
    });
    return pack;
}

NamePack cyberpunk() {
    NamePack pack;
    pack.id = "cyberpunk";
    // The second culture has neither family names nor syllables, so a second given name fills
    // "{family}": "Cipher Razor". If both draws give "Hex", the result repeats a word and is
    // refused.
    pack.cultures = {
        culture("Akira,Bex,Cass,Dex,Eun-ji,Farid,Gia,Hiro,Ines,Jax,Kira,Lev,Mika,Nico,Oksana,Pax,Rei,Sasha,Taj,Vik,"
                "Wen,Yara,Zane,Ilya,Lux,Mara",
                "Okonkwo,Vasquez,Takeda,Novak,Kowalski,Reyes,Park,Mendes,Sato,Ivanova,Huang,Dubois,Kaur,Adler,Quint,"
                "Voss,Marlow,Ramirez,Nakata,Sol"),
        culture("Zero,Glitch,Byte,Cipher,Hex,Static,Ghost,Spike,Patch,Echo,Razor,Vector", ""),
    };
    // "Neon" is written in three of these lists. Each token draws from its own list, so removing
    // the word from one leaves it in the others.
    pack.tokens = lists({
        {"title", "Doc,Fixer,Boss,Old,Mama:she,Papa:he"},
        {"tpre", "Neon,Chrome,Night,Rain,Iron,Glass,Circuit,Static,Carbon,Pixel,Signal,Ozone"},
        {"tword", "City,Sprawl,District,Heights,Block,Strip,Arcology,Bay"},
        {"adj", "Burned-Out,Flooded,Flickering,Abandoned,Derelict,Dead,Black,Chrome,Silent,Red,Hollow,Corrupted"},
        {"corp", "Nexus,Obsidian,Paragon,Helix,Kuro,Stratos,Aegis,Monolith,Prism,Cobalt"},
        {"abstract", "Static,the Net,Ghosts,Noise,Lost Data"},
        {"radj", "Neon,Lower,Outer,Drowned,Burning,Grey,Electric"},
        {"rnoun", "Sprawl,Zone,Grid,Wards,Stacks,Flats,Corridor"},
        {"tadj", "Neon,Broken,Electric,Chrome,Pink,Glitched,Lucky,Midnight"},
        {"tnoun", "Circuit,Dragon,Lotus,Socket,Pixel,Wire,Tiger,Noodle,Signal,Diode"},
    });
    // The corporate form has two of the five site entries and so outweighs each of the others.
    // Towns have no terrain entries, so a terrain makes no difference to them.
    pack.patterns = lists({
        {"person", "{given} {family},{given},{given} {family},{title} {given}"},
        {"town", "{tpre} {tword},{tpre} {tword}"},
        {"region", "the {radj} {rnoun},the {radj} {rnoun}"},
        {"site", "the {adj} {site},{corp} {site},{corp} {site},the {site} of {abstract},{given}'s {site}"},
    });
    // Forms such as "Bar {tnoun}" put a fixed word first and need no article, unlike the patterns
    // that begin with "The".
    shops(pack.patterns,
          {.armour = "{given}'s Body Shop,The Plate Rack,{tnoun} Defense",
           .food = "{given}'s Noodle Cart,The Vending Row,The {tadj} {tnoun} Diner",
           .guild = "{given}'s Fixer Den,The Data Broker,The {tadj} Exchange",
           .healer = "{given}'s Ripperdoc Clinic,The Back-Alley Clinic,{tnoun} Medical",
           .inn = "{tnoun} Capsule Hotel,The Coffin Stack,{given}'s Crash Pad",
           .reagents = "{given}'s Chip Shop,The Parts Stall,{tnoun} Electronics",
           .stable = "{given}'s Bike Shop,The Garage,{tnoun} Motors",
           .tavern = "The {tadj} {tnoun},Club {tnoun},Bar {tnoun}",
           .weapons = "{given}'s Iron,The Gun Locker,{tnoun} Armaments"});
    // Some nouns begin with a word that is also an adjective. "Black" before "Black Site" would
    // give "The Black Black Site", which is refused for its repeated word.
    pack.siteKinds = kinds({
        {"tower", "Tower,Spire,Arcology,Data Tower"},
        {"lab", "Lab,Clone Vats,Server Farm,Research Wing"},
        {"sewer", "Sewers,Undercity,Metro Tunnels,Drains"},
        {"bunker", "Bunker,Vault,Black Site"},
        {"ruin", "Ruins,Dead Mall,Old Station,Shell Block"},
        {"fort", "Compound,Checkpoint,Enclave"},
    });
    // Only one of this pack's five site patterns contains "{adj}", so the terrain seldom shows in
    // a site name.
    pack.terrainAdjectives = lists({
        {"coast", "Drowned,Harbour,Tidal"},
        {"desert", "Dust,Scorched"},
    });
    return pack;
}

NamePack pirate() {
    NamePack pack;
    pack.id = "pirate";
    // Family names such as "de la Vega" begin in lower case on purpose: only the first character
    // of a finished name is raised. "Rodrigo de la Vega" stays as written, while "{family}'s
    // Blades" becomes "De la Vega's Blades".
    pack.cultures = {
        culture("Abel,Bess,Cormac,Dinah,Ewan,Flora,Gideon,Hester,Isaac,Jonah,Kit,Lettie,Mercy,Ned,Obadiah,Peg,"
                "Quentin,Roisin,Silas,Tobias,Ursula,Will,Zebedee,Annie,Barnaby,Cal,Davy,Elias",
                "Blackwater,Crowley,Finch,Gale,Keel,Lockhart,Marlowe,Nash,Pryce,Quayle,Tarrant,Vance,Wicks,Bly,Corbin,"
                "Hale,Rudd,Stroud"),
        culture("Isabela,Santiago,Catalina,Esteban,Marisol,Rodrigo,Valentina,Tomas",
                "de la Vega,Montalvo,Ibarra,Serrano,del Mar,Quiroga"),
    };
    // Each "saint" entry is a complete town name. Most titles carry no pronoun; only "Mister" and
    // "Mother" set one.
    pack.tokens = lists({
        {"title", "Captain,Old,One-Eyed,Mister:he,Mother:she,Peg-Leg,Bosun,Admiral"},
        {"tpre", "Skull,Coral,Rum,Parrot,Shark,Cutlass,Gull,Driftwood,Turtle,Salt,Mango,Palm,Pearl,Barnacle"},
        {"tword", "Cove,Bay,Key,Harbour,Isle,Reef,Point,Lagoon,Landing,Sound"},
        {"adj", "Sunken,Drowned,Cursed,Forgotten,Black,Haunted,Shattered,Rotting,Flooded,Lost,Bleached,Hidden,Stormy,"
                "Red"},
        {"abstract", "Bones,Gold,the Drowned,Tides,Storms,Lost Souls,Plunder"},
        {"radj", "Cursed,Azure,Stormy,Emerald,Golden,Windward,Leeward,Scarlet,Shrouded"},
        {"rnoun", "Isles,Shoals,Sea,Archipelago,Keys,Straits,Waters,Main"},
        {"tadj", "Salty,Rusty,Drunken,Jolly,Leaky,Laughing,Crooked,One-Eyed,Lucky"},
        {"tnoun", "Parrot,Anchor,Kraken,Barrel,Gull,Mermaid,Cutlass,Compass,Keg,Lantern,Monkey"},
        {"saint", "Saint Ana,Saint Brendan,Saint Elmo,Saint Lucia,Saint Ives"},
    });
    // "{saint}" makes the whole town name from one word list, so it can give only as many towns as
    // that list has entries. When a drawn saint is already taken, `unique` simply draws a pattern
    // again.
    pack.patterns = lists({
        {"person", "{given} {family},{given} {family},{title} {family},{title} {given},{given}"},
        {"town", "{tpre} {tword},{tpre} {tword},Port {family},{saint}"},
        {"region", "the {radj} {rnoun},the {radj} {rnoun}"},
        {"site", "the {adj} {site},the {adj} {site},{family}'s {site},the {site} of {abstract}"},
    });
    // The kind stays "stable" though the entries speak of boats. Callers ask by the same nine
    // kinds in every pack, and the wording alone suits the setting.
    shops(pack.patterns,
          {.armour = "{family}'s Leathers,The Buckler Shop,The Sailmaker's Loft",
           .food = "{family}'s Provisions,The Salt Pork Stall,The {tadj} Galley",
           .guild = "The Chandlery,{family}'s Charts,The Harbour Master",
           .healer = "The Ship's Surgeon,{family}'s Remedies,The Sick Bay",
           .inn = "The {tadj} {tnoun} Inn,{family}'s Hammocks,The Sailor's Rest",
           .reagents = "{family}'s Herbs,The Spice Trader,The {tadj} Bottle",
           .stable = "{family}'s Shipwright,The Boat Yard,The Slipway",
           .tavern = "The {tadj} {tnoun},The {tnoun} and {tnoun},The {tadj} {tnoun} Grog House",
           .weapons = "{family}'s Blades,The Powder House,The {tadj} Cutlass"});
    // A noun may contain a possessive, as in "Smugglers' Hole". After "{family}'s" it gives two
    // possessives in a row, which the checks accept.
    pack.siteKinds = kinds({
        {"cave", "Sea Caves,Grotto,Smugglers' Hole,Cavern"},
        {"fort", "Fort,Battery,Stockade,Citadel"},
        {"wreck", "Wreck,Hulk,Galleon,Shipwreck"},
        {"ruin", "Ruins,Old Town,Plantation,Lighthouse"},
        {"crypt", "Tomb,Ossuary,Boneyard"},
        {"temple", "Temple,Shrine,Idol"},
        {"lair", "Lair,Nest,Den"},
    });
    // "Wreckers'" ends in an apostrophe so that it can stand before any noun, as in "The Wreckers'
    // Grotto".
    pack.terrainAdjectives = lists({
        {"coast", "Tidal,Salt,Wreckers'"},
        {"forest", "Jungle,Tangled"},
        {"swamp", "Mangrove,Fever"},
        {"mountains", "Volcano,Cloud"},
    });
    return pack;
}

NamePack horror() {
    NamePack pack;
    pack.id = "horror";
    // Given names carry no pronoun, and a colon in this list would be printed as part of the name,
    // because only token words are split. "Dorothea Vogel" therefore leaves `pronoun` unset.
    pack.cultures = {
        culture("Ada,Agatha,Ambrose,Bertram,Cecily,Cornelius,Dorothea,Elias,Ephraim,Helena,Ignatius,Isolde,Jonas,"
                "Leonora,Lucius,Magda,Mordecai,Ottilie,Percival,Rosalind,Silas,Theodora,Ulrich,Victoria,Wilhelmina,"
                "Anselm",
                "Ashcombe,Blackthorn,Crowther,Drummond,Everhart,Falkenrath,Grimsby,Hargrove,Kessler,Lindqvist,"
                "Marchbanks,Nightingale,Ormsby,Pendrake,Ravenscroft,Sorrel,Thorne,Vogel,Wexford,Winterbourne,"
                "Abernathy"),
    };
    // "Countess:she" makes "Countess Vogel" set "she". "Moor" is both a beginning and, in lower
    // case, an ending; "Moormoor" repeats its first four letters and is refused.
    pack.tokens = lists({
        {"title", "Old,Widow:she,Father:he,Mother:she,Doctor,Herr:he,Frau:she,Count:he,Countess:she,Sister:she"},
        {"tpre", "Raven,Grim,Black,Wolf,Ash,Thorn,Mist,Bleak,Crow,Hollow,Blut,Nacht,Schwarz,Moor"},
        {"tsuf", "hafen,burg,heim,wald,dorf,stein,moor,wick,hollow,field,ton,mere"},
        {"adj", "Cursed,Forsaken,Weeping,Rotting,Silent,Abandoned,Shuttered,Burned,Haunted,Forgotten,Blighted,"
                "Crumbling,Drowned,Bloodied,Moonlit"},
        {"abstract", "Sorrows,the Damned,Whispers,Bones,the Hungry Dead,Madness,Ashes,Night"},
        {"radj", "Grey,Black,Misty,Weeping,Blighted,Withered,Silent,Shadowed"},
        {"rnoun", "Moors,Fens,Vale,Marches,Woods,Hollows,Barrens,Downs"},
        {"tadj", "Black,Crooked,Hanged,Weeping,Grinning,Silent,Bleeding,Howling,Pale"},
        {"tnoun", "Raven,Wolf,Candle,Coffin,Lantern,Goat,Crow,Skull,Bell,Moth,Cat"},
    });
    // "Saint {given}" names a town after a given name, which stays free for a person afterwards.
    // The coast has its own patterns, one of them joining "{tpre}" to "haven" without a space.
    pack.patterns = lists({
        {"person", "{given} {family},{given} {family},{title} {family},{given}"},
        {"town", "{tpre}{tsuf},{tpre}{tsuf},{tpre}{tsuf},Saint {given}"},
        {"town.coast", "{tpre}haven,{tpre} Quay"},
        {"region", "the {radj} {rnoun},the {radj} {rnoun}"},
        {"site", "the {adj} {site},the {adj} {site},{family} {site},the {site} of {abstract}"},
    });
    shops(pack.patterns,
          {.armour = "{family}'s Leatherworks,The Iron Corset,{family} and Sons Tailors",
           .food = "{family}'s Butchery,The Bakery,The {tadj} {tnoun} Larder",
           .guild = "{family}'s Curiosities,The Pawnshop,The Lamplighters' Guild",
           .healer = "The Sanatorium,Doctor {family}'s Surgery,The Almshouse",
           .inn = "The {tadj} {tnoun} Inn,{family}'s Lodging House,The Coaching Inn",
           .reagents = "The Apothecary,{family}'s Remedies,Wolfsbane and Salt",
           .stable = "{family}'s Coaching House,The Hearse Stable,The {tadj} Mare",
           .tavern = "The {tadj} {tnoun},The {tnoun} and {tnoun},The {tadj} {tnoun} Alehouse",
           .weapons = "{family} and Daughter Gunmakers,The Silversmith,{family}'s Armory"});
    // "crypt" comes first in this pack and not "cave", so moving the kinds about would change the
    // default as well as the draws.
    pack.siteKinds = kinds({
        {"crypt", "Crypt,Mausoleum,Catacombs,Ossuary,Graveyard"},
        {"fort", "Castle,Keep,Manor,Fortress"},
        {"ruin", "Abbey,Chapel,Asylum,Manor House"},
        {"cave", "Caves,Grotto,Pit"},
        {"mine", "Mine,Pits,Shaft"},
        {"tower", "Tower,Belfry,Lighthouse"},
        {"lab", "Laboratory,Operating Theatre,Workshop"},
    });
    pack.terrainAdjectives = lists({
        {"coast", "Drowned,Fog,Grey"},
        {"swamp", "Mire,Rotting,Fetid"},
        {"forest", "Dark,Tangled,Black"},
        {"mountains", "High,Cold,Wind"},
        {"hills", "Barrow,Bleak"},
    });
    return pack;
}

NamePack steampunk() {
    NamePack pack;
    pack.id = "steampunk";
    // One culture with a family list, so a title is followed by a true family name and not by a
    // given name standing in for it.
    pack.cultures = {
        culture("Ada,Albert,Beatrice,Cornelius,Constance,Edmund,Eleanor,Florence,Gilbert,Harriet,Horace,Ida,Jasper,"
                "Lavinia,Leopold,Matilda,Montague,Octavia,Phineas,Rupert,Sybil,Theodore,Violet,Winifred",
                "Ashworth,Brassington,Coppersmith,Dunwiddie,Fairbanks,Gearhart,Hargreaves,Ironmonger,Kettleby,"
                "Lockwood,Merriweather,Pemberton,Quillfeather,Rivets,Sprocketby,Thistlewood,Underwood,Vellacott,"
                "Whitcombe"),
    };
    // A "tsuf" ending is written in lower case because it is joined straight to a "tpre" word:
    // "Brass" and "worth" give "Brassworth".
    pack.tokens = lists({
        {"title", "Professor,Doctor,Lady:she,Lord:he,Captain,Old,Madame:she,Inspector,Sir:he"},
        {"tpre", "Brass,Copper,Iron,Steam,Smoke,Coal,Gear,Cog,Piston,Tin,Soot,Kettle,Ember,Bellows"},
        {"tsuf", "ton,bury,ford,worth,chester,field,wick,port,ham,stead"},
        {"adj", "Rusted,Abandoned,Smoking,Clockwork,Shattered,Flooded,Silent,Forgotten,Sunken,Derelict,Grinding,"
                "Soot-Black,Burned"},
        {"abstract", "Gears,Smoke,the Machine,Cinders,Steam,Iron"},
        {"radj", "Smoky,Iron,Northern,Copper,Sooty,Grey,Gaslit"},
        {"rnoun", "Counties,Works,Moors,Provinces,Dominion,Midlands,Reaches"},
        {"tadj", "Brass,Copper,Rusty,Whistling,Ticking,Gilded,Steaming,Crooked"},
        {"tnoun", "Cog,Kettle,Gear,Piston,Boiler,Dirigible,Spanner,Lantern,Valve,Monocle"},
    });
    // "New {tpre}{tsuf}" can turn a name already given out into a new one: "Brassworth" and "New
    // Brassworth" are held as two names.
    pack.patterns = lists({
        {"person", "{given} {family},{given} {family},{title} {family},{given}"},
        {"town", "{tpre}{tsuf},{tpre}{tsuf},New {tpre}{tsuf}"},
        {"town.coast", "{tpre}mouth,{tpre} Docks"},
        {"region", "the {radj} {rnoun},the {radj} {rnoun}"},
        {"site", "the {adj} {site},the {adj} {site},{family}'s {site},the {site} of {abstract}"},
    });
    // "{tadj} {tnoun} Supplies" has no article and gives names like "Brass Cog Supplies".
    shops(pack.patterns,
          {.armour = "{family}'s Plate and Rivet,The Brass Cuirass,{family} Protective Wear",
           .food = "{family}'s Provisions,The Tea Room,The {tadj} {tnoun} Bakery",
           .guild = "The Inventors' Guild,{family}'s Instruments,The Aeronauts' Club",
           .healer = "{family}'s Surgery,The Infirmary,The Steam Baths",
           .inn = "The {tadj} {tnoun} Hotel,{family}'s Lodgings,The Airship Inn",
           .reagents = "{family}'s Cogs and Springs,The Parts Emporium,{tadj} {tnoun} Supplies",
           .stable = "{family}'s Carriage Works,The Velocipede Shop,The Cab Rank",
           .tavern = "The {tadj} {tnoun},The {tnoun} and {tnoun},The {tadj} {tnoun} Public House",
           .weapons = "{family}'s Gunworks,The Armoury,The {tadj} Pistol"});
    // "Clock Tower" and "Tower" are separate entries of one list, each with its own place in the
    // draw.
    pack.siteKinds = kinds({
        {"ruin", "Ruins,Foundry,Mill,Old Works,Gasworks"},
        {"tower", "Clock Tower,Observatory,Spire,Tower"},
        {"sewer", "Sewers,Undercroft,Steam Tunnels,Drains"},
        {"mine", "Colliery,Mine,Pit"},
        {"lab", "Laboratory,Difference Engine Hall,Workshop,Institute"},
        {"fort", "Fortress,Armoury,Bastion"},
        {"wreck", "Airship Wreck,Derailed Train,Wreck"},
    });
    pack.terrainAdjectives = lists({
        {"coast", "Salt,Fog,Tidal"},
        {"mountains", "High,Frost"},
        {"swamp", "Bog,Fetid"},
        {"forest", "Green,Overgrown"},
    });
    return pack;
}

} // namespace

const std::vector<std::string>* NamePack::siteNouns(std::string_view kind) const {
    // The binding must be a reference: with a plain `auto` the address returned would be that of a
    // local copy. The pointer leads into the pack itself and holds as long as `siteKinds` is not
    // changed.
    for (const auto& [key, nouns] : siteKinds) {
        if (key == kind) return &nouns;
    }
    return nullptr;
}

const std::vector<NamePack>& namePacks() {
    // A local static is set up by the first caller, and the language makes other threads wait
    // until it is done. The fantasy pack must stay in front, because `namePackFor` falls back to
    // the first element.
    static const std::vector<NamePack> packs = {fantasy(), scifi(),  modern(), postapoc(), western(),
                                                cyberpunk(), pirate(), horror(), steampunk()};
    return packs;
}

const NamePack& namePackFor(std::string_view style) {
    const auto& packs = namePacks();
    for (const NamePack& pack : packs) {
        if (pack.id == style) return pack;
    }
    // An unknown or differently cased style, such as "Fantasy", ends here without an error. A
    // caller that has to tell the two cases apart asks `isSettingStyle` first.
    return packs.front();
}

bool isSettingStyle(std::string_view style) {
    for (const NamePack& pack : namePacks()) {
        // Compares with the ids of the packs themselves, so a pack added to `namePacks` is
        // recognised here without a second list to maintain.
        if (pack.id == style) return true;
    }
    return false;
}

} // namespace kestrune
