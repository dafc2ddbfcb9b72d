// The reports endpoints over HTTP against real containers: list order, fetch,
// trash moves, rename and duplicate, with every refusal leaving the files alone.
#include "library/library_shell.h"

#include <nlohmann/json.hpp>

namespace {

using ReportsHttp = LibraryShell;

// The ids are sorted by file name including ".cvn", in UTF-16 units. So "a b.cvn" (space, 0x20)
// comes before "a.cvn" (dot, 0x2E), and "B" comes before both. The directory dir.cvn, data.csv and
// upper.CVN are not listed.
TEST_F(ReportsHttp, ListsContainerFilesInUtf16Order) {
    EXPECT_ANSWER(get("/api/reports"), 200, "[]");
    for (const char* id : {"a", "B", "a b", "\xEF\xBC\xA1", "\xF0\x9F\x98\x80", "z\xFF"}) report(id, "{}");
    std::filesystem::create_directory(datasets + "dir.cvn");
    writeFile(datasets + "data.csv", "a\n");
    writeFile(datasets + "upper.CVN", "x");
    setOldTime(datasets + "a.cvn");
    HttpAnswer a = get("/api/reports");
    EXPECT_EQ(a.status, 200);
    // The JSON answer carries an explicit UTF-8 charset.
    EXPECT_EQ(a.headers["content-type"], "application/json; charset=utf-8");
    auto list = nlohmann::json::parse(a.body);
    std::vector<std::string> ids;
    for (auto& item : list) ids.push_back(item["id"]);
    // A surrogate pair (U+1F600) sorts before U+FF21 in UTF-16, unlike in UTF-8.
    // A name that is no UTF-8 still lists as valid JSON.
    EXPECT_EQ(ids, (std::vector<std::string>{"B", "a b", "a", "z\xEF\xBF\xBD", "\xF0\x9F\x98\x80", "\xEF\xBC\xA1"}));
    // sizeBytes is the container's size on disk; modifiedAt comes from the setOldTime value.
    std::string size = std::to_string(std::filesystem::file_size(datasets + "a.cvn"));
    EXPECT_NE(a.body.find("{\"id\":\"a\",\"name\":\"a\",\"modifiedAt\":\"2001-09-09T01:46:40Z\",\"sizeBytes\":" + size + "}"),
              std::string::npos) << a.body;
}

TEST_F(ReportsHttp, FetchesDocJsonAsStored) {
    // doc.json is not validated on fetch, so invalid JSON comes back verbatim.
    report("r", "{ \"not\" : checked");
    makeContainer(datasets + "empty.cvn", {{"doc.json", ""}});
    writeFile(datasets + "text.cvn", "plain text");
    makeContainer(shell.dir + "outside.cvn", {{"doc.json", "{}"}});
    EXPECT_ANSWER(get("/api/reports/r"), 200, "{ \"not\" : checked");
    // A large doc.json is moved into the answer rather than copied; it arrives whole, framed by its length.
    std::string large = "{\"t\":\"" + std::string(3 * 1024 * 1024, 'q') + "\"}";
    report("large", large);
    HttpAnswer fetched = get("/api/reports/large");
    EXPECT_EQ(fetched.headers["content-length"], std::to_string(large.size()));
    EXPECT_TRUE(fetched.body == large) << fetched.body.size() << " bytes";
    const struct { std::string target, id; } refused[] = {
        {"/api/reports/", ""}, {"/api/reports/missing", "missing"}, {"/api/reports/empty", "empty"},
        {"/api/reports/text", "text"}, {"/api/reports/a%2Fb", "a/b"}, {"/api/reports/..%2Foutside", "../outside"},
        {"/api/reports/%2E%2E%5Coutside", "..\\\\outside"}, {"/api/reports/r%00", "r\\u0000"},
    };
    for (const auto& r : refused)
        EXPECT_ANSWER(get(r.target), 404, "{\"error\":\"onbekend rapport '" + r.id + "'\"}");
}

// Moving to the trash and back keeps both the bytes and the modification time, which a copy
// followed by a write would not.
TEST_F(ReportsHttp, TrashMovesKeepTheFileAndItsTime) {
    report("r", "{\"meta\":{}}");
    setOldTime(datasets + "r.cvn");
    std::string bytes = readFile(datasets + "r.cvn");
    long long time = mtime(datasets + "r.cvn");
    EXPECT_ANSWER(httpRequest(shell.port, "DELETE", "/api/reports/r"), 200, "{\"ok\":true}");
    EXPECT_FALSE(exists(datasets + "r.cvn"));
    EXPECT_EQ(readFile(trash + "r.cvn"), bytes);
    EXPECT_EQ(mtime(trash + "r.cvn"), time);
    EXPECT_ANSWER(get("/api/reports"), 200, "[]");  // the trash is never listed
    EXPECT_ANSWER(post("/api/reports/r/restore"), 200, "{\"ok\":true}");
    EXPECT_EQ(readFile(datasets + "r.cvn"), bytes);
    EXPECT_EQ(mtime(datasets + "r.cvn"), time);

    // The same id in both places: neither move replaces the other file.
    EXPECT_ANSWER(httpRequest(shell.port, "DELETE", "/api/reports/r"), 200, "{\"ok\":true}");
    report("r", "{\"second\":1}");
    EXPECT_ANSWER(httpRequest(shell.port, "DELETE", "/api/reports/r"), 409, "{\"error\":\"trash bevat al 'r'\"}");
    EXPECT_ANSWER(post("/api/reports/r/restore"), 409, "{\"error\":\"stem 'r' is bezet\"}");
    EXPECT_EQ(readFile(trash + "r.cvn"), bytes);
    EXPECT_EQ(readContainer(datasets + "r.cvn")[0].second, "{\"second\":1}");

    EXPECT_ANSWER(httpRequest(shell.port, "DELETE", "/api/reports/x"), 404, "{\"error\":\"onbekend rapport 'x'\"}");
    // A path with two segments after /api/reports/ is treated as the id "a/b", not as an action.
    EXPECT_ANSWER(httpRequest(shell.port, "DELETE", "/api/reports/a/b"), 404,
                  "{\"error\":\"onbekend rapport 'a/b'\"}");
    EXPECT_ANSWER(post("/api/reports/x/restore"), 404, "{\"error\":\"trash bevat 'x' niet\"}");
    EXPECT_ANSWER(post("/api/reports/..%2Fr/restore"), 404, "{\"error\":\"trash bevat '../r' niet\"}");
    // An unknown action name falls through to the generic unknown-endpoint answer.
    EXPECT_ANSWER(post("/api/reports/r/archive"), 404, "{\"error\":\"unknown api endpoint\"}");
}

TEST_F(ReportsHttp, RenameRewritesMetaNameAndKeepsTheTime) {
    // Only meta.name changes in doc.json; the other members and their order stay.
    makeContainer(datasets + "a.cvn", {{"doc.json", "{\"meta\":{\"name\":\"a\",\"x\":1},\"z\":[1,2]}"},
                                       {"assets/img.png", "png"}});
    setOldTime(datasets + "a.cvn");
    long long time = mtime(datasets + "a.cvn");
    HttpAnswer a = post("/api/reports/a/rename", "{\"name\":\"b\"}");
    EXPECT_EQ(a.status, 200);
    // The prefix is checked with rfind at position 0, because sizeBytes changes when the container
    // is rewritten.
    EXPECT_EQ(a.body.rfind("{\"id\":\"b\",\"name\":\"b\",\"modifiedAt\":\"2001-09-09T01:46:40Z\",\"sizeBytes\":", 0), 0u)
        << a.body;
    EXPECT_FALSE(exists(datasets + "a.cvn"));
    // The rewritten container holds only doc.json; the assets/img.png entry is not carried over.
    EXPECT_EQ(readContainer(datasets + "b.cvn"), (ZipEntries{{"doc.json", "{\"meta\":{\"name\":\"b\",\"x\":1},\"z\":[1,2]}"}}));
    EXPECT_EQ(mtime(datasets + "b.cvn"), time);
    // To the same name: rewritten in place, time kept.
    EXPECT_EQ(post("/api/reports/b/rename", "{\"name\":\"b\"}").status, 200);
    EXPECT_EQ(mtime(datasets + "b.cvn"), time);
}

// When doc.json is no JSON object, or meta.name is not a string, the copy keeps the document
// unchanged and the source stays as it was.
TEST_F(ReportsHttp, DuplicateCopiesWhatIsNoDocumentUnchanged) {
    report("a", "abc");
    report("n", "{\"meta\":{\"name\":5}}");
    EXPECT_EQ(post("/api/reports/a/duplicate", "{\"name\":\"c\"}").status, 200);
    EXPECT_EQ(readContainer(datasets + "c.cvn")[0].second, "abc");
    EXPECT_EQ(readContainer(datasets + "a.cvn")[0].second, "abc");
    EXPECT_EQ(post("/api/reports/n/duplicate", "{\"name\":\"m\"}").status, 200);
    EXPECT_EQ(readContainer(datasets + "m.cvn")[0].second, "{\"meta\":{\"name\":5}}");
}

// A document of 200,000 members is duplicated with its member order kept and only
// meta.name changed.
TEST_F(ReportsHttp, DuplicateOfAManyMemberDocumentKeepsItsOrder) {
    std::string members;
    // The keys are written in descending order, so any sorting of members would show in the
    // comparison.
    for (int i = 199999; i >= 0; --i) members += ",\"k" + std::to_string(i) + "\":" + std::to_string(i);
    report("big", "{\"meta\":{\"name\":\"big\",\"x\":1}" + members + "}");
    EXPECT_EQ(post("/api/reports/big/duplicate", "{\"name\":\"copy\"}").status, 200);
    EXPECT_EQ(readContainer(datasets + "copy.cvn")[0].second, "{\"meta\":{\"name\":\"copy\",\"x\":1}" + members + "}");
}

// Every refusal must leave both containers byte-identical and no third file in datasets.
TEST_F(ReportsHttp, RenameAndDuplicateRefusalsChangeNothing) {
    report("a", "{\"meta\":{\"name\":\"a\"}}");
    report("b", "{}");
    auto before = [&] { return readFile(datasets + "a.cvn") + readFile(datasets + "b.cvn"); };
    std::string files = before();
    const std::string deep = "{\"name\":" + std::string(100000, '[') + "}";
    for (const char* action : {"rename", "duplicate"}) {
        std::string base = std::string("/api/reports/a/") + action;
        // The name is checked before the report is looked up: zz with name "x" answers 404, but zz
        // with an empty name answers 400. A nested name 100000 brackets deep and an escaped NUL
        // are refused as invalid names.
        const struct { std::string target, body; int status; std::string message; } rows[] = {
            {base, "", 400, "ongeldige naam"}, {base, "not json", 400, "ongeldige naam"},
            {base, "[\"b\"]", 400, "ongeldige naam"}, {base, "{\"name\":5}", 400, "ongeldige naam"},
            {base, "{\"name\":\"a..b\"}", 400, "ongeldige naam"}, {base, deep, 400, "ongeldige naam"},
            {base, "{\"name\":\"x\\u0000y\"}", 400, "ongeldige naam"},
            {std::string("/api/reports/zz/") + action, "{\"name\":\"x\"}", 404, "onbekend rapport 'zz'"},
            {std::string("/api/reports/zz/") + action, "{\"name\":\"\"}", 400, "ongeldige naam"},
            {base, "{\"name\":\"b\"}", 409, "stem 'b' is bezet"},
        };
        for (const auto& r : rows)
            EXPECT_ANSWER(post(r.target, r.body), r.status, "{\"error\":\"" + r.message + "\"}");
    }
    // A duplicate onto its own name is refused, whereas a rename to the same name succeeds and
    // rewrites in place.
    EXPECT_ANSWER(post("/api/reports/a/duplicate", "{\"name\":\"a\"}"), 409, "{\"error\":\"stem 'a' is bezet\"}");
    EXPECT_EQ(before(), files);
    // Exactly two entries: a.cvn and b.cvn, with no temporary file left over.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(datasets), {}), 2);
}

}  // namespace
