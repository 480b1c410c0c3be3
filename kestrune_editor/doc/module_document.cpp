/*
 * Keeps a module's parsed JSON in memory, applies edits to it, and works out what has to be
 * written or validated again. `rawSet` and `rawInsert` find their target with the same key walk
 * that `get` uses, then `markChanged` notes the path in `touched_` and `unvalidated_`.
 * `dirtyFiles` uses up the first set by comparing canonical texts with `savedText_`, and `save`
 * writes or deletes what it reports. `refreshValidated` uses up the second before `validate` runs
 * the loader. `content_` and `order_` must hold the same paths, which `putFile` and `dropFile` see
 * to.
 */
#include "kestrune_editor/doc/module_document.hpp"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "kestrune_engine/data/module_loader.hpp"
#include "kestrune_engine/data/utf.hpp"

namespace kestrune {

namespace {

// Compares the last five characters with ASCII capitals folded, so "maps/Town.JSON" counts and
// "town.json.bak" does not.
bool isJsonFileName(std::string_view path) {
    constexpr std::string_view suffix = ".json";
    if (path.size() < suffix.size()) return false;
    const std::string_view tail = path.substr(path.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char c = tail[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

// One step of a path; null when the key does not fit the value.
template <typename JsonT>
JsonT* step(JsonT* value, const JsonKey& key) {
    // Null passes straight through, so the loop in `get` can go on after a miss without testing
    // each result.
    if (value == nullptr) return nullptr;
    if (const auto* name = std::get_if<std::string>(&key)) {
        if (!value->is_object()) return nullptr;
        const auto it = value->find(*name);
        return it == value->end() ? nullptr : &*it;
    }
    const int64_t index = std::get<int64_t>(key);
    // A list of 3 takes the indexes 0 to 2; index 3, a negative index, or a number key on an
    // object gives null.
    if (!value->is_array() || index < 0 || static_cast<uint64_t>(index) >= value->size()) return nullptr;
    return &(*value)[static_cast<std::size_t>(index)];
}

// The sets these paths come from iterate in byte order, which can differ from UTF-16 order outside
// the basic plane, so the lists are sorted again here.
void sortPaths(std::vector<std::string>& paths) {
    std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) { return utf16Less(a, b); });
}

} // namespace

ModuleDocument::ModuleDocument(DirectoryFileStore store) : store_(std::move(store)) {}

ModuleDocument ModuleDocument::open(DirectoryFileStore store) {
    ModuleDocument doc(std::move(store));
    const auto listed = doc.store_.list();
    std::vector<std::string> paths(listed.begin(), listed.end());
    sortPaths(paths);
    for (const std::string& path : paths) {
        if (!isJsonFileName(path)) {
            doc.assets_.insert(path);
            continue;
        }
        auto text = doc.store_.readText(path);
        if (!text) continue; // gone since the listing
        std::string_view body = *text;
        if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
        try {
            Json value = parseJson(body);
            // The baseline is the canonical text, not the bytes on disk, so a file that differs
            // only in layout does not open as changed. It must be taken before the value is moved
            // away below.
            doc.savedText_[path] = canonicalText(value);
            doc.putFile(path, std::move(value));
        } catch (const JsonParseError& e) {
            // Such a path enters neither `content_` nor `savedText_`; this entry is what makes
            // `changeRefusal` turn down edits of it.
            doc.parseErrors_.emplace_back(path, e.problem());
        }
    }
    // `unvalidated_` is left filled, so the first `validate` still encodes and parses each of
    // these files.
    doc.touched_.clear(); // every parsed file matches its saved text
    return doc;
}

// With no `savedText_` entries the files count as changed. The store is not listed, so `assets_`
// starts empty, and both revisions stay 0 because `putFile` does not raise them.
ModuleDocument ModuleDocument::fromJson(const FileTable& files, DirectoryFileStore store) {
    ModuleDocument doc(std::move(store));
    for (const auto& [path, value] : files) {
        doc.requireChangeable(path);
        doc.putFile(path, value);
    }
    return doc;
}

const std::string* ModuleDocument::savedText(std::string_view path) const {
    const auto it = savedText_.find(path);
    return it == savedText_.end() ? nullptr : &it->second;
}

const Json* ModuleDocument::file(std::string_view path) const {
    const auto it = content_.find(path);
    return it == content_.end() ? nullptr : &it->second;
}

const Json* ModuleDocument::get(const JsonPath& path) const {
    const Json* value = file(path.file());
    for (const JsonKey& key : path.keys()) value = step(value, key);
    return value;
}

// Reuses the const lookup; casting the const away is sound because this method is itself
// non-const, so the document it points into may be changed.
Json* ModuleDocument::locate(const JsonPath& path) {
    return const_cast<Json*>(std::as_const(*this).get(path));
}

// The root is handled apart because `parent` and `last` need a path with keys. A member holding
// null still yields a non-null pointer, so it exists.
bool ModuleDocument::exists(const JsonPath& path) const {
    if (path.isRoot()) return file(path.file()) != nullptr;
    return step(get(path.parent()), path.last()) != nullptr;
}

// Walks the content alongside the keys, since a text key is an id only where the current value is
// a list. If "bob" is the second element, "npcs[bob].name" becomes "npcs[1].name". With repeated
// ids the first element wins; an id without a match stays as it is, and the keys after it are
// copied unchanged.
JsonPath ModuleDocument::resolve(const JsonPath& path) const {
    const Json* current = file(path.file());
    std::vector<JsonKey> keys;
    keys.reserve(path.keys().size());
    for (const JsonKey& key : path.keys()) {
        JsonKey resolved = key;
        const auto* name = std::get_if<std::string>(&key);
        if (name != nullptr && current != nullptr && current->is_array()) {
            for (std::size_t i = 0; i < current->size(); ++i) {
                const Json& element = (*current)[i];
                if (!element.is_object()) continue;
                const auto id = element.find("id");
                if (id != element.end() && id->is_string() && id->get_ref<const std::string&>() == *name) {
                    resolved = static_cast<int64_t>(i);
                    break;
                }
            }
        }
        // Steps by the resolved index, not the original text, and before the next line moves that
        // key away.
        current = step(current, resolved);
        keys.push_back(std::move(resolved));
    }
    return JsonPath(path.file(), std::move(keys));
}

// Only the keys at fixed depths decide. In "arenas.json", "arenas[0].rows[3]" has "arenas" at 0
// and "rows" at 2, so it lies in a grid; "arenas[0].id" does not. A root path has no keys and
// gives false, so replacing a whole file counts as an entity change.
bool holdsGridCells(const JsonPath& path) {
    const auto& keys = path.keys();
    const auto keyIs = [&keys](std::size_t at, std::initializer_list<std::string_view> names) {
        if (keys.size() <= at) return false;
        const auto* key = std::get_if<std::string>(&keys[at]);
        return key != nullptr && std::find(names.begin(), names.end(), *key) != names.end();
    };
    const std::string& file = path.file();
    if (file.starts_with("maps/")) return keyIs(0, {"rows", "legend"});
    if (file.starts_with("dungeons/")) {
        return keyIs(0, {"levels", "legend"}) || (keyIs(0, {"rooms"}) && keyIs(2, {"rows", "legend"}));
    }
    if (file == "arenas.json") return keyIs(0, {"arenas"}) && keyIs(2, {"rows", "legend"});
    return false;
}

// Two sets, because they are emptied at different times: `touched_` by `dirtyFiles`,
// `unvalidated_` by `refreshValidated`.
void ModuleDocument::markChanged(const std::string& path) {
    touched_.insert(path);
    unvalidated_.insert(path);
}

// A known path keeps its place in `order_`; a new one goes to the end.
void ModuleDocument::putFile(const std::string& path, Json value) {
    markChanged(path);
    const auto it = content_.find(path);
    if (it != content_.end()) {
        it->second = std::move(value);
        return;
    }
    content_.emplace(path, std::move(value));
    order_.push_back(path);
}

// `savedText_` keeps its entry, which is how `dirtyFiles` later tells that a saved file was
// removed and `save` knows to delete it.
void ModuleDocument::dropFile(const std::string& path) {
    markChanged(path);
    // Leaving here when nothing was stored also guards the next line: the search would give
    // `end()`, which must not be erased.
    if (content_.erase(path) == 0) return;
    order_.erase(std::find(order_.begin(), order_.end(), path));
}

bool ModuleDocument::unparsed(std::string_view file) const {
    return std::any_of(parseErrors_.begin(), parseErrors_.end(),
                       [file](const auto& error) { return error.first == file; });
}

std::optional<std::string> ModuleDocument::changeRefusal(std::string_view file) const {
    if (unparsed(file)) return unreadableRefusal(file);
    return DirectoryFileStore::pathRefusal(file);
}

std::string ModuleDocument::unreadableRefusal(std::string_view file) {
    return std::string(file) + " could not be read: fix or remove it first";
}

void ModuleDocument::requireChangeable(std::string_view file) const {
    if (auto refusal = changeRefusal(file)) throw std::runtime_error(*refusal);
}

void ModuleDocument::rawSet(const JsonPath& path, const Json& value, bool remove) {
    requireChangeable(path.file());
    ++revision_;
    if (!holdsGridCells(path)) ++entityRevision_;
    // Copied first: the value may be a part of this document that the change
    // below moves.
    Json copy = remove ? Json() : value;
    if (path.isRoot()) {
        if (remove) {
            dropFile(path.file());
        } else {
            putFile(path.file(), std::move(copy));
        }
        return;
    }
    // Gives a first member somewhere to go: setting "title" in a missing file stores an empty
    // object, then adds the member to it. A removal or a number key creates nothing and ends in
    // the exception below.
    if (!remove && path.keys().size() == 1 && std::holds_alternative<std::string>(path.last())) {
        const Json* content = file(path.file());
        if (content == nullptr || content->is_null()) putFile(path.file(), Json::object());
    }
    // Looked up only now, because `putFile` above may have just created or replaced the file's
    // content.
    Json* parent = locate(path.parent());
    if (const auto* name = std::get_if<std::string>(&path.last())) {
        if (parent != nullptr && parent->is_object()) {
            markChanged(path.file());
            if (remove) {
                parent->erase(*name);
            } else {
                (*parent)[*name] = std::move(copy);
            }
            return;
        }
    } else {
        const int64_t index = std::get<int64_t>(path.last());
        // The index must name an existing element, so setting at the list's length fails;
        // appending is the work of `rawInsert`.
        if (parent != nullptr && parent->is_array() && index >= 0 && static_cast<uint64_t>(index) < parent->size()) {
            markChanged(path.file());
            if (remove) {
                parent->erase(parent->begin() + index);
            } else {
                (*parent)[static_cast<std::size_t>(index)] = std::move(copy);
            }
            return;
        }
    }
    throw std::runtime_error("no container for " + path.toString());
}

void ModuleDocument::rawInsert(const JsonPath& list, int64_t index, const Json& value) {
    requireChangeable(list.file());
    Json* target = locate(list);
    // The length itself is allowed and appends: a list of 3 takes 0 to 3. The check comes before
    // the counters, so a refused insert leaves both revisions alone.
    if (target == nullptr || !target->is_array() || index < 0 || static_cast<uint64_t>(index) > target->size()) {
        throw std::runtime_error("no list slot " + list.toString() + "[" + std::to_string(index) + "]");
    }
    // Copied before the insert, since the value may be an element of this same list, which the
    // insert shifts.
    Json copy = value;
    ++revision_;
    if (!holdsGridCells(list)) ++entityRevision_;
    markChanged(list.file());
    target->insert(target->begin() + index, std::move(copy));
}

const std::set<std::string, std::less<>>& ModuleDocument::dirtyFiles() const {
    for (const std::string& path : touched_) {
        const Json* content = file(path);
        const std::string* saved = savedText(path);
        // A present file is changed when it was never saved or its text differs; an absent one
        // when a saved text remains. An edit followed by its undo gives the saved text again, so
        // the path leaves the cache.
        const bool dirty = content != nullptr ? saved == nullptr || canonicalText(*content) != *saved : saved != nullptr;
        if (dirty) {
            dirtyCache_.insert(path);
        } else {
            dirtyCache_.erase(path);
        }
    }
    touched_.clear();
    return dirtyCache_;
}

std::vector<std::string> ModuleDocument::save() {
    const auto& dirty = dirtyFiles();
    // A copy is needed, as the returned set is the live cache and is not in the order wanted here.
    std::vector<std::string> paths(dirty.begin(), dirty.end());
    sortPaths(paths);
    for (const std::string& path : paths) {
        // Marked before the write, so that the changed-file set is computed
        // afresh for this file whether or not the write succeeds.
        touched_.insert(path);
        if (const Json* content = file(path)) {
            std::string text = canonicalText(*content);
            // The saved text is replaced only after the write returns, so a write that throws
            // leaves the file counted as changed.
            store_.writeText(path, text);
            savedText_[path] = std::move(text);
        } else {
            store_.deleteFile(path);
            savedText_.erase(path);
        }
    }
    return paths;
}

MemoryModuleSource ModuleDocument::toSource() const {
    std::vector<std::pair<std::string, std::string>> texts;
    texts.reserve(order_.size());
    for (const std::string& path : order_) texts.emplace_back(path, canonicalText(content_.find(path)->second));
    return MemoryModuleSource::text(std::move(texts));
}

void ModuleDocument::refreshValidated() const {
    for (const std::string& path : unvalidated_) {
        const Json* content = file(path);
        if (content == nullptr) {
            validated_.erase(path);
            continue;
        }
        std::string text = canonicalText(*content);
        const auto kept = validated_.find(path);
        // Same text as last time, for instance after an edit and its undo, so the earlier parse is
        // kept.
        if (kept != validated_.end() && kept->second.text == text) continue;
        // Parsed from the canonical text, as the loader would from
        // `toSource`, so that the report cannot differ.
        ModuleLoader::ParsedFile parsed;
        try {
            parsed.value = std::make_shared<const Json>(parseJson(text));
        } catch (const JsonParseError& e) {
            parsed.problem = e.problem();
        }
        validated_.insert_or_assign(path, Validated{std::move(text), std::move(parsed)});
    }
    unvalidated_.clear();
}

ModuleLoadResult ModuleDocument::validate() const {
    refreshValidated();
    const ModuleLoader loader =
        ModuleLoader::overParsedFiles([this](std::string_view path) -> std::optional<ModuleLoader::ParsedFile> {
            const auto found = validated_.find(path);
            if (found != validated_.end()) return found->second.parsed;
            // A file that did not parse is there all the same: its one line
            // is its parse error, put in front below, and never a second
            // "file not found".
            if (unparsed(path)) return ModuleLoader::ParsedFile{};
            return std::nullopt;
        });
    ModuleLoadResult result = loader.load();
    auto& errors = result.report.errors;
    // Each is put in front of the ones before it, so they end up in reverse
    // order of their paths, ahead of everything the loader found.
    for (const auto& [path, message] : parseErrors_) errors.insert(errors.begin(), path + ": " + message);
    return result;
}

void ModuleDocument::writeAsset(std::string_view path, std::string_view bytes) {
    if (isJsonFileName(path)) throw std::runtime_error("not an asset: " + std::string(path));
    // The store goes first, so a write that throws adds no path to `assets_`. Neither revision
    // moves.
    store_.writeBytes(path, bytes);
    assets_.emplace(path);
}

void ModuleDocument::deleteAsset(std::string_view path) {
    // Only listed assets reach the store's delete, so a ".json" path, which is never listed,
    // cannot be removed from disk this way.
    const auto it = assets_.find(path);
    if (it == assets_.end()) return;
    store_.deleteFile(path);
    assets_.erase(it);
}

} // namespace kestrune
