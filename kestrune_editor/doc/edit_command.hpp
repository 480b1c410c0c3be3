#pragma once

#include <string>
#include <utility>

namespace kestrune {

class ModuleDocument;

// One undoable change of the module's JSON. A command keeps only what it
// changes (the values at its path), never a copy of a whole file it does not
// replace. `apply` and `undo` either succeed or leave the document as they
// found it, so that the history never records a step the document does not
// hold. Only the edit history calls them.
class EditCommand {
public:
    virtual ~EditCommand() = default;
    EditCommand(const EditCommand&) = delete;
    EditCommand& operator=(const EditCommand&) = delete;

    // Shown in the undo and redo controls.
    const std::string& label() const { return label_; }

    virtual void apply(ModuleDocument& doc) = 0;
    virtual void undo(ModuleDocument& doc) = 0;

protected:
    explicit EditCommand(std::string label) : label_(std::move(label)) {}

private:
    std::string label_;
};

} // namespace kestrune
