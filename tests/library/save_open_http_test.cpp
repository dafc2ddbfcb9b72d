// Save, download and last-opened over HTTP, and opening report files from the
// command line and through File > Import.
#include <sys/resource.h>

#include <csignal>

#include "library/library.h"
#include "library/library_shell.h"

namespace {

using SaveHttp = LibraryShell;

TEST_F(SaveHttp, SaveStoresTheBodyAsDocJson) {
    // The query key matches whatever its case, and any JSON value is accepted as the body, an
    // array here.
    HttpAnswer a = post("/api/save?Name=x", "[1,2]");
    EXPECT_ANSWER(a, 200, "{\"ok\":true,\"path\":\"" + datasets + "x.cvn\"}");
    EXPECT_EQ(readContainer(datasets + "x.cvn"), (ZipEntries{{"doc.json", "[1,2]"}}));
    EXPECT_EQ(waitForLine(shell, "status: Opgeslagen: "), "status: Opgeslagen: " + datasets + "x.cvn");
    // Over an existing report: replaced, with the time of the save.
    setOldTime(datasets + "x.cvn");
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_EQ(post("/api/save?name=x", deep).status, 200);
    EXPECT_EQ(readContainer(datasets + "x.cvn")[0].second, deep);
    // The time must be later than the setOldTime value of 10^18 ns, so a replaced report carries
    // the time of the save.
    EXPECT_GT(mtime(datasets + "x.cvn"), 1000000000LL * 1000000000LL);
}

TEST_F(SaveHttp, SaveRefusalsWriteNothing) {
    report("x", "{}");
    std::string before = readFile(datasets + "x.cvn");
    // Name problems and JSON problems are refused with 400. A string of kMaxDocJsonBytes plus its
    // two quotes exceeds the limit and answers 500.
    const struct { std::string query, body; int status; std::string message; } rows[] = {
        {"name=a..b", "{}", 400, "ongeldige naam"}, {"name=x", "", 400, "ongeldige naam"},
        {"", "{}", 400, "ongeldige naam"}, {"name=x%00y", "{}", 400, "ongeldige naam"},
        {"name=a%2Fb", "{}", 400, "ongeldige naam"}, {"name=con", "{}", 400, "ongeldige naam"},
        {"name=x", "{", 400, "ongeldige JSON"}, {"name=x", "{} x", 400, "ongeldige JSON"},
        {"name=x", std::string(100000, '['), 400, "ongeldige JSON"},
        {"name=x", "\"" + std::string(kMaxDocJsonBytes, 'a') + "\"", 500, "cannot write file"},
    };
    for (const auto& r : rows)
        EXPECT_ANSWER(post("/api/save?" + r.query, r.body), r.status, "{\"error\":\"" + r.message + "\"}");
    EXPECT_EQ(readFile(datasets + "x.cvn"), before);
    // datasets holds only x.cvn afterwards, so no refused save leaves a file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(datasets), {}), 1);
    // A refused save also raises no "Opgeslagen" status within 300 ms.
    EXPECT_EQ(waitForLine(shell, "status: Opgeslagen", 300), "");
}

TEST_F(SaveHttp, DownloadWritesTheBytes) {
    // An empty body writes an empty file, and a later download of the same name replaces the
    // bytes.
    EXPECT_ANSWER(post("/api/download?name=x.pdf", ""), 200, "{\"ok\":true,\"path\":\"" + datasets + "x.pdf\"}");
    EXPECT_EQ(readFile(datasets + "x.pdf"), "");
    EXPECT_EQ(waitForLine(shell, "status: Gedownload: "), "status: Gedownload: " + datasets + "x.pdf");
    // The seven bytes include NUL and 0xFF; the length is passed explicitly so the NUL is kept.
    std::string bytes("a,b\r\n\0\xFF", 7);
    EXPECT_EQ(post("/api/download?name=d.b.csv", bytes).status, 200);
    EXPECT_EQ(readFile(datasets + "d.b.csv"), bytes);
    EXPECT_EQ(post("/api/download?name=d.b.csv", "new").status, 200);
    EXPECT_EQ(readFile(datasets + "d.b.csv"), "new");
    // Upper-case extensions, other extensions, a bare extension, path separators, traversal, NUL
    // and an empty name are all refused.
    for (const char* name : {"x.PDF", "a.txt", ".pdf", "a%2Fb.pdf", "..%2F..%2Fx.pdf", "a%00.pdf", ""})
        EXPECT_ANSWER(post(std::string("/api/download?name=") + name, "x"), 400,
                      "{\"error\":\"ongeldige download-naam\"}");
    EXPECT_FALSE(exists(shell.dir + "x.pdf"));
}

// A download named like a library report puts the old report in the trash first, so
// a stray download can be undone with a restore.
TEST_F(SaveHttp, ADownloadOverALibraryReportTrashesItFirst) {
    report("invoice", "{\"v\":1}");
    EXPECT_EQ(post("/api/download?name=invoice.cvn", "\x01\x02\x03\x04\x05").status, 200);
    EXPECT_EQ(waitForLine(shell, "status: Gedownload: "),
              "status: Gedownload: " + datasets + "invoice.cvn (vorige versie in de prullenbak)");
    EXPECT_EQ(readFile(datasets + "invoice.cvn"), "\x01\x02\x03\x04\x05");
    EXPECT_EQ(readContainer(trash + "invoice.cvn"), (ZipEntries{{"doc.json", "{\"v\":1}"}}));
    // A second one would have to replace the trashed copy: refused, both files kept.
    EXPECT_ANSWER(post("/api/download?name=invoice.cvn", "again"), 409, "{\"error\":\"trash bevat al 'invoice'\"}");
    EXPECT_EQ(readFile(datasets + "invoice.cvn"), "\x01\x02\x03\x04\x05");
    // With invoice already in the trash, deleting the new invoice also conflicts.
    EXPECT_EQ(httpRequest(shell.port, "DELETE", "/api/reports/invoice").status, 409);
    // Other extensions and new names are written as before, with no trip to the trash.
    report("sheet", "{}");
    EXPECT_EQ(post("/api/download?name=sheet.xlsx", "x").status, 200);
    EXPECT_EQ(post("/api/download?name=fresh.cvn", "y").status, 200);
    // A library report with another extension or an unused name is never moved.
    EXPECT_FALSE(exists(trash + "sheet.cvn"));
    EXPECT_FALSE(exists(trash + "fresh.cvn"));
}

// A cross-site request cannot spend the report opened from the command line.
TEST(OpenAtStart, ACrossSiteRequestDoesNotTakeTheOpenedReport) {
    // Only Sec-Fetch-Site: same-origin is served. The two refused requests do not use up the
    // one-time hand-out, since the request after them still gets the report.
    std::string dir = makeTempDir();
    makeContainer(dir + "report.cvn", {{"doc.json", "{}"}});
    ShellProcess shell;
    ASSERT_TRUE(startShellIn(shell, dir, {dir + "report.cvn"}));
    for (const char* site : {"cross-site", "same-site"})
        EXPECT_EQ(httpRequest(shell.port, "GET", "/api/last-opened", "", {std::string("Sec-Fetch-Site: ") + site}).status, 403);
    EXPECT_ANSWER(httpRequest(shell.port, "GET", "/api/last-opened", "", {"Sec-Fetch-Site: same-origin"}), 200,
                  "{\"name\":\"report\",\"doc\":{}}");
    stopShell(shell);
}

// A write that stops short (the file-size limit here) answers 500 and leaves the
// old file whole, with no half-written file beside it: downloads, containers
// written by save, rename and duplicate alike.
TEST(SaveHttpLimits, AShortWriteLeavesNoPartialFile) {
    std::string dir = makeTempDir();
    // The shell is copied into the folder so it starts with this folder as its base.
    copyShellInto(dir);
    std::filesystem::create_directory(dir + "datasets");
    writeFile(dir + "datasets/old.csv", "old");
    // Hex digits deflate to about half, so this container is over the 1 MiB limit.
    std::string hex(4 << 20, '0');
    // A linear congruential sequence picks each digit from bits 16 to 19, so the text barely
    // compresses.
    for (size_t i = 0, x = 12345; i < hex.size(); ++i, x = x * 1103515245 + 12345) hex[i] = "0123456789abcdef"[(x >> 16) & 15];
    std::string doc = "{\"meta\":{\"name\":\"big\"},\"pad\":\"" + hex + "\"}";
    makeContainer(dir + "datasets/big.cvn", {{"doc.json", doc}});
    std::string container = readFile(dir + "datasets/big.cvn");
    rlimit saved;
    // The limit is lowered only around the start, so the child process inherits it and the test
    // process gets it back at once.
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    limited.rlim_cur = 1 << 20;
    // SIGXFSZ is ignored so that a write past the limit fails with an error instead of ending the
    // shell. The ignored disposition is inherited by the child at start.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limited);
    ShellProcess shell;
    bool started = startShellIn(shell, dir);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    ASSERT_TRUE(started);
    // 2 MiB is twice the 1 MiB limit, so each of these writes must stop short.
    std::string big(2 << 20, 'x');
    EXPECT_ANSWER(httpRequest(shell.port, "POST", "/api/download?name=old.csv", big), 500,
                  "{\"error\":\"cannot write file\"}");
    EXPECT_ANSWER(httpRequest(shell.port, "POST", "/api/download?name=new.pdf", big), 500,
                  "{\"error\":\"cannot write file\"}");
    for (const char* action : {"rename", "duplicate"})
        EXPECT_ANSWER(httpRequest(shell.port, "POST", std::string("/api/reports/big/") + action, "{\"name\":\"copy\"}"),
                      500, "{\"error\":\"cannot write file\"}");
    // Saving the same document again produces a container that is itself over the limit.
    EXPECT_ANSWER(httpRequest(shell.port, "POST", "/api/save?name=big", doc), 500, "{\"error\":\"cannot write file\"}");
    EXPECT_EQ(readFile(dir + "datasets/old.csv"), "old");
    EXPECT_EQ(readFile(dir + "datasets/big.cvn"), container);
    // Only old.csv and big.cvn remain, so no temporary file is left beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir + "datasets"), {}), 2);
    stopShell(shell);
}

TEST_F(SaveHttp, LastOpenedIsHandedOutOnce) {
    EXPECT_ANSWER(get("/api/last-opened"), 200, "{\"name\":null,\"doc\":null}");
    makeContainer(shell.dir + "first.cvn", {{"doc.json", "{\"n\":1}"}});
    makeContainer(shell.dir + "Say \"hi\".final.cvn", {{"doc.json", "{ \"n\" : 2 }"}});
    // A second import replaces the first, so only the last one is handed out. Its name is the file
    // name without ".cvn".
    for (const char* file : {"first.cvn", "Say \"hi\".final.cvn"}) {
        sendLine(shell, "choose " + shell.dir + file);
        sendLine(shell, "menu 15");
        EXPECT_EQ(waitForLine(shell, "status: Geopend: "), "status: Geopend: " + shell.dir + file);
    }
    EXPECT_EQ(waitForLine(shell, "script: "), "script: location.replace('/?open=1&embed=1')");
    // The quotes in the name are escaped, while doc.json is inserted as stored, spaces included.
    EXPECT_ANSWER(get("/api/last-opened"), 200, "{\"name\":\"Say \\\"hi\\\".final\",\"doc\":{ \"n\" : 2 }}");
    EXPECT_ANSWER(get("/api/last-opened"), 200, "{\"name\":null,\"doc\":null}");
}

TEST_F(SaveHttp, ImportRefusesWhatIsNoReport) {
    writeFile(shell.dir + "text.cvn", "not a zip");
    makeContainer(shell.dir + "array.cvn", {{"doc.json", "[1]"}});
    makeContainer(shell.dir + "broken.cvn", {{"doc.json", "{"}});
    makeContainer(shell.dir + "nodoc.cvn", {{"assets/x", "x"}});
    makeContainer(shell.dir + "noext", {{"doc.json", "{}"}});
    // A missing file and a container without doc.json fail the same way as a file that is no
    // container. An array and an unterminated object fail the object check instead.
    const struct { std::string file, status; } rows[] = {
        {"text.cvn", "Openen mislukt: geen geldige doc.json"}, {"nodoc.cvn", "Openen mislukt: geen geldige doc.json"},
        {"missing.cvn", "Openen mislukt: geen geldige doc.json"},
        {"array.cvn", "Openen mislukt: doc.json is geen JSON-object"},
        {"broken.cvn", "Openen mislukt: doc.json is geen JSON-object"},
    };
    for (const auto& r : rows) {
        sendLine(shell, "choose " + shell.dir + r.file);
        sendLine(shell, "menu 15");
        EXPECT_EQ(waitForLine(shell, "status: "), "status: " + r.status);
    }
    // A cancelled choice produces no status, no script and no hand-out.
    sendLine(shell, "choose");  // cancelled: nothing at all
    sendLine(shell, "menu 15");
    EXPECT_ANSWER(get("/api/last-opened"), 200, "{\"name\":null,\"doc\":null}");
    // A file with no extension is still imported when it holds a valid doc.json.
    sendLine(shell, "choose " + shell.dir + "noext");
    sendLine(shell, "menu 15");
    EXPECT_EQ(waitForLine(shell, "status: "), "status: Geopend: " + shell.dir + "noext");
    EXPECT_ANSWER(get("/api/last-opened"), 200, "{\"name\":\"noext\",\"doc\":{}}");
    EXPECT_EQ(waitForLine(shell, "script: "), "script: location.replace('/?open=1&embed=1')");
    // Only one reload script is expected: none arrives within 200 ms after the first.
    EXPECT_EQ(waitForLine(shell, "script: ", 200), "");
}

TEST(OpenAtStart, TheCommandLineReportIsOpened) {
    std::string dir = makeTempDir();
    // On the command line the extension matches in any case; ".CVN" is stripped and the name is
    // "report".
    makeContainer(dir + "report.CVN", {{"doc.json", "{\"meta\":{}}"}});
    ShellProcess shell;
    ASSERT_TRUE(startShellIn(shell, dir, {dir + "report.CVN"}));
    EXPECT_EQ(waitForLine(shell, "status: Geopend: "), "status: Geopend: " + dir + "report.CVN");
    EXPECT_ANSWER(httpRequest(shell.port, "GET", "/api/last-opened"), 200, "{\"name\":\"report\",\"doc\":{\"meta\":{}}}");
    stopShell(shell);
}

}  // namespace
