/*
 * Keeps the player's state in one SQLite database and offers typed reads and writes over a fixed
 * list of tables. The single manager lives in module state behind slot(); instance() runs load()
 * at first use, which picks the file, falls back to a database in memory and creates the tables.
 * Rows are written by position through saveToMapTable or by column name through saveRow, and read
 * back through fromSql, with idText naming the keys. The login token passes protect on its way in
 * and reveal on its way out. Writes grouped by storeTogether share one transaction, counted by
 * together_.
 */
#include "data/dpersistancemanager.h"

#include <cmath>
#include <iostream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "data/dchangetracker.h"
#include "data/dhomeislandinfo.h"
#include "data/events.h"
#include "foundation/deventbus.h"
#include "foundation/dmapid.h"
#include "foundation/dmodules.h"
#include "foundation/systemconstants.h"
#include "foundation/ufiles.h"
#include "platform/credentials.h"
#include "platform/files.h"

namespace tindora {

namespace {

// The order of the columns is a contract: createTables makes the first one the primary key,
// saveRow looks for the row's key there, and saveToMapTable binds its values by position.
struct TableDef {
    std::string name;
    std::vector<std::pair<std::string, std::string>> columns;  // name, declared type; key first
};

// The declared types decide how SQLite converts what is stored. STRING is not one of its text
// types and gets numeric affinity, so the key "007" would be kept as the number 7; readers
// therefore name rows through idText. BLOB columns keep a value with the type it was bound with.
const std::vector<TableDef>& tables() {
    static const std::vector<TableDef> defs = {
        {"user_attributes", {{"parameter_name", "STRING"}, {"parameter_value", "INTEGER"}}},
        {"food", {{"id", "INTEGER"}, {"amount", "INTEGER"}}},
        {"maleCloth", {{"category", "STRING"}, {"itemId", "INTEGER"}}},
        {"femaleCloth", {{"category", "STRING"}, {"itemId", "INTEGER"}}},
        {"collections",
         {{"id", "INTEGER"},
          {"item1", "INTEGER"},
          {"item2", "INTEGER"},
          {"item3", "INTEGER"},
          {"item4", "INTEGER"},
          {"item5", "INTEGER"}}},
        {"map_status",
         {{"mapId", "INTEGER"},
          {"status", "BLOB"},
          {"lastUsedTile", "INTEGER"},
          {"saved", "INTEGER"},
          {"opened", "INTEGER"}}},
        {"reusableTiles", {{"mapId", "INTEGER"}, {"regenStart", "BLOB"}, {"count", "INTEGER"}}},
        {"bonuses", {{"name", "STRING"}, {"startTime", "BLOB"}}},
        {"gameValues", {{"name", "STRING"}, {"value", "BLOB"}}},
        {"toolsStatus", {{"id", "STRING"}, {"usesLeft", "INTEGER"}}},
        {"upgrades", {{"type", "STRING"}, {"level", "INTEGER"}}},
        {"equipment", {{"id", "STRING"}, {"count", "INTEGER"}}},
        {"static", {{"name", "STRING"}, {"value", "BLOB"}}},
    };
    return defs;
}

// The wipe's order differs from the creation order at its end (equipment before upgrades).
const std::vector<std::string> kPlayerTablesToDrop = {
    "user_attributes", "food",    "maleCloth",  "femaleCloth", "collections", "map_status",
    "reusableTiles",   "bonuses", "gameValues", "toolsStatus", "equipment",   "upgrades",
};

// Null for a name that is not in the list, which the row writers answer by refusing the write. The
// pointer stays valid, since the list is static and never changes.
const TableDef* findTable(const std::string& name) {
    for (const auto& t : tables())
        if (t.name == name) return &t;
    return nullptr;
}

// Table and column names only ever come from the fixed list above; quoting keeps
// the one reserved word among them ("static") usable.
std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// The statement text of a named write of the columns in `mask`, built once per shape.
const std::string& namedInsert(const TableDef& def, unsigned mask) {
    // Later insertions do not move the entries of a std::map, so the returned reference stays good
    // for the whole run.
    static std::map<std::pair<std::string, unsigned>, std::string> texts;
    auto [it, fresh] = texts.try_emplace({def.name, mask});
    if (fresh) {
        std::string names, marks;
        for (std::size_t i = 0; i < def.columns.size(); ++i) {
            // Bit i stands for column i. For "collections" a mask of 5 has bits 0 and 2 set and
            // names "id" and "item2", with two marks after VALUES.
            if (!(mask & (1u << i))) continue;
            names += (names.empty() ? "" : ", ") + quoted(def.columns[i].first);
            marks += marks.empty() ? "?" : ", ?";
        }
        it->second = "INSERT OR REPLACE INTO " + quoted(def.name) + " (" + names + ") VALUES (" + marks + ")";
    }
    return it->second;
}

// SQLite has no boolean type, so true is stored as 1 and reads back as a number. A list such as
// [0,3] likewise reads back as text, which the reader has to parse, as getMapStatus does.
platform::SqlValue toSql(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null:
            return std::monostate{};
        case Json::value_t::boolean:
            return static_cast<std::int64_t>(v.get<bool>() ? 1 : 0);
        case Json::value_t::number_integer:
            return v.get<std::int64_t>();
        case Json::value_t::number_unsigned:
            return static_cast<std::int64_t>(v.get<std::uint64_t>());
        case Json::value_t::number_float:
            return v.get<double>();
        case Json::value_t::string:
            return v.get<std::string>();
        default:
            return v.dump();  // records and lists as JSON text
    }
}

// What is neither integer, real nor text, such as a NULL column, reads as a JSON null.
Json fromSql(const platform::SqlValue& v) {
    if (auto n = std::get_if<std::int64_t>(&v)) return *n;
    if (auto d = std::get_if<double>(&v)) return *d;
    if (auto s = std::get_if<std::string>(&v)) return *s;
    return nullptr;
}

// A stored or received number as an int: out-of-range values saturate, what is no
// number gives the fallback.
int clampedInt(double d, int fallback = 0) {
    // NaN is tested first because it fails both comparisons below. The limits come before the cast
    // because converting a double outside the range of int is undefined; 3e9 gives 2147483647.
    if (std::isnan(d)) return fallback;
    if (d >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

// A text that holds no number becomes NAN and so ends in the fallback, as does NULL. An integer
// never needs the fallback and is only held to the range of int.
int toInt(const platform::SqlValue& v, int fallback = 0) {
    if (auto n = std::get_if<std::int64_t>(&v)) return clampedInt(static_cast<double>(*n));
    if (auto d = std::get_if<double>(&v)) return clampedInt(*d, fallback);
    if (auto s = std::get_if<std::string>(&v))
        return clampedInt(dataNumber(Json(*s)).value_or(NAN), fallback);
    return fallback;
}

// An id given as text or number, written as a number; nothing when it is no whole
// number (a key "2.5" or "nan" from the server must not land on another row).
std::optional<long long> numericKey(const Json& key) {
    // Integers are taken as they are, since a double would lose digits above 2 to the 53rd.
    if (key.is_number_integer()) return key.get<std::int64_t>();
    const std::optional<double> d = dataNumber(key);
    // The bound lies just under the largest 64-bit integer, about 9.22e18, so the cast below stays
    // defined. The text "12" gives 12.
    if (!d || !std::isfinite(*d) || std::floor(*d) != *d || std::fabs(*d) >= 9.2e18) return std::nullopt;
    return static_cast<long long>(*d);
}

// A map id as the bound value: the number of an exploration island, the home
// island's key; nothing for a text that names no island.
std::optional<platform::SqlValue> mapKey(const std::string& mapId) {
    // The column's integer affinity would read "24.0" or " 24" as row 24: a text
    // that is no map id reaches no row.
    const auto id = MapId::parse(mapId);
    // Callers treat an empty result as "no such row" and do not query at all.
    if (!id) return std::nullopt;
    if (auto n = id->number()) return static_cast<std::int64_t>(*n);
    return id->key();
}

// The login token is a credential: its two stored copies are sealed.
bool isCredential(const std::string& table, const std::string& key) {
    // Both protect and reveal rely on this test, so a further place that stores the token must be
    // named here to be sealed and opened alike.
    return key == "facebookToken" && (table == "gameValues" || table == "user_attributes");
}

// An empty result means that the value must not be written; the callers then drop the whole
// statement and the earlier row stays.
std::optional<platform::SqlValue> protect(const std::string& table, const std::string& key,
                                          const Json& value) {
    if (value.is_null() || !isCredential(table, key)) return toSql(value);
    // The JSON form is sealed rather than the bare text, so that reveal can parse it and get back
    // a value of the same type.
    auto sealed = platform::credentials::seal(value.dump());
    if (!sealed) {
        std::cerr << "database: " << table << ": the login token could not be protected and is not stored\n";
        return std::nullopt;
    }
    return *sealed;
}

// Values other than the token come back unchanged. A token that cannot be opened or parsed reads
// as null, which callers cannot tell from one that was never stored.
Json reveal(const std::string& table, const std::string& key, Json value) {
    if (!isCredential(table, key) || !value.is_string()) return value;
    const auto& text = value.get_ref<const std::string&>();
    // A token stored as plain text is returned as it stands.
    if (!platform::credentials::isSealed(text)) return value;
    auto secret = platform::credentials::open(text);
    if (!secret) {
        std::cerr << "database: " << table << ": the stored login token cannot be opened\n";
        return nullptr;
    }
    try {
        return Json::parse(*secret);
    } catch (...) {
        return nullptr;
    }
}

struct State {
    std::unique_ptr<PersistanceManager> instance;
};

// A first launch starts from the empty database built with the game. Anything
// else left beside the missing file (a log of an older database) keeps the
// ordinary way, as does a resource that is not a database file: the tables are
// then made here.
void startFromEmptyDatabase(const std::string& path) {
    // SQLite could apply a leftover log to a fresh main file put beside it, so the copy is made
    // only when neither the file nor a log exists.
    if (platform::fileExists(path) || platform::fileExists(path + "-wal") ||
        platform::fileExists(path + "-journal"))
        return;
    const auto empty = platform::readFile(platform::resourcePath(PersistanceManager::kEmptyDatabaseResource));
    static constexpr char kHeader[] =
        "SQLite format 3";  // with its terminating zero: the file's first 16 bytes
    // The header of an SQLite file takes 100 bytes, so anything shorter cannot be a database. The
    // explicit length makes the comparison include the terminating zero.
    if (!empty || empty->size() < 100 || empty->compare(0, sizeof kHeader, kHeader, sizeof kHeader) != 0)
        return;
    // The write must happen whole or not at all: a partial file would count as existing at the
    // next launch and be opened as the database.
    platform::writeFileAtomically(path, *empty);
}

// Empty until load() has stored the manager; a filled slot is also what marks loading as done.
std::unique_ptr<PersistanceManager>& slot() { return Modules::state<State>().instance; }

}  // namespace

// Takes ownership of the open database but makes no tables; whoever constructs a manager calls
// createTables before using it.
PersistanceManager::PersistanceManager(std::unique_ptr<platform::Database> db) : db_(std::move(db)) {}

void PersistanceManager::load() {
    if (slot()) return;
    const std::string path = platform::documentsPath(kDatabaseFile);
    // This has to precede the open, which makes a missing file and would leave nothing to copy to.
    startFromEmptyDatabase(path);
    bool notADatabase = false;
    auto db = platform::Database::open(path, &notADatabase);
    if (notADatabase) {
        // Kept for repair, as the home island is; the player starts again in a new one.
        const std::string bad = path + ".bad";
        // The rename frees the path, so that the second open makes a new file there instead of
        // meeting the damaged one again.
        if (platform::renameFile(path, bad)) {
            std::cerr << "database: " << path << " is not a database; kept as " << bad
                      << ", a new one made\n";
            db = platform::Database::open(path);
        } else {
            std::cerr << "database: " << path << " is not a database and cannot be kept aside\n";
        }
    }
    if (!db) {
        // The game goes on; nothing is kept beyond this run.
        std::cerr << "database: working without a stored database this run\n";
        // A database in memory takes the same statements, so the rest of the code needs no special
        // case; its contents vanish when it is closed.
        db = platform::Database::open(":memory:");
    }
    // The slot is filled before the steps below, so that a call to instance() made from any of
    // them gets this manager instead of starting a second load.
    slot() = std::make_unique<PersistanceManager>(std::move(db));
    PersistanceManager& pm = *slot();
    pm.createTables();
    // A loaded state's island that a stop left beside its file goes the way of the
    // database it was staged with.
    HomeIslandInfo::finishInterruptedWrite();
    // The tables exist by now, so a fresh start means dropping and making them again, the same
    // three steps as wipe().
    if (SystemConstants::deleteDatabaseOnLaunch) {
        pm.dropPlayerTables();
        HomeIslandInfo::resetHomeIsland();
        pm.createTables();
    }
    // The listener looks the manager up when the event arrives instead of capturing it, so it
    // holds no reference that could outlive the module state.
    EventBus::addChangeListener(events::dataWipe, [](Event&) {
        if (slot()) slot()->wipe();
    });
}

// Makes a file with all the tables and no rows, using a manager of its own that never enters
// slot(). An existing file is refused, not overwritten.
bool PersistanceManager::makeEmptyDatabase(const std::string& path) {
    if (platform::fileExists(path)) {
        std::cerr << "database: " << path << " exists already\n";
        return false;
    }
    auto db = platform::Database::open(path);
    if (!db) return false;
    PersistanceManager store(std::move(db));
    store.createTables();
    // createTables reports no failure, so the result is checked by counting. The indexes SQLite
    // makes for the primary keys have another type in sqlite_master and do not disturb the count.
    const auto made = store.db().query("SELECT count(*) FROM sqlite_master WHERE type = 'table'");
    if (made.size() != 1 || made[0][0] != platform::SqlValue(static_cast<std::int64_t>(tables().size()))) {
        std::cerr << "database: the tables of " << path << " could not all be made\n";
        return false;
    }
    return true;  // closing the store folds its log into the file
}

// Only looks, whereas instance() would open the database.
bool PersistanceManager::loaded() { return slot() != nullptr; }

// load() always leaves a manager in the slot, with the database in memory as a last resort, so the
// slot is never empty here.
PersistanceManager& PersistanceManager::instance() {
    load();
    return *slot();
}

const std::vector<std::string>& PersistanceManager::tableNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& t : tables()) n.push_back(t.name);
        return n;
    }();
    return names;
}

// Column, row and position all count from 1. With a side of 24, column 3 of row 2 is 3 + 24 * 1 =
// 27.
int PersistanceManager::mapCoordinatesToVectorPosition(int x, int y, int side) { return x + side * (y - 1); }

// The inverse of the mapping above: with a side of 24, position 27 has one full row before it and
// gives column 3, row 2. Position 0, which clearMapStatus stores as the last used tile, gives row
// 0, outside the map.
std::pair<int, int> PersistanceManager::vectorPositionToMapCoordinates(int position, int side) {
    // Keeps a side of zero from reaching the divisions below.
    if (side <= 0) return {side, 0};
    // A multiple of the side is the last cell of its row. Position 48 with a side of 24 is column
    // 24 of row 2; the formula below would make it column 0 of row 3.
    if (position % side == 0) return {side, position / side};
    const int row = static_cast<int>(std::floor(static_cast<double>(position) / side));
    return {position - side * row, row + 1};
}

// A table that exists already is left as it is, so a column added to the list above does not reach
// a database made earlier.
void PersistanceManager::createTables() {
    // One transaction: a first launch writes the new file's log once, not once a table.
    storeTogether([this] {
        for (const auto& t : tables()) {
            std::string sql = "CREATE TABLE IF NOT EXISTS " + quoted(t.name) + " (";
            for (std::size_t i = 0; i < t.columns.size(); ++i) {
                if (i) sql += ", ";
                sql += quoted(t.columns[i].first) + " " + t.columns[i].second;
                // The primary key is what lets INSERT OR REPLACE find the earlier row; without it
                // every save would add another one.
                if (i == 0) sql += " PRIMARY KEY";
            }
            sql += ")";
            db_->run(sql, {}, t.name);
        }
    });
}

// "static" is not among the dropped tables, so what saveForever stored outlives a wipe.
// createTables must follow, because the readers and writers expect the tables to exist.
void PersistanceManager::dropPlayerTables() {
    for (const auto& name : kPlayerTablesToDrop) db_->run("DROP TABLE IF EXISTS " + quoted(name), {}, name);
}

void PersistanceManager::storeTogether(const std::function<void()>& writes) {
    // SQLite does not nest BEGIN, so an inner call only adds its writes to the open transaction
    // and leaves the commit to the outermost call.
    if (together_ > 0) {
        writes();
        return;
    }
    const bool began = db_->run("BEGIN", {}, "a transaction");
    ++together_;
    // Ending in a destructor restores the counter and closes the transaction even when writes()
    // throws; what was written up to then is committed. When BEGIN was refused there is nothing to
    // commit, and each write stands on its own.
    struct End {
        PersistanceManager& store;
        bool began;
        ~End() {
            --store.together_;
            // A refused commit must not leave the transaction open under every later write.
            if (began && !store.db_->run("COMMIT", {}, "a transaction")) store.db_->run("ROLLBACK");
        }
    } end{*this, began};
    writes();
}

// Also runs on the data wipe event, through the listener that load() registers.
void PersistanceManager::wipe() {
    dropPlayerTables();
    HomeIslandInfo::resetHomeIsland();
    createTables();
}

// ---- Row writers

void PersistanceManager::saveToMapTable(const std::string& table, const Json& key, const Json& values) {
    const TableDef* def = findTable(table);
    if (!def) {
        std::cerr << "database: statement on an unknown table refused\n";
        return;
    }
    // SQLite would not refuse a NULL key: it gives an INTEGER key a new number and lets other key
    // columns hold NULL, so the save would add a row instead of replacing one.
    if (key.is_null()) {
        std::cerr << "database: statement on " << table << " refused: no key\n";
        return;
    }
    const std::string keyName = idText(key);
    std::vector<platform::SqlValue> params;
    params.push_back(toSql(key));
    // A missing value ends the list, as in a list with a hole; the database then
    // refuses the row for want of values and nothing is written.
    const Json list = values.is_array() ? values : Json::array({values});
    for (const auto& v : list) {
        if (v.is_null()) break;
        // While params holds only the key, the next value is the first one after it. That is the
        // only place a token can stand, as both tables that hold it have a single value column.
        auto p = params.size() == 1 ? protect(table, keyName, v) : std::optional(toSql(v));
        if (!p) return;
        params.push_back(std::move(*p));
    }
    // No columns are named, so the values have to match the table in number and order. A row of
    // "collections" needs six marks: the id and its five items.
    std::string sql = "INSERT OR REPLACE INTO " + quoted(def->name) + " VALUES (";
    for (std::size_t i = 0; i < params.size(); ++i) sql += i ? ", ?" : "?";
    sql += ")";
    db_->run(sql, params, table);
}

void PersistanceManager::saveRow(const std::string& table, const Json& record) {
    const TableDef* def = findTable(table);
    if (!def) {
        std::cerr << "database: statement on an unknown table refused\n";
        return;
    }
    if (!record.is_object() || record.empty()) {
        std::cerr << "database: statement on " << table << " refused: no record\n";
        return;
    }
    const std::string& keyColumn = def->columns.front().first;
    if (!record.contains(keyColumn) || record[keyColumn].is_null()) {
        // A NULL key would make a row that no reader can name.
        std::cerr << "database: statement on " << table << " refused: no key\n";
        return;
    }
    const std::string keyName = idText(record[keyColumn]);
    std::vector<platform::SqlValue> params;
    // Columns in the table's own order, so that one statement serves every record of the same shape.
    unsigned mask = 0;
    // Counts the record's fields that are columns of the table. A record with "type", "level" and
    // one unknown field matches 2 of 3 and is refused below before anything is written.
    std::size_t matched = 0;
    for (std::size_t i = 0; i < def->columns.size(); ++i) {
        auto it = record.find(def->columns[i].first);
        if (it == record.end()) continue;
        ++matched;
        mask |= 1u << i;
        // A null value is bound as NULL here, while in saveToMapTable it ends the list.
        auto p = i == 0 ? std::optional(toSql(*it)) : protect(table, keyName, *it);
        if (!p) return;
        params.push_back(std::move(*p));
    }
    if (matched != record.size()) {
        std::cerr << "database: statement on " << table << " refused: a column the table does not have\n";
        return;
    }
    // REPLACE removes the earlier row first, so a column that the record leaves out ends up NULL
    // and does not keep its former value.
    db_->run(namedInsert(*def, mask), params, table);
}

// ---- Key-value stores

void PersistanceManager::writeValue(const std::string& table, const std::string& name, const Json& value) {
    if (value.is_null()) return;  // given no value, the earlier one stays
    saveToMapTable(table, name, Json::array({value}));
}

// Works only for tables with the columns "name" and "value". A missing row and a NULL value both
// read as null.
Json PersistanceManager::readValue(const std::string& table, const std::string& name) {
    auto rows = db_->query("SELECT value FROM " + quoted(table) + " WHERE name = ?", {name}, table);
    if (rows.empty()) return nullptr;
    return reveal(table, name, fromSql(rows.front()[0]));
}

void PersistanceManager::saveValue(const std::string& name, const Json& value) {
    writeValue("gameValues", name, value);
}
// Differs from saveValue only in the table, which the wipe leaves alone.
void PersistanceManager::saveForever(const std::string& name, const Json& value) {
    writeValue("static", name, value);
}
Json PersistanceManager::loadValue(const std::string& name) { return readValue("gameValues", name); }
Json PersistanceManager::loadStatic(const std::string& name) { return readValue("static", name); }

namespace {
// Text is not converted. The value columns are declared BLOB, so a value saved as the text "5"
// comes back as text and gives nothing here.
std::optional<double> numberIn(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    return value.get<double>();
}
}  // namespace

// A login token that can no longer be opened counts as missing, because loadValue gives null for
// it.
bool PersistanceManager::hasValue(const std::string& name) { return !loadValue(name).is_null(); }
std::optional<double> PersistanceManager::loadNumber(const std::string& name) {
    return numberIn(loadValue(name));
}
std::optional<std::string> PersistanceManager::loadText(const std::string& name) {
    const Json value = loadValue(name);
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}
void PersistanceManager::saveNumber(const std::string& name, long long value) {
    saveValue(name, Json(value));
}
void PersistanceManager::saveText(const std::string& name, const std::string& value) {
    saveValue(name, Json(value));
}
std::optional<double> PersistanceManager::loadStaticNumber(const std::string& name) {
    return numberIn(loadStatic(name));
}
void PersistanceManager::saveStaticNumber(const std::string& name, long long value) {
    saveForever(name, Json(value));
}

// Zero stands both for a count never stored and for one that is no number.
int PersistanceManager::getSaveCount() {
    const Json v = loadValue("saveCount");
    return v.is_number() ? clampedInt(v.get<double>()) : 0;
}

void PersistanceManager::rememberSaveCount(const Json& count) {
    // writeValue would skip a null as well; testing here adds the warning.
    if (count.is_null()) {
        std::cout << "WARNING! nil save count received from server." << std::endl;
        return;
    }
    saveValue("saveCount", count);
}

Json PersistanceManager::getReferrer() { return loadValue("referrer"); }

// Gives 0 when no time was stored or the stored one cannot be decoded, so a caller cannot tell
// these cases from a game just left.
long long PersistanceManager::getSecondsSinceLastGame() {
    const Json v = loadValue("regenTime");
    if (v.is_null()) return 0;
    auto stamp = DateStamp::decode(v);
    if (!stamp) return 0;
    return DateStamp::secondsSince(*stamp);
}

// ---- Table readers and writers

void PersistanceManager::loadUserParams(
    const std::function<void(const std::string& name, const Json& value)>& setParameter) {
    auto rows =
        db_->query("SELECT parameter_name, parameter_value FROM user_attributes", {}, "user_attributes");
    for (const auto& row : rows) {
        const Json name = fromSql(row[0]);
        // A row without a name could not be handed to the callback under any key.
        if (name.is_null()) continue;
        const std::string n = idText(name);
        setParameter(n, reveal("user_attributes", n, fromSql(row[1])));
    }
}

// Merges into the given record: ids without a row, or with a NULL amount, keep the entry they had.
void PersistanceManager::loadFood(Json& counts) {
    for (const auto& row : db_->query("SELECT id, amount FROM food", {}, "food")) {
        const Json amount = fromSql(row[1]);
        if (!amount.is_null()) counts[idText(fromSql(row[0]))] = amount;
    }
}

Json PersistanceManager::getFoodCounts() {
    Json counts = Json::object();
    loadFood(counts);
    return counts;
}

void PersistanceManager::loadCollections(Json& counts) {
    for (const auto& row :
         db_->query("SELECT id, item1, item2, item3, item4, item5 FROM collections", {}, "collections")) {
        Json items = Json::array();
        // Column 0 is the id, so item1 sits at index 1 of the row but at index 0 of the list. A
        // NULL item counts as 0.
        for (int i = 1; i <= 5; ++i) items.push_back(toInt(row[static_cast<std::size_t>(i)]));
        counts[idText(fromSql(row[0]))] = items;
    }
}

// An id without a row gives five zeros, which lets saveTreasure start a new collection without a
// separate case.
std::array<int, 5> PersistanceManager::getCollection(int id) {
    std::array<int, 5> items{};
    auto rows = db_->query("SELECT item1, item2, item3, item4, item5 FROM collections WHERE id = ?",
                           {static_cast<std::int64_t>(id)}, "collections");
    if (!rows.empty())
        for (std::size_t i = 0; i < 5; ++i) items[i] = toInt(rows.front()[i]);
    return items;
}

void PersistanceManager::saveTreasure(int id, int treasure, int amount) {
    if (treasure < 1 || treasure > 5) {
        std::cerr << "database: collections: treasure number " << treasure << " is not 1 to 5\n";
        return;
    }
    // The row is replaced whole, so the other four counts are read first and written back. With 1,
    // 0, 0, 4, 0 stored, setting treasure 2 to 7 writes 1, 7, 0, 4, 0.
    auto items = getCollection(id);
    items[static_cast<std::size_t>(treasure - 1)] = amount;
    saveToMapTable("collections", id, Json(items));
}

Json PersistanceManager::getTreasures() {
    Json counts = Json::object();
    loadCollections(counts);
    return counts;
}

void PersistanceManager::saveTreasures(const Json& treasures) {
    if (treasures.is_null()) {
        std::cout << "WARNING! nil treasures sent to database" << std::endl;
        return;
    }
    if (!treasures.is_object()) return;
    for (const auto& [id, counts] : treasures.items()) {
        // The ids arrive as the text keys of a JSON object: "12" becomes row 12, and a key that is
        // no whole number is passed over.
        auto key = numericKey(Json(id));
        if (!key) continue;
        // The list has to hold five counts; the database refuses a shorter one and the earlier row
        // stays.
        saveToMapTable("collections", *key, counts);
    }
}

void PersistanceManager::loadCloth(Json& state, const std::string& gender) {
    // The gender becomes part of a table name, which cannot be bound as a parameter, so only the
    // two known words are let through.
    if (gender != "male" && gender != "female") {
        std::cerr << "database: no clothes table for that gender\n";
        return;
    }
    const std::string table = gender + "Cloth";
    for (const auto& row : db_->query("SELECT category, itemId FROM " + quoted(table), {}, table)) {
        const Json category = fromSql(row[0]);
        if (!category.is_null()) state[idText(category)] = fromSql(row[1]);
    }
}

void PersistanceManager::loadBonuses(Json& bonuses, long long durationSeconds) {
    for (const auto& row : db_->query("SELECT name, startTime FROM bonuses", {}, "bonuses")) {
        const Json name = fromSql(row[0]);
        auto stamp = DateStamp::decode(fromSql(row[1]));
        if (name.is_null() || !stamp) continue;
        // With a duration of 86400 seconds and a start 5000 seconds ago, 81400 are left, which
        // gives 22 hours, 36 minutes and 40 seconds.
        const long long left = durationSeconds - DateStamp::secondsSince(*stamp);
        // A bonus that has run out is only left out of the result; its row stays in the table.
        if (left <= 0) continue;
        bonuses[idText(name)] = {
            {"hours", left / 3600}, {"minutes", (left % 3600) / 60}, {"seconds", left % 60}};
    }
}

PersistanceManager::MapStatus PersistanceManager::getMapStatus(const std::string& mapId, int side) {
    MapStatus result;
    // Each factor is widened before the multiplication, so that a large side does not overflow
    // int.
    const std::size_t cells = side > 0 ? static_cast<std::size_t>(side) * static_cast<std::size_t>(side) : 0;
    result.status.assign(cells, 0);
    const auto key = mapKey(mapId);
    // The home island gets the zeros without a query, under either of its two names.
    if (!key || mapId == "homeIsland" || mapId == "0") return result;
    auto rows =
        db_->query("SELECT status, lastUsedTile FROM map_status WHERE mapId = ?", {*key}, "map_status");
    if (rows.empty()) return result;
    const Json text = fromSql(rows.front()[0]);
    try {
        const Json status = text.is_string() ? Json::parse(text.get<std::string>()) : text;
        if (!status.is_array()) throw std::runtime_error("not a list");
        // The zeros are dropped only once the text has parsed as a list, so an unreadable status
        // leaves a blank map. The stored list keeps its own length, even if that differs from side
        // times side.
        result.status.clear();
        for (const auto& v : status) result.status.push_back(v.is_number() ? clampedInt(v.get<double>()) : 0);
    } catch (...) {
        std::cerr << "database: map_status: the status of island " << mapId << " is not a list of numbers\n";
    }
    result.lastUsedTile = vectorPositionToMapCoordinates(toInt(rows.front()[1]), side);
    return result;
}

void PersistanceManager::clearMapStatus(const std::string& mapId, int side) {
    const std::size_t cells = side > 0 ? static_cast<std::size_t>(side) * static_cast<std::size_t>(side) : 0;
    const auto id = MapId::parse(mapId);
    if (!id) {
        std::cerr << "database: map_status: \"" << mapId << "\" is not a map id; nothing cleared\n";
        return;
    }
    // The values follow the column order: status all zero, last used tile 0, saved 0, opened 1.
    // With saved at 0, getUnsavedChangedIslands will list the island.
    saveToMapTable("map_status", id->toJson(), Json::array({Json(std::vector<int>(cells, 0)), 0, 0, 1}));
}

// The status is handed out as the stored text, not parsed. saveChangedIslands takes it in that
// form as well as in the form of a list.
Json PersistanceManager::getUnsavedChangedIslands() {
    Json maps = Json::object();
    for (const auto& row :
         db_->query("SELECT mapId, status, lastUsedTile FROM map_status WHERE saved = 0", {}, "map_status"))
        maps[idText(fromSql(row[0]))] = Json::array({fromSql(row[1]), fromSql(row[2])});
    return maps;
}

void PersistanceManager::saveChangedIslands(const Json& maps) {
    if (!maps.is_object()) return;
    for (const auto& [id, entry] : maps.items()) {
        const auto mapId = MapId::parse(id);
        // Only islands with a number are stored here, so an entry without one is passed over.
        const auto key = mapId ? mapId->number() : std::nullopt;
        if (!key || !entry.is_array()) continue;
        const Json status = entry.size() > 0 ? entry[0] : Json();
        const Json lastUsed = entry.size() > 1 ? entry[1] : Json();
        // Saved is set to 1, so the island no longer counts as unsaved. If the status or the last
        // tile is missing, the null cuts the list short, the database refuses the row and the
        // earlier one stays.
        saveToMapTable("map_status", *key, Json::array({status, lastUsed, 1, 1}));
    }
}

Json PersistanceManager::loadReusableTileData(const std::string& mapId) {
    const auto key = mapKey(mapId);
    if (!key) return nullptr;
    auto rows = db_->query("SELECT mapId, regenStart, count FROM reusableTiles WHERE mapId = ?", {*key},
                           "reusableTiles");
    if (rows.empty()) return nullptr;
    // A start time that cannot be decoded becomes null in the result, while the map id and the
    // count are still given.
    auto stamp = DateStamp::decode(fromSql(rows.front()[1]));
    return {{"mapId", fromSql(rows.front()[0])},
            {"regenStart", stamp ? *stamp : Json()},
            {"count", fromSql(rows.front()[2])}};
}

void PersistanceManager::loadTools(Json& usesLeft) {
    for (const auto& row : db_->query("SELECT id, usesLeft FROM toolsStatus", {}, "toolsStatus")) {
        const Json n = fromSql(row[1]);
        // A tool whose uses are NULL keeps the entry the caller passed in.
        if (!n.is_null()) usesLeft[idText(fromSql(row[0]))] = n;
    }
}

std::optional<int> PersistanceManager::getUpgradeLevel(const std::string& type) {
    auto rows = db_->query("SELECT level FROM upgrades WHERE type = ?", {type}, "upgrades");
    // No row and a NULL level both give nothing, which a caller can tell from a stored level 0.
    if (rows.empty() || std::holds_alternative<std::monostate>(rows.front()[0])) return std::nullopt;
    return toInt(rows.front()[0]);
}

Json PersistanceManager::getUpgrades() {
    Json levels = Json::object();
    for (const auto& row : db_->query("SELECT type, level FROM upgrades", {}, "upgrades"))
        levels[idText(fromSql(row[0]))] = fromSql(row[1]);
    return levels;
}

Json PersistanceManager::loadUpgradeLevels() { return getUpgrades(); }

void PersistanceManager::saveUpgrades(const Json& levels) {
    if (!levels.is_object()) return;
    // Each level is a write of its own; a caller who wants them kept together wraps the call in
    // storeTogether.
    for (const auto& [type, level] : levels.items()) saveRow("upgrades", {{"type", type}, {"level", level}});
}

Json PersistanceManager::getEquipment() { return getEquipment(Json::object()); }

// Works on its own copy of the counts. Stored rows win over given entries with the same id, other
// entries stay, and anything that is not an object is replaced by an empty one.
Json PersistanceManager::getEquipment(Json counts) {
    if (!counts.is_object()) counts = Json::object();
    for (const auto& row : db_->query("SELECT id, count FROM equipment", {}, "equipment"))
        counts[idText(fromSql(row[0]))] = fromSql(row[1]);
    return counts;
}

}  // namespace tindora
