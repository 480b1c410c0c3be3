/*
 * Holds the answers of a portrait dialog as field texts and a partly filled spec, and derives
 * pickers, messages and the preview from them on request. Picks and description readings change
 * the spec, in which an unset field means "any". The look method resolves spec, theme and seed
 * into a full portrait, and the caller hands that Look back to sections, marks and previewPng, so
 * that "any" can name what it currently stands for. Pickers and choose exchange plain names, so
 * the keys and values built in sections must match those choose accepts.
 */
#include "kestrune_editor/doc/portrait_dialog_state.hpp"

#include <algorithm>
#include <charconv>

#include "kestrune_editor/doc/text_trim.hpp"
#include "kestrune_engine/data/utf.hpp"
#include "kestrune_engine/gen/gen_rng.hpp"
#include "kestrune_engine/gen/portrait/portrait_drawing.hpp"
#include "kestrune_engine/gen/portrait/portrait_gen.hpp"

namespace kestrune {

namespace {

constexpr int64_t kHighestSeed = 999999;

// Declared without a general body, so that using allOf with an enumeration that has no count below
// fails to build instead of listing wrong members.
template <class E>
constexpr int memberCount();
template <>
constexpr int memberCount<Bg>() { return kBgCount; }
template <>
constexpr int memberCount<Race>() { return kRaceCount; }
template <>
constexpr int memberCount<Age>() { return kAgeCount; }
template <>
constexpr int memberCount<Hair>() { return kHairCount; }
template <>
constexpr int memberCount<Beard>() { return kBeardCount; }
template <>
constexpr int memberCount<Hat>() { return kHatCount; }
template <>
constexpr int memberCount<Out>() { return kOutCount; }
template <>
constexpr int memberCount<Ex>() { return kExCount; }
template <>
constexpr int memberCount<Prop>() { return kPropCount; }
template <>
constexpr int memberCount<Mk>() { return kMkCount; }

// Every member of an enumeration in declaration order.
template <class E>
std::vector<E> allOf() {
    std::vector<E> members;
    // The cast relies on the enumerators running from 0 without gaps, with the count one past the
    // last.
    for (int i = 0; i < memberCount<E>(); ++i) members.push_back(static_cast<E>(i));
    return members;
}

template <class E>
std::string labelOf(E member) {
    return portraitLabel(nameOf(member));
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) text += ", ";
        text += part;
    }
    return text;
}

bool isThemeKey(std::string_view theme) {
    const auto themes = portraitThemes();
    return std::find(themes.begin(), themes.end(), theme) != themes.end();
}

// The Setting picker's order: the style's own scenes first, each once, then
// every other scene in declaration order; a style the table lacks has no
// scenes of its own.
std::vector<Bg> settingsFor(std::string_view theme) {
    std::vector<Bg> settings;
    // Indexed by the scene's enumerator value. With scenes 0 to 3 and a style that lists 2, 0, 2,
    // the result is 2, 0, 1, 3.
    std::vector<bool> taken(kBgCount, false);
    // The theme is kept as plain text and may be one the table lacks, so it is tested before
    // portraitPack is asked for it.
    if (isThemeKey(theme)) {
        for (Bg setting : portraitPack(theme).settings) {
            if (taken[static_cast<int>(setting)]) continue;
            taken[static_cast<int>(setting)] = true;
            settings.push_back(setting);
        }
    }
    for (Bg setting : allOf<Bg>()) {
        if (!taken[static_cast<int>(setting)]) settings.push_back(setting);
    }
    return settings;
}

// The name of the table's colour, or none when no name has it.
std::optional<std::string> colourName(std::span<const PortraitColour> table, uint32_t rgb) {
    // The first match wins, so of two names with the same colour the earlier one is shown.
    for (const PortraitColour& colour : table) {
        if (colour.rgb == rgb) return std::string(colour.name);
    }
    return std::nullopt;
}

// A name that this table lacks counts as no pick, and its picker then stands on "any".
std::optional<std::string> colourValue(std::span<const PortraitColour> table, const std::optional<std::string>& value) {
    if (!value || !colourIn(table, *value)) return std::nullopt;
    return value;
}

// The last return serves "hatColor", "cloth", "trim" and "accent". Each key must get the table
// that sections offers under it, or choose would refuse a name the picker shows.
std::span<const PortraitColour> tableOf(std::string_view key) {
    if (key == "skin") return skinColours();
    if (key == "eyes") return eyeColours();
    if (key == "hairColor") return hairColours();
    return clothColours();
}

} // namespace

// Turns a name from the code into words: a capital becomes a space and its small letter, and "_"
// becomes a space, so "longCoat" gives "long coat". A capital at the very start would leave a
// leading space.
std::string portraitLabel(std::string_view name) {
    // This label changes the order of the words, which the letter-by-letter rule below cannot do.
    if (name == "hunter_of_monsters") return "monster hunter";
    std::string label;
    for (const char c : name) {
        if (c >= 'A' && c <= 'Z') {
            label += ' ';
            label += static_cast<char>(c - 'A' + 'a');
        } else if (c == '_') {
            label += ' ';
        } else {
            label += c;
        }
    }
    return label;
}

PortraitDialogState::PortraitDialogState(PortraitDialog dialog, SeedSource seeds)
    : dialog_(std::move(dialog)), seeds_(seeds ? std::move(seeds) : SeedSource(randomSeed)) {
    // Read from the member, because the parameter has already been moved from.
    const PortraitAnswers& start = dialog_.start;
    id_ = start.id;
    // The seed is held as text, as the author may type anything into its field; seedValue turns it
    // back into a number.
    seed_ = std::to_string(start.seed);
    desc_ = start.description;
    theme_ = start.theme;
    spec_ = start.spec;
    npc_ = start.npc;
}

// The drawn number is stored as it comes; seedValue brings it into range when it is used.
void PortraitDialogState::rollSeed() { seed_ = std::to_string(seeds_()); }

// No choice keeps the present theme. The description is not read again here, so a new theme
// affects the reading only at the next readIt.
void PortraitDialogState::chooseTheme(const std::optional<std::string>& theme) {
    if (theme) theme_ = *theme;
}

// Replaces the whole spec, so earlier picks are lost unless the reading sets them again. The
// result is kept for the two "understood" lines, which go on describing this reading even after
// later picks change the spec.
void PortraitDialogState::readIt() {
    read_ = readDescription(desc_, theme_);
    spec_ = read_->spec;
}

// Only the picks and the last reading go; id, seed, description and theme stay. Without a reading
// both "understood" lines disappear.
void PortraitDialogState::clearAll() {
    spec_ = PortraitSpec();
    read_.reset();
}

void PortraitDialogState::pickNpc(const std::string& key) {
    // Stored even when the key is not in the list; id and description then stay as they were, and
    // npcIndex gives none.
    npc_ = key;
    const auto& npcs = dialog_.npcs;
    const auto found = std::find_if(npcs.begin(), npcs.end(), [&](const PortraitNpc& npc) { return npc.key == key; });
    if (found == npcs.end()) return;
    // An NPC with the id "smith" gives "smith_portrait", replacing whatever id was typed.
    id_ = found->id + "_portrait";
    // Without a description there is nothing to read, so the present text and picks are kept.
    if (found->description.empty()) return;
    desc_ = found->description;
    readIt();
}

// The list of things held has three states: unset is "any", an empty list is "nothing", and
// otherwise it holds one or two things. Both pickers edit this one list, with `first` telling
// which of them was used.
void PortraitDialogState::chooseProp(bool first, const std::optional<std::string>& value) {
    std::optional<Prop> prop;
    // "nothing" is a choice of the first picker only. Past this block an empty `prop` means either
    // that or "any", and a name that matches no member has already returned without a change.
    if (value && !(first && *value == "nothing")) {
        prop = memberNamed<Prop>(*value);
        if (!prop) return;
    }
    const std::vector<Prop> held = spec_.props.value_or(std::vector<Prop>());
    if (first) {
        if (!value) {
            spec_ = spec_.copyWith({.props = std::nullopt});
        } else if (!prop) {
            spec_ = spec_.copyWith({.props = std::vector<Prop>()});
        } else {
            // A new first thing keeps the second: a, b with c chosen gives c, b.
            std::vector<Prop> next = {*prop};
            if (held.size() >= 2) next.push_back(held[1]);
            spec_ = spec_.copyWith({.props = next});
        }
        return;
    }
    // The second thing only goes with a first one.
    if (held.empty()) return;
    // The first thing stays and the second is replaced or dropped: a, b gives a, c when c is
    // chosen, and just a when "any" is.
    std::vector<Prop> next = {held[0]};
    if (prop) next.push_back(*prop);
    spec_ = spec_.copyWith({.props = next});
}

// Takes a picker's key and the value of the chosen entry. An unknown key leaves the spec as it
// was.
void PortraitDialogState::choose(std::string_view key, const std::optional<std::string>& value) {
    // Each field takes the member or colour named by the value; "any" (none)
    // clears it, and a value that names nothing changes nothing.
    const auto member = [&]<class E>(std::optional<E>& field) {
        if (!value) {
            field.reset();
            return;
        }
        if (const auto named = memberNamed<E>(*value)) field = *named;
    };
    const auto colour = [&](std::optional<std::string>& field) {
        if (!value) {
            field.reset();
            return;
        }
        // Checked against the table of this key, and stored as the name, not as the colour's
        // number.
        if (colourIn(tableOf(key), *value)) field = *value;
    };
    const auto flag = [&](std::optional<bool>& field, std::string_view yes, std::string_view no) {
        if (!value) {
            field.reset();
        } else if (*value == yes) {
            field = true;
        } else if (*value == no) {
            field = false;
        }
    };

    // Handled before the copy below is taken, because chooseProp writes spec_ itself and storing
    // an older copy afterwards would undo its change.
    if (key == "prop1" || key == "prop2") {
        chooseProp(key == "prop1", value);
        return;
    }
    PortraitSpec next = spec_;
    if (key == "sex") {
        flag(next.fem, "woman", "man");
    } else if (key == "left") {
        flag(next.left, "true", "false");
    } else if (key == "age") {
        member(next.age);
    } else if (key == "race") {
        member(next.race);
    } else if (key == "expression") {
        member(next.expression);
    } else if (key == "hair") {
        member(next.hair);
    } else if (key == "beard") {
        member(next.beard);
    } else if (key == "hat") {
        member(next.hat);
    } else if (key == "outfit") {
        member(next.outfit);
    } else if (key == "setting") {
        member(next.setting);
    } else if (key == "role") {
        // Roles are plain strings, not an enumeration, so they need their own check in place of
        // the member helper.
        if (!value) {
            next.role.reset();
        } else if (isPortraitRole(*value)) {
            next.role = *value;
        }
    } else if (key == "skin") {
        colour(next.skin);
    } else if (key == "eyes") {
        colour(next.eyes);
    } else if (key == "hairColor") {
        colour(next.hairColor);
    } else if (key == "hatColor") {
        colour(next.hatColor);
    } else if (key == "cloth") {
        colour(next.cloth);
    } else if (key == "trim") {
        colour(next.trim);
    } else if (key == "accent") {
        colour(next.accent);
    }
    spec_ = std::move(next);
}

void PortraitDialogState::setNight(bool night) { spec_ = spec_.copyWith({.night = night}); }

// Switching "any" off stores an empty set, which means no marks; an unset field would leave the
// marks open again.
void PortraitDialogState::setMarksAny(bool selected) {
    if (selected) {
        spec_ = spec_.copyWith({.marks = std::nullopt});
    } else {
        spec_ = spec_.copyWith({.marks = InsertionSet<Mk>()});
    }
}

void PortraitDialogState::addMark(Mk mark) {
    // Coming from "any" this starts with an empty set, so the result holds just the added mark and
    // not those the look happened to show.
    InsertionSet<Mk> marks = spec_.marks.value_or(InsertionSet<Mk>());
    marks.insert(mark);
    spec_ = spec_.copyWith({.marks = marks});
}

void PortraitDialogState::removeMark(Mk mark) {
    // Under "any" there is no chosen mark to remove, and returning here keeps that state instead
    // of turning it into an empty set.
    if (!spec_.marks) return;
    InsertionSet<Mk> marks = *spec_.marks;
    marks.erase(mark);
    // Removing the last mark leaves no marks, not "any".
    spec_ = spec_.copyWith({.marks = marks});
}

// Reads the seed field without ever failing: " +42 " gives 42, "0" and "-5" give 1, and "5000000"
// gives 999999. A number beyond 64 bits gives 1, not the highest seed.
int64_t PortraitDialogState::seedValue() const {
    std::string_view text = trimBlanks(seed_);
    // from_chars does not accept a leading plus, so it is removed first.
    if (text.starts_with('+')) text.remove_prefix(1);
    int64_t value = 0;
    // Parsing stops at the first character that does not fit, so `end` must be compared with the
    // end of the text; otherwise "12a" would pass as 12.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Empty, not a number, or too large for 64 bits: the seed 1.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return 1;
    return std::clamp<int64_t>(value, 1, kHighestSeed);
}

// Blanks around the id are ignored, just as answers drops them. Capitals, inner spaces and letters
// outside a to z are errors, while a digit or "_" may come first.
std::optional<std::string> PortraitDialogState::idError() const {
    const std::string_view id = trimBlanks(id_);
    const bool valid = !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (valid) return std::nullopt;
    return std::string(idErrorText);
}

// Tells the author that the id is already among the known pictures. An invalid id gets no note, so
// error and note do not appear together.
std::optional<std::string> PortraitDialogState::idNote() const {
    if (idError()) return std::nullopt;
    const std::string id(trimBlanks(id_));
    if (!dialog_.pictureIds.contains(id)) return std::nullopt;
    return "replaces pictures/" + id + ".png";
}

// Gives the texts trimmed and the seed in range, but does not check the id: one that idError
// rejects is returned all the same.
PortraitAnswers PortraitDialogState::answers() const {
    PortraitAnswers answers;
    answers.id = std::string(trimBlanks(id_));
    answers.seed = seedValue();
    answers.description = std::string(trimBlanks(desc_));
    answers.theme = theme_;
    answers.spec = spec_;
    answers.npc = npc_;
    return answers;
}

// Uses the same parsed seed as answers, so the portrait on show belongs to the seed that is handed
// out.
Look PortraitDialogState::look() const { return resolvePortrait(spec_, theme_, seedValue()); }

std::vector<uint8_t> PortraitDialogState::previewPng(const Look& look) const {
    // Stored blocks: the preview is made on every rebuild, and only the saved
    // file is worth compressing.
    return drawPortrait(look).png();
}

// Builds one picker. `current` is the value the author chose and `seen` the label of what the look
// shows, so a seen "old" makes the first entry "any (old)". A current value that is not among the
// choices selects none of them.
PortraitPicker PortraitDialogState::pick(std::string key, std::string label, std::vector<PortraitChoice> choices,
                                         std::optional<std::string> current, std::optional<std::string> seen) const {
    PortraitPicker picker;
    picker.key = std::move(key);
    picker.label = std::move(label);
    picker.anyLabel = seen ? "any (" + *seen + ")" : "any";
    picker.choices = std::move(choices);
    if (current) {
        for (std::size_t i = 0; i < picker.choices.size(); ++i) {
            if (picker.choices[i].value == *current) {
                picker.current = i;
                break;
            }
        }
    }
    return picker;
}

template <class E>
PortraitPicker PortraitDialogState::enumPick(std::string key, std::string label, const std::optional<E>& current,
                                             std::optional<E> seen) const {
    std::vector<PortraitChoice> choices;
    // The value is the member's name, which choose looks up again; the label is only for reading.
    for (E member : allOf<E>()) choices.push_back({std::string(nameOf(member)), labelOf(member), std::nullopt});
    std::optional<std::string> currentName;
    if (current) currentName = std::string(nameOf(*current));
    std::optional<std::string> seenLabel;
    if (seen) seenLabel = labelOf(*seen);
    return pick(std::move(key), std::move(label), std::move(choices), currentName, seenLabel);
}

PortraitPicker PortraitDialogState::colorPick(std::string key, std::string label, std::span<const PortraitColour> table,
                                              const std::optional<std::string>& current,
                                              std::optional<uint32_t> seen) const {
    std::vector<PortraitChoice> choices;
    for (const PortraitColour& colour : table) {
        choices.push_back({std::string(colour.name), std::string(colour.name), colour.rgb});
    }
    std::optional<std::string> seenName;
    // The look carries a colour as a number, while the spec keeps a name, so this one has to be
    // looked up. A colour with no name in the table leaves the entry at plain "any".
    if (seen) seenName = colourName(table, *seen);
    return pick(std::move(key), std::move(label), std::move(choices), colourValue(table, current), seenName);
}

// Builds the sections in display order. The spec supplies what is selected, and the look what
// "any" stands for at the moment.
std::vector<PortraitSection> PortraitDialogState::sections(const Look& look) const {
    const PortraitSpec& s = spec_;
    std::vector<PortraitSection> sections;

    PortraitSection who{"Who", {}};
    std::optional<std::string> sex;
    if (s.fem) sex = *s.fem ? "woman" : "man";
    who.pickers.push_back(pick("sex", "Woman / man",
                               {{"woman", "woman", std::nullopt}, {"man", "man", std::nullopt}}, sex,
                               std::string(look.fem ? "woman" : "man")));
    who.pickers.push_back(enumPick<Age>("age", "Age", s.age, look.age));
    who.pickers.push_back(enumPick<Race>("race", "Folk", s.race, look.race));
    std::vector<std::string> roles(portraitRoleNames().begin(), portraitRoleNames().end());
    // Sorts by the role's name, not by its label, so a label that changes the word order can stand
    // out of alphabetical order.
    std::sort(roles.begin(), roles.end(), [](const std::string& a, const std::string& b) { return utf16Less(a, b); });
    std::vector<PortraitChoice> roleChoices;
    for (const std::string& role : roles) roleChoices.push_back({role, portraitLabel(role), std::nullopt});
    // No seen value is passed, so this picker offers plain "any".
    who.pickers.push_back(pick("role", "Role (suggests clothes, things, setting)", std::move(roleChoices), s.role));
    who.pickers.push_back(colorPick("skin", "Skin", skinColours(), s.skin, look.skin));
    who.pickers.push_back(colorPick("eyes", "Eyes", eyeColours(), s.eyes, look.eyes));
    who.pickers.push_back(enumPick<Ex>("expression", "Expression", s.expression, look.expression));
    sections.push_back(std::move(who));

    PortraitSection hair{"Hair and headwear", {}};
    hair.pickers.push_back(enumPick<Hair>("hair", "Hair", s.hair, look.hair));
    hair.pickers.push_back(colorPick("hairColor", "Hair colour", hairColours(), s.hairColor, look.hairColor));
    hair.pickers.push_back(enumPick<Beard>("beard", "Beard", s.beard, look.beard));
    hair.pickers.push_back(enumPick<Hat>("hat", "Headwear", s.hat, look.hat));
    hair.pickers.push_back(colorPick("hatColor", "Headwear colour", clothColours(), s.hatColor, look.hatColor));
    sections.push_back(std::move(hair));

    PortraitSection clothes{"Clothes and things held", {}};
    clothes.pickers.push_back(enumPick<Out>("outfit", "Outfit", s.outfit, look.outfit));
    clothes.pickers.push_back(colorPick("cloth", "Clothes colour", clothColours(), s.cloth, look.cloth));
    clothes.pickers.push_back(colorPick("trim", "Trim colour", clothColours(), s.trim, look.trim));
    std::vector<PortraitChoice> things;
    for (Prop prop : allOf<Prop>()) things.push_back({std::string(nameOf(prop)), labelOf(prop), std::nullopt});
    // The first picker gets "nothing" ahead of the things. The plain list is copied, not moved,
    // because the second picker uses it too.
    std::vector<PortraitChoice> holding = {{"nothing", "nothing", std::nullopt}};
    holding.insert(holding.end(), things.begin(), things.end());
    std::optional<std::string> first;
    // An empty list is a choice of its own and must show as "nothing"; only an unset one shows as
    // "any".
    if (s.props) first = s.props->empty() ? std::string("nothing") : std::string(nameOf(s.props->front()));
    clothes.pickers.push_back(pick("prop1", "Holding", std::move(holding), first,
                                   look.props.empty() ? std::string("nothing") : labelOf(look.props.front())));
    // The second picker appears only once the author has picked a first thing, matching
    // chooseProp, which ignores a second without a first.
    if (s.props && !s.props->empty()) {
        std::optional<std::string> second;
        if (s.props->size() >= 2) second = std::string(nameOf((*s.props)[1]));
        clothes.pickers.push_back(pick("prop2", "and", things, second));
    }
    std::optional<std::string> left;
    // These texts are the values that choose compares for "left", so both places must change
    // together.
    if (s.left) left = *s.left ? "true" : "false";
    clothes.pickers.push_back(pick("left", "Held in",
                                   {{"false", "right hand (our left)", std::nullopt},
                                    {"true", "left hand (our right)", std::nullopt}},
                                   left));
    clothes.pickers.push_back(
        colorPick("accent", "Accent (magic, glow, ring)", clothColours(), s.accent, std::nullopt));
    sections.push_back(std::move(clothes));

    // Has no pickers: what the author can do with marks comes from the marks method, and this
    // entry only holds the section's place.
    sections.push_back(PortraitSection{"Marks", {}});

    PortraitSection where{"Where", {}};
    std::vector<PortraitChoice> settings;
    // The order of the scenes changes with the theme, so a position in this list has no lasting
    // meaning; the selection is found again by name.
    for (Bg setting : settingsFor(theme_)) {
        settings.push_back({std::string(nameOf(setting)), labelOf(setting), std::nullopt});
    }
    std::optional<std::string> setting;
    if (s.setting) setting = std::string(nameOf(*s.setting));
    where.pickers.push_back(pick("setting", "Setting", std::move(settings), setting, labelOf(look.setting)));
    sections.push_back(std::move(where));
    return sections;
}

PortraitMarks PortraitDialogState::marks(const Look& look) const {
    PortraitMarks marks;
    marks.anySelected = !spec_.marks;
    marks.anyText = "any";
    // The bracket lists the look's marks only while "any" holds: two marks give "any (first,
    // second)".
    if (!spec_.marks && !look.marks.empty()) {
        std::vector<std::string> labels;
        for (Mk mark : look.marks) labels.push_back(labelOf(mark));
        marks.anyText += " (" + joined(labels) + ")";
    }
    const InsertionSet<Mk> chosen = spec_.marks.value_or(InsertionSet<Mk>());
    for (Mk mark : chosen) marks.chosen.push_back({mark, labelOf(mark)});
    // Whatever is already chosen is left out, so a mark is offered either for removal or for
    // adding, not for both.
    for (Mk mark : allOf<Mk>()) {
        if (!chosen.contains(mark)) marks.addable.push_back({mark, labelOf(mark)});
    }
    return marks;
}

// Keeps the order of the dialog's NPCs, so that npcIndex points into this list as well. The key
// tells apart NPCs with the same label.
std::vector<std::string> PortraitDialogState::npcEntries() const {
    std::vector<std::string> entries;
    for (const PortraitNpc& npc : dialog_.npcs) entries.push_back(npc.label + " (" + npc.key + ")");
    return entries;
}

std::optional<std::size_t> PortraitDialogState::npcIndex() const {
    if (!npc_) return std::nullopt;
    for (std::size_t i = 0; i < dialog_.npcs.size(); ++i) {
        if (dialog_.npcs[i].key == *npc_) return i;
    }
    return std::nullopt;
}

std::vector<std::string> PortraitDialogState::themeEntries() const {
    return {portraitThemes().begin(), portraitThemes().end()};
}

// The position within themeEntries, or none when the theme came from outside the table.
std::optional<std::size_t> PortraitDialogState::themeIndex() const {
    const auto themes = portraitThemes();
    const auto found = std::find(themes.begin(), themes.end(), theme_);
    if (found == themes.end()) return std::nullopt;
    return static_cast<std::size_t>(found - themes.begin());
}

// Gives no line at all when nothing has been read or the reading found nothing, so an empty
// heading is not shown.
std::optional<std::string> PortraitDialogState::understoodLine() const {
    if (!read_ || read_->understood.empty()) return std::nullopt;
    return "Understood: " + joined(read_->understood);
}

std::optional<std::string> PortraitDialogState::notUnderstoodLine() const {
    if (!read_ || read_->notUnderstood.empty()) return std::nullopt;
    return "Not understood: " + joined(read_->notUnderstood) + " (use the pickers)";
}

} // namespace kestrune
