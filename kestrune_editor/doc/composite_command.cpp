/*
 * Runs a group of edit commands as one step, applying them forwards and undoing them backwards,
 * and repairs the document when one of them fails partway.
 */
#include "kestrune_editor/doc/composite_command.hpp"

#include <utility>

namespace kestrune {

void rollBack(ModuleDocument& doc, const std::vector<std::unique_ptr<EditCommand>>& commands, std::size_t count) {
    while (count > 0) {
        // Lowered before use, so count itself is not undone: a count of 2 undoes commands 1 and 0.
        --count;
        try {
            commands[count]->undo(doc);
        } catch (...) {
        }
    }
}

CompositeCommand::CompositeCommand(std::string label, std::vector<std::unique_ptr<EditCommand>> commands)
    : EditCommand(std::move(label)), commands_(std::move(commands)) {}

void CompositeCommand::apply(ModuleDocument& doc) {
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        try {
            commands_[i]->apply(doc);
        } catch (...) {
            // The failing command is not undone, so each command must leave the document unchanged
            // when its apply throws.
            rollBack(doc, commands_, i);
            throw;
        }
    }
}

void CompositeCommand::undo(ModuleDocument& doc) {
    for (std::size_t i = commands_.size(); i > 0; --i) {
        try {
            commands_[i - 1]->undo(doc);
        } catch (...) {
            // Do again what was already undone, so the step is still whole.
            for (std::size_t k = i; k < commands_.size(); ++k) {
                try {
                    commands_[k]->apply(doc);
                } catch (...) {
                }
            }
            throw;
        }
    }
}

} // namespace kestrune
