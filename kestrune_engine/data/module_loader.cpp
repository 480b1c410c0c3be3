#include "kestrune_engine/data/module_loader.hpp"

#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kestrune_engine/data/engine_version.hpp"
#include "kestrune_engine/data/json_node.hpp"
#include "kestrune_engine/data/module_validator.hpp"

namespace kestrune {

namespace {

// The state of one load: its report, the texts read and not yet parsed, and
// the parsed files that the records will point into.
class LoadRun {
public:
    LoadRun(const ModuleLoader::ReadText& readText, const ModuleLoader::ReadParsed& readParsed)
        : readText_(readText), readParsed_(readParsed) {}

    ValidationReport report;
    std::vector<std::shared_ptr<const Json>> files;
    // The files that are there but did not parse, each with its one line.
    std::set<std::string, std::less<>> unreadable;

    // Announces that `path` will be asked for, so that a path listed twice
    // is read once and its text kept until its last use.
    void expect(const std::string& path) { ++pending_[path].uses; }

    // The root cursor of a file, or none when it is missing (reported when
    // required) or not valid JSON (always reported).
    std::optional<JsonNode> file(const std::string& path, bool required = true) {
        if (readParsed_) return parsedFile(path, required);
        std::optional<std::string> text = fetch(path);
        if (!text) {
            if (required) report.error(path, "", "file not found");
            return std::nullopt;
        }
        try {
            files.push_back(std::make_shared<const Json>(parseJson(*text)));
        } catch (const JsonParseError& e) {
            report.error(path, "", e.problem());
            unreadable.insert(path);
            return std::nullopt;
        }
        return JsonNode(files.back().get(), path, "", &report);
    }

    // The element cursors of a list file: a bare list, or the list under
    // `key` of an object.
    std::vector<JsonNode> listFile(const std::string& path, std::string_view key, bool required) {
        const auto root = file(path, required);
        if (!root) return {};
        // A file holding just null reads as an absent value: no value to look at.
        const Json* value = root->value();
        if (value && value->is_array()) return root->items();
        if (value && value->is_object() && root->has(key)) return (*root)[key].items();
        root->error("expected a list or an object with \"" + std::string(key) + "\"");
        return {};
    }

    // Records by id in file order. Records without an id are left out (the
    // reader has reported them); a repeated id is reported at the later
    // record, which replaces the earlier one in its place.
    template <class Record>
    IdTable<Record> byId(const std::vector<JsonNode>& cursors, Record (*reader)(const JsonNode&)) {
        IdTable<Record> table;
        for (const JsonNode& cursor : cursors) {
            Record record = reader(cursor);
            if (record.id.empty()) continue;
            std::string id = record.id;
            if (table.contains(id)) cursor.error("duplicate id \"" + id + "\"");
            table.put(std::move(id), std::move(record));
        }
        return table;
    }

    template <class Record>
    IdTable<Record> list(const std::string& path, std::string_view key, bool required,
                         Record (*reader)(const JsonNode&)) {
        return byId(listFile(path, key, required), reader);
    }

    // Maps and dungeons: one file per listed id, stored under the listed id
    // even when the file's own id differs.
    template <class Record>
    IdTable<Record> places(const std::vector<std::string>& ids, const std::string& folder,
                           Record (*reader)(const JsonNode&)) {
        IdTable<Record> table;
        for (const std::string& id : ids) {
            const std::string path = folder + id + ".json";
            const auto root = file(path);
            if (!root) continue;
            Record record = reader(*root);
            if (record.id != id) {
                report.error(path, "id", "id \"" + record.id + "\" does not match file name \"" + id + "\"");
            }
            table.put(id, std::move(record));
        }
        return table;
    }

private:
    // `file` over files parsed by the caller: the same outcomes as parsing
    // their texts here.
    std::optional<JsonNode> parsedFile(const std::string& path, bool required) {
        std::optional<ModuleLoader::ParsedFile> parsed = readParsed_(path);
        if (!parsed) {
            if (required) report.error(path, "", "file not found");
            return std::nullopt;
        }
        if (!parsed->value) {
            if (!parsed->problem.empty()) report.error(path, "", parsed->problem);
            unreadable.insert(path);
            return std::nullopt;
        }
        files.push_back(std::move(parsed->value));
        return JsonNode(files.back().get(), path, "", &report);
    }

    struct Pending {
        int uses = 0;
        bool read = false;
        std::optional<std::string> text;
    };

    std::optional<std::string> fetch(const std::string& path) {
        const auto it = pending_.find(path);
        if (it == pending_.end()) return readText_(path);
        Pending& p = it->second;
        if (!p.read) {
            p.text = readText_(path);
            p.read = true;
        }
        if (--p.uses > 0) return p.text;
        std::optional<std::string> text = std::move(p.text);
        pending_.erase(it);
        return text;
    }

    const ModuleLoader::ReadText& readText_;
    const ModuleLoader::ReadParsed& readParsed_;
    std::unordered_map<std::string, Pending> pending_;
};

} // namespace

ModuleLoader ModuleLoader::overParsedFiles(ReadParsed readParsed) {
    ModuleLoader loader;
    loader.readParsed_ = std::move(readParsed);
    return loader;
}

ModuleLoadResult ModuleLoader::load() const {
    LoadRun run(readText_, readParsed_);

    auto moduleRoot = run.file("module.json");
    if (!moduleRoot) return ModuleLoadResult{std::nullopt, std::move(run.report)};

    GameModule::Contents c;
    c.info = ModuleInfo::fromJson(*moduleRoot);

    static constexpr const char* kListFiles[] = {"rules.json",    "classes.json", "tiles.json",
                                                 "items.json",    "spells.json",  "monsters.json",
                                                 "arenas.json",   "variables.json", "shops.json",
                                                 "cutscenes.json"};
    for (const char* path : kListFiles) run.expect(path);
    for (const std::string& id : c.info.maps) run.expect("maps/" + id + ".json");
    for (const std::string& id : c.info.dungeons) run.expect("dungeons/" + id + ".json");

    if (const auto& version = c.info.minEngineVersion) {
        if (!EngineVersion::isValid(*version)) {
            run.report.error("module.json", "minEngineVersion",
                             "expected dotted numbers like \"0.8\", got \"" + *version + "\"");
        } else if (!EngineVersion::supports(*version)) {
            // Ahead of everything found so far; later problems are appended,
            // so it stays the first error of the load.
            auto& errors = run.report.errors;
            errors.insert(errors.begin(),
                          ValidationReport::line("module.json", "minEngineVersion", EngineVersion::tooNewMessage(*version)));
        }
    }

    if (const auto rulesRoot = run.file("rules.json")) {
        c.rules = Rules::fromJson(*rulesRoot);
    } else {
        // Without the file every default applies and the required keys are
        // reported as missing.
        const Json empty = Json::object();
        c.rules = Rules::fromJson(JsonNode(&empty, "rules.json", "", &run.report));
    }

    c.classes = run.list("classes.json", "classes", true, &ClassDef::fromJson);
    c.tiles = run.list("tiles.json", "tiles", true, &TileDef::fromJson);
    c.items = run.list("items.json", "items", true, &ItemDef::fromJson);
    c.spells = run.list("spells.json", "spells", false, &SpellDef::fromJson);
    c.monsters = run.list("monsters.json", "monsters", true, &MonsterDef::fromJson);
    c.arenas = run.list("arenas.json", "arenas", true, &ArenaDef::fromJson);
    c.variables = run.list("variables.json", "variables", false, &VariableDef::fromJson);
    c.shops = run.list("shops.json", "shops", false, &ShopDef::fromJson);
    c.cutscenes = run.list("cutscenes.json", "cutscenes", false, &CutsceneDef::fromJson);

    c.maps = run.places(c.info.maps, "maps/", &MapDef::fromJson);
    c.dungeons = run.places(c.info.dungeons, "dungeons/", &DungeonDef::fromJson);

    c.files = std::move(run.files);
    ModuleLoadResult result{GameModule(std::move(c)), std::move(run.report)};
    ModuleValidator(*result.module, result.report, std::move(run.unreadable)).run();
    return result;
}

} // namespace kestrune
