#pragma once

#include <stdexcept>
#include <string>

namespace kestrune {

// Failures of a generation run. The run ends with them and the caller, where
// the user command started, leaves the module's document unchanged.
class GenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A module JSON value of the wrong kind where a run requires a list, text,
// number or object.
class GenTypeError : public GenError {
public:
    using GenError::GenError;
};

// An argument no generator may pass, such as a tile id without a definition.
class GenArgumentError : public GenError {
public:
    using GenError::GenError;
};

// A request the present state cannot serve, such as too many tiles for the
// legend characters of one map.
class GenStateError : public GenError {
public:
    using GenError::GenError;
};

// No seed of a runner's eight gave a playable result; what() is the
// user-facing message.
class GenerationFailed : public GenError {
public:
    explicit GenerationFailed(const std::string& message) : GenError(message) {}
    std::string message() const { return what(); }
};

} // namespace kestrune
