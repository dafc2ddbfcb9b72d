// `corvana render --refresh`: the invoice sample with its lines turned into a query on a SQLite
// file; with --refresh the printed lines come from the file, without it the stored rows print, and
// a connection this computer does not know keeps its dataset's stored rows with a warning.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "library/zip_fixtures.h"
#include "support/shell_process.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Three parent_path steps climb from this file through tests/sql and tests to the project root.
const std::string kInvoice =
    fs::path(__FILE__).parent_path().parent_path().parent_path().string() + "/frontend/templates/samples/invoice.cvn";

// Runs the copied executable with its output and errors in one file; answers the exit code.
int renderIn(const std::string& dir, const std::vector<std::string>& args, std::string& output) {
    pid_t pid = fork();
    if (pid == 0) {
        // The output file is truncated on each run, so it holds only this render's text.
        int out = open((dir + "output").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1), dup2(out, 2);
        // The copy of corvana in dir is run with "render" before the given arguments.
        std::vector<std::string> all = {dir + "corvana", "render"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // a.data() on a non-const string yields the writable char* that execv's argv needs.
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    output = readFile(dir + "output");
    // -1 when the child ended by a signal rather than an exit.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RenderRefresh, DatabaseDatasetsAreReadAgainOnlyWithRefresh) {
    std::string dir = makeTempDir();
    copyShellInto(dir);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir + "lines.db").c_str(), &db), SQLITE_OK);
    // Unit prices 10 and 99 fall on either side of the vatRate threshold that the dataset query
    // below uses.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE lines (invoiceNo TEXT, sku TEXT, description TEXT, qty INT, unitPrice REAL, discount REAL);"
                           "INSERT INTO lines VALUES ('F2025-0150', 'DB-1', 'Vulpen uit de database', 2, 10, 0);"
                           "INSERT INTO lines VALUES ('F2025-0150', 'DB-2', 'Te duur voor de drempel', 1, 99, 0);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // Only "lines" is known here, so the "elsewhere" connection of the other datasets is unknown.
    writeFile(dir + "connections.json",
              Json{{"connections", {{{"name", "lines"}, {"kind", "sqlite"}, {"path", dir + "lines.db"}}}}}.dump());

    Json doc;
    // Only doc.json is taken from the sample, and the new container holds nothing else.
    for (const auto& [name, bytes] : readContainer(kInvoice))
        if (name == "doc.json") doc = Json::parse(bytes);
    // invoiceLines reads the SQLite file with vatRate as its parameter; every other dataset points
    // at the unknown connection and so keeps its stored rows.
    for (Json& dataset : doc["datasets"]) {
        dataset["kind"] = "sql";
        dataset["source"] = dataset["id"] == "invoiceLines"
                                ? Json{{"kind", "sql"}, {"connection", "lines"}, {"params", {"vatRate"}},
                                       {"query", "SELECT * FROM lines WHERE unitPrice < :vatRate ORDER BY sku"}}
                                : Json{{"kind", "sql"}, {"connection", "elsewhere"}, {"query", "SELECT 1"}};
    }
    makeContainer(dir + "report.cvn", {{"doc.json", doc.dump()}});

    std::string output;
    // --refresh re-reads the database datasets, and the warning for the unknown connection is
    // still printed under --quiet.
    ASSERT_EQ(renderIn(dir, {dir + "report.cvn", "--refresh", "--quiet", "--html", dir + "fresh.html"}, output), 0) << output;
    EXPECT_NE(output.find("database connection 'elsewhere' is unknown here; 'Facturen' keeps its stored rows"), std::string::npos) << output;
    std::string fresh = readFile(dir + "fresh.html");
    EXPECT_NE(fresh.find("Vulpen uit de database"), std::string::npos);
    EXPECT_EQ(fresh.find("Te duur voor de drempel"), std::string::npos);  // 99 is not below the default 21
    // A stored invoice line is gone, replaced by the rows from the file.
    EXPECT_EQ(fresh.find("Bureaustoel Ergo Plus"), std::string::npos);
    EXPECT_NE(fresh.find("Architectenbureau Van der Meer"), std::string::npos);  // the stored invoices

    // vatRate=100 puts the 99 line under the threshold.
    ASSERT_EQ(renderIn(dir, {dir + "report.cvn", "--refresh", "--quiet", "--param", "vatRate=100", "--html", dir + "all.html"}, output), 0);
    EXPECT_NE(readFile(dir + "all.html").find("Te duur voor de drempel"), std::string::npos);

    // Without --refresh the stored lines print again.
    ASSERT_EQ(renderIn(dir, {dir + "report.cvn", "--quiet", "--html", dir + "stored.html"}, output), 0) << output;
    EXPECT_NE(readFile(dir + "stored.html").find("Bureaustoel Ergo Plus"), std::string::npos);

    std::filesystem::remove(dir + "lines.db");
    // With the file gone, a refresh fails with exit code 1 and an error that names the dataset and
    // carries SQLite's message.
    EXPECT_EQ(renderIn(dir, {dir + "report.cvn", "--refresh", "--quiet", "--html", dir + "x.html"}, output), 1);
    EXPECT_NE(output.find("Factuurregels: sqlite: unable to open database file"), std::string::npos) << output;
    removeTree(dir);
}

}  // namespace
