#pragma once

#include <vector>

#include <QWidget>

#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_editor/ui/forms/form_services.hpp"

class QToolButton;
class QVBoxLayout;

namespace kestrune {

class ActionSpec;
class FieldList;
class FormSection;
class PickerButton;
class RawJsonSection;

// A list of event actions or cut-scene steps: one row per item with its
// kind picker, duplicate, move and remove buttons and the fields of its
// kind (or its raw JSON when the kind is unknown), and an add menu of the
// kinds and, for actions, the presets.
class ActionListEditor final : public QWidget {
    Q_OBJECT

public:
    ActionListEditor(FormServices services, JsonPath path, bool steps, bool together, QWidget* parent = nullptr);

    void refresh(const JsonPath& path);
    QToolButton* addButton() const { return add_; }
    std::size_t rowCount() const { return rows_.size(); }
    FormSection* row(std::size_t index) const { return rows_.at(index).section; }
    PickerButton* kindPicker(std::size_t index) const { return rows_.at(index).picker; }
    // The item's fields; null for an item of unknown kind.
    FieldList* rowFields(std::size_t index) const { return rows_.at(index).fields; }
    RawJsonSection* rowRaw(std::size_t index) const { return rows_.at(index).raw; }

    // What the add menu's entries do.
    void addKind(const ActionSpec& spec);
    void addPreset(std::size_t preset);

private:
    struct Row {
        FormSection* section = nullptr;
        PickerButton* picker = nullptr;
        std::pair<QToolButton*, QToolButton*> moves;
        const ActionSpec* spec = nullptr;
        bool hasBody = false;
        FieldList* fields = nullptr;
        RawJsonSection* raw = nullptr;
    };

    Row makeRow(std::size_t index, std::size_t count);
    void updateRow(Row& row, std::size_t index, std::size_t count, const Json& item);

    FormServices services_;
    JsonPath path_;
    bool steps_;
    bool together_;
    QVBoxLayout* rowsLayout_;
    QToolButton* add_;
    std::vector<Row> rows_;
};

} // namespace kestrune
