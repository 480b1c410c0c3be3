#pragma once

#include <string>
#include <vector>

#include "kestrune_engine/gen/gen_record.hpp"

namespace kestrune {

// The module files that taking the run away (GenWork::removeRun) judges,
// each once, in the order of the run's items: every file it made whole,
// which the removal deletes or keeps, and every file holding one of its
// entities, which loses the entity or keeps it. Assets are no module data
// and are left out.
std::vector<std::string> filesOfRun(const GenRun& run);

} // namespace kestrune
