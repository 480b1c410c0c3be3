#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kestrune_editor/doc/edit_command.hpp"

namespace kestrune {

class ModuleDocument;

// The label a group records under when it holds a single command: that
// command's own (a stroke that changed one row is that row's set), or the
// group's, for commands whose name the user knows them by (a rename that
// happened to touch one file is still the rename).
enum class GroupLabel { ofCommand, ofGroup };

// Undo and redo over one module document. Every command runs through
// `execute`, which applies it before keeping it: a command that fails is
// never recorded. Consecutive settings of one path with the same merge key
// (typing into one field) fold into one step, and the commands run between
// `beginGroup` and `endGroup` become one step. The document must outlive the
// history and stay where it is.
class EditHistory {
public:
    // Most steps the undo list keeps; the oldest is dropped beyond it.
    static constexpr std::size_t limit = 500;

    explicit EditHistory(ModuleDocument& doc);
    EditHistory(const EditHistory&) = delete;
    EditHistory& operator=(const EditHistory&) = delete;

    // Called after every complete change: a command run outside a group, a
    // merged setting, a group that recorded something, an undo and a redo.
    void setOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }

    // Applies and records a command. With a merge key equal to the last
    // one's, outside a group, a `SetValue` of the path of the newest step (a
    // `SetValue` too) only changes that step's value. Failures pass on with
    // nothing recorded and no change callback.
    void execute(std::unique_ptr<EditCommand> command, std::optional<std::string> mergeKey = std::nullopt);

    // Opens a group; does nothing while one is open (its label stays).
    void beginGroup(std::string label, GroupLabel single = GroupLabel::ofCommand);
    // Closes the group: nothing for no command, the command itself for one
    // (unless the group keeps its label), a `CompositeCommand` under the
    // group's label for more.
    void endGroup();
    // Closes the group after its body failed (in place of `endGroup`): the
    // commands it ran are taken back, newest first, and nothing is recorded
    // and no change callback made, so a half-done group never becomes a step.
    void cancelGroup();

    void undo();
    void redo();
    bool canUndo() const { return !undoStack_.empty() && !group_; }
    bool canRedo() const { return !redoStack_.empty() && !group_; }
    std::optional<std::string> undoLabel() const;
    std::optional<std::string> redoLabel() const;

private:
    void push(std::unique_ptr<EditCommand> command);
    bool merge(EditCommand& command, const std::optional<std::string>& mergeKey);
    void changed() const;

    ModuleDocument& doc_;
    std::deque<std::unique_ptr<EditCommand>> undoStack_;
    std::vector<std::unique_ptr<EditCommand>> redoStack_;
    std::optional<std::vector<std::unique_ptr<EditCommand>>> group_;
    std::string groupLabel_;
    GroupLabel groupSingle_ = GroupLabel::ofCommand;
    std::function<void()> onChanged_;
    std::optional<std::string> lastMergeKey_;
};

} // namespace kestrune
