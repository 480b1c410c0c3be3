#pragma once

namespace kestrune {

// Help of every field whose text goes through placeholder filling.
inline constexpr const char* kPlaceholderHelp =
    "{name} = the leader's name, {name2}… = member 2…; {class}; "
    "{he} {him} {his} {himself} {man} {sir} {lad} follow the leader's sex "
    "({He} = capitalised); {var:id} = a variable's value";

} // namespace kestrune
