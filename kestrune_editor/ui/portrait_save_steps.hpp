#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kestrune_editor/doc/portrait_dialog_state.hpp"
#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/gen/portrait/portrait_answers.hpp"

namespace kestrune {

class EditorSession;

// The steps that tie the portrait dialog to the open module, without
// windows: the NPCs it offers, what it opens with, and the save that writes
// the picture and records its run.

// Every NPC of the module's top-level map files (maps/<id>.json with an id of
// a-z, 0-9 and "_"), by map path in code-unit order and then in file order.
// Entries that are not objects with a text "id" are left out silently.
std::vector<PortraitNpc> portraitNpcs(const EditorSession& session);

// What the dialog opens with: the start answers as given, or fresh answers
// (the first free id of portrait, portrait_2, portrait_3, ..., a fresh seed,
// the module's theme when it is a setting style, else "fantasy"); the NPCs;
// and the ids of the module's pictures/<id>.png files.
PortraitDialog portraitDialogFor(const EditorSession& session, const std::optional<PortraitAnswers>& start,
                                 std::vector<PortraitNpc> npcs, const std::optional<std::string>& theme);

// The start answers of the portrait run that made pictures/<id>.png, when
// the newest run that wrote it is a portrait run.
std::optional<PortraitAnswers> portraitStartFor(const EditorSession& session, const std::string& id);

// A portrait ready to be saved, worked out before anything is written.
struct PreparedPortrait {
    PortraitAnswers answers;
    // The PNG file, compressed.
    std::vector<uint8_t> bytes;
    // Why the existing picture may only be replaced after asking; none when
    // there is none or it is exactly what the last portrait run wrote.
    std::optional<std::string> overwriteReason;
    // generator.json with the new run.
    Json record;
};

// Draws and encodes the portrait, reads the picture it would replace and
// builds the new record. A generator.json that does not read fails here,
// before the picture is written, with a text that says the portrait was not
// saved.
PreparedPortrait preparePortrait(const EditorSession& session, const PortraitAnswers& answers);

// Writes pictures/<id>.png at once, outside the undo history, then records
// the run as the one undo step "Make portrait <id>"; returns the message to
// show.
std::string savePortrait(EditorSession& session, const PreparedPortrait& portrait);

} // namespace kestrune
