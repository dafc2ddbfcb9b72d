// POST /api/query {connection, sql, params, limit}: checks the request on the loop,
// then runs the query on the road for long work, so ping and every other request
// are answered while it runs. The answer is a dataset's fields and rows.
#include "sql/sql.h"

#include "server/server.h"
#include "services/services.h"

namespace {

using Json = nlohmann::json;

// 1 MiB (1,048,576 bytes), checked before any parsing and answered with 413.
constexpr size_t kMaxQueryBodyBytes = 1 << 20;

// Each value binds to one placeholder, so arrays and objects are refused.
bool isScalar(const Json& value) { return value.is_null() || value.is_boolean() || value.is_number() || value.is_string(); }

// Every :name the query uses must have a value; text holding NUL cannot travel to either driver.
bool paramsComplete(const QueryJob& job, std::string& err) {
    std::vector<std::string> names;
    // numberedParameters runs here only to collect the names. The dialect matters because
    // PostgreSQL skips dollar quotes and nested comments while SQLite skips backticks and
    // brackets, so the two can find different names.
    numberedParameters(job.sql, job.connection.kind == "postgres" ? SqlDialect::Postgres : SqlDialect::Sqlite, names);
    for (const std::string& name : names) {
        auto it = job.params.find(name);
        // A key holding null counts as present and is later bound as SQL NULL.
        if (it == job.params.end()) return err = "query: geen waarde voor parameter :" + name, false;
        if (it->is_string() && it->get_ref<const std::string&>().find('\0') != std::string::npos)
            return err = "query: parameter :" + name + " bevat een NUL-teken", false;
    }
    return true;
}

bool readQueryRequest(const std::string& body, std::string& name, QueryJob& job, std::string& err) {
    auto parsed = parseBodyObject(body);
    if (!parsed) return err = "query: body is geen JSON-object", false;
    // Parsed without exceptions, invalid text becomes a discarded value, which is not an object
    // and is caught on the next line.
    Json request = Json::parse(compactJson(*parsed), nullptr, false);
    if (!request.is_object()) return err = "query: body is geen JSON-object", false;
    auto connection = request.find("connection"), sql = request.find("sql");
    // sql must contain something besides spaces, tabs and line breaks.
    if (connection == request.end() || !connection->is_string() || sql == request.end() || !sql->is_string() ||
        sql->get_ref<const std::string&>().find_first_not_of(" \t\r\n") == std::string::npos)
        return err = "query: connection en sql zijn verplicht", false;
    name = connection->get<std::string>();
    job.sql = sql->get<std::string>();
    job.params = request.value("params", Json::object());
    if (!job.params.is_object() || !std::all_of(job.params.begin(), job.params.end(), isScalar))
        return err = "query: params moet een object met enkelvoudige waarden zijn", false;
    auto limit = request.find("limit");
    if (limit != request.end()) {
        // A non-number becomes 0 and fails the range. A fraction fails the round trip through long
        // long: 2.5 becomes 2, and 2.0 is not 2.5.
        double value = limit->is_number() ? limit->get<double>() : 0;
        if (value != static_cast<double>(static_cast<long long>(value)) || value < 1 || value > static_cast<double>(kMaxQueryRows))
            return err = "query: limit moet 1.." + std::to_string(kMaxQueryRows) + " zijn", false;
        job.maxRows = static_cast<size_t>(value);
    }
    return true;
}

}  // namespace

WorkAnswer testConnection(const SqlConnection& connection, const std::string& password) {
    SqlFailure failure;
    // Any kind other than "sqlite" goes to PostgreSQL. Every failure here is answered with 400,
    // unlike runQuery, which keeps the driver's status.
    bool ok = connection.kind == "sqlite" ? testSqlite(connection, failure) : testPostgres(connection, password, failure);
    if (ok) return WorkAnswer{};
    return errorAnswer("400 Bad Request", "connections: " + withoutSecret(failure.message, password));
}

WorkAnswer runQuery(const QueryJob& job) {
    QueryTable table;
    SqlFailure failure;
    bool ok = job.connection.kind == "sqlite" ? querySqlite(job, table, failure) : queryPostgres(job, table, failure);
    // The driver's status is passed through: 401, 502, 504 or 400.
    if (!ok) return errorAnswer(failure.status, withoutSecret(failure.message, job.password));
    WorkAnswer answer;
    answer.body = queryAnswer(table);
    return answer;
}

CORVANA_ROUTE_HANDLER(handleQuery) {
    (void)method, (void)path, (void)query;
    if (body.size() > kMaxQueryBodyBytes) return sendError(state, connection, "413 Content Too Large", "query: body te groot");
    std::string name, err;
    QueryJob job;
    if (!readQueryRequest(body, name, job, err)) return sendError(state, connection, "400 Bad Request", err);
    std::shared_ptr<ConnectionBook> book = connectionBook(state);
    // The shared book is captured below, which keeps it alive on the worker.
    if (!findConnection(*book, name, job.connection))
        return sendError(state, connection, "404 Not Found", "query: onbekende verbinding '" + name + "'");
    // The check comes after the lookup because the connection's kind decides the dialect.
    if (!paramsComplete(job, err)) return sendError(state, connection, "400 Bad Request", err);
    // The password is looked up on the worker: the desktop's secret store answers over D-Bus.
    submitWork(state, connection, [book, job = std::move(job)]() mutable {
        // If no password is found, it stays empty and connect leaves it out of its keys.
        if (job.connection.kind == "postgres") recallPassword(*book, job.connection.name, job.password);
        return runQuery(job);
    });
}
