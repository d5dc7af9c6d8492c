// The change tracker's write per event against a raw prepared insert of the same
// rows on an equally configured database file (WAL, synchronous NORMAL).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "data/dchangetracker.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "platform/files.h"

using namespace tindora;

namespace {

// Shared by the tracker and the raw insert, and multiplied into the items processed, so both
// report a rate per row and can be compared directly.
constexpr int kEvents = 1000;

// A folder of its own for each benchmark, removed with everything in it when the object goes out
// of scope. The environment variable it sets holds for the whole process and stays set afterwards,
// until the next TempDir replaces it.
struct TempDir {
    std::string path;
    TempDir() {
        // mkdtemp writes the unique suffix over the X characters, so the pattern has to be a
        // writable array and not a literal.
        char pattern[] = "/tmp/tindora-bench-XXXXXX";
        path = mkdtemp(pattern);
        setenv("XDG_CONFIG_HOME", (path + "/config").c_str(), 1);
    }
    ~TempDir() {
        // With an error code remove_all reports a failed removal there instead of throwing a
        // filesystem error out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

void BM_ChangeTrackerToolUsed(benchmark::State& state) {
    // Declared first and so destroyed last: the folder is removed after the Modules::resetAll at
    // the end.
    TempDir dir;
    Modules::resetAll();
    platform::setResourceDirectory(TINDORA_BENCH_RESOURCE_DIR);
    platform::setDocumentsDirectory(dir.path);
    ChangeTracker::load();
    int uses = 0;
    for (auto _ : state) {
        for (int i = 0; i < kEvents; ++i) {
            Event e("toolUsed");
            // One id with a rising usesLeft: no event repeats the value before it, as in the raw
            // insert below.
            e.set("id", "shovel").set("usesLeft", ++uses);
            EventBus::fireEvent(e);
        }
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
    Modules::resetAll();
}
BENCHMARK(BM_ChangeTrackerToolUsed)->Unit(benchmark::kMillisecond);

// The slowest single write among the writes of a long play: the log's copies into
// the database file must not land inside one of them.
void BM_SlowestWriteOfALongPlay(benchmark::State& state) {
    TempDir dir;
    Modules::resetAll();
    platform::setResourceDirectory(TINDORA_BENCH_RESOURCE_DIR);
    platform::setDocumentsDirectory(dir.path);
    ChangeTracker::load();
    constexpr int kWrites = 5000;  // several thousand pages of log: checkpoints are due many times over
    int uses = 0;
    double slowest = 0;
    for (auto _ : state) {
        for (int i = 0; i < kWrites; ++i) {
            Event e("toolUsed");
            e.set("id", i % 2 ? "shovel" : "pick").set("usesLeft", ++uses);
            // The clock starts once the event is built, so the figure covers the dispatch and what
            // its listeners do, not the making of the event.
            const auto start = std::chrono::steady_clock::now();
            EventBus::fireEvent(e);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            slowest = std::max(slowest, took.count());
        }
    }
    state.counters["slowestWriteMs"] = slowest;
    Modules::resetAll();
}
// One iteration is the whole play of 5000 writes; the slowest is kept across them and reported as
// a counter, since the mean time would hide a single long write.
BENCHMARK(BM_SlowestWriteOfALongPlay)->Unit(benchmark::kMillisecond)->Iterations(1);

// The floor to measure the tracker against. No transaction is opened, so SQLite commits each
// insert on its own; the fixed key makes each insert after the first replace the same row, and the
// table stays at one row.
void BM_RawPreparedInsert(benchmark::State& state) {
    TempDir dir;
    sqlite3* db = nullptr;
    sqlite3_open((dir.path + "/local_storage").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    // This setting belongs to the connection, unlike WAL mode, which is kept in the file. Under
    // WAL, NORMAL leaves out the sync at each commit.
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE toolsStatus (id STRING PRIMARY KEY, usesLeft INTEGER)", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO toolsStatus (id, usesLeft) VALUES (?, ?)", -1, &stmt,
                       nullptr);
    int uses = 0;
    for (auto _ : state) {
        for (int i = 0; i < kEvents; ++i) {
            // SQLITE_STATIC spares a copy of the text, which a literal allows because it outlives
            // the statement.
            sqlite3_bind_text(stmt, 1, "shovel", -1, SQLITE_STATIC);
            sqlite3_bind_int(stmt, 2, ++uses);
            sqlite3_step(stmt);
            // A stepped statement must be reset before it can be bound again.
            sqlite3_reset(stmt);
        }
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
    // The statement is finalized first, because sqlite3_close refuses a connection that still has
    // one open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}
BENCHMARK(BM_RawPreparedInsert)->Unit(benchmark::kMillisecond);

}  // namespace
