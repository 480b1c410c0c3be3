/*
 * Edits the open room and hands the canvas what it draws: tiles are painted, monsters and events
 * placed, and these and party starts moved or deleted. Edits of several values are grouped under
 * one label, and placing selects the new entry by the index it gets at the end of its list. For
 * painting, monsters go by the name "npcs", in the JSON as well as in the selection and drag
 * references, and these must agree.
 */
#include "kestrune_editor/ui/map/dungeon_editor_model.hpp"

#include <algorithm>
#include <stdexcept>

#include "kestrune_editor/doc/references.hpp"
#include "kestrune_editor/doc/text_trim.hpp"
#include "kestrune_editor/map/dungeon_model.hpp"
#include "kestrune_editor/map/grid_zoom.hpp"
#include "kestrune_editor/schema/entity_specs.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/data/game_module.hpp"
#include "kestrune_engine/data/module_validator_json.hpp"

// The room view of the dungeon page: its tiles, monsters and step events.
namespace kestrune {

using validator_json::member;

// A missing room reads as an empty object, so callers still get a grid of roomSide by roomSide.
GridEdit DungeonEditorModel::roomGrid(int64_t index) const {
    const Json* r = room(index);
    return GridEdit::fromJson(r != nullptr ? *r : emptyJsonObject(), roomSide, roomSide);
}

// Picks default floor and wall ids, the first wanted id that exists winning. Tiles grass and rocks
// give grass and rocks; a side without a match takes the first tile, and only with no tiles at all
// are the fallback names used.
std::pair<std::string, std::string> DungeonEditorModel::roomTiles() const {
    const std::vector<std::string> tiles = session_.references().ids(RefKind::tile);
    const auto firstOf = [&tiles](std::initializer_list<const char*> wanted, const char* fallback) {
        for (const char* id : wanted) {
            if (std::find(tiles.begin(), tiles.end(), id) != tiles.end()) return std::string(id);
        }
        return tiles.empty() ? std::string(fallback) : tiles.front();
    };
    return {firstOf({"floor_stone", "floor", "grass"}, "floor_stone"), firstOf({"wall", "rocks"}, "wall")};
}

void DungeonEditorModel::commitRoom(int64_t index, const std::vector<Cell>& cells, const std::string& label) {
    if (!roomTile_ || room(index) == nullptr || cells.empty()) return;
    GridEdit grid = roomGrid(index);
    try {
        // Painting works on a separate grid, so a paint that changes nothing or is refused leaves
        // the document untouched.
        if (grid.paint(cells, *roomTile_) == 0) return;
    } catch (const std::runtime_error& failure) {
        snack(failure.what());
        return;
    }
    // The rows are written in terms of the legend, so the two are set together.
    session_.group(label, [&] {
        session_.set(roomPath(index, {std::string("legend")}), grid.legendJson());
        session_.set(roomPath(index, {std::string("rows")}), grid.rowsJson());
    });
}

void DungeonEditorModel::placeMonster(int64_t index, Cell c) {
    std::optional<std::string> id = monster_;
    if (!id) {
        const auto ids = monsterIds();
        if (ids.empty()) return;
        id = ids.front();
    }
    const Json* list = member(*room(index), "monsters");
    // Counted before the insertion: with two monsters stored the new one gets index 2, which
    // show() then selects.
    const int64_t n = list != nullptr && list->is_array() ? static_cast<int64_t>(list->size()) : 0;
    Json monster = Json::object();
    monster["monster"] = *id;
    monster["x"] = c.x;
    monster["y"] = c.y;
    const JsonPath at = roomPath(index, {std::string("monsters")});
    session_.group("Place monster", [&] {
        if (!session_.document().exists(at)) session_.set(at, Json::array());
        session_.insert(at, monster);
    });
    show(at.child(n));
}

void DungeonEditorModel::placeEvent(int64_t index, Cell first, Cell last) {
    Json event = eventSpec().create("");
    if (!event.is_object()) event = Json::object();
    event["x"] = first.x;
    event["y"] = first.y;
    // The last cell is included: from (2,3) to (5,3) gives w = 5 - 2 + 1 = 4, and h is not set for
    // a single row. first has to be the upper left corner, since a smaller last adds no size.
    if (first.x < last.x) event["w"] = last.x - first.x + 1;
    if (first.y < last.y) event["h"] = last.y - first.y + 1;
    const Json* list = member(*room(index), "events");
    const int64_t n = list != nullptr && list->is_array() ? static_cast<int64_t>(list->size()) : 0;
    const JsonPath at = roomPath(index, {std::string("events")});
    session_.group("Place event", [&] {
        if (!session_.document().exists(at)) session_.set(at, Json::array());
        session_.insert(at, event);
    });
    show(at.child(n));
    // The tool places one event per pick; the next press selects instead of placing another.
    tool_ = DungeonTool::select;
}

void DungeonEditorModel::moveRoomThing(int64_t index, const RoomEntryRef& subject, Cell c) {
    const JsonPath at = subject.first == "party" ? roomPath(index, {std::string("party"), side_, subject.second})
                                                 : roomPath(index, {subject.first, subject.second});
    const Json* value = session_.document().get(at);
    if (value == nullptr || !value->is_object()) return;
    // Dropping a thing on its own cell makes no edit. A missing coordinate compares unequal, so
    // such an entry does get its x and y.
    if (wholeNumberAt(*value, "x") == c.x && wholeNumberAt(*value, "y") == c.y) return;
    session_.group("Move", [&] {
        session_.set(at.child(std::string("x")), c.x);
        session_.set(at.child(std::string("y")), c.y);
    });
}

void DungeonEditorModel::deleteSelected() {
    const auto open = roomIndex();
    if (!open) return;
    const auto sel = roomSel();
    // A selected room entry wins over a party start. partyIndex_ is a stored index, so it goes
    // into the path as it is.
    if (partyIndex_ && !sel) {
        session_.remove(roomPath(*open, {std::string("party"), side_, *partyIndex_}));
        partyIndex_.reset();
    } else if (sel) {
        // The room is selected before its entry goes, so that the selection
        // never names a node that is gone and the page stays as it is.
        show(roomPath(*open));
        session_.remove(roomPath(*open, {sel->first, sel->second}));
    }
}

std::vector<std::string> DungeonEditorModel::monsterIds() const { return session_.references().ids(RefKind::monster); }

void DungeonEditorModel::chooseMonster(const std::string& id) {
    monster_ = id;
    tool_ = DungeonTool::monster;
}

void DungeonEditorModel::chooseTile(const std::string& id) {
    roomTile_ = id;
    // A painting tool stays chosen; any other gives way to the pencil, so that the picked tile can
    // be used at once.
    if (!dungeonToolInfo(tool_).paints) tool_ = DungeonTool::pencil;
}

std::vector<std::string> DungeonEditorModel::paletteIds() const {
    // The filter is trimmed and put in lower case first, so " Wall " searches for "wall".
    return idsContaining(session_.references().ids(RefKind::tile), toLowerCase(trimBlanks(filter_)));
}

std::string DungeonEditorModel::roomTitle() const {
    const auto open = roomIndex();
    const Json* id = open ? member(*room(*open), "id") : nullptr;
    return "Room " + (id != nullptr && id->is_string() ? id->get<std::string>() : std::string());
}

std::optional<std::string> DungeonEditorModel::previewTile() const {
    if (!dungeonToolInfo(tool_).paints) return std::nullopt;
    return roomTile_;
}

Json DungeonEditorModel::roomPaintJson(int64_t index) const {
    Json out = Json::object();
    Json npcs = Json::array();
    const Json* r = room(index);
    const GameModule* module = session_.references().module();
    if (const Json* monsters = r != nullptr ? member(*r, "monsters") : nullptr; monsters && monsters->is_array()) {
        for (const Json& m : *monsters) {
            // One entry per monster, drawable or not, so that indexes match.
            Json npc = Json::object();
            const auto x = wholeNumberAt(m, "x");
            const auto y = wholeNumberAt(m, "y");
            if (x && y) {
                npc["x"] = *x;
                npc["y"] = *y;
            }
            const Json* id = member(m, "monster");
            const std::string monsterId = id != nullptr && id->is_string() ? id->get<std::string>() : std::string();
            const MonsterDef* def = module != nullptr ? module->monsters().find(monsterId) : nullptr;
            // An unknown monster, or one whose definition names no sprite, falls back to a name
            // built from its id: "rat" gives "monster_rat".
            npc["sprite"] = def != nullptr && !def->sprite.empty() ? def->sprite : "monster_" + monsterId;
            npcs.push_back(std::move(npc));
        }
    }
    out["npcs"] = std::move(npcs);
    const Json* events = r != nullptr ? member(*r, "events") : nullptr;
    out["events"] = events != nullptr && events->is_array() ? *events : Json::array();
    return out;
}

std::optional<MapEntityRef> DungeonEditorModel::paintSelected() const {
    auto sel = roomSel();
    if (!sel) return std::nullopt;
    // The index carries over unchanged, as roomPaintJson keeps one entry per monster.
    if (sel->first == "monsters") sel->first = "npcs";
    return sel;
}

std::optional<MapEntityRef> DungeonEditorModel::paintDragSubject() const {
    // A dragged party start is not among the painted entries; startDragTarget reports it instead.
    if (!dragSubject_ || dragSubject_->first == "party") return std::nullopt;
    MapEntityRef out = *dragSubject_;
    if (out.first == "monsters") out.first = "npcs";
    return out;
}

} // namespace kestrune
