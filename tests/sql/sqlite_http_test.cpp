// SQLite sources through the real shell over loopback: connections stored beside the
// settings, types mapped to field types, parameters bound (hostile values included),
// writes refused with the file unchanged, the row cap, the time limit, ping during a
// long query, and the refusals for bad input.
#include <sqlite3.h>

#include <chrono>
#include <thread>

#include "sql/sql_shell.h"

namespace {

using Json = nlohmann::json;

// Runs a script on a SQLite file, creating the file when absent. An ASSERT failure here leaves
// only this helper, and any error text from sqlite3_exec is printed and then freed.
void execute(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// Each test gets a fresh SQLite file in the shell's folder, registered as "shop", which rows()
// queries.
struct SqliteHttp : SqlShell {
    std::string file;
    SqliteHttp() { connectionName = "shop"; }
    void SetUp() override {
        SqlShell::SetUp();
        file = shell.dir + "shop.db";
        // The columns cover each mapping the tests check: a name with a space, a BLOB, an integer
        // above 2^53 and an undeclared column holding both 7 and 'x'.
        execute(file,
                "CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT, \"unit price\" REAL, qty INT, born DATE,"
                " seen DATETIME, active BOOLEAN, photo BLOB, big INTEGER, loose);"
                "INSERT INTO items VALUES (1, 'Pen', 1.5, 10, '2025-01-10', '2025-01-10 12:30:00', 1, x'00ff', 9007199254740993, 7);"
                "INSERT INTO items VALUES (2, 'Ink', 2.25, NULL, '2025-02-01', NULL, 0, NULL, 5, 'x');"
                "INSERT INTO items VALUES (3, 'Pad', 4, 3, NULL, '2025-03-01T08:00:00', 1, NULL, 6, NULL);");
        // The connection is added only after the file exists, since a path that is not an existing
        // file is refused.
        ASSERT_EQ(addConnection({{"name", "shop"}, {"kind", "sqlite"}, {"path", file}}).status, 200);
    }
};

TEST_F(SqliteHttp, ConnectionsAreListedStoredWithoutCreatingFilesAndDeleted) {
    Json listed = json(exchange("GET", "/api/connections"));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["name"], "shop");
    EXPECT_EQ(listed[0]["path"], file);
    // The stored connection is written to connections.json in the shell's folder.
    EXPECT_NE(readFile(shell.dir + "connections.json").find("\"shop\""), std::string::npos);

    struct Case { Json body; std::string error; };
    // Missing and slash-holding names, an unknown kind, a relative path, a folder, a file that
    // does not exist, and timeoutMs, port and sslmode out of range.
    const Case refused[] = {
        {{{"kind", "sqlite"}, {"path", file}}, "connections: ongeldige naam"},
        {{{"name", "a/b"}, {"kind", "sqlite"}, {"path", file}}, "connections: ongeldige naam"},
        {{{"name", "x"}, {"kind", "mysql"}}, "connections: kind moet sqlite of postgres zijn"},
        {{{"name", "x"}, {"kind", "sqlite"}, {"path", "shop.db"}}, "connections: path moet een bestaand bestand zijn (volledig pad)"},
        {{{"name", "x"}, {"kind", "sqlite"}, {"path", shell.dir}}, "connections: path moet een bestaand bestand zijn (volledig pad)"},
        {{{"name", "x"}, {"kind", "sqlite"}, {"path", shell.dir + "new.db"}}, "connections: path moet een bestaand bestand zijn (volledig pad)"},
        {{{"name", "x"}, {"kind", "sqlite"}, {"path", file}, {"timeoutMs", 0}}, "connections: timeoutMs moet 1..600000 zijn"},
        {{{"name", "x"}, {"kind", "postgres"}, {"host", "h"}, {"port", 70000}, {"database", "d"}, {"user", "u"}},
         "connections: port moet 1..65535 zijn"},
        {{{"name", "x"}, {"kind", "postgres"}, {"host", "h"}, {"database", "d"}, {"user", "u"}, {"sslmode", "maybe"}},
         "connections: ongeldige sslmode"},
    };
    for (const Case& c : refused) {
        HttpAnswer answer = addConnection(c.body);
        EXPECT_EQ(answer.status, 400) << c.body;
        EXPECT_EQ(error(answer), c.error) << c.body;
    }
    // Checking the new.db path did not create the file.
    EXPECT_FALSE(std::filesystem::exists(shell.dir + "new.db"));

    writeFile(shell.dir + "notes.txt", std::string(4096, 'n'));
    // 4096 bytes of text exist as a file but not as a database; SQLite's error comes back, and the
    // list still holds one entry.
    HttpAnswer notDatabase = addConnection({{"name", "notes"}, {"kind", "sqlite"}, {"path", shell.dir + "notes.txt"}});
    EXPECT_EQ(notDatabase.status, 400);
    EXPECT_EQ(error(notDatabase), "connections: sqlite: file is not a database");
    EXPECT_EQ(json(exchange("GET", "/api/connections")).size(), 1u);

    // The first delete answers ok and the second 404, and a query on the deleted name answers 404
    // and names it.
    EXPECT_EQ(exchange("DELETE", "/api/connections/shop").body, "{\"ok\":true}");
    EXPECT_EQ(json(exchange("GET", "/api/connections")), Json::array());
    EXPECT_EQ(exchange("DELETE", "/api/connections/shop").status, 404);
    HttpAnswer gone = query("shop", "SELECT 1");
    EXPECT_EQ(gone.status, 404);
    EXPECT_EQ(error(gone), "query: onbekende verbinding 'shop'");
}

TEST_F(SqliteHttp, ColumnsBecomeTypedFieldsAndBinaryColumnsAreSkippedWithANote) {
    // The window count puts 3 on every row, and the second "name" column gets id name_2 while its
    // label stays "name".
    HttpAnswer answer = query("shop", "SELECT *, count(*) OVER () AS n, name AS name FROM items ORDER BY id");
    ASSERT_EQ(answer.status, 200) << answer.body;
    Json result = json(answer);
    Json expectedFields = Json::parse(R"([
        {"id":"id","label":"id","type":"number"}, {"id":"name","label":"name","type":"string"},
        {"id":"unit_price","label":"unit price","type":"number"}, {"id":"qty","label":"qty","type":"number"},
        {"id":"born","label":"born","type":"date"}, {"id":"seen","label":"seen","type":"date"},
        {"id":"active","label":"active","type":"boolean"}, {"id":"big","label":"big","type":"number"},
        {"id":"loose","label":"loose","type":"string"}, {"id":"n","label":"n","type":"number"},
        {"id":"name_2","label":"name","type":"string"}])");
    // "unit price" gets id unit_price with its label unchanged, and photo is missing from the
    // fields.
    EXPECT_EQ(result["fields"], expectedFields);
    // loose is a string field, so its 7 comes back as "7"; big keeps its exact integer value here,
    // while the notes warn about precision.
    EXPECT_EQ(result["rows"][0], Json::parse(R"({"id":1,"name":"Pen","unit_price":1.5,"qty":10,"born":"2025-01-10",
        "seen":"2025-01-10T12:30:00","active":true,"big":9007199254740993,"loose":"7","n":3,"name_2":"Pen"})"));
    EXPECT_EQ(result["rows"][1]["qty"], nullptr);
    // The BOOLEAN column's 0 becomes false.
    EXPECT_EQ(result["rows"][1]["active"], false);
    // A stored "T" separator is kept, as is the one made from the first row's space.
    EXPECT_EQ(result["rows"][2]["seen"], "2025-03-01T08:00:00");
    EXPECT_EQ(result["truncated"], false);
    EXPECT_EQ(result["notes"], Json::parse(R"(["kolom 'big': gehele getallen boven 2^53 verliezen precisie",
        "kolom 'photo' bevat binaire gegevens en is overgeslagen"])"));
}

TEST_F(SqliteHttp, ParametersAreBoundAndHostileValuesStayValues) {
    // Quote breaks, statement breaks and parameter markers, each bound as a plain value.
    const std::string hostile[] = {"x' OR '1'='1", "'; DROP TABLE items; --", "Pen\"; DELETE FROM items; --", ":name", "?1"};
    for (const std::string& value : hostile) {
        Json found = rows("SELECT id FROM items WHERE name = :name", {{"name", value}});
        EXPECT_EQ(found, Json::array()) << value;
        EXPECT_EQ(rows("SELECT :v AS v", {{"v", value}})[0]["v"], value);
    }
    // The table still holds all three rows after the hostile values.
    EXPECT_EQ(rows("SELECT count(*) AS n FROM items")[0]["n"], 3);

    // Literals, quoted names and comments keep their colons; a name used twice is one value.
    Json mixed = rows("SELECT ':a' AS \":a\", :a AS v, :a + :b AS w /* :c */ -- :d\n", {{"a", 2}, {"b", 0.5}});
    // The quoted column name ":a" becomes field id "_a", and :a + :b is 2 + 0.5 = 2.5.
    EXPECT_EQ(mixed[0], Json::parse(R"({"_a":":a","v":2,"w":2.5})"));
    // SQLite gives booleans back as 1 and 0, and null binds as SQL NULL.
    EXPECT_EQ(rows("SELECT :t AS t, :f AS f, :n AS n", {{"t", true}, {"f", false}, {"n", nullptr}})[0],
              Json::parse(R"({"t":1,"f":0,"n":null})"));
    // qty > 5 leaves only Pen (10); Pad has 3, and Ink's NULL does not pass the comparison.
    EXPECT_EQ(rows("SELECT name FROM items WHERE qty > :min ORDER BY id", {{"min", 5}}), Json::parse(R"([{"name":"Pen"}])"));

    struct Case { std::string sql; Json params; std::string error; };
    // A missing value, positional "?" and "@" markers, and an array value are each refused with a
    // 400 and the shell's own message.
    const Case refused[] = {
        {"SELECT :missing", Json::object(), "query: geen waarde voor parameter :missing"},
        {"SELECT ?", Json::object(), "query: gebruik :naam voor parameters"},
        {"SELECT :a, @b", {{"a", 1}}, "query: gebruik :naam voor parameters"},
        {"SELECT :a", {{"a", Json::array()}}, "query: params moet een object met enkelvoudige waarden zijn"},
    };
    for (const Case& c : refused) {
        HttpAnswer answer = query("shop", c.sql, c.params);
        EXPECT_EQ(answer.status, 400) << c.sql;
        EXPECT_EQ(error(answer), c.error) << c.sql;
    }
}

TEST_F(SqliteHttp, StatementsThatWriteAreRefusedAndTheFileIsUnchanged) {
    // The file's bytes are read before the refusals and compared after them.
    std::string before = readFile(file);
    struct Case { std::string sql; std::string error; };
    // The first six are refused with the shell's own message, and two statements get a message of
    // their own. ATTACH and the last two come back from SQLite with a "sqlite: " prefix.
    const Case refused[] = {
        {"INSERT INTO items (id) VALUES (9)", "query: alleen lezende statements zijn toegestaan"},
        {"UPDATE items SET name = 'x'", "query: alleen lezende statements zijn toegestaan"},
        {"DELETE FROM items", "query: alleen lezende statements zijn toegestaan"},
        {"DROP TABLE items", "query: alleen lezende statements zijn toegestaan"},
        {"CREATE TABLE t (a)", "query: alleen lezende statements zijn toegestaan"},
        {"PRAGMA user_version = 5", "query: alleen lezende statements zijn toegestaan"},
        {"SELECT 1; DROP TABLE items", "query: één statement per query"},
        {"ATTACH DATABASE '" + shell.dir + "other.db' AS other", "sqlite: not authorized"},
        {"SELEC 1", "sqlite: near \"SELEC\": syntax error"},
        {"SELECT nope FROM items", "sqlite: no such column: nope"},
    };
    for (const Case& c : refused) {
        HttpAnswer answer = query("shop", c.sql);
        EXPECT_EQ(answer.status, 400) << c.sql;
        EXPECT_EQ(error(answer), c.error) << c.sql;
    }
    // The file is unchanged byte for byte, and ATTACH created no other.db.
    EXPECT_EQ(readFile(file), before);
    EXPECT_FALSE(std::filesystem::exists(shell.dir + "other.db"));
    // A comment after the final semicolon does not count as a second statement.
    EXPECT_EQ(rows("SELECT count(*) AS n FROM items; -- trailing comment")[0]["n"], 3);
}

TEST_F(SqliteHttp, TenMillionRowsStopAtTheCapAndASlowQueryAtItsTimeLimit) {
    // The recursive CTE would count to ten million, but only the cap of 10000 rows comes back.
    const std::string tenMillion = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000000) SELECT i FROM n";
    Json capped = json(query("shop", tenMillion));
    EXPECT_EQ(capped["rows"].size(), 10000u);
    EXPECT_EQ(capped["rows"][9999]["i"], 10000);
    EXPECT_EQ(capped["truncated"], true);
    // An explicit limit of 20 cuts earlier and still reports truncation.
    Json preview = json(query("shop", tenMillion, Json::object(), {{"limit", 20}}));
    EXPECT_EQ(preview["rows"].size(), 20u);
    EXPECT_EQ(preview["truncated"], true);
    // Three rows under a limit of 3 are all there is, so nothing is truncated.
    EXPECT_EQ(json(query("shop", "SELECT id FROM items", Json::object(), {{"limit", 3}}))["truncated"], false);

    // A second name for the same file, with a 700 ms limit.
    ASSERT_EQ(addConnection({{"name", "slow"}, {"kind", "sqlite"}, {"path", file}, {"timeoutMs", 700}}).status, 200);
    // Without a WHERE the recursion never ends, so only the time limit stops it.
    const std::string endless = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT count(*) FROM n";
    HttpAnswer late;
    std::thread slow([&] { late = query("slow", endless); });
    // The 200 ms head start lets the query be running before the ping is sent.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(exchange("GET", "/api/ping").status, 200);  // answered while the query runs
    // 400 ms is below the roughly 500 ms the query still has before its limit, so the ping did not
    // wait for the query to end.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));
    slow.join();
    // The time limit answers 504, and its message names the connection's 700 ms.
    EXPECT_EQ(late.status, 504);
    EXPECT_EQ(error(late), "query: tijdslimiet van 700 ms overschreden");
}

TEST_F(SqliteHttp, BadRequestsAreRefusedAndTheShellStaysUp) {
    struct Case { std::string body; int status; std::string error; };
    // Empty and non-object bodies, a missing or blank connection and sql, a limit of 0, and an
    // unknown connection, which answers 404.
    const Case refused[] = {
        {"", 400, "query: body is geen JSON-object"},
        {"[1]", 400, "query: body is geen JSON-object"},
        {R"({"connection":"shop"})", 400, "query: connection en sql zijn verplicht"},
        {R"({"connection":"shop","sql":"  "})", 400, "query: connection en sql zijn verplicht"},
        {R"({"connection":"shop","sql":"SELECT 1","limit":0})", 400, "query: limit moet 1..10000 zijn"},
        {R"({"connection":"other","sql":"SELECT 1"})", 404, "query: onbekende verbinding 'other'"},
    };
    for (const Case& c : refused) {
        HttpAnswer answer = exchange("POST", "/api/query", c.body);
        EXPECT_EQ(answer.status, c.status) << c.body;
        EXPECT_EQ(error(answer), c.error) << c.body;
    }
    EXPECT_EQ(exchange("PUT", "/api/query").status, 405);
    std::filesystem::remove(file);  // the file went away after the connection was stored
    HttpAnswer missing = query("shop", "SELECT 1");
    // The connection is still known, so this answers 400 with SQLite's open error rather than 404.
    EXPECT_EQ(missing.status, 400);
    EXPECT_EQ(error(missing), "sqlite: unable to open database file");
    // The shell still answers after every refusal above.
    EXPECT_EQ(exchange("GET", "/api/ping").status, 200);
}

}  // namespace
