#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/json_node.hpp"
#include "kestrune_engine/data/validation_report.hpp"

namespace kestrune::testing {

// One parsed JSON value and the report of reading it. Records read from it
// point into the value, so the value is kept on the heap and never moves.
class ReadFixture {
public:
    explicit ReadFixture(std::string_view text, std::string file = "f.json")
        : json_(std::make_unique<Json>(parseJson(text))), file_(std::move(file)) {}

    JsonNode root() { return JsonNode(json_.get(), file_, "", &report_); }
    const std::vector<std::string>& errors() const { return report_.errors; }
    const std::vector<std::string>& warnings() const { return report_.warnings; }

private:
    std::unique_ptr<Json> json_;
    std::string file_;
    ValidationReport report_;
};

using Lines = std::vector<std::string>;

} // namespace kestrune::testing
