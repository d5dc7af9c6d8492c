#include "platform/database.h"

#include <sqlite3.h>

#include <condition_variable>
#include <iostream>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

namespace platform {
namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct ConnectionDeleter {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using ConnectionPtr = std::unique_ptr<sqlite3, ConnectionDeleter>;

void report(const std::string& table, const char* message) {
    std::cerr << "database: statement on " << (table.empty() ? std::string("(no table)") : table)
              << " refused: " << (message ? message : "unknown error") << "\n";
}

// Copying the write-ahead log back into the database file syncs that file: 10 to
// 20 ms every thousand pages or so, which SQLite would otherwise spend inside
// whichever write of the game crossed the mark. The checkpoints run here instead,
// on a thread and a connection of their own, a little after writes; a passive
// checkpoint never blocks the game's writes, and the log keeps every committed
// write until a checkpoint has copied it, so a crash loses nothing.
class Checkpointer {
  public:
    explicit Checkpointer(std::string path) : path_(std::move(path)), thread_([this] { loop(); }) {}
    ~Checkpointer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    void wrote() {
        std::lock_guard lock(mutex_);
        if (++writes_ >= kWritesPerCheckpoint) wake_.notify_one();
    }

  private:
    static constexpr int kWritesPerCheckpoint = 200;
    static constexpr auto kQuietInterval = std::chrono::seconds(2);

    void loop() {
        // Opened at the first checkpoint: a short run never needs it.
        ConnectionPtr connection;
        bool tried = false;
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            wake_.wait_for(lock, kQuietInterval,
                           [this] { return stopping_ || writes_ >= kWritesPerCheckpoint; });
            if (stopping_ || writes_ == 0) continue;
            writes_ = 0;
            lock.unlock();
            if (!std::exchange(tried, true)) {
                sqlite3* raw = nullptr;
                const bool opened =
                    sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
                connection.reset(raw);
                if (!opened) connection.reset();
            }
            if (connection)
                sqlite3_wal_checkpoint_v2(connection.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                          nullptr);
            lock.lock();
        }
    }

    std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    int writes_ = 0;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once everything above is made
};

}  // namespace

struct Database::Impl {
    std::string path;
    ConnectionPtr db;
    std::unordered_map<std::string, StatementPtr> statements;
    // Last: stopped before the statements and the connection go.
    std::unique_ptr<Checkpointer> checkpointer;

    // A cached statement, reset and with its old bindings cleared; nothing when it does not prepare.
    sqlite3_stmt* prepare(const std::string& sql, const std::string& table) {
        if (auto it = statements.find(sql); it != statements.end()) {
            sqlite3_reset(it->second.get());
            sqlite3_clear_bindings(it->second.get());
            return it->second.get();
        }
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db.get(), sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) !=
            SQLITE_OK) {
            report(table, sqlite3_errmsg(db.get()));
            sqlite3_finalize(raw);
            return nullptr;
        }
        if (!raw) return nullptr;  // only whitespace or a comment
        return statements.emplace(sql, StatementPtr(raw)).first->second.get();
    }

    bool bind(sqlite3_stmt* stmt, const std::vector<SqlValue>& params, const std::string& table) {
        if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(stmt)) {
            report(table, "wrong number of bound values");
            return false;
        }
        for (std::size_t i = 0; i < params.size(); ++i) {
            const int index = static_cast<int>(i) + 1;
            int rc = SQLITE_OK;
            const SqlValue& v = params[i];
            if (std::holds_alternative<std::monostate>(v)) {
                rc = sqlite3_bind_null(stmt, index);
            } else if (auto n = std::get_if<std::int64_t>(&v)) {
                rc = sqlite3_bind_int64(stmt, index, *n);
            } else if (auto d = std::get_if<double>(&v)) {
                rc = sqlite3_bind_double(stmt, index, *d);
            } else {
                const auto& s = std::get<std::string>(v);
                rc = sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            }
            if (rc != SQLITE_OK) {
                report(table, sqlite3_errmsg(db.get()));
                return false;
            }
        }
        return true;
    }

    static SqlValue column(sqlite3_stmt* stmt, int i) {
        switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_INTEGER:
                return static_cast<std::int64_t>(sqlite3_column_int64(stmt, i));
            case SQLITE_FLOAT:
                return sqlite3_column_double(stmt, i);
            case SQLITE_NULL:
                return std::monostate{};
            default: {
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, i));
                const int size = sqlite3_column_bytes(stmt, i);
                return std::string(bytes ? bytes : "", static_cast<std::size_t>(size));
            }
        }
    }

    bool step(sqlite3_stmt* stmt, const std::vector<SqlValue>& params, const std::string& table,
              std::vector<SqlRow>* rows) {
        if (!bind(stmt, params, table)) return false;
        const int columns = sqlite3_column_count(stmt);
        for (;;) {
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW) {
                if (!rows) continue;
                SqlRow row;
                row.reserve(static_cast<std::size_t>(columns));
                for (int i = 0; i < columns; ++i) row.push_back(column(stmt, i));
                rows->push_back(std::move(row));
            } else if (rc == SQLITE_DONE) {
                break;
            } else {
                report(table, sqlite3_errmsg(db.get()));
                sqlite3_reset(stmt);
                return false;
            }
        }
        // Reset at once so that the statement holds no read lock between uses.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return true;
    }
};

Database::Database(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Database::~Database() {
    if (!impl_) return;
    impl_->checkpointer.reset();  // its connection before the game's, which checkpoints what is left
    impl_->statements.clear();    // statements before the connection
}

std::unique_ptr<Database> Database::open(const std::string& path, bool* notADatabase) {
    if (notADatabase) *notADatabase = false;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    ConnectionPtr connection(raw);
    if (rc != SQLITE_OK) {
        std::cerr << "database: cannot open " << path << ": "
                  << (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)) << "\n";
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    // SQLite reads the file only at the first statement: asked now, a file that holds
    // no database is found before anything is written to it.
    const int probe = sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (probe == SQLITE_NOTADB) {
        if (notADatabase)
            *notADatabase = true;
        else
            std::cerr << "database: " << path << " is not a database\n";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    impl->db = std::move(connection);
    std::unique_ptr<Database> db(new Database(std::move(impl)));
    // Every write stays one statement executed at once; WAL keeps a committed
    // write through a crash of the game, NORMAL keeps each write cheap.
    const auto mode = db->query("PRAGMA journal_mode=WAL", {}, "(journal mode)");
    db->run("PRAGMA synchronous=NORMAL", {}, "(synchronous)");
    if (!mode.empty() && mode[0].size() == 1 && mode[0][0] == SqlValue(std::string("wal"))) {
        db->run("PRAGMA wal_autocheckpoint=0", {}, "(checkpoints)");
        db->impl_->checkpointer = std::make_unique<Checkpointer>(path);
    }
    return db;
}

bool Database::run(const std::string& sql, const std::vector<SqlValue>& params, const std::string& table) {
    sqlite3_stmt* stmt = impl_->prepare(sql, table);
    if (!stmt) return false;
    const bool done = impl_->step(stmt, params, table, nullptr);
    if (done && impl_->checkpointer && !sqlite3_stmt_readonly(stmt)) impl_->checkpointer->wrote();
    return done;
}

std::vector<SqlRow> Database::query(const std::string& sql, const std::vector<SqlValue>& params,
                                    const std::string& table) {
    std::vector<SqlRow> rows;
    sqlite3_stmt* stmt = impl_->prepare(sql, table);
    if (!stmt) return rows;
    if (!impl_->step(stmt, params, table, &rows)) rows.clear();
    return rows;
}

std::size_t Database::cachedStatements() const { return impl_->statements.size(); }

const std::string& Database::path() const { return impl_->path; }

}  // namespace platform
