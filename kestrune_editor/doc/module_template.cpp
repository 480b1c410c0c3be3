/*
 * Describes the starter templates for a new module and builds the files of a chosen one. A single
 * static table supplies the names, labels and descriptions, and also the list and order that
 * `allModuleTemplates` returns. `newModuleFiles` does not read the table: it builds the fantasy
 * files first and lets a switch pick the conversion to apply to them. A new template therefore
 * needs both a table row and a case in the switch.
 */
#include "kestrune_editor/doc/module_template.hpp"

#include <stdexcept>

#include "kestrune_editor/doc/module_template_base.hpp"
#include "kestrune_editor/doc/module_template_settings.hpp"

namespace kestrune {

namespace {

// The views point at string literals, which live as long as the program, so the accessors below
// can hand them out without copying.
struct TemplateInfo {
    ModuleTemplate member;
    std::string_view name;
    std::string_view label;
    std::string_view description;
};

// Built on the first call and kept, so references into it stay valid. The order of the rows is the
// order in which `allModuleTemplates` lists the templates; moving a row changes that list but no
// lookup, since `infoOf` searches by member and not by position.
const std::vector<TemplateInfo>& templateTable() {
    static const std::vector<TemplateInfo> table = {
        {ModuleTemplate::fantasy, "fantasy", "Fantasy",
         "the default fantasy art and the \"fantasy\" font: a fighter and a mage, torches, rats, wolves and goblins"},
        {ModuleTemplate::scifi, "scifi", "Sci-fi colony world",
         "the \"scifi\" theme (station art, steel frame, synth music) and sci-fi words: a marine and a psion, lamp "
         "cells, drones, crawlers and raiders"},
        {ModuleTemplate::modern, "modern", "Modern spy thriller",
         "the \"modern\" theme (city, office and casino art, black-and-gold frame, crime-jazz music) and modern "
         "words: an agent, a soldier, a hacker and a medic, flashlights, rats, guard dogs, thugs and henchmen"},
        {ModuleTemplate::postapoc, "postapoc", "Post-apocalyptic wasteland",
         "the \"postapoc\" theme (cracked earth, wrecks, scrap settlements, rust frame, dusty twang music) and "
         "wasteland words: a brawler, a scavenger, a tinker and a doc, scrap money, salvage and old-world gadgets "
         "instead of spells, mutant rats, feral dogs, raiders and giant scorpions"},
        {ModuleTemplate::western, "western", "Frontier western",
         "the \"western\" theme (prairie, cattle, false-front towns, gold mines, plank-and-rope frame, harmonica "
         "music), the \"frontier\" font and western words: a gunslinger, a cowhand, a doc and a tonic peddler, "
         "dollars, herbs and powders brewed into tonics instead of spells, pack rats, coyotes, bandits and "
         "rattlesnakes"},
        {ModuleTemplate::cyberpunk, "cyberpunk", "Cyberpunk sprawl",
         "the \"cyberpunk\" theme (neon megacity, arcologies, slums, corporate facilities, neon-tube frame, "
         "synthwave music), the \"cyber\" font and cyberpunk words: a merc, a hacker, a street doc and a nomad, "
         "creds, data shards compiled into programs instead of spells, cyber rats, robo-hounds, gangers and spider "
         "drones"},
        {ModuleTemplate::pirate, "pirate", "Pirate isles",
         "the \"pirate\" theme (tropical islands, reefs, port towns, forts, sea caves, navy-and-gold frame, jig and "
         "shanty music), the \"fantasy\" font and pirate words: a buccaneer, a navigator, a ship's surgeon and a "
         "tide caller, doubloons, sea charms mixed from salt, rum and powder, bilge rats, boars, cutthroats and "
         "giant crabs"},
        {ModuleTemplate::horror, "horror", "Gothic horror",
         "the \"horror\" theme (fog-bound moors, graveyards, manors, crypts, wrought-iron frame, organ and "
         "music-box music), the \"spy\" typewriter font and horror words: a hunter, an occultist, a physician and "
         "a medium, shillings, rites prepared from wolfsbane, grave dirt and silver, plague rats, black wolves, "
         "cultists and ghouls"},
        {ModuleTemplate::steampunk, "steampunk", "Steampunk empire",
         "the \"steampunk\" theme (sooty cities, canals, factories, airship masts, brass-and-copper frame, "
         "calliope and clockwork music), the \"frontier\" font and steampunk words: a brawler, an engineer, a "
         "surgeon and an aeronaut, crowns, devices assembled from cogs, coal and aether, clockwork rats, "
         "mechanical hounds, footpads and clockwork spiders"},
    };
    return table;
}

// Searches the rows one by one and returns a reference into the static table, not a copy.
const TemplateInfo& infoOf(ModuleTemplate t) {
    for (const TemplateInfo& info : templateTable()) {
        if (info.member == t) {
            return info;
        }
    }
    // Reached when no row has the value, such as an enum member added without a row or a number
    // cast to the enum. The name, label and description accessors pass this exception on to their
    // caller.
    throw std::invalid_argument("unknown module template");
}

} // namespace

// Collected from the table once, on the first call, so the list cannot drift from the rows; later
// calls return the same vector.
const std::vector<ModuleTemplate>& allModuleTemplates() {
    static const std::vector<ModuleTemplate> all = [] {
        std::vector<ModuleTemplate> out;
        for (const TemplateInfo& info : templateTable()) {
            out.push_back(info.member);
        }
        return out;
    }();
    return all;
}

std::string_view moduleTemplateName(ModuleTemplate t) { return infoOf(t).name; }
std::string_view moduleTemplateLabel(ModuleTemplate t) { return infoOf(t).label; }
std::string_view moduleTemplateDescription(ModuleTemplate t) { return infoOf(t).description; }

// The id and title go in only here, with the fantasy files; the conversions get just the file set.
// A conversion thus depends on what `fantasyFiles` produces, and a change there reaches the other
// templates too.
ModuleFileSet newModuleFiles(std::string_view id, ModuleTemplate t, std::string_view title) {
    using namespace templates;
    ModuleFileSet files = fantasyFiles(id, title);
    // There is no default case: a value without a case keeps the fantasy files and raises no
    // error, unlike `infoOf`, which throws. Each case needs its `break`, or a second conversion
    // would run over the result of the first.
    switch (t) {
    // The base set is already this template, so nothing is converted.
    case ModuleTemplate::fantasy:
        break;
    case ModuleTemplate::scifi:
        toScifi(files);
        break;
    case ModuleTemplate::modern:
        toModern(files);
        break;
    case ModuleTemplate::postapoc:
        toPostapoc(files);
        break;
    case ModuleTemplate::western:
        toWestern(files);
        break;
    case ModuleTemplate::cyberpunk:
        toCyberpunk(files);
        break;
    case ModuleTemplate::pirate:
        toPirate(files);
        break;
    case ModuleTemplate::horror:
        toHorror(files);
        break;
    case ModuleTemplate::steampunk:
        toSteampunk(files);
        break;
    }
    return files;
}

} // namespace kestrune
