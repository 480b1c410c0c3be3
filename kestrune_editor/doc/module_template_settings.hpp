#pragma once

#include "kestrune_editor/doc/module_template.hpp"

// The rewrites of the fantasy base files into each other setting.
namespace kestrune::templates {

void toScifi(ModuleFileSet& files);
void toModern(ModuleFileSet& files);
void toPostapoc(ModuleFileSet& files);
void toWestern(ModuleFileSet& files);
void toCyberpunk(ModuleFileSet& files);
void toPirate(ModuleFileSet& files);
void toHorror(ModuleFileSet& files);
void toSteampunk(ModuleFileSet& files);

} // namespace kestrune::templates
