/*
 * Keeps the home island in memory as JSON together with the side of its square terrain, and
 * mirrors it to a file that is rewritten whole. Functions that change objects or orders first run
 * loadHomeIsland, edit the kept JSON and end in write. A WriteHold defers that write; after
 * stage() the island instead waits in a second file, beside a note in the database, and the hold's
 * end moves it into place or drops it, depending on whether the note was committed.
 * finishInterruptedWrite settles what an earlier run left between those two steps.
 */
#include "data/dhomeislandinfo.h"

#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "data/dfriends.h"
#include "data/dmapinfo.h"
#include "data/dobjectinfo.h"
#include "data/dpersistancemanager.h"
#include "foundation/dmodules.h"
#include "foundation/ufiles.h"
#include "platform/files.h"

namespace tindora {

namespace HomeIslandInfo {
namespace {

const char* kDefaultIsland = "MhomeIsland.pms";
// The static value that says a staged island belongs to the committed database.
const char* kStagedNote = "homeIslandStaged";
const char* kDemoFriendIsland = "Mjones.pms";

struct State {
    Json island;  // null until loaded
    int side = 0;
    int holds = 0;      // open WriteHolds
    bool held = false;  // a write waits for the last hold to end
    Replaceable<bool(const std::string&, const std::string&)> moveIntoPlace{platform::renameFile};
};

State& state() { return Modules::state<State>(); }

std::string filePath() { return platform::documentsPath(kHomeIslandFile); }
std::string pendingPath() { return platform::documentsPath(kPendingHomeIslandFile); }

// The side of an island's terrain when it is a square list of land types.
std::optional<int> sideOf(const Json& island) {
    if (!island.is_object() || !island.contains("terrain") || !island["terrain"].is_array())
        return std::nullopt;
    const auto& terrain = island["terrain"];
    if (terrain.empty()) return std::nullopt;
    for (const auto& v : terrain)
        if (!v.is_number()) return std::nullopt;
    // Rounding the root and squaring it back tells squares from other lengths: 9 land types give
    // side 3, while 10 also round to 3 and are refused since 3 * 3 is not 10.
    const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(terrain.size()))));
    if (static_cast<std::size_t>(side) * static_cast<std::size_t>(side) != terrain.size())
        return std::nullopt;
    if (island.contains("objects") && !island["objects"].is_array()) return std::nullopt;
    return side;
}

// Expects an island that sideOf accepts; otherwise the side is kept as 0. The added empty list
// lets addObject and removeObject index "objects" without a test.
void keep(const Json& island) {
    state().island = island;
    if (!state().island.contains("objects")) state().island["objects"] = Json::array();
    state().side = sideOf(island).value_or(0);
}

void write() {
    if (state().holds > 0) {
        state().held = true;
        return;
    }
    // The kept state stays in force when the disk refuses it; the old file is untouched.
    platform::writeFileAtomically(filePath(), state().island.dump());
}

Json readResourceIsland(const char* name) {
    auto island = loadInfo(name);
    if (!island || !sideOf(*island)) {
        std::cerr << "home island: " << name << " is not an island map\n";
        return {{"terrain", Json::array({0})}, {"objects", Json::array()}};
    }
    return *island;
}

// stage() saves the note as part of the database work, so reading 1 back after that work shows
// that the transaction took effect.
bool stagedNoteCommitted() {
    const Json note = PersistanceManager::instance().loadStatic(kStagedNote);
    return note.is_number() && note.get<double>() == 1;
}
void clearStagedNote() { PersistanceManager::instance().saveForever(kStagedNote, 0); }

// The kept island is read again from the file at its next use.
void forgetKept() {
    state().island = Json();
    state().side = 0;
}

bool isDemoFriend(const Json& id) {
    if (id.is_number()) return id.get<double>() == 0 || id.get<double>() == -1;
    if (id.is_string()) return id == "0" || id == "-1";
    return false;
}

}  // namespace

void load() { loadHomeIsland(); }

Json loadHomeIsland() {
    if (!state().island.is_null()) return state().island;
    const std::string path = platform::documentsPath(kHomeIslandFile);
    if (auto text = platform::readFile(path)) {
        try {
            Json island = Json::parse(*text);
            if (sideOf(island)) {
                keep(island);
                return state().island;
            }
        } catch (const Json::parse_error&) {
        }
        // Keep the player's island for repair instead of writing over it.
        const std::string bad = path + ".bad";
        if (platform::renameFile(path, bad))
            std::cerr << "home island: " << path << " cannot be read; kept as " << bad
                      << ", default island used\n";
        else
            std::cerr << "home island: " << path << " cannot be read; default island used\n";
    }
    keep(getDefaultHomeIsland());
    write();
    return state().island;
}

void saveHomeIsland(const Json& island) {
    if (island.is_null()) return;
    if (!sideOf(island)) {
        // Held, it would break every later object change and be thrown away at the next
        // start; the island the player has stays instead.
        std::cerr << "home island: the given state is not an island map; the home island is kept\n";
        loadHomeIsland();
        return;
    }
    keep(island);
    write();
}

WriteHold::WriteHold() { ++state().holds; }

// Writes the pending file first and the note second: a stop between the two leaves a file without
// a note, which finishInterruptedWrite discards. Call it after the last change, since the pending
// file holds the island as it is at this moment. On false the hold goes on as a plain one.
bool WriteHold::stage() {
    if (state().island.is_null()) return false;
    if (!platform::writeFileAtomically(pendingPath(), state().island.dump())) return false;
    PersistanceManager::instance().saveForever(kStagedNote, 1);
    staged_ = true;
    return true;
}

WriteHold::~WriteHold() {
    State& s = state();
    if (s.holds > 0) --s.holds;
    if (staged_) {
        s.held = false;
        if (!stagedNoteCommitted()) {
            // The transaction did not commit: the database holds the old state, so the
            // old island stays too.
            platform::removeFile(pendingPath());
            // Without forgetting first, loadHomeIsland would hand back the changed island still in
            // memory.
            forgetKept();
            loadHomeIsland();
        } else if (s.moveIntoPlace(pendingPath(), filePath())) {
            // Cleared after the move, so that a stop in between leaves a lone note, which the next
            // finishInterruptedWrite simply clears.
            clearStagedNote();
        } else {
            std::cerr << "home island: the loaded island could not be put in place; the next launch puts it "
                         "there\n";
        }
        return;
    }
    // With two plain holds, the end of the first leaves holds at 1 and the mark untouched; the end
    // of the second writes and resets the mark.
    if (s.holds == 0 && std::exchange(s.held, false)) write();
}

// Decides by two facts. File and note: the move is still owed and is done now. File alone: it
// belongs to a transaction that did not commit and is deleted. Note alone: the move was done and
// just the note is left to clear.
void finishInterruptedWrite() {
    const bool committed = stagedNoteCommitted();
    const bool pending = platform::fileExists(pendingPath());
    if (pending && committed) {
        if (!platform::renameFile(pendingPath(), filePath())) {
            std::cerr << "home island: the island of the last loaded state cannot be put in place\n";
            // Leaving before the note is cleared keeps both file and note, so a later call can try
            // again.
            return;
        }
        std::cout << "home island: the island of the last loaded state put in place" << std::endl;
        forgetKept();
        loadHomeIsland();
    } else if (pending) {
        // Staged for a transaction that never committed.
        platform::removeFile(pendingPath());
    }
    if (committed) clearStagedNote();
}

Replaceable<bool(const std::string&, const std::string&)>& moveIntoPlace() { return state().moveIntoPlace; }

void resetHomeIsland() { saveHomeIsland(getDefaultHomeIsland()); }

Json getDefaultHomeIsland() { return readResourceIsland(kDefaultIsland); }

Json getHomeIslandState() { return state().island; }

int getHomeIslandSize() { return state().side; }

// A cell covers 2 x 2 subcells, counted from 1, and the quadrants run 0, 1, 2, 3 around it from
// the corner with the smallest x and y. With side 5, subcell (4, 3) lies in cell column 2, row 2,
// so the index is 1 * 5 + 1 = 6; dx is 1 and dy 0, which is quadrant 1.
Json toObjectArray(int id, int x, int y, bool flip, int side) {
    const int cellX = (x + 1) / 2, cellY = (y + 1) / 2;
    const int cellIndex = (cellY - 1) * side + (cellX - 1);
    const int dx = x - (2 * cellX - 1), dy = y - (2 * cellY - 1);
    const int quadrant = dx > 0 && dy > 0 ? 2 : dx > 0 ? 1 : dy > 0 ? 3 : 0;
    return Json::array({cellIndex, id, quadrant, flip ? 1 : 0});
}

std::pair<int, int> getObjectCoordinates(int cellIndex, int quadrant, int side) {
    if (side <= 0) return {0, 0};
    return MapInfo::getObjectCoordinates(cellIndex, quadrant, side);
}

std::optional<std::string> whyNotPlaceable(const Json& island) {
    const auto side = sideOf(island);
    if (!side) return "not an island map";
    const auto& objects = island["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Json& o = objects[i];
        const std::string which = "object " + std::to_string(i + 1);
        // The types are tested before the values are read; the flip is not tested, so a
        // three-element entry passes.
        if (!o.is_array() || o.size() < 3 || !o[0].is_number_integer() || !o[1].is_number_integer() ||
            !o[2].is_number_integer())
            return which + " is not [cell, id, quadrant, flip]";
        const int cell = o[0].get<int>(), id = o[1].get<int>(), quadrant = o[2].get<int>();
        if (id <= 0 || !ObjectInfo::hasObject(id))
            return which + " has the id " + std::to_string(id) + ", which no object has";
        if (cell < 0 || cell >= *side * *side || quadrant < 0 || quadrant > 3)
            return which + " stands outside the map";
        const auto [x, y] = getObjectCoordinates(cell, quadrant, *side);
        // The size counts the subcells of a square footprint, so its root is the edge length. An
        // object of size 4 has edge 2: on a map of side 5 it may start at x = 9, reaching subcell
        // 10, but not at x = 10.
        const int extent =
            static_cast<int>(std::lround(std::sqrt(static_cast<double>(ObjectInfo::getObjectSize(id)))));
        if (x + extent - 1 > 2 * *side || y + extent - 1 > 2 * *side)
            return which + " reaches past the map's edge";
    }
    return std::nullopt;
}

void addObject(const Json& object) {
    loadHomeIsland();
    Json stored;
    if (object.is_array()) {
        stored = object;
    } else if (object.is_object() && object.contains("id")) {
        const Json flip = object.value("flip", Json(false));
        const bool flipped =
            flip.is_boolean() ? flip.get<bool>() : (flip.is_number() && flip.get<double>() == 1);
        // A value that is not a number counts as 0. The key must exist, hence the contains tests
        // for x and y below; id was tested above.
        auto number = [&](const char* key) { return object[key].is_number() ? object[key].get<int>() : 0; };
        stored = toObjectArray(number("id"), object.contains("x") ? number("x") : 0,
                               object.contains("y") ? number("y") : 0, flipped, state().side);
    } else {
        std::cerr << "home island: an object without id and place is not added\n";
        return;
    }
    state().island["objects"].push_back(stored);
    write();
}

// An entry without numeric cell and quadrant is passed over. Finding nothing is no error, and the
// file is still written unless noWrite.
void removeObject(int x, int y, bool noWrite) {
    loadHomeIsland();
    auto& objects = state().island["objects"];
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        if (!it->is_array() || it->size() < 3 || !(*it)[0].is_number() || !(*it)[2].is_number()) continue;
        if (getObjectCoordinates((*it)[0].get<int>(), (*it)[2].get<int>(), state().side) == std::pair(x, y)) {
            objects.erase(it);
            // Erasing invalidates the iterator, so the loop has to end here.
            break;
        }
    }
    if (!noWrite) write();
}

void moveObject(const Json& object, int oldX, int oldY) {
    // An object that cannot be stored is not taken from its old place either.
    if (!object.is_array() && !(object.is_object() && object.contains("id"))) {
        std::cerr << "home island: an object without id and place is not moved\n";
        return;
    }
    // Skips its own write, because addObject writes both changes at once.
    removeObject(oldX, oldY, true);
    addObject(object);
}

Json loadFriendHomeIsland(const Json& friendId, std::function<void(const Json& island)> handler) {
    if (isDemoFriend(friendId)) return readResourceIsland(kDemoFriendIsland);
    return Friends::getFriendHomeIsland(friendId, std::move(handler));
}

Json loadSuppliesState() {
    loadHomeIsland();
    return state().island.value("supplies", Json());
}

Json loadEquipmentOrderState() {
    loadHomeIsland();
    return state().island.value("equipmentOrder", Json());
}

void setSuppliesState(const Json& order) {
    loadHomeIsland();
    state().island["supplies"] = order;
    write();
}

void setEquipmentOrderState(const Json& order) {
    loadHomeIsland();
    state().island["equipmentOrder"] = order;
    write();
}

}  // namespace HomeIslandInfo

}  // namespace tindora
