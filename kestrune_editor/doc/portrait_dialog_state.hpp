#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kestrune_engine/gen/portrait/look.hpp"
#include "kestrune_engine/gen/portrait/portrait_answers.hpp"
#include "kestrune_engine/gen/portrait/portrait_vocab.hpp"
#include "kestrune_engine/gen/portrait/words.hpp"

namespace kestrune {

// One NPC of the module offered in the portrait dialog's chooser.
struct PortraitNpc {
    // The map id, "/" and the NPC id.
    std::string key;
    std::string id;
    // The NPC's name, else its id.
    std::string label;
    // The NPC's look and job joined by a space; may be empty.
    std::string description;
};

// What the portrait dialog opens with.
struct PortraitDialog {
    PortraitAnswers start;
    std::vector<PortraitNpc> npcs;
    // The ids of the module's pictures (each stored as pictures/<id>.png).
    std::set<std::string, std::less<>> pictureIds;
};

// The display label of a vocabulary member or role name: "hunter_of_monsters"
// reads "monster hunter"; otherwise each capital letter becomes a space and
// the letter in lower case, and each "_" a space ("labCoat" reads "lab coat").
std::string portraitLabel(std::string_view name);

// One entry of a picker after its "any" entry.
struct PortraitChoice {
    // The value the entry stands for: a member or colour name, "woman" or
    // "man", "true" or "false", or "nothing" for holding nothing.
    std::string value;
    std::string label;
    // A swatch drawn before the label (0xRRGGBB), for colour pickers.
    std::optional<uint32_t> swatch;
};

// One drop-down of the picker column.
struct PortraitPicker {
    std::string key;
    std::string label;
    // "any", or "any (" + what the seed chose + ")".
    std::string anyLabel;
    std::vector<PortraitChoice> choices;
    // The entry shown; none shows "any".
    std::optional<std::size_t> current;
};

// A titled section of the picker column. The "Marks" section holds the
// marks chips and the "Where" section ends with the night check box.
struct PortraitSection {
    std::string title;
    std::vector<PortraitPicker> pickers;
};

// The marks chips.
struct PortraitMarks {
    struct Chip {
        Mk mark;
        std::string label;
    };
    // The "any" chip: selected while the marks are left to the seed.
    std::string anyText;
    bool anySelected = true;
    // The chosen marks, each with a remove control.
    std::vector<Chip> chosen;
    // The "Add a mark…" list: every mark not chosen, in declaration order.
    std::vector<Chip> addable;
};

// The portrait dialog without its widgets: the answers being composed, what
// each control shows, and what each action changes. Every action but typing
// in the description asks for a rebuild, after which the dialog reads the
// look, the preview and the controls' contents afresh.
class PortraitDialogState {
public:
    using SeedSource = std::function<int64_t()>;

    static constexpr const char* idErrorText = "lower-case letters, digits and _ only";

    // `seeds` gives the die's fresh seeds (by default from the clock).
    explicit PortraitDialogState(PortraitDialog dialog, SeedSource seeds = nullptr);

    const PortraitDialog& dialog() const { return dialog_; }

    // --- Fields and their actions.

    const std::string& idText() const { return id_; }
    void setIdText(std::string text) { id_ = std::move(text); }
    const std::string& seedText() const { return seed_; }
    void setSeedText(std::string text) { seed_ = std::move(text); }
    // The die: a fresh seed.
    void rollSeed();
    const std::string& description() const { return desc_; }
    // Typing: nothing is read until "Read it".
    void setDescription(std::string text) { desc_ = std::move(text); }
    const std::string& theme() const { return theme_; }
    // A none choice keeps the style.
    void chooseTheme(const std::optional<std::string>& theme);
    const PortraitSpec& spec() const { return spec_; }
    const std::optional<std::string>& npc() const { return npc_; }
    const std::optional<DescriptionRead>& reading() const { return read_; }

    // "Read it": the reading of the description replaces the choices as a whole.
    void readIt();
    // All to "any": no choices and no reading.
    void clearAll();
    // The NPC chooser: the picture id follows the NPC, and a description of
    // the NPC's is put in the field and read.
    void pickNpc(const std::string& key);
    // A picker's choice: one of its choices' values, or none for "any". An
    // unknown key or value changes nothing.
    void choose(std::string_view key, const std::optional<std::string>& value);
    void setNight(bool night);
    // The "any" chip selected (marks left to the seed) or not (no marks).
    void setMarksAny(bool selected);
    void addMark(Mk mark);
    void removeMark(Mk mark);

    // --- What the controls show.

    // The seed the text stands for: 1 unless it is a decimal integer, and
    // then clamped to 1..999999.
    int64_t seedValue() const;
    // Why the trimmed id cannot be a picture id, or none.
    std::optional<std::string> idError() const;
    // "replaces pictures/<id>.png" when the id is fine and taken.
    std::optional<std::string> idNote() const;
    bool canSave() const { return !idError(); }
    PortraitAnswers answers() const;

    // The look the answers make, which also names what "any" stands for.
    Look look() const;
    // The preview: the look drawn and encoded as a PNG with stored blocks.
    std::vector<uint8_t> previewPng(const Look& look) const;
    std::vector<PortraitSection> sections(const Look& look) const;
    PortraitMarks marks(const Look& look) const;

    // The chooser's entries: label, " (", key, ")"; and the entry of the
    // chosen NPC, none when no listed NPC has its key.
    std::vector<std::string> npcEntries() const;
    std::optional<std::size_t> npcIndex() const;
    // The setting styles, and the entry of the current one (none for a
    // style the table lacks).
    std::vector<std::string> themeEntries() const;
    std::optional<std::size_t> themeIndex() const;
    // The reading lines, shown only while there is a reading and they have
    // something to say.
    std::optional<std::string> understoodLine() const;
    std::optional<std::string> notUnderstoodLine() const;

private:
    PortraitPicker pick(std::string key, std::string label, std::vector<PortraitChoice> choices,
                        std::optional<std::string> current, std::optional<std::string> seen = std::nullopt) const;
    template <class E>
    PortraitPicker enumPick(std::string key, std::string label, const std::optional<E>& current,
                            std::optional<E> seen) const;
    PortraitPicker colorPick(std::string key, std::string label, std::span<const PortraitColour> table,
                             const std::optional<std::string>& current, std::optional<uint32_t> seen) const;
    void chooseProp(bool first, const std::optional<std::string>& value);

    PortraitDialog dialog_;
    SeedSource seeds_;
    std::string id_;
    std::string seed_;
    std::string desc_;
    std::string theme_;
    PortraitSpec spec_;
    std::optional<std::string> npc_;
    std::optional<DescriptionRead> read_;
};

} // namespace kestrune
