#pragma once

#include <map>
#include <string>
#include <vector>

#include <QWidget>

#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_editor/schema/field_spec.hpp"
#include "kestrune_editor/ui/forms/form_services.hpp"

class QLineEdit;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;

namespace kestrune {

class FieldList;
class FormSection;
class FlowLayout;
class JsonTextField;
class LabeledField;
class RawJsonSection;

// The two buttons that move item `index` of a list of `count` up and down,
// each press one undo step "Move item".
std::pair<QToolButton*, QToolButton*> makeMoveButtons(const FormServices& services, const JsonPath& list,
                                                      std::size_t index, std::size_t count, QWidget* parent);
// Sets the move buttons of an item again after the list changed.
void updateMoveButtons(const std::pair<QToolButton*, QToolButton*>& buttons, std::size_t index, std::size_t count);

// A nested object: a section of its fields and its other keys, or an "Add"
// button while there is no object.
class ObjectEditor final : public QWidget {
    Q_OBJECT

public:
    ObjectEditor(FormServices services, JsonPath path, FieldSpec spec, QWidget* parent = nullptr);
    void refresh(const JsonPath& path, const FieldSpec& spec);
    FieldList* fieldList() const { return fields_; }
    QWidget* addButton() const { return add_; }

private:
    void build(bool present);

    FormServices services_;
    JsonPath path_;
    FieldSpec spec_;
    QVBoxLayout* layout_;
    QWidget* content_ = nullptr;
    FormSection* section_ = nullptr;
    FieldList* fields_ = nullptr;
    RawJsonSection* raw_ = nullptr;
    LabeledField* addRow_ = nullptr;
    QWidget* add_ = nullptr;
    bool present_ = false;
};

// A list of objects: one section per item with its fields, move and remove
// buttons, then "Add … item".
class ListEditor final : public QWidget {
    Q_OBJECT

public:
    ListEditor(FormServices services, JsonPath path, FieldSpec spec, QWidget* parent = nullptr);
    void refresh(const JsonPath& path, const FieldSpec& spec);
    FormSection* section() const { return section_; }
    std::size_t itemCount() const { return items_.size(); }
    FormSection* item(std::size_t index) const { return items_.at(index).section; }
    QWidget* addButton() const { return add_; }

private:
    struct Item {
        FormSection* section;
        FieldList* fields;
        std::pair<QToolButton*, QToolButton*> moves;
    };

    FormServices services_;
    JsonPath path_;
    FieldSpec spec_;
    FormSection* section_;
    QVBoxLayout* itemsLayout_;
    QWidget* add_;
    std::vector<Item> items_;
};

// A list of ids shown as chips, unknown ones tinted red, with an add menu of
// the known ids not yet listed.
class RefListEditor final : public QWidget {
    Q_OBJECT

public:
    RefListEditor(FormServices services, JsonPath path, FieldSpec spec, QWidget* parent = nullptr);
    void refresh(const JsonPath& path, const FieldSpec& spec);
    QToolButton* addButton() const { return add_; }

private:
    FormServices services_;
    JsonPath path_;
    FieldSpec spec_;
    FlowLayout* flow_;
    QToolButton* add_;
    std::vector<std::string> current_;
    std::vector<std::string> known_;
    bool built_ = false;
};

// An object of keys to numbers: one row per key with its number box and a
// remove button, and the controls that add keys.
class IntMapEditor final : public QWidget {
    Q_OBJECT

public:
    IntMapEditor(FormServices services, JsonPath path, FieldSpec spec, QWidget* parent = nullptr);
    void refresh(const JsonPath& path, const FieldSpec& spec);
    QLineEdit* newKeyBox() const { return newKey_; }
    JsonTextField* numberBox(const std::string& key) const;

private:
    struct Row {
        QWidget* widget;
        JsonTextField* number;
    };

    void addKey(const std::string& key, const Json& number);
    void addTyped();
    void rebuildControls();

    FormServices services_;
    JsonPath path_;
    FieldSpec spec_;
    QVBoxLayout* rowsLayout_;
    QHBoxLayout* controls_;
    QToolButton* menu_ = nullptr;
    QLineEdit* newKey_ = nullptr;
    std::vector<std::pair<std::string, Row>> rows_;
};

} // namespace kestrune
