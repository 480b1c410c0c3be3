#pragma once

#include <stdexcept>
#include <string>

namespace kestrune {

// A module folder or package that cannot be used as it is. The message is a
// sentence for the user and is shown as it stands.
class ModulePackageException : public std::runtime_error {
public:
    explicit ModulePackageException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace kestrune
