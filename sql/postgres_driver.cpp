// PostgreSQL through libpq, read-only by construction: the session starts with
// read-only transactions as its default and the connection's statement timeout, the
// query runs inside BEGIN READ ONLY through a cursor (so only SELECT, VALUES, TABLE
// and WITH reach the server), its values bound as $1 … parameters, and the rows are
// fetched a batch at a time until the row cap, so memory stays bounded whatever the
// table holds. Each piece of work has its own connection, closed when it ends.
#include "sql/sql.h"

#include <libpq-fe.h>

#include <charconv>
#include <cmath>

namespace {

using Json = nlohmann::json;

// Integers whose magnitude exceeds this are still returned as integers, but postgresCell adds a
// note, since a reader holding numbers as doubles loses their last digits.
constexpr long long kExactIntegerLimit = 9007199254740992LL;  // 2^53: past it a double rounds
// The number of rows asked for per FETCH, so that memory stays bounded even when the row limit is
// large.
constexpr int kFetchBatch = 1000;

// Type oids from the server's catalogue (pg_type.dat); they never change.
enum Oid : unsigned {
    kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26,
    kFloat4 = 700, kFloat8 = 701, kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700,
};

// Owns the libpq connection. The destructor runs PQfinish on every way out of a function,
// including after a failed connect, where libpq still expects it.
struct Session {
    PGconn* connection = nullptr;
    ~Session() { PQfinish(connection); }
};

// Owns one PGresult and clears it at scope exit. ok() treats a null result as failure as well as a
// wrong status.
struct Result {
    PGresult* result = nullptr;
    explicit Result(PGresult* r) : result(r) {}
    ~Result() { PQclear(result); }
    bool ok(ExecStatusType want) const { return result && PQresultStatus(result) == want; }
};

// Always returns false, so a caller can fill the failure and return in one statement.
bool fail(SqlFailure& failure, std::string status, std::string message) {
    failure.status = std::move(status);
    failure.message = std::move(message);
    return false;
}

// libpq messages end in a newline; only trailing newlines and spaces are removed.
std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

bool connect(const SqlConnection& c, const std::string& password, Session& session, SqlFailure& failure) {
    std::string port = std::to_string(c.port);
    // These are server settings sent at startup: read-only as every transaction's default, the
    // statement timeout, ISO year-month-day dates (passed on as text by postgresCell) and UTC,
    // which isoTimestamp relies on when it writes Z.
    std::string options = "-c default_transaction_read_only=on -c statement_timeout=" + std::to_string(c.timeoutMs) +
                          " -c DateStyle=ISO,YMD -c TimeZone=UTC";
    // A null key ends libpq's list. With an empty password the list stops before "password" and
    // libpq falls back to its own sources, while the values keep the same positions.
    const char* keys[] = {"host", "port", "dbname", "user", "sslmode", "connect_timeout", "application_name",
                          "client_encoding", "options", password.empty() ? nullptr : "password", nullptr};
    const char* values[] = {c.host.c_str(), port.c_str(), c.database.c_str(), c.user.c_str(), c.sslmode.c_str(), "10",
                            "corvana", "UTF8", options.c_str(), password.c_str(), nullptr};
    // expand_dbname 0: a database name is only ever a name, never a connection string.
    session.connection = PQconnectdbParams(keys, values, 0);
    if (session.connection && PQstatus(session.connection) == CONNECTION_OK) return true;
    // PQconnectdbParams returns null only when it cannot allocate the connection object, hence the
    // out-of-memory message.
    std::string message = session.connection ? trimmed(PQerrorMessage(session.connection)) : "geen geheugen";
    // A refused login maps to 401 and any other failure (host, TLS, database) to 502, with the
    // password masked in the message.
    bool refused = session.connection && (PQconnectionNeedsPassword(session.connection) ||
                                          message.find("password authentication failed") != std::string::npos);
    return fail(failure, refused ? "401 Unauthorized" : "502 Bad Gateway", "postgres: " + withoutSecret(message, password));
}

bool statementFailed(const Result& result, PGconn* connection, SqlFailure& failure) {
    // A SQLSTATE exists only on a result; when the result is null, the message comes from the
    // connection instead.
    const char* state = result.result ? PQresultErrorField(result.result, PG_DIAG_SQLSTATE) : nullptr;
    std::string message = trimmed(result.result ? PQresultErrorMessage(result.result) : PQerrorMessage(connection));
    bool timedOut = state && std::string_view(state) == "57014";  // query_canceled: the statement timeout
    return fail(failure, timedOut ? "504 Gateway Timeout" : "400 Bad Request", "postgres: " + message);
}

// The query is appended after DECLARE … CURSOR FOR, where a closing semicolon would leave a second
// command, which a parameterised call does not accept. So "SELECT 1; \n" loses both the semicolon
// and the whitespace.
std::string withoutTrailingSemicolons(std::string sql) {
    while (!sql.empty() && (sql.back() == ';' || std::isspace(static_cast<unsigned char>(sql.back())))) sql.pop_back();
    return sql;
}

// "2025-01-10 12:34:56.123456" (and "+00" for a time zone) as the expressions read it:
// a "T", at most three fraction digits, "Z" for UTC.
std::string isoTimestamp(std::string_view text, bool zoned) {
    std::string out(text);
    if (out.size() < 19 || out[10] != ' ') return out;
    out[10] = 'T';
    // The zone search starts at 19 so the date's hyphens are not taken for a negative offset. The
    // offset is then dropped and Z written, which holds because the session runs in UTC.
    size_t zone = zoned ? out.find_first_of("+-", 19) : std::string::npos;
    std::string fraction;
    size_t timeEnd = zone == std::string::npos ? out.size() : zone;
    // With six fraction digits and "+00", timeEnd is 26, so substr(19, 4) keeps the point and
    // three digits: ":56.123456+00" ends as ":56.123Z".
    if (timeEnd > 19 && out[19] == '.') fraction = out.substr(19, std::min<size_t>(4, timeEnd - 19));
    return out.substr(0, 19) + fraction + (zoned ? "Z" : "");
}

// Counts digits after the leading zeros, then subtracts zeros that end a fractional part, stopping
// before the point. For "001.500", the digits 1, 5, 0, 0 count four, two are dropped, and the
// result is 2.
size_t significantDigits(std::string_view number) {
    size_t digits = 0;
    bool leading = true;
    for (char c : number) {
        if (c < '0' || c > '9') continue;
        if (leading && c == '0') continue;
        leading = false;
        ++digits;
    }
    std::string_view trailing = number.substr(number.find('.') == std::string_view::npos ? number.size() : number.find('.'));
    for (size_t i = trailing.size(); i > 1 && trailing[i - 1] == '0'; --i) --digits;
    return digits;
}

Json numberOf(std::string_view text) {
    double value = 0;
    // When from_chars cannot parse the text, value stays 0. The only caller filters NaN and the
    // infinities before calling.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

ColumnType postgresColumnType(unsigned oid) {
    switch (oid) {
        case kBool: return ColumnType::Boolean;
        case kInt2: case kInt4: case kInt8: case kOid: case kFloat4: case kFloat8: case kNumeric: return ColumnType::Number;
        case kDate: case kTimestamp: case kTimestampTz: return ColumnType::Date;
        case kBytea: return ColumnType::Binary;
        // Every oid not listed above becomes String. Binary columns are later left out of the
        // answer by queryAnswer.
        default: return ColumnType::String;
    }
}

Json postgresCell(unsigned oid, std::string_view text, const std::string& column, QueryTable& table) {
    switch (oid) {
        // In text format the server writes booleans as "t" or "f".
        case kBool: return text == "t";
        case kInt2: case kInt4: case kInt8: case kOid: {
            long long value = 0;
            std::from_chars(text.data(), text.data() + text.size(), value);
            if (std::llabs(value) > kExactIntegerLimit)
                addNote(table, "kolom '" + column + "': gehele getallen boven 2^53 verliezen precisie");
            return value;
        }
        case kFloat4: case kFloat8: case kNumeric: {
            if (text == "NaN" || text == "Infinity" || text == "-Infinity") {
                addNote(table, "kolom '" + column + "': NaN en oneindige waarden zijn leeg gelaten");
                return nullptr;
            }
            // A double holds about 15 significant decimal digits, so longer numerics get a note;
            // 1234567890.123456 has 16.
            if (oid == kNumeric && significantDigits(text) > 15)
                addNote(table, "kolom '" + column + "': numeric met meer dan 15 cijfers verliest precisie");
            return numberOf(text);
        }
        case kDate:
            if (text == "infinity" || text == "-infinity") {
                addNote(table, "kolom '" + column + "': oneindige datums zijn leeg gelaten");
                return nullptr;
            }
            // Dates arrive as year-month-day because the session's DateStyle is ISO, YMD.
            return std::string(text);
        case kTimestamp: case kTimestampTz:
            if (text == "infinity" || text == "-infinity") {
                addNote(table, "kolom '" + column + "': oneindige datums zijn leeg gelaten");
                return nullptr;
            }
            return isoTimestamp(text, oid == kTimestampTz);
        // Bytes are not carried over, since the column is typed Binary and queryAnswer skips it
        // with a note.
        case kBytea: return Json::binary({});
        default: return std::string(text);
    }
}

bool testPostgres(const SqlConnection& connection, const std::string& password, SqlFailure& failure) {
    Session session;
    if (!connect(connection, password, session, failure)) return false;
    // One round trip proves both login and a usable session, and its failure is classified like a
    // query failure.
    Result result(PQexec(session.connection, "SELECT 1"));
    return result.ok(PGRES_TUPLES_OK) || statementFailed(result, session.connection, failure);
}

bool queryPostgres(const QueryJob& job, QueryTable& table, SqlFailure& failure) {
    // A first gate on the statement's opening word; the cursor below admits only row-returning
    // queries, and the read-only transaction stops writes.
    std::string keyword = firstKeyword(job.sql);
    if (keyword != "select" && keyword != "with" && keyword != "values" && keyword != "table")
        return fail(failure, "400 Bad Request", "query: alleen lezende statements zijn toegestaan");
    std::vector<std::string> names;
    // Names are numbered in order of first use, so ":a … :b … :a" becomes "$1 … $2 … $1" and names
    // holds a, b.
    std::string sql = withoutTrailingSemicolons(numberedParameters(job.sql, SqlDialect::Postgres, names));
    std::vector<std::string> texts(names.size());
    std::vector<const char*> values(names.size(), nullptr);
    for (size_t i = 0; i < names.size(); ++i) {
        // A missing or null value stays a null pointer, which libpq sends as SQL NULL. Strings go
        // as they are, other scalars as their JSON text (true, 42, 1.5), and with no types passed
        // the server infers each one from its use.
        Json value = job.params.value(names[i], Json());
        if (value.is_null()) continue;
        texts[i] = value.is_string() ? value.get<std::string>() : value.dump();
        values[i] = texts[i].c_str();
    }

    Session session;
    if (!connect(job.connection, job.password, session, failure)) return false;
    PGconn* pg = session.connection;
    std::string timeout = "SET LOCAL statement_timeout = " + std::to_string(job.connection.timeoutMs);
    // SET LOCAL lasts only inside a transaction, so it must come after BEGIN; a failure in either
    // step ends the query.
    for (const char* step : {"BEGIN READ ONLY", timeout.c_str()}) {
        Result result(PQexec(pg, step));
        if (!result.ok(PGRES_COMMAND_OK)) return statementFailed(result, pg, failure);
    }
    // The server keeps the result and hands it out forward only. Parameters and rows both travel
    // in text format.
    Result declared(PQexecParams(pg, ("DECLARE corvana_rows NO SCROLL CURSOR FOR " + sql).c_str(), static_cast<int>(values.size()),
                                 nullptr, values.data(), nullptr, nullptr, 0));
    if (!declared.ok(PGRES_COMMAND_OK)) return statementFailed(declared, pg, failure);

    // One row past the cap is requested so acceptRow can see it and mark the table truncated. With
    // maxRows 50 the fetch asks for 51, and the 51st row is refused.
    std::string fetch = "FETCH FORWARD " + std::to_string(std::min<size_t>(kFetchBatch, job.maxRows + 1)) + " FROM corvana_rows";
    std::vector<unsigned> oids;
    for (;;) {
        Result batch(PQexec(pg, fetch.c_str()));
        if (!batch.ok(PGRES_TUPLES_OK)) return statementFailed(batch, pg, failure);
        int fields = PQnfields(batch.result), count = PQntuples(batch.result);
        // Columns come from the first batch, which carries the row description even when it holds
        // no rows, so an empty result still has its fields.
        if (oids.empty())
            for (int c = 0; c < fields; ++c) {
                oids.push_back(PQftype(batch.result, c));
                table.columns.push_back({PQfname(batch.result, c), postgresColumnType(oids.back())});
            }
        for (int r = 0; r < count; ++r) {
            std::vector<Json> row;
            row.reserve(static_cast<size_t>(fields));
            for (int c = 0; c < fields; ++c) {
                if (PQgetisnull(batch.result, r, c)) { row.push_back(nullptr); continue; }
                std::string_view text(PQgetvalue(batch.result, r, c), static_cast<size_t>(PQgetlength(batch.result, r, c)));
                row.push_back(postgresCell(oids[static_cast<size_t>(c)], text, table.columns[static_cast<size_t>(c)].name, table));
            }
            // Once acceptRow refuses a row, at the cap or at the byte bound, no further batches
            // are fetched, and closing the session ends the transaction.
            if (!acceptRow(table, std::move(row), job.maxRows)) return true;
        }
        // An empty batch means the cursor is exhausted.
        if (count == 0) return true;
    }
}
