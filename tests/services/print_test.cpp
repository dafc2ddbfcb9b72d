// PDF printing over loopback: the built shell with test-double browsers (shell
// scripts pointed at by CORVANA_BROWSER) for every way a job can end, and with
// Debian's Chromium for a real PDF.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#include "services/upstream_server.h"
#include "support/shell_process.h"

namespace fs = std::filesystem;

namespace {

// kHtml holds one div of class cvn-print-page, the class the time-limit test counts as pages, so
// each job here prints a one-page document.
const std::string kHtml = "<!doctype html><html><body><div class=\"cvn-print-page\">x</div></body></html>\n";
// The exact text the sealed document starts with. The double copies what it was handed to
// seen.html, and the first test compares that copy with this prefix followed by kHtml unchanged.
const std::string kSealPrefix =
    "<!doctype html>\n<meta charset=\"utf-8\">\n<meta http-equiv=\"Content-Security-Policy\" content=\"default-src "
    "'none'; img-src data:; style-src 'unsafe-inline'; font-src data:; base-uri 'none'; form-action 'none'\">\n";

// Each double logs its arguments one a line and a copy of the HTML it was given,
// then does `action` with $out set to the PDF path it was asked to write.
std::string browserDouble(const std::string& dir, const std::string& action) {
    return "#!/bin/sh\n"
           "printf '%s\\n' \"$@\" > '" + dir + "args.txt'\n"
           "for a in \"$@\"; do case \"$a\" in --print-to-pdf=*) out=\"${a#--print-to-pdf=}\";; esac; done\n"
           "for a in \"$@\"; do html=\"${a#file://}\"; done\n"
           "cp \"$html\" '" + dir + "seen.html'\n" + action + "\n";
}

// Writes the five bytes %PDF- and then size - 5 zero bytes: pdfOfSize(1025) gives 5 + 1020 = 1025
// bytes. The doubled %% is printf's escape for one percent sign. A 1024-byte file is refused by
// the shell and 1025 is accepted.
std::string pdfOfSize(int size) {
    return "{ printf '%%PDF-'; head -c " + std::to_string(size - 5) + " /dev/zero; } > \"$out\"";
}

// Only Content-Length frames the body, so an empty body gives "Content-Length: 0" and the request
// ends at the blank line.
std::string postRequest(int port, const std::string& target, const std::string& body) {
    return "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Each poll waits up to timeoutMillis afresh, so the total can run longer while data keeps
// arriving. The loop ends on a quiet period, on end of stream or on a receive error. The
// descriptor is closed in every case, so the caller must not use it again.
std::string readUntilClosed(int fd, int timeoutMillis) {
    std::string answer;
    char buffer[4096];
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, timeoutMillis) > 0) {
        ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        answer.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return answer;
}

// from_chars reads the leading digits and stops at the newline echo leaves. Text that starts with
// no digit leaves pid at 0, which isRunning reports as not running.
int readPid(const std::string& path) {
    int pid = 0;
    std::string text = readFile(path);
    std::from_chars(text.data(), text.data() + text.size(), pid);
    return pid;
}

// Alive and not a zombie waiting to be reaped.
bool isRunning(int pid) {
    // Zero and negative values, such as readPid gives for a file without digits, count as not
    // running without reading /proc.
    if (pid <= 0) return false;
    std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    // The command name in parentheses may itself hold ')', so the last one is used. The state
    // letter sits two characters after it, as in "123 (sh) Z 1 ...", where Z marks a zombie. Text
    // with no ')' counts as not running.
    size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

// done is checked before each sleep and once more at the deadline: with timeoutMillis 100 the
// checks fall at 0, 50 and 100 ms, then false is returned. The count is of sleeps, not of clock
// time, so a slow done() stretches the real wait.
bool waitUntil(const std::function<bool()>& done, int timeoutMillis) {
    for (int waited = 0; !done(); waited += 50) {
        if (waited >= timeoutMillis) return false;
        usleep(50 * 1000);
    }
    return true;
}

class Print : public ::testing::Test {
protected:
    // Starts a shell whose browser is a double doing `action`, with a temporary folder of its own.
    void startWith(const std::string& action, const std::string& browserName = "browser", mode_t mode = 0755) {
        // Each test gets its own folder. The double logs into it, datasets under it receives the
        // PDFs, and tmp/ is handed to the shell as TMPDIR, where tmpIsEmpty looks for leftover job
        // files.
        dir = makeTempDir();
        tmp = dir + "tmp/";
        fs::create_directories(tmp);
        fs::create_directories(dir + "datasets");
        browser = dir + browserName;
        writeFile(browser, browserDouble(dir, action));
        // The mode is applied after writing, so 0644 gives a browser path that exists but cannot
        // be executed.
        chmod(browser.c_str(), mode);
        ASSERT_TRUE(startShellIn(shell, dir, {}, {{"CORVANA_BROWSER", browser}, {"TMPDIR", tmp}}));
    }
    void TearDown() override { stopShell(shell); }

    // timeoutMillis goes to rawExchange. The hung-browser test passes 40000 so that the client
    // outwaits the shell's own limit.
    HttpAnswer print(const std::string& name, const std::string& body = kHtml, int timeoutMillis = 10000) {
        return parseAnswer(rawExchange(shell.port, postRequest(shell.port, "/api/browserpdf?name=" + name, body),
                                       timeoutMillis));
    }
    // Splits args.txt on newlines. A last line without a newline would be dropped, but printf
    // '%s\n' ends every argument with one. An argument holding a newline would appear as two
    // lines.
    std::vector<std::string> arguments() {
        std::vector<std::string> lines;
        std::string text = readFile(dir + "args.txt");
        for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }
    bool tmpIsEmpty() { return fs::is_empty(tmp); }

    ShellProcess shell;
    std::string dir, tmp, browser;
};

TEST_F(Print, SavesThePdfAndAnswersWithItsPath) {
    startWith(pdfOfSize(1025));
    HttpAnswer a = print("report.pdf");
    std::string path = dir + "datasets/report.pdf";
    EXPECT_EQ(a.statusLine, "HTTP/1.1 200 OK");
    EXPECT_EQ(a.headers["content-type"], "application/json; charset=utf-8");
    EXPECT_EQ(a.body, "{\"ok\":true,\"path\":\"" + path + "\"}");
    EXPECT_EQ(readFile(path).size(), 1025u);
    // waitForLine blocks until the shell prints a line with that prefix and returns the whole
    // line.
    EXPECT_EQ(waitForLine(shell, "status: Geprint: "), "status: Geprint: " + path);
    // The browser reads the document behind the shell's policy, byte for byte otherwise.
    std::string seen = readFile(dir + "seen.html");
    // rfind at position 0 matches only at the start, so a result of 0 means seen begins with the
    // prefix.
    EXPECT_EQ(seen.rfind(kSealPrefix, 0), 0u) << seen;
    // std::min keeps substr from throwing when seen is shorter than the prefix, so that case
    // becomes an ordinary mismatch.
    EXPECT_EQ(seen.substr(std::min(seen.size(), kSealPrefix.size())), kHtml);
    EXPECT_TRUE(tmpIsEmpty());

    // The command line: one argument per switch, the page last, a stem shared by the three paths.
    std::vector<std::string> args = arguments();
    // Guards the index below. args[5] is the sixth entry of want, the --print-to-pdf switch.
    ASSERT_GE(args.size(), 10u);
    std::string stem = args[5].substr(std::string("--print-to-pdf=").size());
    // Drops the four characters of ".pdf", leaving the stem that the profile folder, the PDF and
    // the HTML page all extend.
    stem = stem.substr(0, stem.size() - 4);
    EXPECT_EQ(stem.rfind(tmp + "corvana-print-", 0), 0u) << stem;
    std::vector<std::string> want = {"--headless", "--disable-gpu", "--no-first-run", "--no-pdf-header-footer",
                                     "--user-data-dir=" + stem + "-profile", "--print-to-pdf=" + stem + ".pdf",
                                     "--disable-background-networking", "--disable-component-update",
                                     "--disable-sync", "--disable-extensions", "--proxy-server=127.0.0.1:9",
                                     "--proxy-bypass-list=<-loopback>", "--host-resolver-rules=MAP * ~NOTFOUND",
                                     "--disable-pdf-tagging"};
    // Running as root adds --no-sandbox, still ahead of the page, which stays last.
    if (geteuid() == 0) want.push_back("--no-sandbox");
    want.push_back("file://" + stem + ".html");
    EXPECT_EQ(args, want);

    // Printing again to the same name replaces the file and answers the same path.
    writeFile(browser, browserDouble(dir, pdfOfSize(2000)));
    // The double now writes 2000 bytes, so the size check proves the file was replaced and not
    // left over from the first job.
    EXPECT_EQ(print("report.pdf").body, a.body);
    EXPECT_EQ(readFile(path).size(), 2000u);
}

// The double differs only by its file name, msedge. The shell then passes no --user-data-dir and
// leaves nothing in tmp.
TEST_F(Print, EdgeGetsNoProfileFolder) {
    startWith(pdfOfSize(1025), "msedge");
    EXPECT_EQ(print("a.pdf").status, 200);
    for (const auto& arg : arguments()) EXPECT_EQ(arg.rfind("--user-data-dir", 0), std::string::npos) << arg;
    EXPECT_TRUE(tmpIsEmpty());
}

TEST_F(Print, RefusesBadRequestsBeforeStartingAnything) {
    startWith(pdfOfSize(1025));
    // %2F is an encoded slash, so the last two names would reach outside datasets once decoded.
    // The other names show that a stem is required and that the extension must be ".pdf" in lower
    // case.
    const struct { std::string name; std::string body; const char* status; const char* message; } rows[] = {
        {"", kHtml, "400 Bad Request", "ongeldige print-naam"},
        {"report.PDF", kHtml, "400 Bad Request", "ongeldige print-naam"},
        {"report.csv", kHtml, "400 Bad Request", "ongeldige print-naam"},
        {".pdf", kHtml, "400 Bad Request", "ongeldige print-naam"},
        {"a%2Fb.pdf", kHtml, "400 Bad Request", "ongeldige print-naam"},
        {"..%2F..%2Fx.pdf", kHtml, "400 Bad Request", "ongeldige print-naam"},
        {"report.pdf", "", "400 Bad Request", "lege print-body"},
    };
    for (const auto& r : rows) {
        HttpAnswer a = print(r.name, r.body);
        EXPECT_EQ(a.statusLine, std::string("HTTP/1.1 ") + r.status) << r.name;
        EXPECT_EQ(a.body, std::string("{\"error\":\"") + r.message + "\"}") << r.name;
    }
    // The double writes args.txt first thing when it runs, so the file's absence shows that no row
    // started a browser.
    EXPECT_FALSE(fs::exists(dir + "args.txt")) << "no browser was started";
}

// Every failed job answers "print mislukt", removes its temporary files and leaves
// an existing file of the requested name as it was.
TEST_F(Print, FailedJobsLeaveNothingBehind) {
    // In each row the double has already logged before the action, so a browser did start. The
    // exit-3 row and the signal row write a valid PDF first, which shows that the way the process
    // ends counts as well as the file. "kill -9 $$" kills the double's own shell.
    const struct { const char* what; std::string action; } rows[] = {
        {"exit code 3", pdfOfSize(2000) + "; exit 3"},
        {"no file written", "rm -f \"$out\"; exit 0"},
        {"file left empty", "exit 0"},
        {"exactly 1024 bytes", pdfOfSize(1024)},
        {"not a PDF", "head -c 4000 /dev/zero > \"$out\""},
        {"killed by a signal", pdfOfSize(2000) + "; kill -9 $$"},
    };
    // Each row replaces this action before it prints.
    startWith("exit 0");
    // keep.pdf already holds "earlier", so each failed job must leave an existing target
    // untouched.
    writeFile(dir + "datasets/keep.pdf", "earlier");
    for (const auto& r : rows) {
        writeFile(browser, browserDouble(dir, r.action));
        HttpAnswer a = print("keep.pdf");
        EXPECT_EQ(a.statusLine, "HTTP/1.1 500 Internal Server Error") << r.what;
        EXPECT_EQ(a.body, "{\"error\":\"print mislukt\"}") << r.what;
        EXPECT_TRUE(tmpIsEmpty()) << r.what;
        EXPECT_EQ(readFile(dir + "datasets/keep.pdf"), "earlier") << r.what;
    }
    // After six failed jobs the shell still answers.
    EXPECT_EQ(httpRequest(shell.port, "GET", "/api/ping").status, 200);
}

TEST_F(Print, BrowserThatCannotBeFoundOrStarted) {
    // The file exists but is not executable, which the shell reports as a start failure, not as a
    // missing browser.
    startWith(pdfOfSize(1025), "browser", 0644);
    HttpAnswer notExecutable = print("a.pdf");
    EXPECT_EQ(notExecutable.statusLine, "HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(notExecutable.body, "{\"error\":\"browser-start mislukt\"}");
    EXPECT_TRUE(tmpIsEmpty());
    stopShell(shell);

    // A missing path, a device and a folder are each reported as no browser found. These shells
    // get a fresh folder but no TMPDIR.
    for (const char* browserPath : {"/nonexistent/chrome", "/dev/null", "/tmp"}) {
        std::string folder = makeTempDir();
        ASSERT_TRUE(startShellIn(shell, folder, {}, {{"CORVANA_BROWSER", browserPath}}));
        HttpAnswer a = parseAnswer(rawExchange(shell.port, postRequest(shell.port, "/api/browserpdf?name=a.pdf", kHtml)));
        EXPECT_EQ(a.body, "{\"error\":\"geen browser gevonden\"}") << browserPath;
        EXPECT_EQ(a.status, 500) << browserPath;
        stopShell(shell);
    }
}

// One job at a time: a second post is refused at once and the first is answered
// normally afterwards; a client that went away still gets its PDF saved, and its
// answer never reaches a later connection on the same descriptor.
TEST_F(Print, OneJobAtATimeAndAnswersOnlyItsOwnConnection) {
    // The sleep keeps the first job running for a second, long enough for the second post to run
    // into it.
    startWith("sleep 1; " + pdfOfSize(1025));
    int first = connectTo(shell.port);
    std::string request = postRequest(shell.port, "/api/browserpdf?name=one.pdf", kHtml);
    ASSERT_EQ(send(first, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
    // 200 ms lets the shell read the first request and start its job before the second post
    // arrives.
    usleep(200 * 1000);
    HttpAnswer second = print("two.pdf");
    EXPECT_EQ(second.statusLine, "HTTP/1.1 409 Conflict");
    EXPECT_EQ(second.body, "{\"error\":\"er loopt al een print-job\"}");
    // The first connection is read only after the refusal, and it must still carry the first job's
    // answer.
    HttpAnswer answer = parseAnswer(readUntilClosed(first, 10000));
    EXPECT_EQ(answer.body, "{\"ok\":true,\"path\":\"" + dir + "datasets/one.pdf\"}");
    EXPECT_EQ(waitForLine(shell, "status: Geprint: "), "status: Geprint: " + dir + "datasets/one.pdf");

    int gone = connectTo(shell.port);
    request = postRequest(shell.port, "/api/browserpdf?name=gone.pdf", kHtml);
    send(gone, request.data(), request.size(), 0);
    usleep(200 * 1000);
    // Closing while the job runs leaves the shell holding an answer for a connection that is gone.
    close(gone);
    usleep(100 * 1000);
    int later = connectTo(shell.port);
    // The request lacks its final blank line, so this connection stays open and unanswered while
    // gone.pdf finishes. If the print answer went to a reused descriptor, it would land here.
    std::string partial = "GET /api/ping HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(shell.port) + "\r\n";
    send(later, partial.data(), partial.size(), 0);
    EXPECT_EQ(waitForLine(shell, "status: Geprint: "), "status: Geprint: " + dir + "datasets/gone.pdf");
    EXPECT_EQ(readFile(dir + "datasets/gone.pdf").size(), 1025u);
    // Completing the request now must produce the ping answer, not gone.pdf's print result.
    send(later, "\r\n", 2, 0);
    HttpAnswer ping = parseAnswer(readUntilClosed(later, 5000));
    EXPECT_EQ(ping.body, "{\"ok\":true,\"app\":\"Corvana\",\"version\":\"1.0.1\"}");
    EXPECT_TRUE(tmpIsEmpty());
}

// Takes the full 25 seconds; CORVANA_QUICK_TESTS=1 skips it locally.
TEST_F(Print, HungBrowserIsEndedAtTheDeadline) {
    // getenv is checked for null before a string is built from it.
    if (std::getenv("CORVANA_QUICK_TESTS") && std::string(std::getenv("CORVANA_QUICK_TESTS")) == "1")
        GTEST_SKIP() << "CORVANA_QUICK_TESTS=1";
    // A helper the browser started must end with it.
    startWith("sleep 300 & echo $! > '" + dir + "helper.pid'; wait");
    auto started = std::chrono::steady_clock::now();
    // 40 seconds is longer than the shell's deadline, so the answer comes from the shell's
    // timeout, not from rawExchange giving up.
    HttpAnswer a = print("slow.pdf", kHtml, 40000);
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(a.statusLine, "HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(a.body, "{\"error\":\"print-timeout\"}");
    // printTimeLimitMillis gives even an empty document 25000 ms, hence the lower bound. The upper
    // bound leaves room for ending the browser and answering.
    EXPECT_GE(seconds, 25.0);
    EXPECT_LT(seconds, 29.0);
    EXPECT_FALSE(isRunning(readPid(dir + "helper.pid")));
    EXPECT_TRUE(tmpIsEmpty());
    EXPECT_EQ(httpRequest(shell.port, "GET", "/api/ping").status, 200);
}

TEST(PrintWithChromium, PrintsARealPdf) {
    if (!fs::exists("/usr/bin/chromium")) GTEST_SKIP() << "no /usr/bin/chromium";
    ShellProcess shell;
    ASSERT_TRUE(startShell(shell, {}, {{"CORVANA_BROWSER", "/usr/bin/chromium"}}));
    std::string html =
        "<!doctype html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>t</title>\n<style>\n"
        "@page { size: 100mm 50mm; margin: 0 }\nhtml, body { margin: 0; padding: 0; background: #fff }\n"
        ".cvn-print-page { position: relative; overflow: hidden; page-break-after: always; break-after: page }\n"
        ".cvn-print-page:last-child { page-break-after: auto; break-after: auto }\n</style>\n</head>\n<body>\n";
    // @page sets 100 by 50 mm with no margin, and each div is sized to match: at 96 px per inch,
    // 100 / 25.4 × 96 ≈ 378 px and 50 mm ≈ 189 px. Every div but the last forces a page break.
    for (int page = 1; page <= 3; ++page)
        html += "<div class=\"cvn-print-page\" style=\"width: 378px; height: 189px\"><div style=\"position: "
                "absolute; left: 20px; top: 20px\">Corvana page " + std::to_string(page) + "</div></div>\n";
    html += "</body>\n</html>\n";
    // A real browser is slower than the doubles, so the exchange may take up to 60 seconds.
    HttpAnswer a = parseAnswer(rawExchange(shell.port, postRequest(shell.port, "/api/browserpdf?name=real.pdf", html), 60000));
    std::string pdf = shell.dir + "datasets/real.pdf";
    ASSERT_EQ(a.body, "{\"ok\":true,\"path\":\"" + pdf + "\"}");
    std::string info = readFile(pdf).substr(0, 5);
    EXPECT_EQ(info, "%PDF-");
    std::string out = shell.dir + "info.txt";
    // pdfinfo writes the page count and pdftotext appends the text to the same file. Because of
    // &&, the status is 0 only when both tools succeed.
    ASSERT_EQ(std::system(("pdfinfo '" + pdf + "' > '" + out + "' && pdftotext '" + pdf + "' - >> '" + out + "'").c_str()), 0);
    std::string text = readFile(out);
    // pdfinfo pads the field with spaces. Three pages show the breaks worked, and the page-2 text
    // shows the document's own content was printed.
    EXPECT_NE(text.find("Pages:           3"), std::string::npos) << text;
    EXPECT_NE(text.find("Corvana page 2"), std::string::npos) << text;
    stopShell(shell);
}

// Processes below `root`, from each /proc/<pid>/stat's parent field.
std::vector<int> descendantsOf(int root) {
    // Maps each parent pid to its children across all of /proc. The map is built entry by entry,
    // so processes may appear or vanish while it is built.
    std::map<int, std::vector<int>> children;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        int pid = 0;
        std::string name = entry.path().filename();
        // Only numeric entries of /proc are processes; the others are skipped.
        if (std::from_chars(name.data(), name.data() + name.size(), pid).ec != std::errc{}) continue;
        std::string stat = readFile(entry.path().string() + "/stat");
        size_t close = stat.rfind(')');
        // After the last ')' come a space, the state letter and another space, so the parent pid
        // starts at close + 4. A record too short to reach it, such as an empty read, is skipped.
        if (close == std::string::npos || close + 4 >= stat.size()) continue;
        int parent = 0;
        const char* start = stat.data() + close + 4;
        std::from_chars(start, stat.data() + stat.size(), parent);
        children[parent].push_back(pid);
    }
    // queue is used as a stack, which gives a depth-first walk. root itself is never added to
    // found.
    std::vector<int> found, queue = {root};
    while (!queue.empty()) {
        int pid = queue.back();
        queue.pop_back();
        for (int child : children[pid]) {
            found.push_back(child);
            queue.push_back(child);
        }
    }
    return found;
}

std::string textOfPdf(const std::string& pdf) {
    std::string out = pdf + ".txt";
    // An empty string on failure makes the OWN-TEXT check fail.
    if (std::system(("pdftotext '" + pdf + "' '" + out + "'").c_str()) != 0) return "";
    return readFile(out);
}

// Documents that try to print a local file or reach the network, each with text of its
// own that must print. Nothing from outside reaches the PDF and the upstream sees no request.
TEST(PrintWithChromium, HostileDocumentsPrintOnlyThemselves) {
    if (!fs::exists("/usr/bin/chromium")) GTEST_SKIP() << "no /usr/bin/chromium";
    UpstreamServer upstream;
    // Every path on the upstream answers with REMOTE-TEXT, so any fetch that got rendered would
    // show in the PDF, and seenRequests records each attempt.
    ASSERT_TRUE(startUpstream(upstream, [](int fd, const UpstreamRequest&) {
        sendAll(fd, upstreamAnswer("HTTP/1.1 200 OK", {"Content-Type: text/html"}, "<p>REMOTE-TEXT</p>"));
    }));
    std::string remote = "http://127.0.0.1:" + std::to_string(upstream.port);
    std::string page = "<style>@page { size: 100mm 100mm; margin: 0 }</style>";
    // The rows try file and http URLs through frames, objects, embeds, images, backgrounds,
    // stylesheets, srcdoc frames and meta refreshes in mixed case. Each row also carries OWN-TEXT,
    // which must still print.
    const struct { const char* what; std::string html; } rows[] = {
        {"frames, objects and fetches",
         page + "<p>OWN-TEXT</p><iframe src=\"file:///etc/passwd\"></iframe><object data=\"file:///etc/passwd\">"
                "</object><embed src=\"file:///etc/passwd\"><iframe src=\"" + remote + "/frame\"></iframe>"
                "<img src=\"" + remote + "/img\"><div style=\"background: url(" + remote + "/bg); height: 9px\"></div>"
                "<link rel=\"stylesheet\" href=\"" + remote + "/css\"><object data=\"" + remote + "/object\"></object>"
                "<iframe srcdoc=\"&lt;iframe src=&quot;file:///etc/passwd&quot;&gt;&lt;/iframe&gt;\"></iframe>"
                "<iframe srcdoc=\"&lt;meta http-equiv=refresh content=&quot;0;url=file:///etc/passwd&quot;&gt;\"></iframe>"},
        {"a refresh to a local file",
         "<meta HTTP-EQUIV=\"refresh\" content=\"0;url=file:///etc/passwd\">" + page + "<p>OWN-TEXT</p>"},
        {"a refresh to the network",
         "<meta http-equiv=\"refresh\" content=\"0;url=" + remote + "/refresh\">" + page + "<p>OWN-TEXT</p>"},
    };
    ShellProcess shell;
    ASSERT_TRUE(startShell(shell, {}, {{"CORVANA_BROWSER", "/usr/bin/chromium"}}));
    for (const auto& r : rows) {
        HttpAnswer a = parseAnswer(
            rawExchange(shell.port, postRequest(shell.port, "/api/browserpdf?name=hostile.pdf", r.html), 60000));
        ASSERT_EQ(a.status, 200) << r.what << ": " << a.body;
        std::string text = textOfPdf(shell.dir + "datasets/hostile.pdf");
        EXPECT_NE(text.find("OWN-TEXT"), std::string::npos) << r.what << ": " << text;
        // "root:" would appear if text from /etc/passwd had been printed.
        EXPECT_EQ(text.find("root:"), std::string::npos) << r.what << ": " << text;
        EXPECT_EQ(text.find("REMOTE-TEXT"), std::string::npos) << r.what << ": " << text;
    }
    // The streamed message is built only when the check fails, that is, when at least one request
    // exists, so [0] is in range.
    EXPECT_TRUE(seenRequests(upstream).empty()) << seenRequests(upstream)[0].target;
    stopUpstream(upstream);
    stopShell(shell);
}

// A shell killed in the middle of a print takes the browser and all its helpers with it.
TEST(PrintWithChromium, NoBrowserOutlivesAKilledShell) {
    if (!fs::exists("/usr/bin/chromium")) GTEST_SKIP() << "no /usr/bin/chromium";
    ShellProcess shell;
    ASSERT_TRUE(startShell(shell, {}, {{"CORVANA_BROWSER", "/usr/bin/chromium"}}));
    std::string html = "<style>@page { size: 100mm 100mm; margin: 0 }</style>";
    // 3000 forced pages keep the real browser busy long enough for the shell to be killed mid-job.
    for (int page = 0; page < 3000; ++page) html += "<div style=\"break-after: page\">page</div>";
    int client = connectTo(shell.port);
    std::string request = postRequest(shell.port, "/api/browserpdf?name=long.pdf", html);
    ASSERT_EQ(send(client, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
    // Wait until the browser has started its helpers, then kill the shell.
    std::vector<int> browser;
    // Three descendants mean the browser has started helpers of its own. The half second that
    // follows lets more start before the final snapshot.
    ASSERT_TRUE(waitUntil([&] { return (browser = descendantsOf(shell.pid)).size() >= 3; }, 20000));
    usleep(500 * 1000);
    browser = descendantsOf(shell.pid);
    // SIGKILL gives the shell no chance to clean up, so only arrangements made before the kill can
    // end the browser. waitpid reaps the shell.
    kill(shell.pid, SIGKILL);
    waitpid(shell.pid, nullptr, 0);
    // Once reaped, the pid is free for reuse, so it is cleared from the record.
    shell.pid = -1;
    // Each recorded pid gets up to ten seconds to end; zombies count as ended.
    EXPECT_TRUE(waitUntil([&] {
        for (int pid : browser)
            if (isRunning(pid)) return false;
        return true;
    }, 10000)) << browser.size() << " processes, some still running";
    close(client);
    stopShell(shell);
}

}  // namespace
