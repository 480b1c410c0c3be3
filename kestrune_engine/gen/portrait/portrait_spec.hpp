#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/gen/insertion_set.hpp"
#include "kestrune_engine/gen/portrait/look.hpp"

namespace kestrune {

// One argument of PortraitSpec::copyWith: left out it keeps the field,
// std::nullopt clears it, a value sets it.
template <class T>
class SpecEdit {
public:
    SpecEdit() = default;
    SpecEdit(std::nullopt_t) : kind_(Kind::clear) {}
    SpecEdit(T value) : kind_(Kind::set), value_(std::move(value)) {}
    template <class U>
    requires(std::convertible_to<U&&, T> && !std::same_as<std::remove_cvref_t<U>, T> &&
             !std::same_as<std::remove_cvref_t<U>, std::nullopt_t> &&
             !std::same_as<std::remove_cvref_t<U>, SpecEdit>) SpecEdit(U&& value)
        : kind_(Kind::set), value_(T(std::forward<U>(value))) {}

    void applyTo(std::optional<T>& field) const {
        if (kind_ == Kind::clear) field.reset();
        if (kind_ == Kind::set) field = value_;
    }

private:
    enum class Kind { keep, clear, set };
    Kind kind_ = Kind::keep;
    std::optional<T> value_;
};

struct PortraitSpecEdits;

// What the author fixed of a portrait. Every optional field left unset is
// drawn by the resolver; the two flags default to false. Colours are names
// of the colour tables.
struct PortraitSpec {
    std::optional<Bg> setting{};
    bool night = false;  // use the night variant of the scene
    std::optional<Race> race{};
    std::optional<Age> age{};
    std::optional<bool> fem{};               // true a woman, false a man
    std::optional<std::string> skin{};       // skin colour table
    std::optional<std::string> hairColor{};  // hair colour table
    std::optional<std::string> hatColor{};   // cloth colour table
    std::optional<std::string> cloth{};      // cloth colour table
    std::optional<std::string> trim{};       // cloth colour table
    std::optional<std::string> eyes{};       // eye colour table
    std::optional<std::string> accent{};     // cloth colour table (glow, gem, badge)
    std::optional<Hair> hair{};
    std::optional<Beard> beard{};
    std::optional<Hat> hat{};
    bool wantsHat = false;  // some headwear without naming one
    std::optional<Out> outfit{};
    std::optional<Ex> expression{};
    // Only the first two are drawn; an empty list means none.
    std::optional<std::vector<Prop>> props{};
    // An empty set means none.
    std::optional<InsertionSet<Mk>> marks{};
    std::optional<bool> left{};         // figure mirrored
    std::optional<std::string> role{};  // one of the role names

    // Only what is set, in the order of the file format (not the field order).
    Json toJson() const;
    // Any value; never fails. A key that does not read leaves its field
    // unset (false for the two flags).
    static PortraitSpec fromJson(const Json& value);

    PortraitSpec copyWith(const PortraitSpecEdits& edits) const;

    friend bool operator==(const PortraitSpec& a, const PortraitSpec& b);
};

// The named arguments of PortraitSpec::copyWith, given as designated
// initializers in field order. The two flags cannot be cleared: none keeps
// them.
struct PortraitSpecEdits {
    SpecEdit<Bg> setting{};
    std::optional<bool> night{};
    SpecEdit<Race> race{};
    SpecEdit<Age> age{};
    SpecEdit<bool> fem{};
    SpecEdit<std::string> skin{};
    SpecEdit<std::string> hairColor{};
    SpecEdit<std::string> hatColor{};
    SpecEdit<std::string> cloth{};
    SpecEdit<std::string> trim{};
    SpecEdit<std::string> eyes{};
    SpecEdit<std::string> accent{};
    SpecEdit<Hair> hair{};
    SpecEdit<Beard> beard{};
    SpecEdit<Hat> hat{};
    std::optional<bool> wantsHat{};
    SpecEdit<Out> outfit{};
    SpecEdit<Ex> expression{};
    SpecEdit<std::vector<Prop>> props{};
    SpecEdit<InsertionSet<Mk>> marks{};
    SpecEdit<bool> left{};
    SpecEdit<std::string> role{};
};

} // namespace kestrune
