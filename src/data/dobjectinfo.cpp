/*
 * Answers what an object id stands for, what using it costs and how it looks. load() fills one
 * shared state from the object table, the special origins and two sprite sheets, and the lookups
 * call it themselves, so no caller has to load first. Facts come from an id's record, but the
 * reusable object's id is handled apart wherever its behaviour is fixed in code. The view
 * functions at the end use the same facts to build a still picture, an animated creature, the coin
 * bag or the treasure message.
 */
#include "data/dobjectinfo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>

#include "data/dconfig.h"
#include "data/dinventoryinfo.h"
#include "data/dobjectinfo.h"
#include "data/dobjectrecord.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/ufiles.h"
#include "platform/timer.h"
#include "sprites/spritesheetdata.h"
#include "sprites/uspritegrabber.h"

namespace tindora {

namespace ObjectInfo {
namespace {
constexpr const char* kFile = "asset_info.json";
constexpr const char* kObjectsFolder = "zzResources/Objects/";
constexpr double kTracingGameEnergy = 10;

struct CreatureSheet {
    int id;
    const char* sheet;
};
// Object ids shown by an animated sprite instead of a picture.
constexpr CreatureSheet kCreatures[] = {
    {156, "bear"},       {157, "crocodile"}, {158, "fire"},     {159, "lion"},     {160, "monkey"},
    {161, "mosquitoes"}, {162, "pirate"},    {163, "redskin"},  {164, "robinzon"}, {165, "skunk"},
    {166, "snake"},      {167, "turtle"},    {180, "hedgehog"}, {293, "pirate"},   {522, "rune_1"},
    {523, "rune_2"},     {524, "rune_3"},    {525, "rune_4"},   {526, "rune_5"},
};

const std::set<std::string>& destroyingInstruments() {
    static const std::set<std::string> kSet{"pick",       "knife", "dynamite", "wrench",
                                            "vegetables", "rum",   "meat",     "tracingGame"};
    return kSet;
}

// byId holds positions in records, not pointers, so it stays right when the vector grows. Records
// are only appended or replaced in place while loading, which keeps those positions valid.
struct State {
    bool loaded = false;
    std::shared_ptr<GrabbedSheet> coinbag, treasuremsg;
    std::map<int, std::vector<platform::SheetFrame>> creatureFrames;  // by object id
    std::vector<ObjectRecord> records;  // in the order of first appearance of each id
    std::map<int, std::size_t> byId;
    std::map<int, std::pair<double, double>> specialOrigins;
    std::set<int> reported;  // unknown ids already named on standard error
};
State& state() { return Modules::state<State>(); }

void complain(const std::string& what, const Json& record) {
    std::fprintf(stderr, "%s: %s: %s\n", kFile, what.c_str(), record.dump().c_str());
}

std::optional<std::pair<double, double>> pointOf(const Json& value) {
    if (value.is_array() && value.size() >= 2 && value[0].is_number() && value[1].is_number())
        return std::pair{value[0].get<double>(), value[1].get<double>()};
    return std::nullopt;
}

// An entry that is no object or has no numeric id is lost. A faulty size or origin is only
// reported, and the rest of the record is kept, with the size at its default. The source JSON is
// stored too, so that an absent field can later be told from a default.
std::optional<ObjectRecord> parseRecord(const Json& json) {
    if (!json.is_object()) {
        complain("not a record", json);
        return std::nullopt;
    }
    if (!json.contains("id") || !json["id"].is_number()) {
        complain("a record needs a numeric id", json);
        return std::nullopt;
    }
    ObjectRecord r;
    r.json = json;
    r.id = json["id"].get<int>();
    r.slug = json.value("slug", std::string());
    if (json.contains("origin") && json["origin"].is_array()) {
        for (const auto& point : json["origin"]) {
            if (auto p = pointOf(point))
                r.origin.push_back(*p);
            else
                complain("an origin is no [x, y]", json);
        }
    }
    if (json.contains("size") && json["size"].is_number()) {
        r.size = json["size"].get<int>();
    } else {
        complain("a record needs a numeric size", json);
    }
    if (json.contains("instrument") && json["instrument"].is_string())
        r.instrument = json["instrument"].get<std::string>();
    if (json.contains("multicut")) r.multicut = json["multicut"];
    if (json.contains("level") && json["level"].is_number()) r.level = json["level"].get<double>();
    if (json.contains("cost") && json["cost"].is_number()) r.cost = json["cost"].get<double>();
    r.type = json.value("type", std::string());
    return r;
}

void readSpecialOrigins(State& s) {
    auto file = loadTable("OS_data.json", TableShape::object);
    if (!file) return;
    for (const auto& [key, value] : file->items()) {
        // The try stands inside the loop so that a key std::stoi cannot read costs only its own
        // entry. Values without a numeric x and y are passed over silently.
        try {
            if (value.is_object() && value.contains("x") && value.contains("y") && value["x"].is_number() &&
                value["y"].is_number())
                s.specialOrigins[std::stoi(key)] = {value["x"].get<double>(), value["y"].get<double>()};
        } catch (const std::exception&) {
            std::fprintf(stderr, "OS_data.json: \"%s\" is no object id\n", key.c_str());
        }
    }
}

// The record of an id. Callers only ask about ids of the map files and the store;
// any other id is answered by an empty record after one line on standard error.
const ObjectRecord& record(int id) {
    load();
    const State& s = state();
    if (auto it = s.byId.find(id); it != s.byId.end()) return s.records[it->second];
    if (state().reported.insert(id).second) std::fprintf(stderr, "%s: no object with id %d\n", kFile, id);
    static ObjectRecord unknown;
    return unknown;
}

void loadSharedSheets();

// An object without a numeric multicut counts as one unit, so it still has a cost in getUseCost().
int unitsOf(const Json& multicut) { return multicut.is_number() ? multicut.get<int>() : 1; }
}  // namespace

void load() {
    State& s = state();
    if (s.loaded) return;
    s = State{};
    // Set before anything is read, so a nested call to load() returns at once, and a table that
    // could not be read is not tried again at the next lookup.
    s.loaded = true;
    if (auto file = loadTable(kFile, TableShape::list, TableNeed::required)) {
        for (const auto& json : *file) {
            auto r = parseRecord(json);
            if (!r) continue;
            // A repeated id overwrites the earlier record in its old place: ids 5, 9, 5 leave two
            // records, the second 5 and then the 9.
            if (auto it = s.byId.find(r->id); it != s.byId.end()) {
                s.records[it->second] = std::move(*r);
            } else {
                s.byId[r->id] = s.records.size();
                s.records.push_back(std::move(*r));
            }
        }
    }
    readSpecialOrigins(s);
    loadSharedSheets();
}

const std::vector<ObjectRecord>& records() {
    load();
    return state().records;
}

bool hasObject(int id) {
    load();
    return state().byId.count(id) > 0;
}

const ObjectRecord& getObjectInfoById(int id) { return record(id); }
std::string getObjectName(int id) { return record(id).slug; }
std::string getIconLoc(int id) { return kObjectsFolder + record(id).slug + "_1.png"; }

// The reusable object is answered before the table is asked, so its size does not depend on a
// record.
int getObjectSize(int id) { return id == kReusableObjectId ? 4 : record(id).size; }

std::string getUsageInstrument(int id) {
    if (id == kReusableObjectId) return getReuseTool();
    return record(id).instrument.value_or(std::string());
}

std::string getReuseTool() { return {}; }

// Gives multicut as stored, without the default of 1 that getUseCost() applies. Testing the id
// first keeps record() from reporting an unknown one.
Json getEquipmentUnitsSpentOn(int id) {
    if (!hasObject(id)) return nullptr;
    return record(id).multicut;
}

// An instrument passed in takes the place of the object's own. The cost is the instrument's cost
// for one use times the units, and the units are returned beside it: at 2 a use, a multicut of 3
// gives {6, 3}. The reusable object and the tracing game have costs of their own and spend no
// units.
UseCost getUseCost(int id, const std::optional<std::string>& instrument, const UsableObject*) {
    if (id == kReusableObjectId) return {config().searchEnergyUse, 0};
    const ObjectRecord& r = record(id);
    std::optional<std::string> used = instrument ? instrument : r.instrument;
    if (used && *used == "tracingGame") return {kTracingGameEnergy, 0};
    const int units = unitsOf(r.multicut);
    return {InventoryInfo::getInstrumentUseCost(used) * units, units};
}

// Goes by the instrument in the object's record, not by one passed to getUseCost(). An object
// without an instrument stays.
bool isDestroyedAfterUse(int id) {
    if (id == kReusableObjectId) return true;
    const auto& instrument = record(id).instrument;
    return instrument && destroyingInstruments().count(*instrument) > 0;
}

// A second origin stands for a second look: loadObjectView() needs it to place the "_2.png"
// picture of a used object.
bool changesAfterUse(int id) {
    if (id == kReusableObjectId) return false;
    return record(id).origin.size() > 1;
}

bool isMinigameObject(const UsableObject& object) { return object.instrument == "tracingGame"; }

std::optional<std::pair<double, double>> getObjectOrigin(int id, UsableObjectInfo::Status status) {
    // Creatures are positioned by their own placement file in creatureView(), so the table's
    // origins do not count for them.
    if (getCreatureSheet(id)) return std::pair{0.0, 0.0};
    const auto& origin = record(id).origin;
    // Status value 1 reads the first origin. A value of 0 would wrap to a huge unsigned index,
    // fail the bound check and give nothing.
    const auto index = static_cast<std::size_t>(status) - 1;
    if (index >= origin.size()) return std::nullopt;
    return origin[index];
}

// An object wider or taller than 1 gets the half offset wherever it stands. A smaller one gets it
// only while an island is explored and both coordinates are odd whole numbers: (3, 5) is shifted,
// (3, 4) and (3.5, 5) are not.
std::pair<double, double> getObjectOffset(const UsableObject& object) {
    if (object.width > 1 || object.height > 1) return {0.5, 0.5};
    auto odd = [](double v) { return std::fmod(std::abs(v), 2.0) == 1.0; };
    if (odd(object.x) && odd(object.y) && curGameState == GameState::IslandExplore) return {0.5, 0.5};
    return {0, 0};
}

double getObjectStoreValue(int id) { return record(id).cost; }

std::vector<ObjectRecord> getObjectsOfType(const std::string& type) {
    std::vector<ObjectRecord> found;
    for (const auto& r : records())
        if (r.type == type) found.push_back(r);
    return found;
}

std::vector<ObjectRecord> getObjectsUnlockedAtLevel(double level) {
    std::vector<ObjectRecord> found;
    // A record without a level holds the field's default, which could equal the level asked for,
    // so the JSON is asked whether the field exists. Levels must match exactly; lower ones are not
    // included.
    for (const auto& r : records())
        if (r.json.contains("level") && r.level == level) found.push_back(r);
    return found;
}

int getReusableObjectId() { return kReusableObjectId; }
bool isReusable(const UsableObject& object) { return object.id == kReusableObjectId; }

std::optional<std::string> getCreatureSheet(int id) {
    for (const auto& c : kCreatures)
        if (c.id == id) return std::string(c.sheet);
    return std::nullopt;
}

// These sheets need a new position for each frame; the other creatures keep one position computed
// from their first frame.
bool placedByFrameRects(const std::string& sheet) { return sheet == "fire" || sheet == "skunk"; }

const std::vector<int>& creatureIds() {
    static const std::vector<int> kIds = [] {
        std::vector<int> ids;
        for (const auto& c : kCreatures) ids.push_back(c.id);
        return ids;
    }();
    return kIds;
}

std::optional<std::pair<double, double>> getSpecialObjectOrigin(int id) {
    load();
    auto it = state().specialOrigins.find(id);
    if (it == state().specialOrigins.end()) return std::nullopt;
    return it->second;
}
}  // namespace ObjectInfo

// ---- Views
namespace ObjectInfo {
namespace {
constexpr double kTreasureMessageLingerMs = 1000;

// Runs inside load(), so it takes the state directly. The view functions test both sheets for null
// before they use them.
void loadSharedSheets() {
    State& s = state();
    s.coinbag = grabSheet("coinbag");
    s.treasuremsg = grabSheet("treasuremsg");
}

// A sheet without data is stored as an empty list, so the failed read is not repeated for that id.
// The returned reference stays valid when other ids are added, since a std::map does not move its
// elements.
const std::vector<platform::SheetFrame>& creatureFrames(int id, const std::string& sheet) {
    auto& cache = state().creatureFrames;
    auto it = cache.find(id);
    if (it == cache.end()) {
        auto table = SpriteSheetData::getSpriteSheetData(sheet);
        it = cache.emplace(id, table ? std::move(table->frames) : std::vector<platform::SheetFrame>{}).first;
    }
    return it->second;
}

struct Placement {
    double x = 0, y = 0;
    std::vector<std::pair<double, double>> frameRects;
};

Placement readPlacement(const std::string& sheet) {
    Placement p;
    const std::string file = "AO" + sheet + ".json";
    auto json = loadInfo(file);
    // On a non-const JSON object a missing key reads as null, so an absent x or y fails the number
    // test just as a wrong type does. The placement then stays at zero.
    if (!json || !json->is_object() || !(*json)["x"].is_number() || !(*json)["y"].is_number()) {
        std::fprintf(stderr, "%s: no placement x, y; the sprite stands at the object's point\n",
                     file.c_str());
        return p;
    }
    p.x = (*json)["x"].get<double>();
    p.y = (*json)["y"].get<double>();
    if (auto rects = json->find("frameRects"); rects != json->end() && rects->is_array()) {
        for (const auto& pair : *rects)
            if (auto point = pointOf(pair)) p.frameRects.push_back(*point);
    }
    return p;
}

std::shared_ptr<ObjectView> creatureView(int id, const std::string& sheetName) {
    const auto& frames = creatureFrames(id, sheetName);
    auto sheet = grabSheet(sheetName);
    auto sprite = sheet->grabSprite("", true);
    if (!sprite) return nullptr;
    const Placement placement = readPlacement(sheetName);
    std::function<void(platform::Sprite&)> place;
    if (placedByFrameRects(sheetName)) {
        // Half of the pair is added to x and taken from y: placement (10, 20) with the pair (30,
        // 40) puts the sprite at (25, 0). Frames count from 1, so frame 5 with three pairs uses
        // index min(4, 2) = 2. The placement is captured by value because the sprite outlives this
        // call.
        place = [placement](platform::Sprite& s) {
            if (placement.frameRects.empty()) return;
            // A placement file shorter than its sheet keeps the last rectangle it has.
            const auto index = std::min(static_cast<std::size_t>(std::max(s.currentFrame(), 1)) - 1,
                                        placement.frameRects.size() - 1);
            const auto [a, b] = placement.frameRects[index];
            s.x = placement.x + a / 2;
            s.y = placement.y - b / 2;
        };
    } else {
        const double w = frames.empty() ? 0 : frames.front().sourceWidth;
        const double h = frames.empty() ? 0 : frames.front().sourceHeight;
        // Here half the first frame's source size is added on both axes: placement (10, 20) with a
        // 30 x 40 frame gives (25, 40).
        place = [placement, w, h](platform::Sprite& s) {
            s.x = placement.x + w / 2;
            s.y = placement.y + h / 2;
        };
    }
    // The listener acts only on Next and Loop, so without this call the first frame would be shown
    // unplaced.
    place(*sprite);
    // The sprite is reached through the event; capturing its shared pointer would make the sprite
    // keep itself alive.
    sprite->addSpriteListener([place](platform::SpriteEvent& e) {
        if (e.target && (e.phase == platform::SpritePhase::Next || e.phase == platform::SpritePhase::Loop))
            place(*e.target);
    });
    sprite->prepare();
    sprite->play();
    auto view = std::make_shared<ObjectView>();
    view->insert(sprite);
    view->sprite = sprite;
    return view;
}
}  // namespace

std::shared_ptr<platform::Image> getIcon(int id) {
    if (!hasObject(id)) return nullptr;
    return platform::display::newImage(getIconLoc(id));
}

// Creatures are tried before the table, so a creature id needs no record to be shown. Null means
// there is nothing to show: a creature no longer unused, an unknown id, or a status without an
// origin.
std::shared_ptr<ObjectView> loadObjectView(const UsableObject& object) {
    load();
    if (object.id == kReusableObjectId) return getReusableObjectGraphics();
    if (auto sheet = getCreatureSheet(object.id)) {
        if (object.status != UsableObjectInfo::Status::Unused) return nullptr;
        return creatureView(object.id, *sheet);
    }
    if (!hasObject(object.id)) return nullptr;
    auto origin = getObjectOrigin(object.id, object.status);
    if (!origin) return nullptr;
    const char* look = object.status == UsableObjectInfo::Status::Unused ? "_1.png" : "_2.png";
    auto view = std::make_shared<ObjectView>();
    auto image = platform::display::newImage(kObjectsFolder + record(object.id).slug + look);
    view->insert(image);
    // The origin is the picture's top left corner, while x and y set its centre: origin (-20, -30)
    // and a 40 x 60 picture give (0, 0).
    image->x = origin->first + image->width() / 2;
    image->y = origin->second + image->height() / 2;
    view->image = image;
    return view;
}

// Without the sheet or its sprite the result is an empty view, not null as in loadObjectView()'s
// other branches. Half the sprite's size is added so that its top left corner comes to (-33, -46).
std::shared_ptr<ObjectView> getReusableObjectGraphics() {
    load();
    auto view = std::make_shared<ObjectView>();
    auto sprite = state().coinbag ? state().coinbag->grabSprite("", true) : nullptr;
    if (!sprite) return view;
    sprite->prepare();
    sprite->play();
    sprite->show(-33 + sprite->width() / 2, -46 + sprite->height() / 2);
    view->insert(sprite);
    view->sprite = sprite;
    return view;
}

std::shared_ptr<ObjectView> getTreasureFoundMessageGraphics() {
    load();
    auto view = std::make_shared<ObjectView>();
    auto sprite = state().treasuremsg ? state().treasuremsg->grabSprite(
                                            "", false, {{"treasuremsg", platform::SpriteClip{1, 15, 500, 1}}})
                                      : nullptr;
    if (!sprite) return view;
    sprite->prepare("treasuremsg");
    sprite->play();
    sprite->show(0, -65);
    view->insert(sprite);
    view->sprite = sprite;
    // The view owns the sprite and the sprite owns its listener, so strong pointers here would
    // form a cycle that keeps both alive.
    std::weak_ptr<ObjectView> weakView = view;
    std::weak_ptr<GrabbedSprite> weakSprite = sprite;
    sprite->addSpriteListener([weakView, weakSprite](platform::SpriteEvent& e) {
        // Removal waits for the clip's end plus the delay, so the last frame stays readable for
        // 1000 ms.
        if (e.phase != platform::SpritePhase::End) return;
        platform::performWithDelay(kTreasureMessageLingerMs,
                                   [weakView, weakSprite](const platform::TimerEvent&) {
                                       auto s = weakSprite.lock();
                                       // The message may have been removed or freed during the
                                       // delay; then nothing is left to do.
                                       if (!s || s->removed()) return;
                                       s->pause();
                                       if (auto v = weakView.lock()) v->removeSelf();
                                   });
    });
    return view;
}
}  // namespace ObjectInfo

}  // namespace tindora
