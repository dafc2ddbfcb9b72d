// SQL sources: named connections to SQLite files and PostgreSQL servers kept by the
// shell (passwords never on disk in the clear), and read-only queries run on the
// road for long work, answered as a dataset's fields and rows.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "library/library.h"
#include "shell/shell_state.h"

constexpr size_t kMaxQueryRows = 10000;             // as for every other import
constexpr size_t kMaxQueryAnswerBytes = 64 << 20;   // rows past this are cut off, as past the row cap
constexpr int kDefaultStatementTimeoutMs = 30000;
constexpr int kMaxStatementTimeoutMs = 600000;

/* connection_record.cpp */
// One stored connection. The password travels beside it, never inside it.
struct SqlConnection {
    std::string name;
    std::string kind;  // "sqlite" or "postgres"
    std::string path;  // sqlite: an existing regular file
    std::string host, database, user, sslmode = "prefer";  // postgres
    int port = 5432;
    int timeoutMs = kDefaultStatementTimeoutMs;
};
bool isValidConnectionName(std::string_view name);
// Reads a POST /api/connections body; `password` is set when the body holds one.
bool readConnectionRequest(const nlohmann::json& body, SqlConnection& connection, std::string& password,
                           bool& hasPassword, std::string& err);
nlohmann::json connectionJson(const SqlConnection& connection);  // what is stored and listed: no secret
bool connectionFromJson(const nlohmann::json& value, SqlConnection& connection);
bool sameServer(const SqlConnection& a, const SqlConnection& b);  // host, port and user alike

/* connections_file.cpp */
std::shared_ptr<ConnectionBook> connectionBook(ShellState& state);
std::vector<SqlConnection> readConnections(ConnectionBook& book);  // an absent or broken file: none
bool findConnection(ConnectionBook& book, const std::string& name, SqlConnection& connection);
bool storeConnection(ConnectionBook& book, const SqlConnection& connection);  // adds or replaces by name
bool removeConnection(ConnectionBook& book, const std::string& name);         // false: no such name or not written

/* secrets.cpp */
// The desktop's secret store when one answers on the session bus, else memory for the session.
void rememberPassword(ConnectionBook& book, const std::string& name, const std::string& password);
bool recallPassword(ConnectionBook& book, const std::string& name, std::string& password);
void forgetPassword(ConnectionBook& book, const std::string& name);
std::string withoutSecret(std::string message, const std::string& secret);  // for driver messages

/* connection_endpoints.cpp */
CORVANA_ROUTE_HANDLER(handleConnectionList);    // GET /api/connections
CORVANA_ROUTE_HANDLER(handleConnectionPost);    // POST /api/connections
CORVANA_ROUTE_HANDLER(handleConnectionDelete);  // DELETE /api/connections/<name>

/* named_params.cpp */
enum class SqlDialect { Sqlite, Postgres };
// Rewrites every :name outside literals, quoted names and comments into ?N (SQLite) or
// $N (PostgreSQL); `names` receives the parameter names by number, each once.
std::string numberedParameters(std::string_view sql, SqlDialect dialect, std::vector<std::string>& names);
// The statement's first keyword in lower case, after spaces, comments and opening parentheses.
std::string firstKeyword(std::string_view sql);

/* query_table.cpp */
enum class ColumnType { Number, String, Date, Boolean, Binary, Undecided };
struct QueryColumn {
    std::string name;
    ColumnType type = ColumnType::Undecided;
};
// What a driver hands back: cells already converted to JSON scalars.
struct QueryTable {
    std::vector<QueryColumn> columns;
    std::vector<std::vector<nlohmann::json>> rows;
    bool truncated = false;
    size_t bytes = 0;  // a rough count of the cells' size, for kMaxQueryAnswerBytes
    std::vector<std::string> notes;
};
void addNote(QueryTable& table, const std::string& note);  // each note once
// Adds a row unless the cap or the size bound is reached (then marks the table truncated).
bool acceptRow(QueryTable& table, std::vector<nlohmann::json> row, size_t maxRows);
std::vector<std::string> safeFieldIds(const std::vector<QueryColumn>& columns);
std::string queryAnswer(QueryTable& table);  // {fields, rows, truncated, notes}
const char* columnTypeName(ColumnType type);

/* query_endpoint.cpp */
CORVANA_ROUTE_HANDLER(handleQuery);  // POST /api/query
struct QueryJob {
    SqlConnection connection;
    std::string password;
    std::string sql;
    nlohmann::json params;  // an object of scalars
    size_t maxRows = kMaxQueryRows;
};
WorkAnswer runQuery(const QueryJob& job);  // on a worker
WorkAnswer testConnection(const SqlConnection& connection, const std::string& password);  // on a worker

/* sqlite_driver.cpp */
struct SqlFailure {
    std::string status = "400 Bad Request";
    std::string message;
};
bool testSqlite(const SqlConnection& connection, SqlFailure& failure);
bool querySqlite(const QueryJob& job, QueryTable& table, SqlFailure& failure);
ColumnType sqliteDeclaredType(std::string_view declared);

/* postgres_driver.cpp */
bool testPostgres(const SqlConnection& connection, const std::string& password, SqlFailure& failure);
bool queryPostgres(const QueryJob& job, QueryTable& table, SqlFailure& failure);
// The cell of a PostgreSQL column of type `oid` as a JSON scalar; notes what it loses.
nlohmann::json postgresCell(unsigned oid, std::string_view text, const std::string& column, QueryTable& table);
ColumnType postgresColumnType(unsigned oid);

/* refresh_datasets.cpp */
// Runs every database dataset's query in `docJson` with the parameter values of `paramsJson`
// and puts the rows in place; unknown connections keep their rows and add a warning.
bool refreshDatabaseDatasets(const std::string& dataDir, std::string& docJson, const std::string& paramsJson,
                             std::vector<std::string>& warnings, std::string& err);
