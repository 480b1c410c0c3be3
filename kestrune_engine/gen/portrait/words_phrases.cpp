/*
 * Turns the lists of plain English phrases below into lookup tables that say what each phrase does
 * to a portrait. A phrase maps to a function that takes the choices so far and returns a new set
 * of choices, so applying phrases one after another builds up a result without altering its input.
 * Place words map to candidate scenes instead, in a table of their own. A builder gathers both
 * kinds group by group, then finds the one-word outfit phrases by trying out the finished
 * functions, so that step has to come last. The tables are built on first request and shared
 * read-only from then on.
 */
#include "kestrune_engine/gen/portrait/words_phrases.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

namespace kestrune {
namespace {

// A change that overwrites the fields set in the edits. The last one applied wins: "tunic" and
// then "cloak" leaves Out::coat. Fields the edits leave unset must come through copyWith as they
// were, because changes are stacked both on one phrase and over one description.
SpecChange edits(PortraitSpecEdits edits) {
    // The edits are moved into the closure, which then owns them; capturing the parameter by
    // reference would leave the change pointing at a dead object once this function returns.
    return [edits = std::move(edits)](const PortraitSpec& spec) { return spec.copyWith(edits); };
}

// A new set of the chosen marks with the mark at the end; a mark already
// there keeps its place.
PortraitSpec addMark(const PortraitSpec& spec, Mk mark) {
    // Unset and empty marks both start from an empty set here, so "scar" after "no marks" gives
    // just the scar. The spec is const, so value_or copies its set and the insert touches only the
    // copy.
    InsertionSet<Mk> marks = spec.marks.value_or(InsertionSet<Mk>{});
    marks.insert(mark);
    return spec.copyWith({.marks = std::move(marks)});
}

// A new list of the chosen props with the prop appended, unless it is held
// already or two are held: a description keeps its first two different
// things. The choices always receive the list.
PortraitSpec addProp(const PortraitSpec& spec, Prop prop) {
    std::vector<Prop> props = spec.props.value_or(std::vector<Prop>{});
    // The test is on the Prop and not on the phrase, so "knife" after "dagger" does not use up the
    // second place: both name Prop::dagger.
    const bool held = std::find(props.begin(), props.end(), prop) != props.end();
    // With [staff] held, "lantern" makes [staff, lantern]; a later "book" finds two entries and is
    // dropped. Earlier things thus win over later ones, the reverse of edits(), where the later
    // value replaces the earlier.
    if (!held && props.size() < 2) props.push_back(prop);
    return spec.copyWith({.props = std::move(props)});
}

// Goes through addMark so that marks add up over several phrases. An edits() with a one-mark set
// would replace the whole set instead, and "freckled" followed by "scarred" would keep only the
// scar.
SpecChange withMark(Mk mark) {
    return [mark](const PortraitSpec& spec) { return addMark(spec, mark); };
}

// The check for a free place runs when the change is applied, against the props held at that
// moment, and not when the tables are built.
SpecChange withProp(Prop prop) {
    return [prop](const PortraitSpec& spec) { return addProp(spec, prop); };
}

// "beard": a full beard, unless an earlier phrase chose the beard (no beard
// included).
SpecChange beardUnlessSet() {
    // "long beard" then "bearded" keeps Beard::long_. The other order ends there too, since the
    // edits() behind "long beard" overwrites the full beard set here.
    return [](const PortraitSpec& spec) { return spec.beard ? spec : spec.copyWith({.beard = Beard::full}); };
}

// A mustache where no beard is chosen or the beard is none; a beard stays.
SpecChange mustache() {
    return [](const PortraitSpec& spec) {
        // Between a plain beard and a mustache the first one applied wins: "beard" then "mustache"
        // stays Beard::full because of this line, and "mustache" then "beard" stays a mustache
        // because beardUnlessSet finds the field set. Stubble counts as a beard here and also
        // stays.
        if (spec.beard && *spec.beard != Beard::none) return spec;
        return spec.copyWith({.beard = Beard::mustache});
    };
}

// "hat": some headwear, unless an earlier phrase named it (no hat included).
SpecChange wantHat() {
    // Sets only the wish and leaves the hat itself unset, so a later phrase such as "fedora" can
    // still name one.
    return [](const PortraitSpec& spec) { return spec.hat ? spec : spec.copyWith({.wantsHat = true}); };
}

// Strips spaces only, not tabs. The empty test has to come first, since front() and back() are
// undefined on an empty view; text made of spaces comes back empty. The result points into the
// caller's characters and is valid only as long as they are.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Gives one more phrase than there are bars: "crown|crowned" makes two. Empty pieces are kept, so
// a doubled or trailing bar in a group would put an empty phrase into the tables.
std::vector<std::string> splitPhrases(std::string_view text) {
    std::vector<std::string> phrases;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = text.find('|', start);
        // For "helm | cap" the first bar is at 5, so five characters are taken and trimmed to
        // "helm", and start becomes 6. The next search gives npos, which substr takes as "to the
        // end", leaving "cap". Each piece is copied into a string, so the phrases do not depend on
        // the text passed in.
        phrases.emplace_back(trimmed(text.substr(start, bar == std::string_view::npos ? bar : bar - start)));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return phrases;
}

// The two ways of adding treat a repeated phrase differently: on() stacks the new change on the
// old one, while at() replaces the old scenes. They fill separate maps, so a phrase may sit in
// both: "club" is Prop::club and also a place word that prefers Bg::lounge.
class Builder {
public:
    // A group of phrases with one change; a phrase that already has a change
    // applies the old one first, then this one.
    void on(std::string_view text, const SpecChange& change) {
        for (std::string& phrase : splitPhrases(text)) {
            auto it = tables_.phrases.find(phrase);
            if (it == tables_.phrases.end()) {
                // The lookup comes before this because emplace may use up the moved string even
                // when the key is already there. The phrase is not read again after the move.
                tables_.phrases.emplace(std::move(phrase), change);
            } else {
                // Both changes are captured by copy. The old one is copied before the assignment;
                // a closure that called it->second instead would find itself there and recurse
                // without end. The new one is a reference parameter that may be gone by the time
                // the change runs. "crone" comes through here twice: fem is set first, then
                // Age::old, then the role "witch".
                it->second = [before = it->second, change](const PortraitSpec& spec) {
                    return change(before(spec));
                };
            }
        }
    }

    // A group of setting words with their scenes, the preferred first.
    void at(std::string_view text, std::vector<Bg> scenes) {
        // The list is copied into each phrase, not moved, because the next phrase of the group
        // needs it too.
        for (std::string& phrase : splitPhrases(text)) tables_.settingWords[std::move(phrase)] = scenes;
    }

    // Callable only on a builder that is being given up, because it moves the tables out. A phrase
    // added after this point would be missing from the result.
    PhraseTables finish() && {
        // The blank spec has no outfit, so an outfit seen after a change can only have come from
        // that change.
        const PortraitSpec empty;
        for (const auto& [phrase, change] : tables_.phrases) {
            const bool oneToken = phrase.find(' ') == std::string::npos;
            // "cloak" yields Out::coat and goes in; "lab coat" sets an outfit but has a space, and
            // "hood" is one word but sets only the hat, so both stay out. Trying the change means
            // that a phrase stacked from several groups is judged by its combined effect, and a
            // new outfit group is picked up without a second list to maintain.
            if (oneToken && change(empty).outfit) tables_.outfitWords.insert(phrase);
        }
        // A member is not moved on return by itself; without std::move the whole set of tables
        // would be copied.
        return std::move(tables_);
    }

private:
    // Half filled until finish() runs: outfitWords stays empty while on() and at() fill the other
    // two tables.
    PhraseTables tables_;
};

// The groups in their order: sex, age, race, skin, hair style, hair colour,
// beard, headwear, outfit, expression; then marks, the two "none" phrases,
// held things, setting words, night and roles. Where several groups name a
// phrase, the order decides how the changes compose.
PhraseTables buildPhrases() {
    // Phrases are in lower case, without hyphens or apostrophes and with single spaces, as in
    // "middle aged" or "butchers knife"; a new one should keep that form to match like the rest.
    // Where a group runs over two string literals, the first must end in a bar, because the
    // literals are joined directly: "girl" and "lass" would otherwise become the one phrase
    // "girllass".
    Builder b;
    // Kinship, title and job words that imply a sex stand here for that part alone and come back
    // in later groups for the rest. "duchess" gains the role "noble" further down, and "barmaid"
    // the role "bartender".
    b.on("woman|female|lady|she|her|hers|herself|mother|wife|daughter|sister|matron|madam|mistress|girl|"
         "lass|grandmother|granny|crone|hag|widow|nun|duchess|princess|heroine|barmaid|hostess|actress|"
         "waitress|old woman", edits({.fem = true}));
    b.on("man|male|gentleman|he|him|his|himself|father|husband|son|brother|lad|boy|sir|grandfather|old man|"
         "duke|prince|hero|barman|monk|fellow|guy", edits({.fem = false}));
    b.on("child|kid|little|small child|youngster|urchin|toddler", edits({.age = Age::child}));
    // "girl" has its sex from the first group already, so the age is what this adds; setting fem
    // again changes nothing. "child" and "kid" sit in a group apart because they leave the sex
    // open.
    b.on("girl", edits({.age = Age::child, .fem = true}));
    b.on("boy", edits({.age = Age::child, .fem = false}));
    // "lad" and "lass" come out as Age::young, not as Age::child like "boy" and "girl". Stacked on
    // the sex groups, "lass" means fem true and Age::young.
    b.on("young|youth|youthful|teen|teenage|teenager|lad|lass|apprentice|novice", edits({.age = Age::young}));
    b.on("adult|grown|middle aged|mature", edits({.age = Age::adult}));
    b.on("old|elderly|aged|ancient|aging|ageing|wizened|grizzled|venerable|crone|hag|grandmother|"
         "grandfather|granny|old man|old woman|wrinkled", edits({.age = Age::old}));
    b.on("human", edits({.race = Race::human}));
    b.on("dwarf|dwarven|dwarfish|dwarves", edits({.race = Race::dwarf}));
    b.on("elf|elven|elfin|elvish|elves", edits({.race = Race::elf}));
    b.on("gnome|gnomish|halfling|gnomes", edits({.race = Race::gnome}));
    b.on("pale|pallid|ashen|pale skinned|pale skin", edits({.skin = "pale"}));
    // From here on, colours such as fair, olive, brown and green count only together with "skin"
    // or "skinned", since the bare word could just as well describe hair or cloth.
    b.on("fair skinned|fair skin", edits({.skin = "fair"}));
    b.on("ruddy|sunburnt|sunburned|weathered", edits({.skin = "ruddy"}));
    b.on("tanned|tan skinned|tan skin|sun browned", edits({.skin = "tan"}));
    b.on("olive skinned|olive skin|swarthy", edits({.skin = "olive"}));
    b.on("brown skinned|brown skin", edits({.skin = "brown"}));
    b.on("dark skinned|dark skin|black skinned|black skin|ebony skin", edits({.skin = "dark"}));
    b.on("green skinned|green skin", edits({.skin = "green"}));
    b.on("grey skinned|grey skin", edits({.skin = "grey"}));
    b.on("blue skinned|blue skin", edits({.skin = "blue"}));
    b.on("bald|bald headed|shaved head|shaven head|shaven|hairless", edits({.hair = Hair::bald}));
    b.on("cropped hair|cropped|crew cut|buzz cut|close cropped|short cropped|buzzed",
         edits({.hair = Hair::cropped}));
    b.on("short hair|short haired", edits({.hair = Hair::short_}));
    b.on("long hair|long haired|flowing hair|hair down", edits({.hair = Hair::long_}));
    b.on("bun|hair in a bun|chignon", edits({.hair = Hair::bun}));
    b.on("topknot|top knot|knot", edits({.hair = Hair::knot}));
    b.on("braids|braided hair|plaits|plaited hair|pigtails|plaited", edits({.hair = Hair::braids}));
    b.on("ponytail|pony tail", edits({.hair = Hair::ponytail}));
    b.on("wild hair|messy hair|unkempt|shaggy|tousled|wild haired|scruffy|dishevelled|disheveled|spiky hair|"
         "spiky", edits({.hair = Hair::wild}));
    b.on("curly|curls|curly hair|curly haired|ringlets", edits({.hair = Hair::curly}));
    b.on("receding|balding|receding hairline|thinning hair", edits({.hair = Hair::receding}));
    b.on("redhead|redheaded|red headed", edits({.hairColor = "red"}));
    b.on("brunette", edits({.hairColor = "brown"}));
    // White and silver hair are both stored as "grey". The age is left alone, so "grey haired"
    // does not make the person old, and "old" in turn sets no hair colour.
    b.on("greying|graying|silver haired|grey haired|white haired|hoary", edits({.hairColor = "grey"}));
    // Beard::none is a choice made, not an unset field. After "clean shaven" a plain "beard"
    // therefore changes nothing, "mustache" still takes effect, and "long beard" overwrites it.
    b.on("clean shaven|beardless|smooth faced|no beard", edits({.beard = Beard::none}));
    b.on("stubble|stubbly|unshaven", edits({.beard = Beard::stubble}));
    b.on("beard|bearded", beardUnlessSet());
    // Beards named by length or shape use edits() and so replace whatever beard was chosen before,
    // unlike the plain "beard" above, which gives way.
    b.on("short beard|trimmed beard|neat beard|goatee", edits({.beard = Beard::short_}));
    b.on("full beard|bushy beard|thick beard", edits({.beard = Beard::full}));
    b.on("long beard|long bearded", edits({.beard = Beard::long_}));
    b.on("braided beard|plaited beard", edits({.beard = Beard::braided}));
    b.on("mustache|moustache|mustached|moustached|mustachioed|moustachioed|whiskers", mustache());
    b.on("foam|foamy beard", edits({.beard = Beard::foam}));
    b.on("hat|hatted|a hat", wantHat());
    // Hat::none fills the field, which is what makes a later "hat" do nothing. A later named hat
    // such as "beret" still replaces it.
    b.on("bareheaded|bare headed|no hat|hatless", edits({.hat = Hat::none}));
    b.on("hood|hooded|cowl|cowled", edits({.hat = Hat::hood}));
    b.on("scarf|headscarf|head scarf", edits({.hat = Hat::scarf}));
    b.on("veil|veiled|wimple", edits({.hat = Hat::veil}));
    b.on("fur hood|fur hat", edits({.hat = Hat::furHood}));
    b.on("coif|mail coif|chainmail hood", edits({.hat = Hat::coif}));
    b.on("turban", edits({.hat = Hat::turban}));
    b.on("helm|helmet|helmeted", edits({.hat = Hat::helm}));
    // A longer phrase is a key of its own and takes nothing from the words inside it: "miners
    // helmet" gives Hat::minerHelm, although "helmet" alone gives Hat::helm.
    b.on("miners helmet|mining helmet|hard hat|lamp helmet", edits({.hat = Hat::minerHelm}));
    b.on("cap|flat cap", edits({.hat = Hat::cap}));
    b.on("circlet|diadem|tiara", edits({.hat = Hat::circlet}));
    b.on("crown|crowned", edits({.hat = Hat::crown}));
    b.on("kerchief|headkerchief", edits({.hat = Hat::kerchief}));
    b.on("tricorn|tricorne|tricorn hat|three cornered hat|pirate hat", edits({.hat = Hat::tricorn}));
    b.on("straw hat|sun hat", edits({.hat = Hat::straw}));
    b.on("wreath|garland|laurel|laurels|flower crown", edits({.hat = Hat::wreath}));
    // The plural "horns" is headwear, while the singular "horn" further down is a thing held.
    b.on("horned helmet|horned helm|horns", edits({.hat = Hat::horned}));
    b.on("great helm|full helm|closed helm|visored helm", edits({.hat = Hat::greatHelm}));
    b.on("cowboy hat|stetson|ten gallon hat|ten gallon|wide brimmed hat", edits({.hat = Hat::cowboy}));
    b.on("fedora|trilby", edits({.hat = Hat::fedora}));
    b.on("top hat|tophat|stovepipe", edits({.hat = Hat::topHat}));
    b.on("bowler|bowler hat|derby", edits({.hat = Hat::bowler}));
    b.on("beret", edits({.hat = Hat::beret}));
    b.on("goggles|flying goggles|welding goggles", edits({.hat = Hat::goggles}));
    b.on("headset|headphones|earpiece", edits({.hat = Hat::headset}));
    b.on("bandana|bandanna|do rag|head wrap", edits({.hat = Hat::bandana}));
    b.on("beanie|woolly hat|wooly hat|knit cap|knitted cap|toque", edits({.hat = Hat::beanie}));
    b.on("peaked cap|officers cap|police cap|military cap|captains cap|service cap",
         edits({.hat = Hat::peakedCap}));
    b.on("space helmet|spacesuit helmet|glass helmet|fishbowl helmet", edits({.hat = Hat::spaceHelm}));
    b.on("tunic|shirt|blouse", edits({.outfit = Out::tunic}));
    b.on("robe|robes|robed|cassock|vestments|habit", edits({.outfit = Out::robe}));
    b.on("apron", edits({.outfit = Out::apron}));
    b.on("shawl", edits({.outfit = Out::shawl}));
    b.on("coat|greatcoat|overcoat|jacket|cloak|cape", edits({.outfit = Out::coat}));
    b.on("mail|chainmail|chain mail|hauberk|ring mail", edits({.outfit = Out::mail}));
    b.on("plate|plate armour|plate armor|armour|armor|armoured|armored|full plate",
         edits({.outfit = Out::plate}));
    b.on("fur|furs|fur cloak|pelts|furred", edits({.outfit = Out::fur}));
    b.on("leather|leathers|jerkin|leather armour|leather armor|leather jacket",
         edits({.outfit = Out::leather}));
    b.on("surcoat|tabard", edits({.outfit = Out::surcoat}));
    b.on("dress|gown|frock", edits({.outfit = Out::dress}));
    b.on("vest|bodice", edits({.outfit = Out::vest}));
    b.on("rags|ragged|tattered|patched clothes|in rags", edits({.outfit = Out::rags}));
    b.on("scales|scaly|scale armour|scale armor", edits({.outfit = Out::scales}));
    b.on("suit|business suit|tuxedo|tux|dinner jacket|suited", edits({.outfit = Out::suit}));
    b.on("uniform|uniformed|military uniform|dress uniform", edits({.outfit = Out::uniform}));
    b.on("jumpsuit|overalls|coveralls|flight suit|flightsuit|spacesuit|space suit|boiler suit",
         edits({.outfit = Out::jumpsuit}));
    b.on("lab coat|labcoat|white coat", edits({.outfit = Out::labCoat}));
    b.on("duster|long coat|riding coat", edits({.outfit = Out::duster}));
    b.on("trench coat|trenchcoat|raincoat|mac", edits({.outfit = Out::trench}));
    b.on("hoodie|hooded sweatshirt|sweatshirt|hoody", edits({.outfit = Out::hoodie}));
    // The split between one word and several matters here: "armour" is Out::plate and "kevlar" is
    // Out::tactical, and both enter outfitWords, while "body armour" sets Out::tactical but stays
    // out of that set.
    b.on("tactical vest|body armour|body armor|kevlar|flak jacket|armoured vest|armored vest|combat gear|"
         "tactical gear", edits({.outfit = Out::tactical}));
    b.on("waistcoat", edits({.outfit = Out::waistcoat}));
    b.on("frock coat|frockcoat|tailcoat|tail coat|captains coat|naval coat",
         edits({.outfit = Out::frockCoat}));
    b.on("striped shirt|sailor shirt|breton shirt|stripes|striped", edits({.outfit = Out::sailor}));
    b.on("calm|serene|neutral|quiet|composed|placid", edits({.expression = Ex::calm}));
    b.on("smile|smiling|kind|friendly|cheerful|happy|warm|gentle|kindly|pleasant|welcoming",
         edits({.expression = Ex::smile}));
    b.on("grin|grinning|sly|cheeky|mischievous|smirk|smirking|cocky|roguish|crafty",
         edits({.expression = Ex::grin}));
    b.on("laugh|laughing|jolly|merry|jovial|cackling", edits({.expression = Ex::laugh}));
    b.on("stern|serious|grim|angry|scowling|frowning|severe|strict|hard|cold|gruff|dour|fierce",
         edits({.expression = Ex::stern}));
    b.on("sad|sorrowful|crying|mournful|grieving|melancholy|gloomy|unhappy|tearful",
         edits({.expression = Ex::sad}));
    b.on("sleepy|drowsy|bored|lazy|yawning|dreamy", edits({.expression = Ex::sleepy}));
    b.on("nervous|scared|afraid|anxious|worried|frightened|fearful|jumpy|timid|shy|startled",
         edits({.expression = Ex::nervous}));
    // "sage" is named here for the expression and again among the roles as "scholar". The two
    // fields differ, so both values survive the stacking.
    b.on("wise|thoughtful|knowing|sage|pensive|shrewd", edits({.expression = Ex::wise}));
    b.on("snarl|snarling|furious|feral|savage|vicious|menacing|cruel|enraged",
         edits({.expression = Ex::snarl}));
    b.on("sing|singing|humming", edits({.expression = Ex::sing}));
    b.on("tired|weary|exhausted|worn|haggard|careworn", edits({.expression = Ex::tired}));
    // The marks from here on have no limit on their number, unlike the props, and a repeated mark
    // leaves the set as it was.
    b.on("rosy cheeks|rosy cheeked|flushed", withMark(Mk::rosy));
    b.on("freckles|freckled|freckly", withMark(Mk::freckles));
    b.on("scar|scarred|scars|scarface", withMark(Mk::scar));
    b.on("soot|sooty|grimy|dirty|smudged|grubby", withMark(Mk::soot));
    b.on("eyepatch|eye patch|one eyed|patch over one eye", withMark(Mk::eyepatch));
    b.on("bandaged eye|bandage over one eye|bandaged", withMark(Mk::bandageEye));
    b.on("tattoo|tattoos|tattooed|inked", withMark(Mk::tattoo));
    b.on("blind|milky eyes|sightless", withMark(Mk::blind));
    b.on("blindfold|blindfolded", withMark(Mk::blindfold));
    b.on("spectacles|glasses|specs|bespectacled|eyeglasses", withMark(Mk::specs));
    b.on("chained spectacles|spectacles on a chain|glasses on a chain", withMark(Mk::chainSpecs));
    // Close spellings can lead to different marks: "eyeglass" is the loupe but "eyeglasses" are
    // Mk::specs, and "bandaged" is Mk::bandageEye but "bandages" are Mk::wraps. Check both forms
    // before adding a plural or a variant.
    b.on("loupe|jewellers loupe|jewelers loupe|eyeglass", withMark(Mk::loupe));
    b.on("singed|burnt|burned|scorched", withMark(Mk::singed));
    b.on("frost|frosty|frosted|icy|rimed", withMark(Mk::frost));
    b.on("earring|earrings|pierced ear|pierced", withMark(Mk::earring));
    b.on("flour|floury|dusted with flour", withMark(Mk::flour));
    b.on("spores", withMark(Mk::spores));
    b.on("mud|muddy|mud spattered", withMark(Mk::mud));
    b.on("salt|salty|salt crusted|sea salt", withMark(Mk::salt));
    b.on("glowing eyes|eyes glowing|shining eyes", withMark(Mk::glowEyes));
    b.on("war paint|warpaint|face paint", withMark(Mk::warpaint));
    b.on("sweat|sweating|sweaty|perspiring", withMark(Mk::sweat));
    b.on("tusks|tusked", withMark(Mk::tusks));
    b.on("mask|masked|face mask|bandana mask|cloth mask", withMark(Mk::mask));
    b.on("wrapped|wrappings|bandages|grave wrappings", withMark(Mk::wraps));
    b.on("cyber eye|cybernetic eye|bionic eye|robotic eye|artificial eye|cyber", withMark(Mk::cyberEye));
    // "cybernetic" by itself means implants, while "cybernetic eye" in the group above is
    // Mk::cyberEye.
    b.on("implants|cyberware|chrome|cybernetic|cybernetics|augmented|augments|wired", withMark(Mk::implants));
    b.on("visor|eye visor|hud visor|smart glasses", withMark(Mk::visor));
    b.on("sunglasses|shades|dark glasses|aviators", withMark(Mk::sunglasses));
    b.on("monocle", withMark(Mk::monocle));
    b.on("gas mask|gasmask|respirator|breathing mask", withMark(Mk::gasMask));
    b.on("stitches|stitched|sutures|sewn", withMark(Mk::stitches));
    b.on("badge|star badge|tin star|sheriffs star|sheriffs badge|police badge", withMark(Mk::badge));
    // Replaces the whole set, so marks chosen earlier are dropped, while marks named afterwards
    // are added to the empty set. An empty set also differs from an unset field: it records that
    // the words asked for none.
    b.on("no marks|unmarked|plain face", edits({.marks = InsertionSet<Mk>{}}));
    // Besides dropping what was held, this frees both places: after "sword", "shield" and "empty
    // handed", a following "lantern" becomes the first prop.
    b.on("nothing in hand|empty handed|empty hands|holding nothing", edits({.props = std::vector<Prop>{}}));
    b.on("staff|walking stick|stave|cane", withProp(Prop::staff));
    b.on("rune staff|runestaff|carved staff", withProp(Prop::runeStaff));
    b.on("living staff|leafy staff|branch", withProp(Prop::livingStaff));
    b.on("lantern staff", withProp(Prop::lanternStaff));
    b.on("driftwood staff|driftwood", withProp(Prop::driftStaff));
    b.on("spyglass|telescope", withProp(Prop::spyglass));
    b.on("hammer|mallet", withProp(Prop::hammer));
    b.on("sword|blade|longsword|broadsword", withProp(Prop::sword));
    b.on("wooden sword|toy sword|practice sword", withProp(Prop::woodSword));
    b.on("axe|hatchet|battleaxe|battle axe", withProp(Prop::axe));
    b.on("black axe", withProp(Prop::blackAxe));
    b.on("spear|lance|polearm|halberd|trident", withProp(Prop::spear));
    b.on("bow|longbow|shortbow", withProp(Prop::bow));
    b.on("lute|guitar|mandolin", withProp(Prop::lute));
    b.on("harp|lyre", withProp(Prop::harp));
    b.on("scrolls|scroll|papers", withProp(Prop::scrolls));
    b.on("book|tome|bible|spellbook|journal|diary", withProp(Prop::book));
    b.on("ladle", withProp(Prop::ladle));
    b.on("cleaver|butchers knife|meat cleaver", withProp(Prop::cleaver));
    b.on("crossbow", withProp(Prop::crossbow));
    b.on("lantern|lamp|oil lamp", withProp(Prop::lantern));
    b.on("hoe|rake|pitchfork|shovel|spade", withProp(Prop::hoe));
    b.on("mug|cup of coffee|coffee", withProp(Prop::mug));
    b.on("tankard|beer|ale|stein", withProp(Prop::tankard));
    b.on("roots|turnips|carrots|vegetables", withProp(Prop::roots));
    b.on("eels", withProp(Prop::eels));
    b.on("parrot", withProp(Prop::parrot));
    b.on("owl", withProp(Prop::owl));
    b.on("hawk|falcon|eagle", withProp(Prop::hawk));
    b.on("pencil", withProp(Prop::pencil));
    b.on("nails", withProp(Prop::nails));
    b.on("comb|brush|currycomb", withProp(Prop::comb));
    // "needle and thread" belongs here, but "needle" alone is Prop::syringe, so the full phrase
    // has to be listed.
    b.on("thread|needle and thread|sewing", withProp(Prop::thread));
    b.on("net|fishing net", withProp(Prop::net));
    b.on("spices", withProp(Prop::spices));
    b.on("gem|jewel|crystal|diamond|ruby|emerald", withProp(Prop::gem));
    b.on("sling|slingshot", withProp(Prop::sling));
    b.on("horn|war horn|hunting horn", withProp(Prop::horn));
    b.on("ledger|account book|accounts", withProp(Prop::ledger));
    b.on("leaves|silver leaves", withProp(Prop::leaves));
    b.on("herbs|flowers|bouquet|posy", withProp(Prop::herbs));
    b.on("jar|pot|urn|amphora", withProp(Prop::jar));
    b.on("dates|figs", withProp(Prop::dates));
    b.on("pick|pickaxe|pick axe", withProp(Prop::pick));
    b.on("fish", withProp(Prop::fish));
    b.on("candle|taper", withProp(Prop::candle));
    b.on("bread|loaf|loaves", withProp(Prop::bread));
    b.on("keys|key|ring of keys", withProp(Prop::keys));
    b.on("purse|coin purse|money|coins|pouch|gold coins", withProp(Prop::purse));
    b.on("dagger|knife|dirk|stiletto", withProp(Prop::dagger));
    b.on("cutlass|sabre|saber|scimitar|rapier", withProp(Prop::cutlass));
    b.on("pipe|smoking a pipe|tobacco pipe", withProp(Prop::pipe));
    b.on("pearl", withProp(Prop::pearl));
    b.on("wheat|grain|sheaf", withProp(Prop::wheat));
    b.on("shield|buckler", withProp(Prop::shield));
    b.on("quill|pen|fountain pen", withProp(Prop::quill));
    b.on("magic|spell|glowing hand|glowing orb|orb|casting|sorcery|fire in hand", withProp(Prop::magic));
    // Being tied up is stored as a prop, as are claws and wings below, so it takes one of the two
    // places: after "sword" and "shield", "captive" adds nothing.
    b.on("bound|tied up|tied|captive|prisoner|chained", withProp(Prop::ropeBound));
    b.on("tongs", withProp(Prop::tongs));
    b.on("cup|goblet|chalice|teacup|wine glass|glass of wine", withProp(Prop::cup));
    b.on("bucket|pail", withProp(Prop::bucket));
    b.on("club|cudgel|bat|baseball bat|crowbar", withProp(Prop::club));
    b.on("claws|clawed|talons", withProp(Prop::claws));
    b.on("wings|winged", withProp(Prop::wings));
    b.on("pistol|handgun|gun|automatic|sidearm", withProp(Prop::pistol));
    b.on("revolver|six shooter|sixgun|six gun|colt", withProp(Prop::revolver));
    b.on("rifle|shotgun|musket|carbine|long gun|blunderbuss", withProp(Prop::rifle));
    b.on("blaster|ray gun|raygun|laser pistol|laser gun|phaser|plasma pistol", withProp(Prop::blaster));
    b.on("datapad|data pad|tablet|pad|phone|smartphone|cellphone|terminal|cyberdeck|computer",
         withProp(Prop::datapad));
    b.on("cigarette|smoking|cig|ciggie", withProp(Prop::cigarette));
    b.on("cigar|cheroot", withProp(Prop::cigar));
    b.on("wrench|spanner|tools|toolkit", withProp(Prop::wrench));
    b.on("briefcase|attache case|suitcase|case", withProp(Prop::briefcase));
    b.on("pocket watch|pocketwatch|watch|fob watch|chronometer", withProp(Prop::pocketWatch));
    b.on("bottle|whiskey|whisky|rum|wine|potion|flask|gin|vodka|liquor", withProp(Prop::bottle));
    b.on("amulet|pendant|necklace|locket|holy symbol|talisman|charm", withProp(Prop::amulet));
    b.on("stake|wooden stake", withProp(Prop::stake));
    b.on("syringe|hypo|hypospray|injector|needle", withProp(Prop::syringe));
    b.on("cards|playing cards|deck of cards|tarot", withProp(Prop::cards));
    b.on("camera", withProp(Prop::camera));
    // Place words go to settingWords alone. They change no spec by themselves and are not tried
    // out in finish().
    b.at("harbor|harbour|docks|dock|port|quay|wharf|pier", {Bg::harbor});
    b.at("sunset|dusk|evening", {Bg::dusk});
    // The same three scenes stand in reverse order under "lounge" below, so "tavern" prefers
    // Bg::inn and "bar" prefers Bg::lounge, yet each can fall back on the other's scene.
    b.at("inn|tavern|pub|alehouse|taproom", {Bg::inn, Bg::saloon, Bg::lounge});
    b.at("shop|store|market|stall|counter", {Bg::shop});
    b.at("forge|smithy|anvil", {Bg::forge});
    b.at("temple|church|chapel|shrine|cathedral|abbey|monastery", {Bg::temple});
    b.at("sea temple|sea shrine", {Bg::seaTemple});
    // Order carries the meaning here as well: "street" starts with Bg::street and ends with
    // Bg::cityNight, while "city" below starts with Bg::cityNight and ends with Bg::street.
    b.at("street|town|village|square|marketplace",
         {Bg::street, Bg::foggyStreet, Bg::neonStreet, Bg::cityNight});
    b.at("alley|alleyway|back street|backstreet", {Bg::alley});
    b.at("library|archive|archives", {Bg::library});
    b.at("study|observatory|tower room", {Bg::study});
    b.at("manor|mansion|hall|estate|stately home", {Bg::manor});
    b.at("castle|throne|throne room|keep|fortress|court", {Bg::castle, Bg::manor});
    b.at("stable|stables|barn", {Bg::stable});
    b.at("farm|field|fields|countryside|meadow", {Bg::farm});
    b.at("forest|woods|wood|woodland|grove", {Bg::forest});
    b.at("moonwell|moonlit pool|moonlit glade", {Bg::moonwell});
    b.at("marsh|swamp|bog|fen|wetland", {Bg::marsh});
    b.at("dwarf hall|dwarven hall|mountain hall|underhall", {Bg::dwarfHall});
    b.at("mine|mineshaft|mine shaft|tunnel", {Bg::mine});
    b.at("lava|volcano|magma", {Bg::lavaHall});
    b.at("mushrooms|fungus|fungal cave", {Bg::mushroom});
    b.at("snow|snowy|winter|ice|frozen|tundra", {Bg::snow, Bg::snowfield});
    b.at("longhouse|mead hall", {Bg::longhouse});
    b.at("desert|oasis|sands|dunes", {Bg::desert});
    b.at("tent|pavilion|bazaar", {Bg::tent});
    b.at("lighthouse", {Bg::lighthouse});
    b.at("cave|cavern|grotto", {Bg::cave});
    b.at("camp|campfire|camping", {Bg::camp, Bg::wasteland});
    b.at("road|path|crossroads|wayside", {Bg::road});
    b.at("hills|moor|moors|highlands", {Bg::hills});
    b.at("beach|shore|seashore|coast|sand", {Bg::beach});
    b.at("crypt|tomb|catacombs|ossuary|mausoleum", {Bg::crypt});
    b.at("ruins|ruin|ruined temple", {Bg::ruin});
    b.at("cliffs|cliff|clifftop", {Bg::cliffs});
    b.at("storm|stormy sea|stormy", {Bg::storm});
    b.at("bridge|starship bridge|ship bridge|command deck|cockpit", {Bg::bridge});
    // Lists Bg::workshop second, and "workshop" below lists Bg::lab second, so each stands in for
    // the other.
    b.at("lab|laboratory|clinic|sick bay|medbay|infirmary", {Bg::lab, Bg::workshop});
    b.at("space station|station|spaceship|starship|space|corridor|airlock", {Bg::station});
    b.at("office|desk|headquarters|hq|police station", {Bg::office});
    b.at("city|skyline|rooftop|rooftops|downtown", {Bg::cityNight, Bg::neonStreet, Bg::street});
    b.at("lounge|bar|nightclub|club|casino|cocktail bar", {Bg::lounge, Bg::saloon, Bg::inn});
    b.at("wasteland|wastes|badlands|ruined city|dust", {Bg::wasteland});
    b.at("bunker|shelter|vault|fallout shelter|basement", {Bg::bunker});
    b.at("saloon", {Bg::saloon});
    b.at("mesa|canyon|prairie|plains|frontier", {Bg::mesa});
    b.at("neon|neon street|neon lights|rain", {Bg::neonStreet});
    b.at("server room|servers|data center|datacenter|server farm", {Bg::serverRoom});
    b.at("ship|deck|ships deck|on deck|aboard|galleon|ship deck", {Bg::shipDeck, Bg::bridge, Bg::airship});
    b.at("cabin|captains cabin|stateroom", {Bg::cabin});
    b.at("graveyard|cemetery|churchyard|graves|grave", {Bg::graveyard});
    b.at("parlor|parlour|drawing room|sitting room|salon", {Bg::parlor});
    b.at("fog|foggy|gaslight|gaslit|gas lamp|misty street|mist", {Bg::foggyStreet});
    b.at("workshop|workbench|lab bench|garage", {Bg::workshop, Bg::lab});
    b.at("airship|zeppelin|dirigible|sky ship|skyship", {Bg::airship});
    b.at("factory|foundry|mill|engine room|boiler room", {Bg::factory});
    // Night is a field of the spec and not a scene, so it goes through on() and can be combined
    // with a place word. "moonlit" sets it, whereas "moonlit glade" is a place word for
    // Bg::moonwell, and "evening" picks Bg::dusk without setting it.
    b.on("night|at night|nighttime|night time|moonlight|moonlit|midnight", edits({.night = true}));
    // A role phrase leaves the outfit unset, which keeps words like "knight" out of outfitWords.
    // Roles are plain text, so the compiler does not catch a misspelt one as it would a wrong enum
    // name.
    b.on("smith|blacksmith|armourer|armorer|metalworker|ironmonger", edits({.role = "smith"}));
    b.on("guard|sentry|watchman|sentinel|warden|gatekeeper|guardsman", edits({.role = "guard"}));
    b.on("soldier|warrior|fighter|trooper|marine|veteran|legionary", edits({.role = "soldier"}));
    b.on("knight|paladin|champion", edits({.role = "knight"}));
    b.on("king|emperor|monarch|lord|chieftain|chief|ruler|sultan|jarl", edits({.role = "king"}));
    b.on("queen|empress|lady of the house", edits({.role = "queen"}));
    b.on("noble|nobleman|noblewoman|aristocrat|baron|baroness|count|countess|duke|duchess|socialite|heiress|"
         "heir", edits({.role = "noble"}));
    // "monk" and "nun" share this role and differ only in the sex set at the top.
    b.on("priest|priestess|cleric|monk|nun|chaplain|vicar|bishop|abbot|abbess|oracle|preacher|minister|"
         "pastor", edits({.role = "priest"}));
    b.on("wizard|mage|sorcerer|sorceress|magician|warlock|enchanter|enchantress|archmage|seer|mystic",
         edits({.role = "wizard"}));
    b.on("witch|hedge witch|wise woman|crone", edits({.role = "witch"}));
    b.on("healer|herbalist|apothecary|medic|nurse|midwife", edits({.role = "healer"}));
    b.on("doctor|physician|surgeon|medical officer", edits({.role = "doctor"}));
    b.on("scientist|researcher|professor|chemist|alchemist|biologist|physicist",
         edits({.role = "scientist"}));
    b.on("scholar|sage|librarian|archivist|scribe|clerk|historian|teacher|tutor", edits({.role = "scholar"}));
    b.on("merchant|trader|shopkeeper|shopkeep|vendor|peddler|pedlar|banker|broker|jeweller|jeweler",
         edits({.role = "merchant"}));
    b.on("innkeeper|innkeep|landlord|landlady|host|tavern keeper|publican", edits({.role = "innkeeper"}));
    b.on("bartender|barkeep|barkeeper|barman|barmaid|waiter|waitress", edits({.role = "bartender"}));
    b.on("cook|chef", edits({.role = "cook"}));
    b.on("baker|miller", edits({.role = "baker"}));
    b.on("farmer|farmhand|peasant|shepherd|rancher|homesteader", edits({.role = "farmer"}));
    b.on("fisher|fisherman|fisherwoman|fishwife|fishmonger", edits({.role = "fisher"}));
    b.on("sailor|seaman|deckhand|mariner|bosun|boatswain|first mate|mate", edits({.role = "sailor"}));
    b.on("pirate|buccaneer|corsair|privateer|freebooter", edits({.role = "pirate"}));
    b.on("captain|commander|admiral|skipper|officer", edits({.role = "captain"}));
    b.on("thief|rogue|burglar|pickpocket|cutpurse|smuggler|fence|assassin|cutthroat",
         edits({.role = "thief"}));
    b.on("hunter|ranger|scout|tracker|trapper|archer|woodsman|forester", edits({.role = "hunter"}));
    b.on("miner|prospector|digger", edits({.role = "miner"}));
    b.on("bard|minstrel|singer|musician|troubadour|entertainer|performer", edits({.role = "bard"}));
    b.on("beggar|vagrant|tramp|hobo|vagabond|drifter", edits({.role = "beggar"}));
    // "ranger captain" is listed in full because its parts mean other roles: "ranger" is a
    // "hunter" and "captain" is a "captain".
    b.on("sheriff|marshal|lawman|deputy|ranger captain", edits({.role = "sheriff"}));
    b.on("outlaw|bandit|gunslinger|desperado|robber|highwayman", edits({.role = "outlaw"}));
    b.on("cowboy|cowgirl|cowhand|wrangler|drover|vaquero", edits({.role = "cowboy"}));
    b.on("gambler|cardsharp|card sharp|hustler|grifter|con artist", edits({.role = "gambler"}));
    b.on("detective|investigator|inspector|private eye|gumshoe|sleuth", edits({.role = "detective"}));
    b.on("spy|secret agent|operative|informant|double agent", edits({.role = "spy"}));
    // Only the bare "agent" and the federal kind belong here; "secret agent" and "double agent"
    // are under "spy".
    b.on("agent|federal agent|bodyguard", edits({.role = "agent"}));
    b.on("police|policeman|policewoman|cop|constable|officer of the law|patrolman",
         edits({.role = "police"}));
    b.on("reporter|journalist|photographer|newsman", edits({.role = "reporter"}));
    b.on("hacker|netrunner|decker|coder|programmer|techie", edits({.role = "hacker"}));
    b.on("mercenary|merc|soldier of fortune|bounty hunter|sellsword|enforcer", edits({.role = "mercenary"}));
    b.on("pilot|aviator|aviatrix|navigator|helmsman", edits({.role = "pilot"}));
    b.on("engineer|mechanic|technician|tech|machinist|tinker|tinkerer", edits({.role = "engineer"}));
    b.on("inventor|artificer|clockmaker|watchmaker", edits({.role = "inventor"}));
    b.on("scavenger|scrapper|salvager|wanderer|survivor|nomad", edits({.role = "scavenger"}));
    b.on("raider|marauder|warlord|ganger|gang member|thug|brute", edits({.role = "raider"}));
    // "witch hunter" has its own entry for the same reason as "ranger captain": "witch" and
    // "hunter" each name a different role.
    b.on("vampire hunter|monster hunter|witch hunter|ghost hunter|occultist|exorcist|slayer",
         edits({.role = "hunter_of_monsters"}));
    b.on("gravedigger|undertaker|grave digger|sexton|mortician", edits({.role = "gravedigger"}));
    b.on("butler|valet|footman|servant", edits({.role = "butler"}));
    b.on("maid|housemaid|chambermaid|governess|housekeeper", edits({.role = "maid"}));
    // finish() accepts only an rvalue, hence the std::move; the builder has nothing left to give
    // after this.
    return std::move(b).finish();
}

} // namespace

// Each call returns the same object, so a caller may keep the reference rather than copy the
// tables.
const PhraseTables& phraseTables() {
    // A static local is initialised on the first call, and C++ makes other threads that arrive
    // meanwhile wait, so no lock is needed. It also spares callers that run during start-up from
    // depending on the order in which globals are initialised.
    static const PhraseTables tables = buildPhrases();
    return tables;
}

} // namespace kestrune
