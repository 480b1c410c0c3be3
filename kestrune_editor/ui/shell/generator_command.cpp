/*
 * Runs a generator over the page and reports the outcome on the message line. Failures of the run
 * and of showing its result are caught apart, because by the second stage the edits are applied
 * and the notes must still appear.
 */
#include "kestrune_editor/ui/shell/generator_command.hpp"

#include <exception>
#include <optional>

#include <QPointer>
#include <QWidget>

#include "kestrune_editor/schema/generators/place_generators.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/wizard_run.hpp"
#include "kestrune_engine/data/case_mapping.hpp"

namespace kestrune {

void runGeneratorCommand(QWidget* page, EditorSession& session, Asker& asker, const Wizard& wizard,
                         const Json& preset, const GeneratorCommandHooks& hooks) {
    const QPointer<QWidget> opener(page);
    std::optional<WizardResult> result;
    try {
        result = runGenerator(page, session, wizard, preset, asker);
    } catch (const std::exception& failure) {
        if (!opener.isNull() && hooks.message) hooks.message(failure.what(), generatorErrorMs);
        return;
    } catch (...) {
        if (!opener.isNull() && hooks.message) hooks.message("Something went wrong.", generatorErrorMs);
        return;
    }
    // A cancelled run has no result. When the page is gone or hidden, neither the node nor the
    // notes are shown, though the edits stay.
    if (!result || opener.isNull() || !opener->isVisible()) return;
    try {
        if (session.document().get(result->show) != nullptr && hooks.show) hooks.show(result->show);
    } catch (const std::exception& failure) {
        // The result is applied; only showing it failed.
        qWarning("showing a generated file failed: %s", failure.what());
    }
    // The page is tested again, since the show hook runs outside code that may close it.
    if (!opener.isNull() && hooks.message) hooks.message(result->notes, generatorResultMs);
}

std::string generatorMenuLabel(const Wizard& wizard) {
    std::string label = wizard.title;
    // "Generate " has 9 characters, so "Generate folk" becomes "folk" and then "Folk…".
    if (label.starts_with("Generate ")) label.erase(0, 9);
    if (!label.empty()) label = toUpperCase(label.substr(0, 1)) + label.substr(1);
    return label + "…";
}

Json menuPreset(const Wizard& wizard, const std::optional<JsonPath>& selected) {
    // The generator is recognised by address: a copy of it would start empty.
    if (&wizard != &folkGenerator() || !selected) return Json::object();
    const std::string& file = selected->file();
    constexpr std::string_view folder = "maps/";
    constexpr std::string_view extension = ".json";
    // Folder and extension take 5 + 5 characters. "maps/.json" has just 10 and gives nothing;
    // "maps/a.json" has 11 and gives "a".
    if (file.size() <= folder.size() + extension.size() || !file.starts_with(folder) || !file.ends_with(extension)) {
        return Json::object();
    }
    return Json{{"map", file.substr(folder.size(), file.size() - folder.size() - extension.size())}};
}

} // namespace kestrune
