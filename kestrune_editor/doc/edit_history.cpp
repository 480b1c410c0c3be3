/*
 * Runs edit commands on a document and keeps the applied ones in two lists, each with its newest
 * step at the back. A command given to execute is first offered to merge; if it cannot fold into
 * the newest step it is applied and goes to the open group or to push. Undo and redo move a step
 * between the lists and do nothing while a group is open.
 */
#include "kestrune_editor/doc/edit_history.hpp"

#include <utility>

#include "kestrune_editor/doc/composite_command.hpp"
#include "kestrune_editor/doc/module_document.hpp"
#include "kestrune_editor/doc/set_value.hpp"

namespace kestrune {

EditHistory::EditHistory(ModuleDocument& doc) : doc_(doc) {}

void EditHistory::changed() const {
    if (onChanged_) onChanged_();
}

bool EditHistory::merge(EditCommand& command, const std::optional<std::string>& mergeKey) {
    // Two absent keys compare equal, so a missing key is refused first; otherwise two keyless
    // settings of one path would fold into one step. A match also means there is nothing to redo,
    // since push empties that list and undo and redo clear the key.
    if (!mergeKey || mergeKey != lastMergeKey_ || group_ || undoStack_.empty()) return false;
    auto* newest = dynamic_cast<SetValue*>(undoStack_.back().get());
    auto* setting = dynamic_cast<SetValue*>(&command);
    if (newest == nullptr || setting == nullptr || !(newest->path_ == setting->path_)) return false;
    // The step keeps the state from before its first setting, so one undo
    // goes back past all the merged ones.
    doc_.rawSet(newest->path_, setting->value_);
    // Taken over only after rawSet returned, so if it throws the step keeps its earlier value.
    newest->value_ = std::move(setting->value_);
    return true;
}

void EditHistory::execute(std::unique_ptr<EditCommand> command, std::optional<std::string> mergeKey) {
    if (merge(*command, mergeKey)) {
        changed();
        return;
    }
    command->apply(doc_);
    if (group_) {
        group_->push_back(std::move(command));
        lastMergeKey_ = std::move(mergeKey);
        return;
    }
    push(std::move(command));
    lastMergeKey_ = std::move(mergeKey);
    changed();
}

void EditHistory::push(std::unique_ptr<EditCommand> command) {
    undoStack_.push_back(std::move(command));
    // With 500 steps held, the next one drops the oldest from the front.
    if (undoStack_.size() > limit) undoStack_.pop_front();
    redoStack_.clear();
}

void EditHistory::beginGroup(std::string label, GroupLabel single) {
    if (group_) return;
    group_.emplace();
    groupLabel_ = std::move(label);
    groupSingle_ = single;
}

void EditHistory::endGroup() {
    if (!group_) return;
    std::vector<std::unique_ptr<EditCommand>> commands = std::move(*group_);
    // Closed before anything is recorded, because canUndo answers false while a group is open and
    // the change callback may ask it.
    group_.reset();
    lastMergeKey_.reset();
    if (commands.empty()) return;
    if (commands.size() == 1 && groupSingle_ == GroupLabel::ofCommand) {
        push(std::move(commands.front()));
    } else {
        push(std::make_unique<CompositeCommand>(groupLabel_, std::move(commands)));
    }
    changed();
}

void EditHistory::cancelGroup() {
    if (!group_) return;
    std::vector<std::unique_ptr<EditCommand>> commands = std::move(*group_);
    group_.reset();
    lastMergeKey_.reset();
    // The redo list is untouched here, since commands run in a group have not been through push.
    rollBack(doc_, commands, commands.size());
}

void EditHistory::undo() {
    if (undoStack_.empty() || group_) return;
    lastMergeKey_.reset();
    std::unique_ptr<EditCommand> command = std::move(undoStack_.back());
    undoStack_.pop_back();
    try {
        command->undo(doc_);
    } catch (...) {
        // The command left the document as it was, so it stays the newest
        // step and history and document still agree.
        undoStack_.push_back(std::move(command));
        throw;
    }
    redoStack_.push_back(std::move(command));
    changed();
}

void EditHistory::redo() {
    if (redoStack_.empty() || group_) return;
    lastMergeKey_.reset();
    std::unique_ptr<EditCommand> command = std::move(redoStack_.back());
    redoStack_.pop_back();
    try {
        command->apply(doc_);
    } catch (...) {
        redoStack_.push_back(std::move(command));
        throw;
    }
    // Straight back: the entry came from the undo list, so the limit holds.
    undoStack_.push_back(std::move(command));
    changed();
}

std::optional<std::string> EditHistory::undoLabel() const {
    if (undoStack_.empty()) return std::nullopt;
    return undoStack_.back()->label();
}

std::optional<std::string> EditHistory::redoLabel() const {
    if (redoStack_.empty()) return std::nullopt;
    return redoStack_.back()->label();
}

} // namespace kestrune
