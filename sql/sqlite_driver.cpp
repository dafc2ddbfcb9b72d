// SQLite files, read-only by construction: opened with SQLITE_OPEN_READONLY (so a
// missing file is never created), every statement checked with sqlite3_stmt_readonly
// before it runs, ATTACH and DETACH refused by an authorizer, one statement per query,
// and a progress handler that stops a statement past the connection's time limit.
#include "sql/sql.h"

#include <sqlite3.h>
#include <strings.h>

#include <chrono>
#include <cmath>

namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// Integers whose magnitude is above this get a note, because a JSON reader that stores numbers as
// doubles cannot hold them exactly. For example, 2^53 + 1 would read back as 2^53.
constexpr long long kExactIntegerLimit = 9007199254740992LL;  // 2^53: past it a double rounds

// Holds one open file and at most one prepared statement, which are freed together when the object
// leaves scope. The progress handler keeps a pointer to this object, so it must stay in place
// while the handle lives. The statement is finalized before the handle is closed, so close_v2
// closes at once. Both calls do nothing on null, which covers a failed open or prepare.
struct Database {
    sqlite3* handle = nullptr;
    sqlite3_stmt* statement = nullptr;
    Clock::time_point deadline;
    bool timedOut = false;
    ~Database() {
        sqlite3_finalize(statement);
        sqlite3_close_v2(handle);
    }
};

// This is the authorizer callback, and every other action passes. Read-only checking still comes
// from sqlite3_stmt_readonly.
int refuseAttach(void*, int action, const char*, const char*, const char*, const char*) {
    return action == SQLITE_ATTACH || action == SQLITE_DETACH ? SQLITE_DENY : SQLITE_OK;
}

// SQLite calls this about every 1000 virtual machine instructions. A nonzero return interrupts the
// statement, and timedOut lets querySqlite report a time-out instead of SQLite's generic interrupt
// error.
int stopPastDeadline(void* data) {
    Database& db = *static_cast<Database*>(data);
    if (Clock::now() < db.deadline) return 0;
    db.timedOut = true;
    return 1;
}

// Always returns false, so callers can write return fail(...). The status defaults to 400.
bool fail(SqlFailure& failure, std::string message, std::string status = "400 Bad Request") {
    failure.status = std::move(status);
    failure.message = std::move(message);
    return false;
}

// Each query opens its own handle and uses it from one thread, hence NOMUTEX. A failed open still
// yields a handle unless memory ran out; its message is reported and the destructor closes it. The
// deadline counts from opening, so preparing and stepping share the connection's timeoutMs.
// busy_timeout makes SQLite wait up to 2000 ms on a lock held by a writer instead of failing at
// once.
bool openDatabase(const SqlConnection& connection, Database& db, SqlFailure& failure) {
    if (sqlite3_open_v2(connection.path.c_str(), &db.handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        return fail(failure, "sqlite: " + std::string(db.handle ? sqlite3_errmsg(db.handle) : "kan het bestand niet openen"));
    sqlite3_extended_result_codes(db.handle, 1);
    sqlite3_db_config(db.handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db.handle, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_set_authorizer(db.handle, refuseAttach, nullptr);
    sqlite3_busy_timeout(db.handle, 2000);
    db.deadline = Clock::now() + std::chrono::milliseconds(connection.timeoutMs);
    sqlite3_progress_handler(db.handle, 1000, stopPastDeadline, &db);
    return true;
}

// Only whitespace, semicolons and comments may follow the one statement.
bool onlyOneStatement(sqlite3* handle, const char* tail) {
    // Prepares each remaining piece in turn. A piece holding only whitespace, semicolons or
    // comments yields a null statement and moves tail on. Any real statement in the rest, or a
    // syntax error there, fails the check.
    while (tail && *tail) {
        sqlite3_stmt* next = nullptr;
        if (sqlite3_prepare_v2(handle, tail, -1, &next, &tail) != SQLITE_OK) return false;
        if (next) return sqlite3_finalize(next), false;
    }
    return true;
}

// The integer test comes before the general number test, so whole numbers bind as int64 rather
// than as doubles. SQLITE_TRANSIENT makes SQLite copy the text before this returns.
bool bindValue(sqlite3_stmt* statement, int index, const Json& value) {
    if (value.is_null()) return sqlite3_bind_null(statement, index) == SQLITE_OK;
    if (value.is_boolean()) return sqlite3_bind_int(statement, index, value.get<bool>() ? 1 : 0) == SQLITE_OK;
    if (value.is_number_integer()) return sqlite3_bind_int64(statement, index, value.get<long long>()) == SQLITE_OK;
    if (value.is_number()) return sqlite3_bind_double(statement, index, value.get<double>()) == SQLITE_OK;
    const std::string& text = value.get_ref<const std::string&>();
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

// The loop below binds names[i] at parameter index i + 1. A name missing from job.params binds
// NULL through the default Json().
bool prepare(const QueryJob& job, Database& db, SqlFailure& failure) {
    std::vector<std::string> names;
    std::string sql = numberedParameters(job.sql, SqlDialect::Sqlite, names);
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db.handle, sql.c_str(), static_cast<int>(sql.size()), &db.statement, &tail) != SQLITE_OK)
        return fail(failure, "sqlite: " + std::string(sqlite3_errmsg(db.handle)));
    // Text holding only comments or whitespace prepares without error but gives no statement.
    if (!db.statement) return fail(failure, "query: lege query");
    if (!onlyOneStatement(db.handle, tail)) return fail(failure, "query: één statement per query");
    if (!sqlite3_stmt_readonly(db.statement)) return fail(failure, "query: alleen lezende statements zijn toegestaan");
    // Placeholders of the user's own (?, ?5, @x, $x) would go unbound: only :name is ours.
    if (sqlite3_bind_parameter_count(db.statement) != static_cast<int>(names.size()))
        return fail(failure, "query: gebruik :naam voor parameters");
    for (size_t i = 0; i < names.size(); ++i)
        if (!bindValue(db.statement, static_cast<int>(i + 1), job.params.value(names[i], Json())))
            return fail(failure, "sqlite: " + std::string(sqlite3_errmsg(db.handle)));
    return true;
}

// The storage class of this cell decides the branch, not the declared type, so a column declared
// INTEGER that holds text takes the text branch.
Json cellOf(sqlite3_stmt* statement, int column, const std::string& name, ColumnType type, QueryTable& table) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_NULL: return nullptr;
        case SQLITE_INTEGER: {
            long long value = sqlite3_column_int64(statement, column);
            // SQLite stores booleans as integers, so in a Boolean column 0 becomes false and any
            // other value becomes true.
            if (type == ColumnType::Boolean) return value != 0;
            if (std::llabs(value) > kExactIntegerLimit)
                addNote(table, "kolom '" + name + "': gehele getallen boven 2^53 verliezen precisie");
            return value;
        }
        case SQLITE_FLOAT: {
            double value = sqlite3_column_double(statement, column);
            // NaN and the infinities have no JSON form, so they become null and the table gets a
            // note.
            if (std::isfinite(value)) return value;
            addNote(table, "kolom '" + name + "': oneindige waarden zijn leeg gelaten");
            return nullptr;
        }
        case SQLITE_BLOB: return Json::binary({});
        default: {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            // sqlite3_column_bytes is called after sqlite3_column_text, so the length counts the
            // same UTF-8 text, including any embedded zero bytes.
            std::string value(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, column)));
            // Dates as SQLite writes them ("2025-01-10 12:00:00") in the form the expressions read.
            if (type == ColumnType::Date && value.size() > 10 && value[10] == ' ') value[10] = 'T';
            return value;
        }
    }
}

}  // namespace

// The declared type decides where there is one, by SQLite's own affinity rules plus
// the names people give dates and booleans.
ColumnType sqliteDeclaredType(std::string_view declared) {
    // Works on an upper-cased copy so the substring tests ignore case. The order of the tests
    // matters: "DATETIME" is a Date, "BIGINT" a Number, "VARCHAR(20)" a String, and "POINT" a
    // Number because it contains INT. An empty or unmatched name such as "JSON" stays Undecided.
    std::string type(declared);
    for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto has = [&](const char* part) { return type.find(part) != std::string::npos; };
    if (type.empty()) return ColumnType::Undecided;
    if (has("BOOL")) return ColumnType::Boolean;
    if (has("DATE") || has("TIME")) return ColumnType::Date;
    if (has("INT")) return ColumnType::Number;
    if (has("CHAR") || has("CLOB") || has("TEXT")) return ColumnType::String;
    if (has("BLOB") || has("BINARY")) return ColumnType::Binary;
    if (has("REAL") || has("FLOA") || has("DOUB") || has("NUM") || has("DEC")) return ColumnType::Number;
    return ColumnType::Undecided;
}

// Opens with the same limits as a query, then counts the schema rows. A file that is not a
// database fails at prepare or at step, and SQLite's message is reported.
bool testSqlite(const SqlConnection& connection, SqlFailure& failure) {
    Database db;
    if (!openDatabase(connection, db, failure)) return false;
    // Reading the schema is what tells a database from any other file.
    if (sqlite3_prepare_v2(db.handle, "SELECT count(*) FROM sqlite_schema", -1, &db.statement, nullptr) != SQLITE_OK ||
        sqlite3_step(db.statement) != SQLITE_ROW)
        return fail(failure, "sqlite: " + std::string(sqlite3_errmsg(db.handle)));
    return true;
}

// Columns are read from the prepared statement before the first step, so an empty result still
// carries its column names. An expression column has no declared type and becomes Undecided. Names
// are copied because SQLite's pointers last only as long as the statement.
bool querySqlite(const QueryJob& job, QueryTable& table, SqlFailure& failure) {
    Database db;
    if (!openDatabase(job.connection, db, failure) || !prepare(job, db, failure)) return false;
    int count = sqlite3_column_count(db.statement);
    for (int c = 0; c < count; ++c) {
        const char* name = sqlite3_column_name(db.statement, c);
        const char* declared = sqlite3_column_decltype(db.statement, c);
        table.columns.push_back({name ? name : "", sqliteDeclaredType(declared ? declared : "")});
    }
    int step;
    while ((step = sqlite3_step(db.statement)) == SQLITE_ROW) {
        std::vector<Json> row;
        row.reserve(static_cast<size_t>(count));
        for (int c = 0; c < count; ++c) row.push_back(cellOf(db.statement, c, table.columns[c].name, table.columns[c].type, table));
        // When acceptRow refuses a row, the query stops there and still succeeds. The remaining
        // rows are never stepped.
        if (!acceptRow(table, std::move(row), job.maxRows)) return true;
    }
    // This is checked before the step code because an interrupted step ends with SQLITE_INTERRUPT,
    // which would otherwise be reported as a plain SQLite error.
    if (db.timedOut)
        return fail(failure, "query: tijdslimiet van " + std::to_string(job.connection.timeoutMs) + " ms overschreden",
                    "504 Gateway Timeout");
    if (step != SQLITE_DONE) return fail(failure, "sqlite: " + std::string(sqlite3_errmsg(db.handle)));
    return true;
}
