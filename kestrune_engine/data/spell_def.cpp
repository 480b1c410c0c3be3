/*
 * Turns one spell object into a SpellDef, checking its letter, target, effect and places against
 * what the game knows. An unknown effect is reported but kept in the record.
 */
#include "kestrune_engine/data/spell_def.hpp"

#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/data/choice_read.hpp"
#include "kestrune_engine/data/record_reads.hpp"
#include "kestrune_engine/data/utf.hpp"

namespace kestrune {

SpellDef SpellDef::fromJson(const JsonNode& node) {
    node.allowKeys({"id", "name", "letter", "mp", "reagents", "target", "effect", "power", "where", "to"});
    SpellDef s;
    const std::string letter = node.str("letter");
    // Length is counted in UTF-16 units, not bytes, so "é" passes as one letter although UTF-8
    // stores it in two bytes. An error does not stop the read.
    if (utf16Length(letter) != 1) node.report().error(node.file(), node.childPath("letter"), "must be a single letter");
    s.letter = toUpperCase(letter);
    s.target = readChoice(node, "target", "none", targetChoices);
    s.effect = node.str("effect");
    if (!isOneOf(s.effect, effectChoices)) {
        node.report().error(node.file(), node.childPath("effect"), "unknown effect \"" + s.effect + "\"");
    }
    s.where = readNameSet(node, "where", placeChoices, "place");
    s.id = node.str("id");
    s.name = node.str("name");
    s.mp = node.integer("mp", std::nullopt, 0);
    s.reagents = node.strList("reagents");
    s.power = node.integer("power", 0, 0);
    s.to = readDestination(node, "to");
    return s;
}

} // namespace kestrune
