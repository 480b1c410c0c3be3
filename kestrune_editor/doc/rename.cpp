/*
 * Renames one id throughout a set of parsed JSON files, or counts its uses with the same walk. run
 * feeds each file to a single Renamer, which descends with the object keys passed so far, judges
 * from file and keys what kind of id a text or key holds, and gives back a new value only where
 * something changed. The Renamer's count runs on across the files, and run compares it before and
 * after each one to choose what goes into the result. Conditions are split into tokens, so that a
 * quoted id is judged by the call or comparison around it.
 */
#include "kestrune_editor/doc/rename.hpp"

#include <algorithm>
#include <utility>

#include "kestrune_editor/doc/module_templates.hpp"
#include "kestrune_editor/doc/text_trim.hpp"
#include "kestrune_engine/data/reference_keys.hpp"

namespace kestrune {

namespace {

using KeyPath = std::vector<std::string>;
using Kind = std::optional<RefKind>;

bool startsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isNameStart(char c) { return isLetter(c) || c == '_'; }
bool isNamePart(char c) { return isNameStart(c) || (c >= '0' && c <= '9'); }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isQuote(char c) { return c == '"' || c == '\''; }
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool contains(const KeyPath& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

RefKind refKindOf(RecordKind kind) {
    switch (kind) {
    case RecordKind::tile: return RefKind::tile;
    case RecordKind::item: return RefKind::item;
    case RecordKind::spell: return RefKind::spell;
    case RecordKind::monster: return RefKind::monster;
    case RecordKind::classDef: return RefKind::klass;
    case RecordKind::arena: return RefKind::arena;
    case RecordKind::variable: return RefKind::variable;
    case RecordKind::shop: return RefKind::shop;
    case RecordKind::stat: return RefKind::stat;
    case RecordKind::cutscene: return RefKind::cutscene;
    case RecordKind::npc: return RefKind::npc;
    case RecordKind::map: return RefKind::map;
    case RecordKind::dungeon: return RefKind::dungeon;
    }
    // Reached only by a value that no case above lists.
    return RefKind::item;
}

Kind kindOf(std::optional<RecordKind> kind) { return kind ? Kind(refKindOf(*kind)) : std::nullopt; }

// The kind of reference a text holds, by where it stands. The rows are
// tried in order and the first that fits decides.
Kind referenceKind(const std::string& file, const KeyPath& keys) {
    // keys must hold at least one key here; string returns early for a text that is a whole file.
    const std::string& last = keys.back();
    const std::size_t n = keys.size();
    // List elements add no key, so in {"tiles":[{"id":"wall"}]} the id has the two keys tiles and
    // id, which marks a definition. An id at any other depth is not taken for a reference.
    if (last == "id") return n == 2 ? kindOf(definitionKindOf(file, keys[0])) : std::nullopt;
    if (last == "legend") return std::nullopt;
    if (n >= 2 && keys[n - 2] == "legend") {
        // A dungeon level's legend names cell kinds; only a room's names tiles.
        if (startsWith(file, "dungeons/")) return contains(keys, "rooms") ? Kind(RefKind::tile) : std::nullopt;
        return RefKind::tile;
    }
    // module.json's own lists of its places.
    if (last == "maps") return file == "module.json" && n == 1 ? Kind(RefKind::map) : std::nullopt;
    if (last == "dungeons") return file == "module.json" && n == 1 ? Kind(RefKind::dungeon) : std::nullopt;
    // All other keys are decided by the key table, and a row counts only if it holds for this file
    // and the key just above, which is empty text for a key at the root.
    const ReferenceKey* row = referenceKey(last);
    if (row == nullptr || !holdsAt(*row, file, n >= 2 ? std::string_view(keys[n - 2]) : std::string_view())) {
        return std::nullopt;
    }
    return refKindOf(row->kind);
}

// The tokens of a condition, as offsets into its text: a quoted string, a
// name, a run of white space, or any one character. Together they are the
// whole text.
std::vector<std::string_view> conditionTokens(std::string_view text) {
    // The tokens are views into text, which must outlive them. For "gold >= 10" they are gold, a
    // blank, >, =, a blank, 1 and 0: a comparison sign of two characters comes as two tokens, and
    // so do the digits of a number.
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        std::size_t end = i + 1;
        if (isQuote(c)) {
            const std::size_t close = text.find(c, i + 1);
            // A quote without its partner is a character of its own.
            if (close != std::string_view::npos) end = close + 1;
        } else if (isNameStart(c)) {
            while (end < text.size() && isNamePart(text[end])) ++end;
        } else if (isBlank(c)) {
            while (end < text.size() && isBlank(text[end])) ++end;
        } else {
            // One character: a UTF-8 lead byte with its continuation bytes.
            while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        }
        // end is at least i + 1, so no token is empty and token.front() may be read without a
        // check.
        tokens.push_back(text.substr(i, end - i));
        i = end;
    }
    return tokens;
}

bool isBlankToken(std::string_view token) { return std::all_of(token.begin(), token.end(), isBlank); }

// Carries out one rename, from oldId to newId of one kind, on one file value at a time. With
// countOnly the same matches are counted, but walk hands back no value.
class Renamer {
public:
    Renamer(RefKind kind, std::string oldId, std::string newId, bool countOnly)
        : kind_(kind), oldId_(std::move(oldId)), newId_(std::move(newId)), countOnly_(countOnly) {}

    RefKind kind() const { return kind_; }
    const std::string& oldId() const { return oldId_; }
    const std::string& newId() const { return newId_; }
    bool countOnly() const { return countOnly_; }
    // Open to run, which compares it between files and adds the root id of a moved map or dungeon
    // file itself.
    int64_t count = 0;

    // The walked value, or none when it is unchanged. Only changed parts are
    // copied: a module is mostly left as it is. Counting alone builds
    // nothing.
    std::optional<Json> walk(const std::string& file, const Json& value, KeyPath& keys) {
        // keys is the path of object keys down to value. walkObject pushes and pops it around each
        // member, so it is unchanged when walk returns.
        if (value.is_object()) return walkObject(file, value, keys);
        if (value.is_array()) {
            std::optional<Json> out;
            std::size_t index = 0;
            for (const Json& element : value) {
                std::optional<Json> walked = walk(file, element, keys);
                // The first changed element starts the copy with the unchanged ones before it, and
                // from then on each element is appended. Renaming orc to ogre in
                // ["elf","orc","elf"] starts out at index 1 with elf, then adds ogre and elf.
                if (walked && !out && !countOnly_) {
                    out = Json::array();
                    for (std::size_t i = 0; i < index; ++i) out->push_back(value[i]);
                }
                if (out) out->push_back(walked ? std::move(*walked) : element);
                ++index;
            }
            return out;
        }
        if (value.is_string()) {
            std::optional<std::string> text = string(file, keys, value.get_ref<const std::string&>());
            // When only counting, the new text is dropped here; string has already added its
            // matches to count.
            if (text && !countOnly_) return Json(std::move(*text));
        }
        return std::nullopt;
    }

    // Maps and dungeons match each other. The text in visited("cave") is taken as a map id, for
    // example, and is still changed when the dungeon cave is renamed. No kind matches nothing.
    bool matches(Kind kind) const {
        if (!kind) return false;
        if (*kind == kind_) return true;
        const auto place = [](RefKind k) { return k == RefKind::map || k == RefKind::dungeon; };
        return place(*kind) && place(kind_);
    }

private:
    std::optional<Json> walkObject(const std::string& file, const Json& value, KeyPath& keys) {
        // Settled once for the whole object, from the key that holds it: either its keys are ids
        // of the renamed kind or they are plain field names.
        const bool renameKeys = matches(keyKind(file, keys));
        std::optional<Json> out;
        for (auto it = value.begin(); it != value.end(); ++it) {
            const std::string& key = it.key();
            const bool keyRenamed = renameKeys && key == oldId_;
            if (keyRenamed) ++count;
            // The key goes on the path as it stands in the input, even when it is being renamed.
            keys.push_back(key);
            std::optional<Json> walked = walk(file, it.value(), keys);
            keys.pop_back();
            // A renamed key forces a copy even if its value is unchanged. The members before it
            // are copied first, so that entries are written in the order of the input.
            if ((keyRenamed || walked) && !out && !countOnly_) {
                out = Json::object();
                for (auto before = value.begin(); before != it; ++before) (*out)[before.key()] = before.value();
            }
            if (out) (*out)[keyRenamed ? newId_ : key] = walked ? std::move(*walked) : it.value();
        }
        // Must come after the members are walked, because keepArt knows a renamed record by the
        // new id in out.
        if (!countOnly_) keepArt(file, keys, value, out);
        return out;
    }

    // Objects whose keys are ids: a shop's stock, a count of items, stats.
    Kind keyKind(const std::string& file, const KeyPath& keys) const {
        // The root object of a file has no key above it, so its own keys are never taken for ids.
        if (keys.empty()) return std::nullopt;
        return kindOf(keyedKindOf(file, keys.back()));
    }

    // The renamed text, or none when it stays.
    std::optional<std::string> string(const std::string& file, const KeyPath& keys, const std::string& text) {
        if (keys.empty()) return std::nullopt;
        std::optional<std::string> changed;
        // Placeholders can stand in any text, whatever its key, so they are replaced before the
        // key is looked at.
        if (kind_ == RefKind::variable && text.find('{') != std::string::npos) changed = placeholders(text);
        // The steps below start from the text with its placeholders done, so a rewritten condition
        // keeps both changes.
        const std::string& current = changed ? *changed : text;
        if (keys.back() == "if") {
            std::optional<std::string> rewritten = condition(current);
            return rewritten ? rewritten : changed;
        }
        const Kind kind = referenceKind(file, keys);
        // module.json's lists of maps and of dungeons change only when a
        // place of their own kind is renamed.
        if (kind == RefKind::map && keys.back() == "maps" && kind_ != RefKind::map) return changed;
        // This covers every dungeon reference, not just the list: matches alone would let the
        // rename of a map change a dungeon's id of the same spelling.
        if (kind == RefKind::dungeon && kind_ != RefKind::dungeon) return changed;
        // The whole text must equal the old id; orc inside "orc chief" stays.
        if (matches(kind) && current == oldId_) {
            ++count;
            return newId_;
        }
        return changed;
    }

    // {var:old} in any letter case of "var" becomes {var:new}, keeping the
    // letters as written; none when the text holds no such placeholder.
    std::optional<std::string> placeholders(const std::string& text) {
        // i marks how far text has been copied to out.
        std::string out;
        bool any = false;
        std::size_t i = 0;
        const std::size_t n = text.size();
        for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', i)) {
            out.append(text, i, open - i);
            // Five characters make up "{var:". The test idAt <= n comes first in match, so the
            // four reads after the brace stay inside the text. For gold in "{var:gold}" with open
            // at 0, idAt is 5 and close is 9, where the closing brace must stand.
            const std::size_t idAt = open + 5;
            const std::size_t close = idAt + oldId_.size();
            const bool match = idAt <= n && lowerAscii(text[open + 1]) == 'v' && lowerAscii(text[open + 2]) == 'a' &&
                               lowerAscii(text[open + 3]) == 'r' && text[open + 4] == ':' && close < n &&
                               text.compare(idAt, oldId_.size(), oldId_) == 0 && text[close] == '}';
            if (match) {
                // The opening is copied from the text rather than written anew, which keeps the
                // case of its letters.
                out.append(text, open, 5);
                out += newId_;
                out += '}';
                i = close + 1;
                ++count;
                any = true;
            } else {
                // Only the brace is passed over, so in "{{var:gold}" the search goes on at 1 and
                // finds the second brace.
                out += '{';
                i = open + 1;
            }
        }
        if (!any) return std::nullopt;
        out.append(text, i, std::string::npos);
        return out;
    }

    // The condition with the id's quoted uses and, for a variable, its bare
    // uses renamed; none when nothing matched. Works on tokens, so a
    // condition with errors is rewritten too.
    std::optional<std::string> condition(const std::string& text) {
        const std::vector<std::string_view> tokens = conditionTokens(text);
        // Indexes of the tokens that are not white space. The look-ahead and look-back below count
        // in these, so spacing makes no difference.
        std::vector<std::size_t> nonBlank;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            if (!isBlankToken(tokens[i])) nonBlank.push_back(i);
        }
        // Gives an empty view outside the range. That equals no token, so callers may look past
        // either end.
        const auto at = [&](int64_t k) -> std::string_view {
            if (k < 0 || k >= static_cast<int64_t>(nonBlank.size())) return {};
            return tokens[nonBlank[static_cast<std::size_t>(k)]];
        };
        // True where == or != begins at k, as two tokens side by side.
        const auto compareAt = [&](int64_t k) { return (at(k) == "=" || at(k) == "!") && at(k + 1) == "="; };
        // j is the quoted text's place among the nonblank tokens. The first test finds "mage" ==
        // class_of(...), the second class_of(...) == "mage".
        const auto comparedWithClassOf = [&](int64_t j) {
            if (compareAt(j + 1) && at(j + 3) == "class_of") return true;
            if (compareAt(j - 2) && at(j - 3) == ")") {
                int depth = 0;
                // Goes back to the bracket that pairs with the closing one, using depth to pass
                // nested pairs. In class_of(x) == "mage" j is 6 and the closing bracket is at 3;
                // the opening one at 1 is met with depth 1, and class_of stands at 0.
                for (int64_t p = j - 3; p >= 0; --p) {
                    const std::string_view token = at(p);
                    if (token == ")") {
                        ++depth;
                    } else if (token == "(") {
                        if (depth == 1) return at(p - 1) == "class_of";
                        --depth;
                    }
                }
            }
            return false;
        };

        // Kept apart from count, so that zero can tell that this condition needs no new text.
        int64_t changes = 0;
        std::string out;
        out.reserve(text.size());
        // One entry for each bracket still open: the name before it, or none for a bracket that
        // only groups. The last entry is the call directly around the current token.
        std::vector<std::optional<std::string_view>> calls;
        // The name just read, which becomes a call if an opening bracket is the next nonblank
        // token.
        std::optional<std::string_view> pending;
        // Index among the nonblank tokens; it starts at -1 so that the first one gets 0.
        int64_t position = -1;
        for (const std::string_view token : tokens) {
            const bool blank = isBlankToken(token);
            if (!blank) ++position;
            // A quote without its partner is a token of size 1 and goes on below as an ordinary
            // character.
            if (isQuote(token.front()) && token.size() >= 2) {
                const std::string_view contents = token.substr(1, token.size() - 2);
                const std::optional<std::string_view> call = calls.empty() ? std::nullopt : calls.back();
                Kind kind;
                if (call == "has_item" || call == "count_item") {
                    kind = RefKind::item;
                } else if (call == "visited") {
                    kind = RefKind::map;
                } else if (call == "in_party") {
                    kind = RefKind::npc;
                } else if (call == "stat") {
                    kind = RefKind::stat;
                } else if (call == "var") {
                    kind = RefKind::variable;
                } else if (comparedWithClassOf(position)) {
                    kind = RefKind::klass;
                }
                if (matches(kind) && contents == oldId_) {
                    // The token's own quote character is written on both sides, so single quotes
                    // stay single.
                    out += token.front();
                    out += newId_;
                    out += token.front();
                    ++changes;
                } else {
                    out += token;
                }
                pending.reset();
                continue;
            }
            out += token;
            if (isNameStart(token.front())) {
                pending = token;
                continue;
            }
            // Unnamed brackets are pushed too, so that each closing bracket removes its own entry.
            // A surplus closing bracket finds calls empty and is only copied.
            if (token == "(") {
                calls.push_back(pending);
            } else if (token == ")" && !calls.empty()) {
                calls.pop_back();
            }
            if (!blank) pending.reset();
        }
        // A second pass over the text with its quoted uses done. It copies quoted strings
        // untouched, so they are not counted again.
        if (kind_ == RefKind::variable) out = bareVariables(out, changes);
        if (changes == 0) return std::nullopt;
        count += changes;
        return out;
    }

    // Bare names are variables in a condition: each whole name equal to the
    // old id, unless it is called or quoted, becomes the new id.
    std::string bareVariables(const std::string& text, int64_t& changes) const {
        std::string out;
        out.reserve(text.size());
        std::size_t i = 0;
        while (i < text.size()) {
            const char c = text[i];
            if (isQuote(c)) {
                // As in conditionTokens, a quote without its partner counts as one character, and
                // names after it are still looked at.
                const std::size_t close = text.find(c, i + 1);
                const std::size_t end = close == std::string::npos ? i + 1 : close + 1;
                out.append(text, i, end - i);
                i = end;
            } else if (isNameStart(c)) {
                std::size_t end = i + 1;
                while (end < text.size() && isNamePart(text[end])) ++end;
                const std::string_view name(text.data() + i, end - i);
                // A name straight after a digit, such as gold in 2gold, is not whole and stays.
                const bool whole = i == 0 || !isNamePart(text[i - 1]);
                std::size_t next = end;
                while (next < text.size() && isBlank(text[next])) ++next;
                // White space may stand between the name and its bracket, so "gold (" is a call as
                // well.
                const bool call = next < text.size() && text[next] == '(';
                if (whole && !call && name == oldId_) {
                    out += newId_;
                    ++changes;
                } else {
                    out += name;
                }
                i = end;
            } else {
                out += c;
                ++i;
            }
        }
        return out;
    }

    // A renamed tile, monster or class keeps the art it was found under:
    // the default names came from the old id. The added key is not counted.
    void keepArt(const std::string& file, const KeyPath& keys, const Json& value, std::optional<Json>& out) const {
        // Records in a list under one key of the file have exactly that key above them; deeper
        // objects are not records.
        if (keys.size() != 1) return;
        const Json& object = out ? *out : value;
        const auto id = object.find("id");
        if (id == object.end() || !id->is_string() || id->get_ref<const std::string&>() != newId_) return;
        std::string key;
        std::string art;
        // Renaming the tile wall to rock adds "image": "wall"; renaming the monster orc adds
        // "sprite": "monster_orc".
        if (kind_ == RefKind::tile && file == "tiles.json") {
            key = "image";
            art = oldId_;
        } else if (kind_ == RefKind::monster && file == "monsters.json") {
            key = "sprite";
            art = "monster_" + oldId_;
        } else if (kind_ == RefKind::klass && file == "classes.json") {
            key = "sprite";
            art = "class_" + oldId_;
        } else {
            return;
        }
        // A record that already names its art needs nothing.
        if (object.contains(key)) return;
        if (!out) out = value;
        (*out)[key] = art;
    }

    RefKind kind_;
    std::string oldId_;
    std::string newId_;
    bool countOnly_;
};

RenameResult run(const RenameFiles& files, Renamer& renamer) {
    RenameResult result;
    const RefKind kind = renamer.kind();
    const bool place = kind == RefKind::map || kind == RefKind::dungeon;
    // Used only when place is true. For the map town it is "maps/town.json"; for kinds that are
    // not places the value is ignored.
    const std::string oldPath = std::string(kind == RefKind::map ? "maps/" : "dungeons/") + renamer.oldId() + ".json";
    KeyPath keys;
    for (const auto& [path, value] : files) {
        const int64_t before = renamer.count;
        keys.clear();
        std::optional<Json> walked = renamer.walk(path, *value, keys);
        std::string newPath = path;
        const bool moved = place && path == oldPath;
        if (moved) {
            newPath = std::string(kind == RefKind::map ? "maps/" : "dungeons/") + renamer.newId() + ".json";
            result.removed.insert(path);
            const Json& current = walked ? *walked : *value;
            // The walk leaves this id alone: it stands at the root with one key, and referenceKind
            // takes an id only at two. So it is changed and counted here, on the walked value if
            // there is one.
            const auto id = current.is_object() ? current.find("id") : current.end();
            if (current.is_object() && id != current.end() && id->is_string() &&
                id->get_ref<const std::string&>() == renamer.oldId()) {
                ++renamer.count;
                if (!renamer.countOnly()) {
                    if (!walked) walked = *value;
                    (*walked)["id"] = renamer.newId();
                }
            }
        }
        // A moved file is listed even if nothing inside it changed, since its content must appear
        // under the new path.
        if (renamer.countOnly() || (renamer.count == before && !moved)) continue;
        result.files.emplace_back(std::move(newPath), walked ? std::move(*walked) : *value);
    }
    result.count = renamer.count;
    return result;
}

} // namespace

// The result points into the document, so it is good only while those values stay in place. Paths
// for which file gives null are left out.
RenameFiles renameFilesOf(const ModuleDocument& document) {
    RenameFiles files;
    files.reserve(document.filePaths().size());
    for (const std::string& path : document.filePaths()) {
        if (const Json* content = document.file(path)) files.emplace_back(path, content);
    }
    return files;
}

// The pointers lead into table, which must outlive the result.
RenameFiles renameFilesOf(const ModuleDocument::FileTable& table) {
    RenameFiles files;
    files.reserve(table.size());
    for (const auto& [path, value] : table) files.emplace_back(path, &value);
    return files;
}

RenameResult renameId(const RenameFiles& files, RefKind kind, const std::string& oldId, const std::string& newId) {
    Renamer renamer(kind, oldId, newId, false);
    return run(files, renamer);
}

int64_t countReferences(const RenameFiles& files, RefKind kind, const std::string& id) {
    // The same pass towards an id no module text equals; it builds nothing.
    Renamer renamer(kind, id, id + '\0', true);
    return run(files, renamer).count;
}

RenameCheck checkRenameId(std::string_view text, const std::string& oldId, const std::set<std::string>& taken) {
    const std::string id(trimBlanks(text));
    if (!isValidId(id)) return {std::nullopt, "lowercase letters, digits and _ (starting with a letter)"};
    // The old id passes even when taken holds it, so confirming the field unchanged is not
    // refused.
    if (id == oldId || !taken.contains(id)) return {id, ""};
    return {std::nullopt, "\"" + id + "\" is already used"};
}

std::string referenceCountLine(int64_t count) {
    // The count includes the definition, so 5 places give 4 references; a count of 0 stays 0
    // instead of becoming -1.
    const int64_t references = count > 0 ? count - 1 : 0;
    return std::to_string(references) + " reference(s) in the module are updated too.";
}

} // namespace kestrune
