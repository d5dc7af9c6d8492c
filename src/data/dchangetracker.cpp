#include "data/dchangetracker.h"

#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "data/awearablesstate.h"
#include "data/dconfig.h"
#include "data/dfriends.h"
#include "data/dhomeislandinfo.h"
#include "data/dislandsinfo.h"
#include "data/events.h"
#include "foundation/deventbus.h"
#include "foundation/dmapid.h"
#include "foundation/dmodules.h"
#include "platform/timer.h"
#include "platform/wallclock.h"

namespace tindora {

// ---- ChangeTracker

namespace {

// The rows of a use's spending, held until its record; the latest write of a row wins.
struct HeldUse {
    const UsableObject* object = nullptr;
    bool spent = false;
    std::map<std::pair<std::string, std::string>, std::function<void()>> rows;
};

struct State {
    std::unique_ptr<ChangeTracker> tracker;
    std::optional<HeldUse> held;
    platform::SystemListenerId suspendListener = 0;

    void release() {
        if (suspendListener) platform::removeSystemListener(suspendListener);
    }
};

std::unique_ptr<ChangeTracker>& slot() { return Modules::state<State>().tracker; }

PersistanceManager& db() { return slot()->db; }

std::optional<HeldUse>& held() { return Modules::state<State>().held; }

// A write of one of the rows a use spends: held while the use is being paid; once
// it is paid, a later change of a held row stores the use's rows before its own.
void writeSpending(const std::string& table, const std::string& key, std::function<void()> write) {
    auto& use = held();
    if (!use) {
        write();
        return;
    }
    if (!use->spent) {
        use->rows[{table, key}] = std::move(write);
        return;
    }
    if (use->rows.count({table, key})) ChangeTracker::storeHeldUse();
    write();
}

std::string keyText(const Json& id) { return id.is_string() ? id.get<std::string>() : id.dump(); }

// An id the event carries, as the key of its row: numbers stay numbers.
Json idOf(const Event& e, const std::string& field) { return e.json(field); }

// The home island's events carry the scene object as a handle, which this layer
// cannot read, and its stored form as plain data beside it: {objectArray}. An event
// with only a record {id, x, y, flip} in its object field is taken too.
Json storedObject(const Event& e) {
    const Json stored = e.json("objectArray");
    return stored.is_array() ? stored : e.json("object");
}

// The subcell the event's object stands on.
std::optional<std::pair<int, int>> storedPlace(const Event& e) {
    const Json stored = e.json("objectArray");
    if (stored.is_array()) {
        if (stored.size() < 3 || !stored[0].is_number() || !stored[2].is_number()) return std::nullopt;
        HomeIslandInfo::load();  // the side the stored form is counted in
        return HomeIslandInfo::getObjectCoordinates(stored[0].get<int>(), stored[2].get<int>(),
                                                    HomeIslandInfo::getHomeIslandSize());
    }
    const Json object = e.json("object");
    if (!object.is_object() || !object.contains("x") || !object.contains("y") || !object["x"].is_number() ||
        !object["y"].is_number())
        return std::nullopt;
    return std::pair{object["x"].get<int>(), object["y"].get<int>()};
}

// A named write from the event's fields: a field the event lacks is NULL in the row.
void namedWrite(const std::string& table, const Event& e,
                std::initializer_list<std::pair<const char*, const char*>> columnsFromFields) {
    Json record = Json::object();
    for (const auto& [column, field] : columnsFromFields)
        if (e.has(field)) record[column] = e.json(field);
    db().saveRow(table, record);
}

bool hasToolId(const Event& e) {
    const Json id = e.json("id");
    if (id.is_string()) return !id.get<std::string>().empty();
    return id.is_number();
}

void writeTool(Event& e) {
    if (!hasToolId(e)) return;  // a use without a tool
    Event copy = e;
    writeSpending("toolsStatus", keyText(e.json("id")), [copy] {
        namedWrite("toolsStatus", copy, {{"id", "id"}, {"usesLeft", "usesLeft"}});
    });
}

void writeClothes(Event& e) {
    const std::string gender = e.str("gender");
    if (gender != "male" && gender != "female") {
        std::cerr << "change tracker: clothingApply without a known gender\n";
        return;
    }
    const Json wearables = e.json("wearables");
    if (!wearables.is_object()) return;
    const Json& worn =
        wearables.contains(gender) && wearables[gender].is_object() ? wearables[gender] : wearables;
    if (&worn == &wearables && (wearables.contains("male") || wearables.contains("female"))) return;
    for (const auto& [category, item] : worn.items())
        db().saveToMapTable(gender + "Cloth", category, Json::array({item}));
}

void registerListeners() {
    // 1: every parameter change travels on its channel, whatever its type.
    EventBus::addChangeListener(events::user_attributes, [](Event& e) {
        if (e.type.empty()) return;
        const std::string name = e.type;
        const Json value = e.json("value");
        auto write = [name, value] { db().saveToMapTable("user_attributes", name, Json::array({value})); };
        if (name == "energy") {
            writeSpending("user_attributes", name, write);
        } else {
            write();
        }
    });
    EventBus::addChangeListener(events::clothingApply, writeClothes);
    EventBus::addChangeListener(events::map_status, [](Event& e) {
        const auto mapId = MapId::fromJson(e.json("mapId"));
        if (!mapId) {
            std::cerr << "map_status: " << e.json("mapId").dump() << " is not a map id; not stored\n";
            return;
        }
        db().saveToMapTable("map_status", mapId->toJson(),
                            Json::array({e.json("status"), e.json("tileIndex"), 0, 1}));
        db().saveValue("outOfEnergyPopupShown", 0);
    });
    EventBus::addChangeListener(events::bonusActivated, [](Event& e) {
        const Json description = e.json("description");
        Json record = {{"startTime", DateStamp::now()}};
        if (description.is_object() && description.contains("name")) record["name"] = description["name"];
        db().saveRow("bonuses", record);
    });
    EventBus::addChangeListener(events::objectBuy,
                                [](Event& e) { HomeIslandInfo::addObject(storedObject(e)); });
    EventBus::addChangeListener(events::objectSell, [](Event& e) {
        const auto at = storedPlace(e);
        if (!at) {
            std::cerr << "change tracker: objectSell without the object's place\n";
            return;
        }
        HomeIslandInfo::removeObject(at->first, at->second);
    });
    EventBus::addChangeListener(events::objectMove, [](Event& e) {
        HomeIslandInfo::moveObject(storedObject(e), static_cast<int>(e.num("oldX")),
                                   static_cast<int>(e.num("oldY")));
    });
    EventBus::addChangeListener(events::foodQuantityChange, [](Event& e) {
        db().saveToMapTable("food", idOf(e, "id"), Json::array({e.json("newAmount")}));
    });
    EventBus::addChangeListener(events::treasureAdd, [](Event& e) {
        // The row is written positionally: an event without its count is refused like
        // any short row, rather than storing 0 over the player's treasure.
        for (const char* field : {"collectionId", "treasureId", "newAmount"}) {
            if (!e.json(field).is_number()) {
                std::cerr << "database: statement on collections refused: treasureAdd without " << field
                          << "\n";
                return;
            }
        }
        db().saveTreasure(static_cast<int>(e.num("collectionId")), static_cast<int>(e.num("treasureId")),
                          static_cast<int>(e.num("newAmount")));
    });
    EventBus::addChangeListener(events::regenerationTimestamp, [](Event&) {
        db().saveRow("gameValues", {{"name", "regenTime"}, {"value", DateStamp::now().dump()}});
    });
    EventBus::addChangeListener(events::toolUsed, writeTool);
    EventBus::addChangeListener(events::toolStatus, writeTool);
    EventBus::addChangeListener(events::equipment, [](Event& e) {
        Event copy = e;
        writeSpending("equipment", keyText(e.json("id")), [copy] {
            namedWrite("equipment", copy, {{"id", "id"}, {"count", "count"}});
        });
    });
    EventBus::addChangeListener(events::upgrade, [](Event& e) {
        namedWrite("upgrades", e, {{"type", "id"}, {"level", "level"}});
    });
}

}  // namespace

void ChangeTracker::load() {
    if (slot()) return;
    Friends::load();
    PersistanceManager::load();
    HomeIslandInfo::load();
    WearablesState::load();
    Config::load();
    IslandsInfo::load();
    slot() = std::make_unique<ChangeTracker>(PersistanceManager::instance());
    registerListeners();
    // A wipe makes way for a state from the server: what a use held is not the player's any more.
    EventBus::addChangeListener(events::dataWipe, [](Event&) { held().reset(); });
    // A phone may end a suspended game without a word.
    Modules::state<State>().suspendListener = platform::addSystemListener([](platform::SystemEvent e) {
        if (e == platform::SystemEvent::Suspend) storeHeldUse();
    });
}

void ChangeTracker::holdUse(const UsableObject* object) {
    storeHeldUse();
    held() = HeldUse{object, false, {}};
}

void ChangeTracker::useSpent() {
    if (held()) held()->spent = true;
}

void ChangeTracker::storeHeldUse() {
    if (!held()) return;
    HeldUse use = std::move(*held());
    held().reset();
    if (use.rows.empty() || !slot()) return;
    slot()->db.storeTogether([&use] {
        for (auto& [key, write] : use.rows) write();
    });
}

void ChangeTracker::storeUse(const UsableObject* object, const std::function<void()>& record) {
    if (!slot()) {
        record();
        return;
    }
    slot()->db.storeTogether([&] {
        if (held() && held()->object == object) storeHeldUse();
        record();
    });
}

bool ChangeTracker::useHeld() { return held().has_value(); }

bool ChangeTracker::loaded() { return slot() != nullptr; }

ChangeTracker& ChangeTracker::instance() {
    load();
    return *slot();
}

}  // namespace tindora
