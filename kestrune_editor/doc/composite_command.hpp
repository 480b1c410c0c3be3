#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kestrune_editor/doc/edit_command.hpp"

namespace kestrune {

// The commands of one group, done and undone as one step under the group's
// label. When one of them fails, those already done are taken back, so the
// step is made whole or not at all.
class CompositeCommand : public EditCommand {
public:
    CompositeCommand(std::string label, std::vector<std::unique_ptr<EditCommand>> commands);

    const std::vector<std::unique_ptr<EditCommand>>& commands() const { return commands_; }

    // In the order the commands ran.
    void apply(ModuleDocument& doc) override;
    // In reverse order.
    void undo(ModuleDocument& doc) override;

private:
    std::vector<std::unique_ptr<EditCommand>> commands_;
};

// Undoes the given commands, newest first, after a later one failed. A
// failure here cannot be reported better than the one that started it, so
// the remaining commands are still undone and that failure is dropped.
void rollBack(ModuleDocument& doc, const std::vector<std::unique_ptr<EditCommand>>& commands, std::size_t count);

} // namespace kestrune
