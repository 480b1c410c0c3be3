#pragma once

#include <set>
#include <span>
#include <string>
#include <vector>

#include <QString>

#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_editor/schema/field_spec.hpp"
#include "kestrune_editor/ui/forms/form_services.hpp"
#include "kestrune_editor/ui/shell_pages.hpp"

class QLabel;
class QScrollArea;

namespace kestrune {

class FieldList;
class RawJsonSection;

// The page of one entity: its heading and path, the column of its fields
// and the raw JSON of the keys no field or other editor handles. Built
// again from the document on every refresh, reusing its editors by path.
class EntityForm final : public ShellPage {
    Q_OBJECT

public:
    static constexpr int maxWidth = 900;

    EntityForm(FormServices services, JsonPath path, std::span<const FieldSpec> fields,
               std::set<std::string> hiddenKeys, const QString& title, QWidget* parent = nullptr);

    void refresh() override;

    const JsonPath& path() const { return path_; }
    FieldList* fieldList() const { return fields_; }
    RawJsonSection* rawSection() const { return raw_; }

private:
    void build(bool object);

    FormServices services_;
    JsonPath path_;
    std::vector<FieldSpec> specs_;
    std::set<std::string, std::less<>> managed_;
    QString title_;
    QWidget* content_ = nullptr;
    FieldList* fields_ = nullptr;
    RawJsonSection* raw_ = nullptr;
    bool object_ = false;
    bool built_ = false;
};

} // namespace kestrune
