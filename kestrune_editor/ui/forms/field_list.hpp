#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QWidget>

#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_editor/schema/field_spec.hpp"
#include "kestrune_editor/ui/forms/form_services.hpp"

class QVBoxLayout;

namespace kestrune {

class LabeledField;

// The editor of one field, chosen by its kind: a text box, check box,
// drop-down, chips, or a nested editor for objects, lists, reference lists,
// int maps and action lists. Built again from the document on every
// refresh; it keeps the typing state of its boxes while its path stays.
class FieldEditor final : public QWidget {
    Q_OBJECT

public:
    // `holder` is the object that holds the field.
    FieldEditor(FormServices services, JsonPath holder, FieldSpec spec, QWidget* parent = nullptr);

    const JsonPath& fieldPath() const { return path_; }
    const FieldSpec& spec() const { return spec_; }
    // The labelled frame, or null for the nested editors that have their own.
    LabeledField* labeled() const { return labeled_; }
    // The editor itself.
    QWidget* editor() const { return editor_; }

    void refresh(const JsonPath& holder, const FieldSpec& spec);

private:
    void build();

    FormServices services_;
    JsonPath holder_;
    JsonPath path_;
    FieldSpec spec_;
    QVBoxLayout* layout_;
    QWidget* content_ = nullptr;
    LabeledField* labeled_ = nullptr;
    QWidget* editor_ = nullptr;
    std::function<void()> update_;
};

// The column of a form's fields over one object: the fields whose
// visible-if test holds, each editor found again by its field's path text
// on every refresh, so focus, cursor and undo merging survive.
class FieldList final : public QWidget {
    Q_OBJECT

public:
    FieldList(FormServices services, JsonPath path, std::vector<FieldSpec> fields, QWidget* parent = nullptr);

    const JsonPath& path() const { return path_; }
    void refresh(const JsonPath& path, std::vector<FieldSpec> fields);
    void refresh();
    // The editor of the field with that path text; null when not shown.
    FieldEditor* editorFor(const std::string& pathText) const;
    std::vector<FieldEditor*> editors() const;

private:
    FormServices services_;
    JsonPath path_;
    std::vector<FieldSpec> fields_;
    QVBoxLayout* layout_;
    std::vector<std::pair<std::string, FieldEditor*>> editors_;
};

} // namespace kestrune
