#pragma once

#include <string_view>

#include "kestrune_editor/doc/module_template.hpp"
#include "kestrune_engine/data/json.hpp"

// The template builders' parts. Their helpers have short names that read
// like the data they build, so they live in a namespace of their own.
namespace kestrune::templates {

// Template content is written as JSON literals so that it reads like the
// files it becomes; each call parses afresh.
Json J(std::string_view literal);

// The fantasy module every template starts from: its twelve files, the id
// and title as given.
ModuleFileSet fantasyFiles(std::string_view id, std::string_view title);

} // namespace kestrune::templates
