// The embedded SQL database: one SQLite file, statements with bound parameters.
// Prepared statements are kept and reused; a refused statement is reported on
// standard error with the table it concerns and the database's message, never
// with the values bound to it (they may hold credentials).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// NULL, an integer, a real or a text. A BLOB stored by someone else reads as text.
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string>;
using SqlRow = std::vector<SqlValue>;

class Database {
  public:
    // Opens (creating when missing) the file in WAL mode with synchronous NORMAL; the
    // log is copied back into the file on a thread of the database's own, never
    // inside a write. Nothing, with a line on standard error, when the file cannot be opened. A file
    // that is there but holds no database is not opened either; given
    // `notADatabase`, that is said there instead of on standard error.
    static std::unique_ptr<Database> open(const std::string& path, bool* notADatabase = nullptr);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs one statement; false when the database refuses it (reported, see above).
    // `table` names what the statement concerns in the report.
    bool run(const std::string& sql, const std::vector<SqlValue>& params = {}, const std::string& table = {});

    // Runs one query and returns its rows; no rows when refused (reported).
    std::vector<SqlRow> query(const std::string& sql, const std::vector<SqlValue>& params = {},
                              const std::string& table = {});

    // How many statements are kept prepared.
    std::size_t cachedStatements() const;

    const std::string& path() const;

  private:
    struct Impl;
    explicit Database(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
