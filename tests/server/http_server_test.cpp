// The loopback server seen from outside: raw HTTP against the built shell running
// headless in a temporary folder. Malformed input must get its answer or a clean
// close, and the server must keep answering afterwards.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>

#include "server/embedded_files.h"
#include "support/shell_process.h"

namespace {

// Every HttpServer test shares one shell, started in SetUpTestSuite and stopped in
// TearDownTestSuite. Connections a test leaves behind, and anything it breaks, are seen by the
// tests that run after it.
class HttpServer : public ::testing::Test {
protected:
    static ShellProcess shell;
    static void SetUpTestSuite() { ASSERT_TRUE(startShell(shell)); }
    static void TearDownTestSuite() { EXPECT_EQ(stopShell(shell), 0); }
    static std::string host() { return "Host: 127.0.0.1:" + std::to_string(shell.port); }
    // Sends the bytes unchanged, so malformed requests reach the server exactly as written, then
    // parses whatever comes back.
    static HttpAnswer exchange(const std::string& raw) { return parseAnswer(rawExchange(shell.port, raw)); }
    // Checks the exact ping body. Tests run it after hostile input to show the server still
    // answers normally.
    static void expectPingAnswers() {
        HttpAnswer a = httpRequest(shell.port, "GET", "/api/ping");
        ASSERT_EQ(a.status, 200);
        EXPECT_EQ(a.body, "{\"ok\":true,\"app\":\"Corvana\",\"version\":\"1.0.1\"}");
    }
};
// A static data member needs this definition outside the class.
ShellProcess HttpServer::shell;

// Searches the build's embedded-file table for the path and returns its bytes. A path that is not
// in the table yields a marker text, so a comparison against it fails and the message shows why.
std::string embeddedBytes(const std::string& path) {
    for (size_t i = 0; i < kEmbeddedFileCount; ++i)
        if (path == kEmbeddedFiles[i].path)
            return std::string(reinterpret_cast<const char*>(kEmbeddedFiles[i].bytes), kEmbeddedFiles[i].size);
    return "(not embedded)";
}

// Reads until the peer closes. SO_RCVTIMEO makes recv return -1 after 5 seconds without data, so a
// server that keeps the connection open cannot hang the test.
std::string readAll(int fd) {
    std::string out;
    char buf[65536];
    timeval tv{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    for (ssize_t n; (n = recv(fd, buf, sizeof buf, 0)) > 0;) out.append(buf, static_cast<size_t>(n));
    return out;
}

// An HTTP/1.0 request still gets an HTTP/1.1 status line. The answer is compared byte for byte,
// covering header order, a Content-Length of 32 equal to the JSON body's length, no-store and
// Connection: close.
TEST_F(HttpServer, FramesEveryAnswerTheSameWay) {
    std::string raw = rawExchange(shell.port, "GET /api/nothing HTTP/1.0\r\n" + host() + "\r\n\r\n");
    EXPECT_EQ(raw,
              "HTTP/1.1 404 Not Found\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: 32\r\n"
              "Cache-Control: no-store\r\nConnection: close\r\n\r\n{\"error\":\"unknown api endpoint\"}");
}

TEST_F(HttpServer, GatekeepingAndRouting) {
    std::string port = std::to_string(shell.port);
    const struct {
        std::string request;
        int status;
        std::string body;
    } rows[] = {
        {"GET /api/ping HTTP/1.1\r\nHost: LOCALHOST:" + port + "\r\n\r\n", 200, ""},
        {"GET /api/ping HTTP/1.1\r\nHost: localhost\r\n\r\n", 200, ""},
        {"GET /api/ping HTTP/1.1\r\nHost: 127.0.0.1:1\r\n\r\n", 403, "{\"error\":\"forbidden\"}"},
        {"GET /api/ping HTTP/1.1\r\nHost: 127.0.0.2:" + port + "\r\n\r\n", 403, "{\"error\":\"forbidden\"}"},
        {"GET /api/ping HTTP/1.1\r\n\r\n", 403, "{\"error\":\"forbidden\"}"},
        {"GET /api/ping HTTP/1.1\r\nHost: localhost\r\nOrigin: http://evil.example\r\n\r\n", 200, ""},
        {"POST /api/save HTTP/1.1\r\nHost: localhost\r\nOrigin: null\r\n\r\n", 403, "{\"error\":\"forbidden\"}"},
        {"POST /api/save HTTP/1.1\r\nHost: localhost\r\nOrigin: http://127.0.0.1:1\r\n\r\n", 403,
         "{\"error\":\"forbidden\"}"},
        {"DELETE /api/reports/x HTTP/1.1\r\nHost: localhost\r\nOrigin: http://evil.example\r\n\r\n", 403,
         "{\"error\":\"forbidden\"}"},
        {"PUT /api/save HTTP/1.1\r\nHost: localhost\r\n\r\n", 405, "{\"error\":\"methode niet toegestaan\"}"},
        {"DELETE /api/reports HTTP/1.1\r\nHost: localhost\r\n\r\n", 405, "{\"error\":\"methode niet toegestaan\"}"},
        {"PUT /api/job HTTP/1.1\r\nHost: localhost\r\n\r\n", 405, "{\"error\":\"methode niet toegestaan\"}"},
        {"GET /api/job/ack HTTP/1.1\r\nHost: localhost\r\n\r\n", 405, "{\"error\":\"methode niet toegestaan\"}"},
        {"DELETE /api/prefs HTTP/1.1\r\nHost: localhost\r\n\r\n", 405, "{\"error\":\"methode niet toegestaan\"}"},
        {"GET /api/ HTTP/1.1\r\nHost: localhost\r\n\r\n", 404, "{\"error\":\"unknown api endpoint\"}"},
        {"GET /api/pingx HTTP/1.1\r\nHost: localhost\r\n\r\n", 404, "{\"error\":\"unknown api endpoint\"}"},
        {"get /api/ping HTTP/1.1\r\nHost: localhost\r\n\r\n", 200, ""},
        {"get / HTTP/1.1\r\nHost: localhost\r\n\r\n", 405, "{\"error\":\"GET only\"}"},
        {"HEAD / HTTP/1.1\r\nHost: localhost\r\n\r\n", 405, "{\"error\":\"GET only\"}"},
        {"GET /API/ping HTTP/1.1\r\nHost: localhost\r\n\r\n", 404, "<h1>404</h1><p>/API/ping</p>"},
        {"GET /api/p%69ng HTTP/1.1\r\nHost: localhost\r\n\r\n", 200, ""},
        {"GET /api/ping%2 HTTP/1.1\r\nHost: localhost\r\n\r\n", 200, ""},
        {"GET /api/ping?x=%zz HTTP/1.1\r\nHost: localhost\r\n\r\n", 200, ""},
        // A browser's word on where a call comes from: other sites (other ports of this
        // host included) reach no API; the page itself and programs without the header do.
        {"GET /api/ping HTTP/1.1\r\nHost: localhost\r\nSec-Fetch-Site: cross-site\r\n\r\n", 403, "{\"error\":\"forbidden\"}"},
        {"GET /api/last-opened HTTP/1.1\r\nHost: localhost\r\nsec-fetch-site: Same-Site\r\n\r\n", 403,
         "{\"error\":\"forbidden\"}"},
        {"POST /api/state HTTP/1.1\r\nHost: localhost\r\nSec-Fetch-Site: cross-site\r\nContent-Length: 100000\r\n\r\n", 403,
         "{\"error\":\"forbidden\"}"},
        {"GET /api/ping HTTP/1.1\r\nHost: localhost\r\nSec-Fetch-Site: same-origin\r\n\r\n", 200, ""},
        {"GET /api/ping HTTP/1.1\r\nHost: localhost\r\nSec-Fetch-Site: none\r\n\r\n", 200, ""},
        {"GET /api/ping HTTP/1.1\r\nHost: localhost\r\nSec-Fetch-Mode: no-cors\r\n\r\n", 200, ""},
        {"GET / HTTP/1.1\r\nHost: localhost\r\nSec-Fetch-Site: cross-site\r\n\r\n", 200, ""},
    };
    // Each row runs on a fresh connection. An empty expected body means only the status is
    // checked.
    for (const auto& r : rows) {
        HttpAnswer a = exchange(r.request);
        EXPECT_EQ(a.status, r.status) << r.request;
        if (!r.body.empty()) EXPECT_EQ(a.body, r.body) << r.request;
    }
}

TEST_F(HttpServer, ServesTheEmbeddedFrontEnd) {
    HttpAnswer index = httpRequest(shell.port, "GET", "/");
    ASSERT_EQ(index.status, 200);
    EXPECT_EQ(index.headers["content-type"], "text/html; charset=utf-8");
    EXPECT_EQ(httpRequest(shell.port, "GET", "/?embed=1").body, index.body);
    // Two spaces leave the request target empty, and the answer is still the index page.
    EXPECT_EQ(exchange("GET  HTTP/1.1\r\n" + host() + "\r\n\r\n").body, index.body);

    std::smatch m;
    ASSERT_TRUE(std::regex_search(index.body, m, std::regex("src=\"(/assets/[^\"]+\\.js)\"")));
    std::string bundle = m[1];
    std::string mixed = bundle;
    // Asks for the bundle's path in upper case. A 200 carrying the original bytes shows that asset
    // lookup ignores case.
    for (auto& ch : mixed) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    HttpAnswer js = httpRequest(shell.port, "GET", mixed);
    ASSERT_EQ(js.status, 200);
    EXPECT_EQ(js.headers["content-type"], "text/javascript; charset=utf-8");
    EXPECT_EQ(js.body, embeddedBytes(bundle)) << "the bytes of the build's own asset table";

    // Paths climbing upward with .. are refused whether written plainly, percent-encoded or at the
    // end of the path. An unknown path gets a 404 page that echoes the path with <, >, quotes and
    // & escaped.
    const struct { const char* target; int status; const char* body; } rows[] = {
        {"/../etc/passwd", 403, "403"}, {"/%2e%2e/x", 403, "403"}, {"/a/..", 403, "403"},
        {"/viewer", 404, "<h1>404</h1><p>/viewer</p>"},
        {"/<b>\"x'&", 404, "<h1>404</h1><p>/&lt;b&gt;&quot;x&#39;&amp;</p>"},
    };
    for (const auto& r : rows) {
        HttpAnswer a = httpRequest(shell.port, "GET", r.target);
        EXPECT_EQ(a.status, r.status) << r.target;
        EXPECT_EQ(a.body, r.body) << r.target;
    }
    EXPECT_EQ(httpRequest(shell.port, "GET", "/<b>").headers["content-type"], "text/html; charset=utf-8");
}

TEST_F(HttpServer, AssemblesSplitAndInterleavedRequests) {
    // A body that arrives in pieces is dispatched once, after its last byte.
    int a = connectTo(shell.port), b = connectTo(shell.port);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    // The request is about 20 kB sent in 7000-byte steps, which makes three sends. The short ping
    // goes out whole in the first step.
    std::string bodyA(20000, 'x');
    std::string reqA = "POST /api/nothing HTTP/1.1\r\n" + host() + "\r\nContent-Length: 20000\r\n\r\n" + bodyA;
    std::string reqB = "GET /api/ping HTTP/1.1\r\n" + host() + "\r\n\r\n";
    for (size_t i = 0; i < reqA.size() || i < reqB.size(); i += 7000) {
        if (i < reqA.size()) send(a, reqA.data() + i, std::min<size_t>(7000, reqA.size() - i), 0);
        if (i < reqB.size()) send(b, reqB.data() + i, std::min<size_t>(7000, reqB.size() - i), 0);
        // Spaces the pieces 20 ms apart so they are less likely to reach the server together.
        usleep(20000);
    }
    // The POST to an unknown API path is answered only after its full body arrives, and it does
    // not hold up the ping on the other connection.
    EXPECT_EQ(parseAnswer(readAll(a)).status, 404);
    EXPECT_EQ(parseAnswer(readAll(b)).status, 200);
    close(a);
    close(b);

    // Every prefix of a request stays unanswered; the full request is answered.
    std::string full = "GET /api/ping HTTP/1.1\r\n" + host() + "\r\nContent-Length: 3\r\n\r\nabc";
    int c = connectTo(shell.port);
    for (size_t i = 0; i < full.size(); ++i) {
        send(c, full.data() + i, 1, 0);
        // Checks after every ninth byte but never after the last. recv with MSG_DONTWAIT returns
        // -1 while nothing has arrived; 0 would mean the connection was closed and 1 an early
        // answer.
        if (i + 1 < full.size() && i % 9 == 0) {
            char ch;
            EXPECT_EQ(recv(c, &ch, 1, MSG_DONTWAIT), -1) << "answered after " << i + 1 << " bytes";
        }
    }
    EXPECT_EQ(parseAnswer(readAll(c)).status, 200);
    close(c);
}

TEST_F(HttpServer, SurvivesMalformedAndHostileInput) {
    const std::string port = std::to_string(shell.port);
    // Requests that never complete: bare LF endings, a body that never arrives.
    std::vector<int> waiting;
    // Bare LF line endings are not taken as the end of a header block, so this request stays open
    // just like the one whose body is 47 bytes short.
    for (const std::string& raw : {std::string("GET /api/ping HTTP/1.1\nHost: localhost\n\n"),
                                   "POST /api/nothing HTTP/1.1\r\n" + host() + "\r\nContent-Length: 50\r\n\r\nabc"}) {
        int fd = connectTo(shell.port);
        send(fd, raw.data(), raw.size(), 0);
        waiting.push_back(fd);
    }
    // Hundreds of idle connections, some sending a byte now and then.
    for (int i = 0; i < 300; ++i) {
        int fd = connectTo(shell.port);
        if (fd < 0) break;
        if (i % 3 == 0) send(fd, "G", 1, 0);
        waiting.push_back(fd);
    }
    auto start = std::chrono::steady_clock::now();
    expectPingAnswers();
    // The ping has to finish within a second, even with every waiting connection still open.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    for (int fd : waiting) {
        char ch;
        // -1 means each waiting connection is still open and unanswered, neither answered nor
        // closed.
        EXPECT_EQ(recv(fd, &ch, 1, MSG_DONTWAIT), -1);
        close(fd);
    }

    // Lines without a Host get 403, just like a request missing its Host. Broken Content-Length
    // values on a GET are ignored and the ping is answered. Invalid UTF-8 bytes in the path get
    // 404, and a repeated Host is accepted. A 70000-byte header line gets 431 whether or not the
    // header block ever ends. Every answer must carry Connection: close.
    const struct { std::string raw; int status; } rows[] = {
        {"\r\n\r\n", 403},
        {"GARBAGE\r\n\r\n", 403},
        {"GET /api/ping HTTP/1.1\r\n" + host() + "\r\nContent-Length: -5\r\n\r\n", 200},
        {"GET /api/ping HTTP/1.1\r\n" + host() + "\r\nContent-Length: abc\r\n\r\n", 200},
        {"GET /api/\xff\xfe HTTP/1.1\r\n" + host() + "\r\n\r\n", 404},
        {"GET /%ff%fe%c3 HTTP/1.1\r\n" + host() + "\r\n\r\n", 404},
        {"GET /api/ping HTTP/1.1\r\n" + host() + "\r\n" + host() + "\r\n\r\n", 200},
        // A body far above the limit is refused as soon as the header block is complete.
        {"POST /api/save HTTP/1.1\r\n" + host() + "\r\nContent-Length: 9999999999999\r\n\r\n", 413},
        // A foreign page is refused before its body is buffered.
        {"POST /api/save HTTP/1.1\r\nHost: evil.example\r\nContent-Length: 100000000\r\n\r\n", 403},
        {"GET / HTTP/1.1\r\nX: " + std::string(70000, 'a') + "\r\n\r\n", 431},
        {"GET / HTTP/1.1\r\nX: " + std::string(70000, 'a'), 431},
    };
    for (const auto& r : rows) {
        HttpAnswer a = exchange(r.raw);
        EXPECT_EQ(a.status, r.status) << r.raw.substr(0, 80);
        EXPECT_EQ(a.headers["connection"], "close");
    }

    // A peer that vanishes in the middle of a body leaves the server serving.
    for (int i = 0; i < 20; ++i) {
        int fd = connectTo(shell.port);
        std::string part = "POST /api/nothing HTTP/1.1\r\n" + host() + "\r\nContent-Length: 100000\r\n\r\n" +
                           std::string(5000, 'y');
        send(fd, part.data(), part.size(), 0);
        if (i % 2) {
            linger l{1, 0};  // reset instead of a clean close
            setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        }
        close(fd);
    }
    expectPingAnswers();
}

// Starts its own shell and reads the event lines it prints on its output. Menu numbers written to
// its input must come back as the matching script lines.
TEST(ShellProcessLife, ClosesWithExitCodeZeroAndPrintsItsWindowEvents) {
    ShellProcess shell;
    ASSERT_TRUE(startShell(shell));
    EXPECT_EQ(shell.lines.front(), "title: Corvana 1.0.1");
    EXPECT_NE(std::find(shell.lines.begin(), shell.lines.end(), "save-item: enabled"), shell.lines.end());
    EXPECT_NE(std::find(shell.lines.begin(), shell.lines.end(), "menu: Bestand checks=10,11"), shell.lines.end());
    std::string url = "http://127.0.0.1:" + std::to_string(shell.port);
    EXPECT_EQ(waitForLine(shell, "navigate: "), "navigate: " + url + "/?embed=1");
    sendLine(shell, "menu 6");
    EXPECT_EQ(waitForLine(shell, "script: "), "script: location.replace('/?embed=1')");
    sendLine(shell, "menu 16");  // the Help menu's items, numbered after the others
    EXPECT_EQ(waitForLine(shell, "script: "), "script: if(window.desktopOpenHelp)window.desktopOpenHelp()");
    sendLine(shell, "menu 17");
    EXPECT_EQ(waitForLine(shell, "script: "), "script: if(window.desktopOpenAbout)window.desktopOpenAbout()");
    EXPECT_EQ(stopShell(shell), 0);
}

TEST(ShellProcessLife, WritesACrashReportOnAFatalSignal) {
    ShellProcess shell;
    ASSERT_TRUE(startShell(shell));
    std::string dir = shell.dir;
    shell.dir.clear();  // keep the folder to read the report
    kill(shell.pid, SIGSEGV);
    int status = 0;
    // Reaps the process here and sets pid to -1, so stopShell afterwards has no process to wait
    // for.
    waitpid(shell.pid, &status, 0);
    shell.pid = -1;
    // The process exits normally with status 0 after the SIGSEGV: the signal is caught, the report
    // is written, and the process exits instead of dying from the signal.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::string report = readFile(dir + "crash-report.txt");
    // Compares only the text before "file: ". Each line ends in CRLF, and the check on the next
    // line confirms this holds for the last line too.
    EXPECT_EQ(report.substr(0, report.find("file: ")),
              "errorCode: -1073741819\r\nerror: Invalid memory access\r\nline: -1\r\n");
    EXPECT_EQ(report.substr(report.size() - 2), "\r\n");
    stopShell(shell);
    // The folder is removed by hand because shell.dir was cleared above.
    removeTree(dir);
}

}  // namespace
