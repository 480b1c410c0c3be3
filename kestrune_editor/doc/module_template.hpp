#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// The settings a new module can start from, in the order the new-module
// dialog lists them. Every template is the same small fantasy module; the
// others rewrite its words, classes, items, spells and monsters for their
// setting.
enum class ModuleTemplate {
    fantasy,
    scifi,
    modern,
    postapoc,
    western,
    cyberpunk,
    pirate,
    horror,
    steampunk,
};

// A new module's files: module path to parsed JSON, in the order the
// template builds them. Every call builds fresh values the caller owns.
using ModuleFileSet = std::vector<std::pair<std::string, Json>>;

// Every template, in dialog order.
const std::vector<ModuleTemplate>& allModuleTemplates();
// The template's name as its setting ("fantasy", "scifi", ...).
std::string_view moduleTemplateName(ModuleTemplate t);
// The template's entry in the dialog's drop-down ("Sci-fi colony world").
std::string_view moduleTemplateLabel(ModuleTemplate t);
// The line shown under the drop-down; lower-case start, no full stop.
std::string_view moduleTemplateDescription(ModuleTemplate t);

// The twelve files of a new module of the given template. The id and title
// are used as given (the caller has checked them): the id as module.json
// "id", the title as module.json "title" and as the world map's "name".
ModuleFileSet newModuleFiles(std::string_view id, ModuleTemplate t, std::string_view title);

} // namespace kestrune
