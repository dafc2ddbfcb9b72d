// Templates and CSV datasets over HTTP.
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "library/library.h"
#include "library/library_shell.h"

namespace {

using DataHttp = LibraryShell;

TEST_F(DataHttp, TemplatesAreListedAndFetched) {
    // A missing templates folder lists as [], not as an error.
    EXPECT_ANSWER(get("/api/templates"), 200, "[]");  // no templates folder at all
    std::filesystem::create_directory(templates);
    makeContainer(templates + "b.cvn", {{"doc.json", "{\"t\":1}"}});
    makeContainer(templates + "A.cvn", {{"assets/x", "x"}});
    HttpAnswer list = get("/api/templates");
    auto items = nlohmann::json::parse(list.body);
    ASSERT_EQ(items.size(), 2u);
    // A sorts before b even though b was created first, and the id is the file name without .cvn.
    EXPECT_EQ(items[0]["id"], "A");
    EXPECT_EQ(items[1]["sizeBytes"], std::filesystem::file_size(templates + "b.cvn"));
    EXPECT_ANSWER(get("/api/templates/b"), 200, "{\"t\":1}");
    // A is listed but has no doc.json, so fetching it is a 404. The error shows the id with %2F
    // decoded, so the traversal attempt is refused after decoding.
    for (const char* id : {"A", "missing", "..%2Fdatasets%2Fx", ""}) {
        std::string shown = id == std::string("..%2Fdatasets%2Fx") ? "../datasets/x" : id;
        EXPECT_ANSWER(get(std::string("/api/templates/") + id), 404, "{\"error\":\"onbekende template '" + shown + "'\"}");
    }
}

TEST_F(DataHttp, DatasetsAreStringTables) {
    EXPECT_ANSWER(get("/api/datasets"), 200, "[]");
    // This one file covers several cases: a BOM, a repeated "id" header, a quoted comma, a blank
    // line, a short row, an extra field, a lone CR, a doubled quote and an invalid byte \xFF.
    writeFile(datasets + "d.csv", "\xEF\xBB\xBFid,name,id\r\n1,\"Smith, J\"\r\n\r\n2\n3,x,4,extra\r\"a\"\"b\",\xFF\n");
    writeFile(datasets + "empty.csv", "");
    writeFile(datasets + "head.csv", "a,b\n\n\n");
    std::filesystem::create_directory(datasets + "dir.csv");
    report("r", "{}");
    EXPECT_ANSWER(get("/api/datasets/head"), 200,
                  "{\"id\":\"head\",\"name\":\"head.csv\",\"rowCount\":0,\"fields\":[{\"id\":\"a\",\"label\":\"a\","
                  "\"type\":\"string\"},{\"id\":\"b\",\"label\":\"b\",\"type\":\"string\"}],\"rows\":[]}");
    auto d = nlohmann::json::parse(get("/api/datasets/d").body);
    // 4 rows: blank lines are skipped. The BOM stays in the first field's id, so "\xEF\xBB\xBFid"
    // and "id" are separate keys.
    EXPECT_EQ(d["rowCount"], 4);
    EXPECT_EQ(d["fields"].size(), 3u);
    EXPECT_EQ(d["fields"][0]["id"], "\xEF\xBB\xBFid");
    // Short rows are padded with "", the extra field "extra" is dropped, and \xFF becomes U+FFFD
    // (EF BF BD).
    EXPECT_EQ(d["rows"], nlohmann::json::parse(
                             "[{\"\xEF\xBB\xBFid\":\"1\",\"name\":\"Smith, J\",\"id\":\"\"},"
                             "{\"\xEF\xBB\xBFid\":\"2\",\"name\":\"\",\"id\":\"\"},"
                             "{\"\xEF\xBB\xBFid\":\"3\",\"name\":\"x\",\"id\":\"4\"},"
                             "{\"\xEF\xBB\xBFid\":\"a\\\"b\",\"name\":\"\xEF\xBF\xBD\",\"id\":\"\"}]"));
    // Each list entry is the dataset's own answer without "rows", sorted by id. The directory
    // dir.csv and the report r are left out.
    EXPECT_ANSWER(get("/api/datasets"), 200,
                  "[" + get("/api/datasets/d").body.substr(0, get("/api/datasets/d").body.find(",\"rows\"")) + "}," +
                      "{\"id\":\"empty\",\"name\":\"empty.csv\",\"rowCount\":0,\"fields\":[]}," +
                      get("/api/datasets/head").body.substr(0, get("/api/datasets/head").body.find(",\"rows\"")) + "}]");
    // Each of these ids is refused. "a..b" contains dots, "dir" names a directory, and "r" is not
    // a dataset.
    for (const char* id : {"missing", "a..b", "dir", "r", "..%2Fsettings"}) {
        std::string shown = id == std::string("..%2Fsettings") ? "../settings" : id;
        EXPECT_ANSWER(get(std::string("/api/datasets/") + id), 404, "{\"error\":\"onbekende dataset '" + shown + "'\"}");
    }
}

TEST_F(DataHttp, DuplicateColumnsKeepTheLaterValue) {
    writeFile(datasets + "dup.csv", "a,b,a\n1,2,3\n");
    // Both a columns stay in fields, but the row object has one key a holding the later value 3,
    // and a keeps its place before b.
    EXPECT_ANSWER(get("/api/datasets/dup"), 200,
                  "{\"id\":\"dup\",\"name\":\"dup.csv\",\"rowCount\":1,\"fields\":[{\"id\":\"a\",\"label\":\"a\","
                  "\"type\":\"string\"},{\"id\":\"b\",\"label\":\"b\",\"type\":\"string\"},{\"id\":\"a\",\"label\":\"a\","
                  "\"type\":\"string\"}],\"rows\":[{\"a\":\"3\",\"b\":\"2\"}]}");
}

// Large files: the list reads only a bounded first line and streams the count; a
// dataset above 64 MiB is refused instead of being answered.
TEST_F(DataHttp, LargeFilesAreBounded) {
    std::string rows;
    for (int i = 0; i < 20000; ++i) rows += std::to_string(i) + (i % 3 ? ",x\r\n" : ",y\n");
    writeFile(datasets + "many.csv", "n,v\r\n" + rows);
    // A header line one byte over kMaxCsvHeaderBytes leaves wide out of the list, yet fetching it
    // still answers 200.
    writeFile(datasets + "wide.csv", std::string(kMaxCsvHeaderBytes + 1, 'h') + "\n1\n");
    {
        std::ofstream huge(datasets + "huge.csv", std::ios::binary);
        huge << "a,b\n";
        std::string line(1023, 'z');
        line += '\n';
        // The 4-byte header plus 65536 lines of 1024 bytes gives kMaxDatasetBytes + 4 bytes, just
        // over the limit.
        for (int64_t written = 4; written <= kMaxDatasetBytes; written += 1024) huge << line;
    }
    auto list = nlohmann::json::parse(get("/api/datasets").body);
    ASSERT_EQ(list.size(), 2u) << "a first line over 1 MiB leaves the file out";
    EXPECT_EQ(list[0]["id"], "huge");
    // The list still counts huge (65536 rows) while a direct fetch gives 413.
    EXPECT_EQ(list[0]["rowCount"], 65536);
    EXPECT_EQ(list[1]["id"], "many");
    EXPECT_EQ(list[1]["rowCount"], 20000);
    EXPECT_ANSWER(get("/api/datasets/huge"), 413, "{\"error\":\"dataset te groot (max 64 MiB)\"}");
    auto many = nlohmann::json::parse(get("/api/datasets/many").body);
    EXPECT_EQ(many["rows"].size(), 20000u);
    // 19999 % 3 is 1, so the last row ends in ",x\r\n".
    EXPECT_EQ(many["rows"][19999], nlohmann::json::parse("{\"n\":\"19999\",\"v\":\"x\"}"));
    EXPECT_EQ(get("/api/datasets/wide").status, 200);
}

// A dataset of many read blocks is answered from its file as the socket drains: lines whose
// CR LF or multi-byte characters fall on a block's edge come out whole, the announced length
// is the body's, and ping is answered while a reader that has not finished holds the answer.
TEST_F(DataHttp, LargeDatasetStreamsWhileTheShellAnswers) {
    // Names contain é (C3 A9) with 0 to 36 extra x's, so multi-byte characters and line ends fall
    // at shifting offsets. Every fifth note is the invalid byte, which comes back as U+FFFD.
    auto name = [](int i) { return "n\xC3\xA9" + std::string(static_cast<size_t>(i % 37), 'x'); };
    auto note = [](int i) { return i % 5 ? std::string("a,\"b\"") : std::string("\xEF\xBF\xBD"); };
    std::string text = "id,name,note\r\n";
    int rows = 0;
    // Rows are added until the text reaches 8 MiB, and lines alternate between LF and CR LF.
    for (; text.size() < 8 * 1024 * 1024; ++rows)
        text += std::to_string(rows) + "," + name(rows) + (rows % 5 ? ",\"a,\"\"b\"\"\"" : ",\xFF") + (rows % 2 ? "\r\n" : "\n");
    writeFile(datasets + "big.csv", text);

    // A raw socket is used so the reader can stop after one read and leave the answer unfinished.
    int reader = connectTo(shell.port);
    ASSERT_GE(reader, 0);
    std::string request = "GET /api/datasets/big HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    ASSERT_EQ(write(reader, request.data(), request.size()), static_cast<ssize_t>(request.size()));
    std::string raw(65536, '\0');
    ssize_t first = read(reader, raw.data(), raw.size());  // the rest is left waiting meanwhile
    ASSERT_GT(first, 0);
    raw.resize(static_cast<size_t>(first));
    // Ping must be answered while the big answer is still waiting on the first socket.
    EXPECT_EQ(get("/api/ping").status, 200);

    char block[65536];
    // Reads until read returns 0 or fails.
    for (ssize_t n; (n = read(reader, block, sizeof block)) > 0;) raw.append(block, static_cast<size_t>(n));
    close(reader);
    HttpAnswer answer = parseAnswer(raw);
    ASSERT_EQ(answer.status, 200) << answer.head;
    // The length announced in the header must match the bytes actually streamed.
    EXPECT_EQ(answer.headers["content-length"], std::to_string(answer.body.size()));
    auto d = nlohmann::json::parse(answer.body);
    EXPECT_EQ(d["rowCount"], rows);
    ASSERT_EQ(d["rows"].size(), static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        const auto& row = d["rows"][static_cast<size_t>(i)];
        // FAIL stops at the first bad row instead of reporting every later one.
        if (row["id"] != std::to_string(i) || row["name"] != name(i) || row["note"] != note(i))
            FAIL() << "row " << i << ": " << row.dump();
    }
}

}  // namespace
