// Five hundred digs as the avatar makes them on the islands, after the real launch:
// each spends its energy and the shovel's wear, plays, throws its loot and stores
// the dug cell, and the loot collects itself. SQLite times every statement that
// writes (it is told to for every connection the game opens); none may take over
// 5 ms, a third of a frame: the log's copies into the file run on a thread of
// their own, never inside one of them.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>

#include "app/main.h"
#include "data/dislandsinfo.h"
#include "data/dtoolinfo.h"
#include "data/duser.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/timer.h"
#include "screens/immainmenu.h"
#include "world/aactor.h"
#include "world/avatar/ajsonavatarcontroller.h"
#include "world/odiggabletile.h"
#include "world/oisometriclevel.h"

using namespace tindora;

namespace {
namespace fs = std::filesystem;

struct Writes {
    std::mutex guard;
    std::map<sqlite3_stmt*, std::chrono::steady_clock::time_point> started;
    int count = 0;
    double slowestMs = 0;
    std::string slowest;
};

Writes& writes() {
    static Writes w;
    return w;
}

// A statement that changes the file: anything not read-only, and the ends of
// transactions (read-only to SQLite, yet where a transaction's log is written).
bool writesFile(sqlite3_stmt* stmt) {
    if (!sqlite3_stmt_readonly(stmt)) return true;
    const std::string sql = sqlite3_sql(stmt) ? sqlite3_sql(stmt) : "";
    return sql.rfind("COMMIT", 0) == 0 || sql.rfind("END", 0) == 0 || sql.rfind("RELEASE", 0) == 0;
}

// From a statement's first step to its end, on the steady clock (SQLite's own
// figure for it is in whole milliseconds on this system).
int timeWrite(unsigned type, void*, void* statement, void*) {
    const auto now = std::chrono::steady_clock::now();
    auto* stmt = static_cast<sqlite3_stmt*>(statement);
    Writes& w = writes();
    std::lock_guard<std::mutex> lock(w.guard);
    if (type == SQLITE_TRACE_STMT) {
        w.started[stmt] = now;
        return 0;
    }
    const auto start = w.started.find(stmt);
    if (start == w.started.end()) return 0;
    const double ms = std::chrono::duration<double, std::milli>(now - start->second).count();
    w.started.erase(start);
    if (!writesFile(stmt)) return 0;
    ++w.count;
    if (ms > w.slowestMs) w.slowestMs = ms, w.slowest = sqlite3_sql(stmt) ? sqlite3_sql(stmt) : "";
    return 0;
}

int traceConnection(sqlite3* db, char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, timeWrite, nullptr);
    return SQLITE_OK;
}

// The next island that still has a tile to dig, entered as the game manager enters one.
std::shared_ptr<IsometricLevel> enterNext(std::map<int, IslandsInfo::IslandRecord>::const_iterator& next) {
    for (; next != IslandsInfo::islands().end(); ++next) {
        if (level) level->cleanup();
        auto built = IsometricLevel::create(std::to_string(next->first));
        if (!built || built->digTiles.empty()) continue;
        scene->insert(built->rootGroup);
        scene->insert(built->lootGroup);
        ++next;
        return built;
    }
    return nullptr;
}

DiggableTile* unusedTile(IsometricLevel& on) {
    for (const auto& tile : on.digTiles)
        if (tile->status == UsableObjectInfo::Status::Unused) return tile.get();
    return nullptr;
}

void BM_SlowestDatabaseWriteOf500Digs(benchmark::State& state) {
    constexpr int kDigs = 500;
    constexpr double kMostMs = 5;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceConnection));
    const fs::path dir = fs::temp_directory_path() / ("tindora-digs-bench-" + std::to_string(::getpid()));
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    std::stringstream sink;
    auto* savedOut = std::cout.rdbuf(sink.rdbuf());
    int digs = 0;
    for (auto _ : state) {
        Modules::resetAll();
        platform::display::reset();
        platform::clock::reset();
        platform::setResourceDirectory(TINDORA_BENCH_RESOURCE_DIR);
        platform::setDocumentsDirectory((dir / "documents").string());
        if (!Main::launch()) {
            state.SkipWithError("the game did not launch");
            break;
        }
        if (auto menu = MainMenu::launchMenu()) menu->close();
        curGameState = GameState::IslandExplore;
        {
            std::lock_guard<std::mutex> lock(writes().guard);
            writes().count = 0, writes().slowestMs = 0, writes().slowest.clear();
        }
        auto next = IslandsInfo::islands().cbegin();
        auto island = enterNext(next);
        auto avatar = Actor::create(true);
        if (island) island->setControlledCharacter(avatar);
        while (island && digs < kDigs) {
            DiggableTile* tile = unusedTile(*island);
            if (!tile) {
                island = enterNext(next);
                if (island) island->setControlledCharacter(avatar);
                continue;
            }
            if (User::getEnergy() < 20) User::fillEnergy();
            if (ToolInfo::getToolStatus("shovel").second >= static_cast<int>(ToolInfo::Status::AlmostBroken))
                ToolInfo::fix("shovel", 0);
            avatar->setObjectPosition(static_cast<int>(tile->x), static_cast<int>(tile->y));
            avatar->avatarController->useObject(*island, *avatar, *tile);
            for (int waited = 0; waited < 50 && tile->status != UsableObjectInfo::Status::Used; ++waited)
                platform::clock::advance(100);
            if (tile->status != UsableObjectInfo::Status::Used) {
                state.SkipWithError("a dig did not end");
                break;
            }
            ++digs;
            platform::clock::advance(1500);  // the loot left lying collects itself later
        }
        platform::clock::advance(20000);
        if (level) level->cleanup();
        level.reset();
    }
    std::cout.rdbuf(savedOut);
    Modules::resetAll();
    platform::display::reset();
    platform::clock::reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(traceConnection));
    const Writes& w = writes();
    state.counters["digs"] = digs;
    state.counters["writes"] = w.count;
    state.counters["slowestWriteMs"] = w.slowestMs;
    if (digs < kDigs) {
        state.SkipWithError("fewer than 500 digs were made");
    } else if (w.slowestMs > kMostMs) {
        const std::string what =
            "a write took " + std::to_string(w.slowestMs) + " ms: " + w.slowest.substr(0, 80);
        state.SkipWithError(what.c_str());
    }
}
BENCHMARK(BM_SlowestDatabaseWriteOf500Digs)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
