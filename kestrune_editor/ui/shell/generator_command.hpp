#pragma once

#include <functional>
#include <optional>
#include <string>

#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_editor/schema/wizard.hpp"

class QWidget;

namespace kestrune {

class Asker;
class EditorSession;

// What the generator command reaches of the main window.
struct GeneratorCommandHooks {
    // Selects the node that holds the path and opens the tree down to it.
    std::function<void(const JsonPath& path)> show;
    // Replaces the message line for the given time.
    std::function<void(const std::string& text, int milliseconds)> message;
};

// How long the message line shows a generator's notes and its failures.
inline constexpr int generatorResultMs = 8000;
inline constexpr int generatorErrorMs = 12000;

// The main window's generator command: runs the generator over the page
// with the preset; a result reveals its file when the document holds it and
// shows its notes, a failure shows its text. Nothing happens once the page
// is gone. Never throws.
void runGeneratorCommand(QWidget* page, EditorSession& session, Asker& asker, const Wizard& wizard,
                         const Json& preset, const GeneratorCommandHooks& hooks);

// The generator's entry in the Generate menu: its title without
// "Generate ", the first letter in upper case, and "…".
std::string generatorMenuLabel(const Wizard& wizard);

// The preset of a generator chosen in the Generate menu: the townsfolk go
// into the selected map, when the selected node lies in a map file; every
// other generator starts empty.
Json menuPreset(const Wizard& wizard, const std::optional<JsonPath>& selected);

} // namespace kestrune
