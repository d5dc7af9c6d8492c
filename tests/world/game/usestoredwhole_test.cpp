// A use is stored whole: what a dig spends (energy, the shovel's wear) is shown at
// once but reaches the database only with the dug cell, when the dig completes. A
// game killed in between comes back with nothing spent and nothing dug; one killed
// after it keeps the dig as the player saw it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "data/dchangetracker.h"
#include "data/dpersistancemanager.h"
#include "data/dtoolinfo.h"
#include "data/duser.h"
#include "foundation/global.h"
#include "foundation/systemconstants.h"
#include "platform/database.h"
#include "platform/display.h"
#include "platform/touch.h"
#include "support/gameharness.h"
#include "support/islandbuild.h"
#include "support/killedgame.h"
#include "world/aactor.h"
#include "world/events.h"
#include "world/isometry.h"
#include "world/lgamemanager.h"
#include "world/oisometriclevel.h"

using namespace tindora;

namespace {

// What the database holds of a dig: the energy, the shovel's uses left, the cell.
struct Stored {
    std::optional<long long> energy, shovel;
    bool cellUsed = false;
    bool operator==(const Stored&) const = default;
};

std::optional<long long> number(platform::Database& db, const std::string& sql) {
    const auto rows = db.query(sql);
    if (rows.empty() || rows[0].empty()) return std::nullopt;
    if (auto n = std::get_if<std::int64_t>(&rows[0][0])) return *n;
    if (auto d = std::get_if<double>(&rows[0][0])) return static_cast<long long>(*d);
    return std::nullopt;
}

Stored readStored(platform::Database& db, const std::string& mapId, const Isometry::Cell& cell) {
    Stored s;
    s.energy = number(db, "SELECT parameter_value FROM user_attributes WHERE parameter_name = 'energy'");
    s.shovel = number(db, "SELECT usesLeft FROM toolsStatus WHERE id = 'shovel'");
    const auto rows = db.query("SELECT status FROM map_status WHERE mapId = ?", {std::stoll(mapId)});
    if (!rows.empty()) {
        if (auto text = std::get_if<std::string>(&rows[0][0])) {
            const Json status = Json::parse(*text, nullptr, false);
            const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(status.size()))));
            const size_t at = static_cast<size_t>(cell.x + side * (cell.y - 1) - 1);
            s.cellUsed = status.is_array() && at < status.size() && status[at] == 1;
        }
    }
    return s;
}

// The island the player is on.
Stored readStored(const Isometry::Cell& cell) {
    return readStored(PersistanceManager::instance().db(), level->mapId, cell);
}

platform::Point onScreen(int ox, int oy) {
    const auto at = Isometry::getIsometricPointFromObjectPoint(ox, oy);
    return scene->localToContent(at.x, at.y);
}

// An island (24, unless the game has entered its own since) in use mode, the game booted with the energy and
// the shovel stored.
void enterIsland(GameHarness& game) {
    SystemConstants::startWithMainMenu = false;
    ASSERT_TRUE(game.boot());
    game.advance(2000);  // the game entered
    setLevel(24);
    game.advance(500);
    EventBus::fireEvent(Event(events::input).set("actionType", "use"));
    User::spendEnergy(1);  // stores the energy's row
    User::fillEnergy();
    ToolInfo::fix("shovel", 0);
    game.advance(100);
}

// The nearest dig tile the avatar walks to, under the middle of the screen.
std::optional<Isometry::Cell> reachableDigTile() {
    const auto island = buildIsland(level->mapId);
    if (!island) return std::nullopt;
    const auto unreachable = island->unreachable();
    std::optional<Isometry::Cell> best;
    int bestDistance = 1 << 30;
    for (const auto& cell : island->digTiles) {
        if (std::find(unreachable.begin(), unreachable.end(), cell) != unreachable.end()) continue;
        const UsableObject* tile = level->getObjectAt(cell.x, cell.y);
        if (!tile ||
            !ActorPaths::toObject(level->pathfindingMap,
                                  {controlledCharacter->objectX, controlledCharacter->objectY}, *tile))
            continue;
        const int d = std::abs(2 * cell.x - 1 - controlledCharacter->objectX) +
                      std::abs(2 * cell.y - 1 - controlledCharacter->objectY);
        if (d > 2 && d < bestDistance) best = cell, bestDistance = d;
    }
    return best;
}

// Presses and releases the tile through the real touch path and waits until the
// avatar has started digging it.
bool startDigging(GameHarness& game, const Isometry::Cell& cell) {
    const auto p = Isometry::getIsometricPointFromObjectPoint(2 * cell.x - 1, 2 * cell.y - 1);
    scene->x = platform::display::contentWidth / 2 - p.x * scene->xScale;
    scene->y = platform::display::contentHeight / 2 - p.y * scene->yScale;
    const auto at = onScreen(2 * cell.x - 1, 2 * cell.y - 1);
    platform::input::injectMouseDown(at.x, at.y);
    game.advance(100);
    platform::input::injectMouseUp(at.x, at.y);
    for (int t = 0; t < 20000 && !controlledCharacter->busy; t += 50) game.advance(50);
    return controlledCharacter->busy;
}

}  // namespace

// Mid-dig the counters show the spending and the database still holds the state of
// before; at the completion the three rows are stored together.
TEST(UseStoredWhole, TheSpendingReachesTheDatabaseWithTheDugCell) {
    GameHarness game;
    enterIsland(game);
    const auto cell = reachableDigTile();
    ASSERT_TRUE(cell);
    const Stored before = readStored(*cell);
    ASSERT_TRUE(before.energy);
    ASSERT_FALSE(before.cellUsed);
    const int energyBefore = User::getEnergy();
    const int shovelBefore = ToolInfo::getToolUsesInfo("shovel").first;

    ASSERT_TRUE(startDigging(game, *cell));
    game.advance(100);
    EXPECT_LT(User::getEnergy(), energyBefore) << "the counters show the spending at once";
    EXPECT_EQ(ToolInfo::getToolUsesInfo("shovel").first, shovelBefore - 1);
    EXPECT_TRUE(ChangeTracker::useHeld());
    EXPECT_EQ(readStored(*cell), before) << "nothing of the dig is stored while it plays";

    for (int t = 0; t < 20000 && controlledCharacter->busy; t += 50) game.advance(50);
    EXPECT_FALSE(ChangeTracker::useHeld());
    EXPECT_TRUE(level->isCellUsed(cell->x, cell->y));
    const Stored after = readStored(*cell);
    EXPECT_TRUE(after.cellUsed);
    EXPECT_EQ(after.energy, User::getEnergy());
    EXPECT_EQ(after.shovel, ToolInfo::getToolUsesInfo("shovel").first);
    EXPECT_EQ(game.errors(), "");
}

// A change of a held value from elsewhere once the use is paid (here a unit of
// energy) stores the spending at once; other values are never held.
TEST(UseStoredWhole, AnotherChangeOfAHeldValueStoresTheSpendingFirst) {
    GameHarness game;
    enterIsland(game);
    const auto cell = reachableDigTile();
    ASSERT_TRUE(cell);
    ASSERT_TRUE(startDigging(game, *cell));
    const long long money = User::getMoney();
    User::addMoney(7);
    EXPECT_EQ(number(PersistanceManager::instance().db(),
                     "SELECT parameter_value FROM user_attributes WHERE parameter_name = 'money'"),
              money + 7)
        << "caps are not held";
    EXPECT_TRUE(ChangeTracker::useHeld());

    User::addEnergy(1);
    EXPECT_FALSE(ChangeTracker::useHeld());
    const Stored mid = readStored(*cell);
    EXPECT_EQ(mid.energy, User::getEnergy());
    EXPECT_EQ(mid.shovel, ToolInfo::getToolUsesInfo("shovel").first);
    EXPECT_FALSE(mid.cellUsed);
    for (int t = 0; t < 20000 && controlledCharacter->busy; t += 50) game.advance(50);
    EXPECT_TRUE(readStored(*cell).cellUsed);
}

#ifdef TINDORA_BINARY
namespace {

// Where a game is killed, and what the player must find after the restart.
struct KillPoint {
    const char* name;
    bool digCompleted;  // killed after the dig completed (its loot in flight), else mid-dig
    double msAfter;     // virtual time from the start (or the completion) of the dig to the kill
};
const KillPoint kKillPoints[] = {
    {"just after the dig is paid", false, 0},
    {"mid-dig", false, 600},
    {"loot just thrown", true, 0},
    {"mid-loot flight", true, 300},
};

// In a process of its own: plays to the kill point, tells the parent the documents
// folder, the island and cell, and what must be stored after a restart, then
// waits to be killed.
[[noreturn]] void playToTheKillPoint(const KillPoint& point, int toParent) {
    auto* game = new GameHarness();  // never destroyed: the process is killed
    enterIsland(*game);
    const auto cell = reachableDigTile();
    if (!cell) ::_exit(3);
    const Stored before = readStored(*cell);
    if (!startDigging(*game, *cell)) ::_exit(3);
    if (point.digCompleted)
        for (int t = 0; t < 20000 && controlledCharacter->busy; t += 50) game->advance(50);
    game->advance(point.msAfter);
    if (point.digCompleted != level->isCellUsed(cell->x, cell->y) ||
        ChangeTracker::useHeld() == point.digCompleted)
        ::_exit(5);
    // A dig killed before its completion is not made; one that completed is kept as shown.
    const Stored expected = point.digCompleted
                                ? Stored{User::getEnergy(), ToolInfo::getToolUsesInfo("shovel").first, true}
                                : before;
    std::ostringstream line;
    line << game->documentsDirectory() << "\n"
         << level->mapId << " " << cell->x << " " << cell->y << " " << expected.energy.value_or(-1) << " "
         << expected.shovel.value_or(-1) << " " << expected.cellUsed << "\n";
    const std::string text = line.str();
    if (::write(toParent, text.data(), text.size()) < 0) ::_exit(4);
    for (;;) ::pause();
}

}  // namespace

// kill -9 at points of a dig: the game started again on the same documents (the
// real binary) finds the database whole; a dig killed before its completion has
// spent nothing and dug nothing, one killed after it keeps all three as shown.
TEST(UseStoredWhole, AGameKilledDuringADigKeepsItWholeOrNotAtAll) {
    for (const auto& point : kKillPoints) {
        SCOPED_TRACE(point.name);
        const KilledGame killed =
            playAndKill([&point](int toParent) { playToTheKillPoint(point, toParent); });
        ASSERT_TRUE(WIFSIGNALED(killed.status) && WTERMSIG(killed.status) == SIGKILL)
            << "the child ended early: " << killed.status;

        std::istringstream in(killed.report);
        std::string documents, mapId;
        std::getline(in, documents);
        Isometry::Cell cell{};
        long long energy = 0, shovel = 0;
        bool cellUsed = false;
        in >> mapId >> cell.x >> cell.y >> energy >> shovel >> cellUsed;
        ASSERT_FALSE(documents.empty());

        const auto database = (std::filesystem::path(documents) / "local_storage").string();
        auto expectWhole = [&](const char* when, bool exactEnergy) {
            SCOPED_TRACE(when);
            auto db = platform::Database::open(database);
            ASSERT_TRUE(db);
            ASSERT_NO_FATAL_FAILURE(expectIntact(*db));
            const Stored after = readStored(*db, mapId, cell);
            // The restart's clock runs on from the killed game's: energy may only have come back.
            if (exactEnergy) {
                EXPECT_EQ(after.energy.value_or(-1), energy);
            } else {
                EXPECT_GE(after.energy.value_or(-1), energy);
            }
            EXPECT_EQ(after.shovel.value_or(-1), shovel);
            EXPECT_EQ(after.cellUsed, cellUsed);
        };
        expectWhole("as the killed game left it", true);
        const std::string command = std::string("\"") + TINDORA_BINARY +
                                    "\" --headless --frames 30 --resources \"" + TINDORA_TEST_RESOURCE_DIR +
                                    "\" --documents \"" + documents + "\" > /dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        expectWhole("after the restart", false);
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(documents).parent_path(), ignored);
    }
}
#endif
