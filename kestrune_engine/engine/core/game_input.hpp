#pragma once

#include <string>
#include <utility>

#include "kestrune_engine/engine/core/direction.hpp"

namespace kestrune {

// One input event of the game. Events are immutable; handlers tell the kinds
// apart by their class.
class GameInput {
public:
    virtual ~GameInput() = default;

protected:
    GameInput() = default;
    GameInput(const GameInput&) = default;
    GameInput& operator=(const GameInput&) = default;
};

// A key press: one character as typed, in any case (UTF-8).
class CharInput final : public GameInput {
public:
    explicit CharInput(std::string character) : character_(std::move(character)) {}
    const std::string& character() const { return character_; }

private:
    std::string character_;
};

// An arrow key.
class DirectionInput final : public GameInput {
public:
    explicit DirectionInput(Direction direction) : direction_(direction) {}
    Direction direction() const { return direction_; }

private:
    Direction direction_;
};

// Enter. One shared constant instance.
class ConfirmInput final : public GameInput {
public:
    static const ConfirmInput& instance() {
        static const ConfirmInput shared;
        return shared;
    }

private:
    ConfirmInput() = default;
};

// Escape. One shared constant instance.
class CancelInput final : public GameInput {
public:
    static const CancelInput& instance() {
        static const CancelInput shared;
        return shared;
    }

private:
    CancelInput() = default;
};

} // namespace kestrune
