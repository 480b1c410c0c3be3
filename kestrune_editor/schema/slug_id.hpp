#pragma once

#include <string>
#include <string_view>

namespace kestrune {

// An id proposed from a name typed by the author: lower case, every run of
// characters other than a-z and 0-9 as one "_", no "_" at either end; "new"
// when nothing is left, and "x_" in front when it does not begin with a
// letter. "Old Tom's Inn" gives "old_tom_s_inn", "3 Bears" "x_3_bears".
std::string slugId(std::string_view name);

} // namespace kestrune
