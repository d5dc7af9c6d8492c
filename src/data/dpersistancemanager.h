// The game's only door to its local database, "local_storage" in the documents
// directory: thirteen tables, two key-value stores and the readers and writers of
// every table. Nothing is cached: every read is a query, every write a statement
// executed at once. Values are bound parameters, never part of the SQL text.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/json.h"
#include "platform/database.h"

namespace tindora {

class PersistanceManager {
  public:
    // The database's file in the documents directory.
    static constexpr const char* kDatabaseFile = "local_storage";
    // The resource a first launch copies as its database: the tables, made empty
    // when the game is built (makeEmptyDatabase), so that a first launch does not
    // make them one by one.
    static constexpr const char* kEmptyDatabaseResource = "local_storage.empty";

    // Writes a database holding the thirteen tables and nothing else at `path`,
    // which must not exist yet; false (with a line on standard error) when it cannot.
    static bool makeEmptyDatabase(const std::string& path);

    // The one store, opened (and its tables created) on first use.
    static PersistanceManager& instance();
    // Idempotent: opens the database, creates the missing tables, listens to "dataWipe".
    static void load();
    static bool loaded();

    // The tables in the order they are created (`user_attributes` first, `static` last).
    static const std::vector<std::string>& tableNames();

    // Cell (x, y), counted from 1, to its position in a status list, counted from 1.
    static int mapCoordinatesToVectorPosition(int x, int y, int side);
    // The inverse; position 0 gives (side, 0).
    static std::pair<int, int> vectorPositionToMapCoordinates(int position, int side);

    // ---- Key-value stores. A null value means "nothing": it is never written and
    // is what a missing key reads as. true and false are stored as 1 and 0.
    void saveValue(const std::string& name, const Json& value);    // gameValues
    void saveForever(const std::string& name, const Json& value);  // static
    Json loadValue(const std::string& name);
    Json loadStatic(const std::string& name);
    // The same stores for one plain value, read and written without the JSON type.
    bool hasValue(const std::string& name);                     // anything stored under name
    std::optional<double> loadNumber(const std::string& name);  // the stored number, if it is one
    std::optional<std::string> loadText(const std::string& name);
    void saveNumber(const std::string& name, long long value);
    void saveText(const std::string& name, const std::string& value);
    std::optional<double> loadStaticNumber(const std::string& name);
    void saveStaticNumber(const std::string& name, long long value);
    int getSaveCount();
    void rememberSaveCount(const Json& count);
    Json getReferrer();
    // Whole seconds from the stamp "regenTime" to now (negative after the clock was
    // set back); 0 when there is none.
    long long getSecondsSinceLastGame();

    // ---- Row writers. Lists and records among the values are written as JSON text.
    // The whole row: the key, then a value for every other column in column order.
    void saveToMapTable(const std::string& table, const Json& key, const Json& values);
    // The whole row from {column: value}; a column the record does not name is NULL,
    // except the key: a record without it writes nothing.
    void saveRow(const std::string& table, const Json& record);

    // ---- Table readers and writers. Maps are JSON objects keyed by the id as text.
    // Calls setParameter(name, value) for every stored player parameter; the caller
    // sets them silently.
    void loadUserParams(const std::function<void(const std::string& name, const Json& value)>& setParameter);
    void loadFood(Json& counts);
    Json getFoodCounts();
    void loadCollections(Json& counts);
    std::array<int, 5> getCollection(int id);
    void saveTreasure(int id, int treasure, int amount);
    Json getTreasures();
    void saveTreasures(const Json& treasures);
    // state[category] = itemId over the defaults the caller passes in; gender "male" or "female".
    void loadCloth(Json& state, const std::string& gender);
    // bonuses[name] = {hours, minutes, seconds} left of every stored bonus that still runs.
    void loadBonuses(Json& bonuses, long long durationSeconds = 24 * 3600);

    struct MapStatus {
        std::vector<int> status;                          // side x side, 1 for a used cell
        std::optional<std::pair<int, int>> lastUsedTile;  // the cell of `lastUsedTile`, when read
    };
    MapStatus getMapStatus(const std::string& mapId, int side);
    void clearMapStatus(const std::string& mapId, int side);
    // {mapId: [status as stored JSON text, lastUsedTile]} of the rows not from the server.
    Json getUnsavedChangedIslands();
    void saveChangedIslands(const Json& maps);
    // {mapId, regenStart (decoded stamp), count}, or null.
    Json loadReusableTileData(const std::string& mapId);
    void loadTools(Json& usesLeft);
    std::optional<int> getUpgradeLevel(const std::string& type);
    Json getUpgrades();
    Json loadUpgradeLevels();
    void saveUpgrades(const Json& levels);
    Json getEquipment();  // from no counts
    Json getEquipment(Json counts);

    // Runs `writes` in one transaction: a process that dies before the end has
    // stored none of them. A call inside another joins the outer one.
    void storeTogether(const std::function<void()>& writes);

    // Drops the player tables (never `static`), resets the home-island file and
    // creates the tables again. Runs on every "dataWipe".
    void wipe();

    // The open database (its field `db`).
    platform::Database& db() { return *db_; }

    explicit PersistanceManager(std::unique_ptr<platform::Database> db);

  private:
    void createTables();
    void dropPlayerTables();
    Json readValue(const std::string& table, const std::string& name);
    void writeValue(const std::string& table, const std::string& name, const Json& value);

    std::unique_ptr<platform::Database> db_;
    int together_ = 0;  // depth of storeTogether calls under way
};

}  // namespace tindora
