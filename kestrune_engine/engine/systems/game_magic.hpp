#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

// Magic: the Cast command, where each spell may be cast, its cost and its
// effects (game_magic), the effects that act on a cell or a place
// (game_spell_effects), and mixing reagents into doses (game_mixing). Every
// draw comes in the order the rules give.
struct Game::Magic {
    // Reads the tile id of a cell; none off a fight's field.
    using TileReader = std::function<std::optional<std::string_view>(int64_t x, int64_t y)>;

    // --- Casting (game_magic) ---

    // The Cast command, in and out of fights.
    static void cast(Game& game);
    // Asks the member for a spell and casts it.
    static void castBy(Game& game, int64_t member);
    // The first spell of the module whose letter is the key; none for any
    // other key.
    static const SpellDef* spellByLetter(const Game& game, std::string_view key);
    // "combat" in a fight, "dungeon" inside one, else the map's kind.
    static std::string place(const Game& game);
    static bool castableHere(const Game& game, const SpellDef& spell);
    // Pays the dose and the magic points, applies the effect and ends the
    // action or the turn.
    static void spend(Game& game, const SpellDef& spell, int64_t caster, std::optional<Direction> dir,
                      std::optional<int64_t> who);
    // True only when the effect passed the turn itself.
    static bool spellEffect(Game& game, const SpellDef& spell, int64_t caster, std::optional<Direction> dir,
                            std::optional<int64_t> who);
    static int64_t spellDamage(Game& game, const SpellDef& spell);

    // --- Effects on cells and places (game_spell_effects) ---

    // A bolt from the caster's field cell along the direction.
    static void boltSpell(Game& game, Combat& combat, const SpellDef& spell, int64_t caster, Direction direction);
    static bool gate(Game& game, const SpellDef& spell);
    static void blink(Game& game, const SpellDef& spell, Direction direction);
    static void openSpell(Game& game, Direction direction);
    // True when a field was dispelled.
    static bool dispel(Game& game, Direction direction);
    // The walkable plain tile most common around the cell.
    static std::string plainTile(const Game& game, const TileReader& read, int64_t x, int64_t y);
    static bool isField(const Game& game, std::optional<std::string_view> tileId);

    // --- Mixing (game_mixing) ---

    // The Mix command.
    static void mix(Game& game);
    // Asks for the next reagent of the mixture.
    static void pickReagents(Game& game, const SpellDef& spell, std::vector<std::string> chosen);
    // Judges the mixture and asks how many doses to mix.
    static void mixDone(Game& game, const SpellDef& spell, const std::vector<std::string>& chosen);
    // Ends the command; mixing passes no turn.
    static void endMix(Game& game);
};

} // namespace kestrune
