// PostgreSQL sources through the real shell over loopback, against a server started
// for the test: connections tested before they are stored (wrong password, unreachable
// server), the type mapping table, parameters bound with hostile values, writes refused
// with the table unchanged, the statement timeout, the row cap over ten million rows,
// and the password in no answer and no file of the shell's folder.
#include "sql/postgres_server.h"
#include "sql/sql_shell.h"

namespace {

using Json = nlohmann::json;

// Starts a throwaway PostgreSQL server before the shell and sets "pg" as the connection rows()
// queries.
struct PostgresHttp : SqlShell {
    PostgresServer server;
    PostgresHttp() { connectionName = "pg"; }

    // The server starts first, so a missing PostgreSQL skips the test before any shell is
    // launched. The items table is seeded only after both are up, and postgresExec answering ""
    // means the SQL ran.
    void SetUp() override {
        std::string why;
        // GTEST_SKIP leaves SetUp at once; the test body is not run, but TearDown still is.
        if (!startPostgres(server, why)) GTEST_SKIP() << "PostgreSQL server not available: " << why;
        SqlShell::SetUp();
        ASSERT_EQ(postgresExec(server, "CREATE TABLE items (id int PRIMARY KEY, name text, price numeric(8,2));"
                                       "INSERT INTO items VALUES (1, 'Pen', 1.50), (2, 'Ink', 2.25), (3, 'Pad', 4);"),
                  "");
    }
    void TearDown() override {
        // An empty server.dir means startPostgres stopped before making its folder, so the shell
        // was never started and is not stopped here.
        if (!server.dir.empty()) SqlShell::TearDown();
        stopPostgres(server);
    }
    // Builds a connection body for the test server; a port argument of 0 selects server.port.
    Json connection(const std::string& name, const std::string& password, int port = 0) {
        return {{"name", name}, {"kind", "postgres"}, {"host", "127.0.0.1"}, {"port", port ? port : server.port},
                {"database", "postgres"}, {"user", server.user}, {"password", password}, {"sslmode", "disable"}};
    }
};

TEST_F(PostgresHttp, ConnectionsAreTestedFirstAndThePasswordIsNeverShownOrWritten) {
    HttpAnswer wrong = addConnection(connection("pg", "not-the-password"));
    EXPECT_EQ(wrong.status, 400);
    // The connection is tested before it is stored, so the wrong password comes back as 400 with
    // the server's authentication message.
    EXPECT_NE(error(wrong).find("password authentication failed"), std::string::npos) << wrong.body;
    // One above the server's port, with 65536 wrapped to 1 so the number stays a valid port.
    HttpAnswer unreachable = addConnection(connection("pg", server.password, server.port + 1 == 65536 ? 1 : server.port + 1));
    EXPECT_EQ(unreachable.status, 400);
    EXPECT_NE(error(unreachable).find("connections: postgres: connection to server at \"127.0.0.1\""), std::string::npos)
        << unreachable.body;
    // Neither refused attempt left a stored connection behind.
    EXPECT_EQ(json(exchange("GET", "/api/connections")), Json::array());

    HttpAnswer added = addConnection(connection("pg", server.password));
    ASSERT_EQ(added.status, 200) << added.body;
    Json listed = json(exchange("GET", "/api/connections"));
    // The listing leaves out the password and fills in a timeoutMs of 30000 that the body never
    // gave.
    EXPECT_EQ(listed, Json::parse(R"([{"name":"pg","kind":"postgres","host":"127.0.0.1","port":)" + std::to_string(server.port) +
                                  R"(,"database":"postgres","user":"corvana","sslmode":"disable","timeoutMs":30000}])"));
    EXPECT_EQ(rows("SELECT count(*) AS n FROM items")[0]["n"], 3);

    // Posted again without a password, the remembered one is kept for the same server and user.
    Json again = connection("pg", "");
    again.erase("password");
    again["timeoutMs"] = 5000;
    EXPECT_EQ(addConnection(again).status, 200);
    EXPECT_EQ(rows("SELECT 1 AS one")[0]["one"], 1);

    // A query whose error would quote the password still shows none of it.
    HttpAnswer quoted = query("pg", "SELECT '" + server.password + "'::int");
    // The whole body is searched, not only the error field, so no part of the answer may hold the
    // password.
    EXPECT_EQ(quoted.status, 400);
    EXPECT_EQ(quoted.body.find(server.password), std::string::npos) << quoted.body;

    // Neither listing answer nor any file under the shell's folder holds the real password or the
    // rejected one.
    for (const char* target : {"/api/connections", "/api/prefs"})
        EXPECT_EQ(exchange("GET", target).body.find(server.password), std::string::npos);
    EXPECT_EQ(everyFileText().find(server.password), std::string::npos);
    EXPECT_EQ(everyFileText().find("not-the-password"), std::string::npos);

    EXPECT_EQ(exchange("DELETE", "/api/connections/pg").status, 200);
    HttpAnswer readded = addConnection(again);  // the password went with the connection
    // With no remembered password the connection test fails, so nothing is listed afterwards.
    EXPECT_EQ(readded.status, 400);
    EXPECT_EQ(json(exchange("GET", "/api/connections")), Json::array());
}

TEST_F(PostgresHttp, ServerTypesMapToFieldTypes) {
    ASSERT_EQ(addConnection(connection("pg", server.password)).status, 200);
    // An expression, its expected field type, the expected first cell and the note expected for
    // column v; a nullptr note means an empty notes array.
    struct Case { const char* expression; const char* type; Json value; const char* note; };
    const Case cases[] = {
        {"1::int2", "number", 1, nullptr},
        {"2147483647::int4", "number", 2147483647, nullptr},
        {"9007199254740993::int8", "number", 9007199254740993LL, "gehele getallen boven 2^53 verliezen precisie"},
        {"1.5::float4", "number", 1.5, nullptr},
        {"'NaN'::float8", "number", nullptr, "NaN en oneindige waarden zijn leeg gelaten"},
        {"12.50::numeric", "number", 12.5, nullptr},
        {"1234567890.1234567890::numeric", "number", 1234567890.123456789, "numeric met meer dan 15 cijfers verliest precisie"},
        {"true", "boolean", true, nullptr},
        {"'2025-01-10'::date", "date", "2025-01-10", nullptr},
        {"'2025-01-10 12:34:56.789123'::timestamp", "date", "2025-01-10T12:34:56.789", nullptr},
        {"'2025-01-10 12:34:56+02'::timestamptz", "date", "2025-01-10T10:34:56Z", nullptr},
        {"'infinity'::timestamp", "date", nullptr, "oneindige datums zijn leeg gelaten"},
        {"'12:30'::time", "string", "12:30:00", nullptr},
        {"'a'::varchar(3)", "string", "a", nullptr},
        {"'{\"a\": 1}'::jsonb", "string", "{\"a\": 1}", nullptr},
        {"'00000000-0000-0000-0000-000000000001'::uuid", "string", "00000000-0000-0000-0000-000000000001", nullptr},
        {"ARRAY[1,2]", "string", "{1,2}", nullptr},
        {"NULL::int", "number", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // Each expression is selected AS v, so the single field's id and label are both "v".
        Json result = json(query("pg", std::string("SELECT ") + c.expression + " AS v"));
        EXPECT_EQ(result["fields"], Json::parse(std::string(R"([{"id":"v","label":"v","type":")") + c.type + "\"}]")) << c.expression;
        EXPECT_EQ(result["rows"][0]["v"], c.value) << c.expression;
        // A noted column yields one string: its note prefixed with "kolom 'v': ".
        EXPECT_EQ(result["notes"], c.note ? Json::array({std::string("kolom 'v': ") + c.note}) : Json::array()) << c.expression;
    }
    // The bytea column is dropped from both fields and rows and leaves only a note, while the
    // number column next to it still comes through.
    Json binary = json(query("pg", "SELECT 1 AS id, '\\x00ff'::bytea AS data"));
    EXPECT_EQ(binary["fields"], Json::parse(R"([{"id":"id","label":"id","type":"number"}])"));
    EXPECT_EQ(binary["rows"], Json::parse(R"([{"id":1}])"));
    EXPECT_EQ(binary["notes"], Json::parse(R"(["kolom 'data' bevat binaire gegevens en is overgeslagen"])"));
}

TEST_F(PostgresHttp, ParametersAreBoundWritesRefusedAndLimitsHold) {
    Json slow = connection("pg", server.password);
    // 500 ms is short enough for pg_sleep(5) below to hit the statement timeout.
    slow["timeoutMs"] = 500;
    ASSERT_EQ(addConnection(slow).status, 200);

    // Quotes, a statement break, a positional "$1", a named ":name" and a backslash; bound as
    // values, none matches an item name and each comes back unchanged.
    const std::string hostile[] = {"x' OR '1'='1", "'); DROP TABLE items; --", "$1", ":name", "\\'"};
    for (const std::string& value : hostile) {
        EXPECT_EQ(rows("SELECT id FROM items WHERE name = :name", {{"name", value}}), Json::array()) << value;
        // Only :v is numbered; the ::text cast after it stays as written.
        EXPECT_EQ(rows("SELECT :v::text AS v", {{"v", value}})[0]["v"], value);
    }
    // price > 2 drops Pen (1.50) and id <> 3 drops Pad, which leaves only Ink (2.25).
    EXPECT_EQ(rows("SELECT name FROM items WHERE price > :min AND id <> :skip ORDER BY id", {{"min", 2}, {"skip", 3}}),
              Json::parse(R"([{"name":"Ink"}])"));
    // The quoted ':a' stays text, while the bound 41 plus 1 gives 42.
    EXPECT_EQ(rows("SELECT ':a' AS t, :a::int + 1 AS n, :b::bool AS b;", {{"a", 41}, {"b", true}})[0],
              Json::parse(R"({"t":":a","n":42,"b":true})"));

    struct Case { std::string sql; int status; std::string error; };
    // INSERT and DROP are refused by the shell with its own message. The others carry the server's
    // own error after "postgres: ", and the timeout answers 504 rather than 400.
    const Case refused[] = {
        {"INSERT INTO items VALUES (9, 'x', 1)", 400, "query: alleen lezende statements zijn toegestaan"},
        {"DROP TABLE items", 400, "query: alleen lezende statements zijn toegestaan"},
        {"WITH gone AS (DELETE FROM items RETURNING id) SELECT * FROM gone", 400,
         "postgres: ERROR:  DECLARE CURSOR must not contain data-modifying statements in WITH"},
        {"SELECT 1; DROP TABLE items", 400, "postgres: ERROR:  cannot insert multiple commands into a prepared statement"},
        {"SELECT nope FROM items", 400, "postgres: ERROR:  column \"nope\" does not exist"},
        {"SELECT pg_sleep(5)", 504, "postgres: ERROR:  canceling statement due to statement timeout"},
    };
    for (const Case& c : refused) {
        HttpAnswer answer = query("pg", c.sql);
        EXPECT_EQ(answer.status, c.status) << c.sql;
        EXPECT_EQ(error(answer).substr(0, c.error.size()), c.error) << c.sql;  // the server may add a line pointer
    }
    // Read straight from the server, all three rows are still there, so none of the refused writes
    // landed.
    EXPECT_EQ(postgresValue(server, "SELECT count(*) FROM items"), "3");

    // A second connection keeps the default timeout, so the long series is cut by the row cap and
    // not by the 500 ms of "pg".
    ASSERT_EQ(addConnection(connection("big", server.password)).status, 200);
    Json capped = json(query("big", "SELECT i FROM generate_series(1, 10000000) AS i"));
    // Ten thousand rows come back, the last holding i = 10000, and truncated marks that more
    // existed.
    EXPECT_EQ(capped["rows"].size(), 10000u);
    EXPECT_EQ(capped["truncated"], true);
    EXPECT_EQ(capped["rows"][9999]["i"], 10000);
    // Exactly 3 rows under a limit of 3 are not truncated; the flag needs a row beyond the limit.
    EXPECT_EQ(json(query("pg", "SELECT i FROM generate_series(1, 3) AS i", Json::object(), {{"limit", 3}}))["truncated"], false);
}

}  // namespace
