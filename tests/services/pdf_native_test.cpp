// The native PDF endpoint over loopback: the built shell writes render results to
// PDF files with its own writer, checked by pdfinfo, pdftotext and qpdf; refusals,
// failed writes that leave nothing behind, and ping answered while a thousand pages
// are being written.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "support/shell_process.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// A 12 x 4 grey PNG of two-pixel bars, made with Python's zlib and struct.
const char* const kBarsPng =
    "iVBORw0KGgoAAAANSUhEUgAAAAwAAAAECAAAAACfTYFWAAAAEUlEQVR42mNgYPj/H4GJ4gAAVfoX6f3FgVUAAAAASUVORK5CYII=";

json textOp(double y, const std::string& text) {
    return {{"op", "text"}, {"x", 40},          {"y", y},          {"w", 300},       {"h", 20},
            {"text", text}, {"family", "Arial"}, {"size", 12},      {"color", "#000000"},
            {"halign", "left"}, {"valign", "top"}, {"lineHeight", 1.2}};
}

// One A4 page (794 x 1123 px) per entry of `pages`, with the bars as the generated asset ra1.
std::string renderBody(const std::string& title, const std::vector<json>& pages) {
    json list = json::array();
    for (const json& ops : pages) list.push_back({{"width", 794}, {"height", 1123}, {"ops", ops}});
    json result = {
        {"manifest", {{"schemaVersion", 1}, {"pageCount", pages.size()}, {"assets", json::array()}}},
        {"pages", {{"schemaVersion", 1}, {"pages", list}}},
        {"assets", json::array({{{"id", "ra1"}, {"mime", "image/png"}, {"data", kBarsPng}}})},
    };
    return json{{"title", title}, {"result", result}, {"assets", json::array()}}.dump();
}

const std::string kSmallBody = renderBody(
    "Proef", {json::array({textOp(40, "Hallo Corvana"),
                           {{"op", "barcode"}, {"x", 40}, {"y", 100}, {"w", 240}, {"h", 80}, {"assetId", "ra1"}}})});

// 1,000 pages of 40 lines each: some seconds of work for the writer.
std::string bigBody() {
    std::vector<json> pages;
    json ops = json::array();
    for (int line = 0; line < 40; ++line) ops.push_back(textOp(40 + line * 25, "Regel " + std::to_string(line)));
    for (int page = 0; page < 1000; ++page) pages.push_back(ops);
    return renderBody("Groot", pages);
}

std::string postText(int port, const std::string& name, const std::string& body) {
    return "POST /api/pdf?name=" + name + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Sends a request and leaves its answer to come later; -1 when it could not be sent whole.
int sendOnly(int port, const std::string& request) {
    int fd = connectTo(port);
    for (size_t sent = 0; fd >= 0 && sent < request.size();) {
        ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return close(fd), -1;
        sent += static_cast<size_t>(n);
    }
    return fd;
}

bool hasAnswerWaiting(int fd) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) > 0;
}

HttpAnswer readAnswer(int fd, int timeoutMillis) {
    std::string raw;
    char buffer[4096];
    pollfd p{fd, POLLIN, 0};
    for (ssize_t n; poll(&p, 1, timeoutMillis) > 0 && (n = recv(fd, buffer, sizeof buffer, 0)) > 0;)
        raw.append(buffer, static_cast<size_t>(n));
    close(fd);
    return parseAnswer(raw);
}

std::string commandOutput(const std::string& command) {
    std::string out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    char buffer[4096];
    for (size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    if (pipe) pclose(pipe);
    return out;
}

std::vector<std::string> folderEntries(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Waits until the writer has its temporary file open beside the destination.
bool waitForTemporaryFile(const std::string& folder, const std::string& name) {
    for (int i = 0; i < 2000; ++i) {
        for (const std::string& entry : folderEntries(folder))
            if (entry.rfind(".~" + name + ".", 0) == 0) return true;
        usleep(5000);
    }
    return false;
}

class NativePdf : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(startShell(shell));
        datasets = shell.dir + "datasets/";
    }
    void TearDown() override { stopShell(shell); }

    HttpAnswer post(const std::string& name, const std::string& body, int timeoutMillis = 20000) {
        return parseAnswer(rawExchange(shell.port, postText(shell.port, name, body), timeoutMillis));
    }
    void expectPingAnswers(const std::string& after) {
        EXPECT_EQ(httpRequest(shell.port, "GET", "/api/ping").status, 200) << "after " << after;
    }

    ShellProcess shell;
    std::string datasets;
};

TEST_F(NativePdf, WritesARenderResultAndAnswersItsPath) {
    HttpAnswer a = post("proef.pdf", kSmallBody);
    std::string path = datasets + "proef.pdf";
    ASSERT_EQ(a.statusLine, "HTTP/1.1 200 OK") << a.body;
    EXPECT_EQ(a.headers["content-type"], "application/json; charset=utf-8");
    json answer = json::parse(a.body, nullptr, false);
    EXPECT_EQ(answer, (json{{"ok", true}, {"path", path}, {"pages", 1}, {"warnings", json::array()}})) << a.body;
    EXPECT_EQ(waitForLine(shell, "status: Geprint: "), "status: Geprint: " + path);
    EXPECT_EQ(folderEntries(datasets), std::vector<std::string>{"proef.pdf"}) << "no temporary file stays";

    std::string info = commandOutput("pdfinfo '" + path + "'");
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Title:           Proef\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Page size:       595.5 x 842.25 pts"), std::string::npos) << info;
    EXPECT_NE(commandOutput("pdftotext '" + path + "' -").find("Hallo Corvana"), std::string::npos);
    std::string check = commandOutput("qpdf --check '" + path + "'");
    EXPECT_NE(check.find("No syntax or stream encoding errors found"), std::string::npos) << check;

    // Writing again to the same name replaces the file in one step.
    std::string before = readFile(path);
    EXPECT_EQ(post("proef.pdf", renderBody("Twee", {json::array(), json::array()})).status, 200);
    EXPECT_NE(commandOutput("pdfinfo '" + path + "'").find("Pages:           2\n"), std::string::npos);
}

// Every refusal answers 400 with its reason, writes nothing, leaves an existing
// file of the name as it was, and the shell goes on answering.
TEST_F(NativePdf, RefusesBadRequests) {
    writeFile(datasets + "keep.pdf", "earlier");
    const struct { std::string name, body, message; } rows[] = {
        {"", kSmallBody, "ongeldige print-naam"},
        {"keep.PDF", kSmallBody, "ongeldige print-naam"},
        {"keep.csv", kSmallBody, "ongeldige print-naam"},
        {".pdf", kSmallBody, "ongeldige print-naam"},
        {"..%2Fkeep.pdf", kSmallBody, "ongeldige print-naam"},
        {"keep.pdf", "", "lege print-body"},
        // The reader's own reason follows the prefix; only the prefix is this endpoint's.
        {"keep.pdf", "{\"title\":", "pdf: ongeldige body: "},
        {"keep.pdf", "not json", "pdf: ongeldige body: "},
        {"keep.pdf", "[1,2]", "pdf: ongeldige body: "},
        {"keep.pdf", "{\"title\":\"x\"}", "pdf: ongeldige body: "},
        {"keep.pdf", "{\"result\":{\"pages\":{\"pages\":{}}}}", "pdf: ongeldige body: "},
        {"keep.pdf", "{\"result\":[]}", "pdf: ongeldige body: "},
    };
    for (const auto& r : rows) {
        HttpAnswer a = post(r.name, r.body);
        EXPECT_EQ(a.statusLine, "HTTP/1.1 400 Bad Request") << r.name << " " << r.body;
        json error = json::parse(a.body, nullptr, false);
        std::string message = error.is_object() && error["error"].is_string() ? error["error"].get<std::string>() : "";
        if (r.message.ends_with(": ")) {
            EXPECT_EQ(message.rfind(r.message, 0), 0u) << a.body;
            EXPECT_GT(message.size(), r.message.size()) << "a reason follows: " << a.body;
        } else {
            EXPECT_EQ(message, r.message) << a.body;
        }
        expectPingAnswers(r.body);
    }
    EXPECT_EQ(httpRequest(shell.port, "GET", "/api/pdf?name=a.pdf").statusLine, "HTTP/1.1 405 Method Not Allowed");
    std::string huge = "POST /api/pdf?name=keep.pdf HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(shell.port) +
                       "\r\nContent-Length: 2147483648\r\n\r\n{";
    EXPECT_EQ(parseAnswer(rawExchange(shell.port, huge)).statusLine, "HTTP/1.1 413 Content Too Large");
    EXPECT_EQ(folderEntries(datasets), std::vector<std::string>{"keep.pdf"});
    EXPECT_EQ(readFile(datasets + "keep.pdf"), "earlier");
}

// A write that fails answers 500 and leaves no temporary file behind.
TEST_F(NativePdf, FailedWriteLeavesNothingBehind) {
    // The name is taken by a folder: the complete temporary file cannot be renamed onto it.
    fs::create_directory(datasets + "folder.pdf");
    HttpAnswer a = post("folder.pdf", kSmallBody);
    EXPECT_EQ(a.statusLine, "HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(a.body, "{\"error\":\"cannot write file\"}");
    EXPECT_EQ(folderEntries(datasets), std::vector<std::string>{"folder.pdf"});
    EXPECT_TRUE(fs::is_empty(datasets + "folder.pdf"));

    // The datasets folder is gone and a file stands in its place: no temporary file can be made.
    fs::remove_all(datasets);
    writeFile(shell.dir + "datasets", "not a folder");
    a = post("x.pdf", kSmallBody);
    EXPECT_EQ(a.status, 500);
    EXPECT_EQ(a.body, "{\"error\":\"cannot write file\"}");
    EXPECT_EQ(readFile(shell.dir + "datasets"), "not a folder");
    expectPingAnswers("failed writes");
}

// The writer runs off the loop: while a thousand pages are being written, ping is
// answered and the PDF's connection is still waiting. Closing the shell meanwhile
// ends it cleanly.
TEST_F(NativePdf, PingIsAnsweredWhileALargeReportIsWritten) {
    std::string body = bigBody();
    int job = sendOnly(shell.port, postText(shell.port, "groot.pdf", body));
    ASSERT_GE(job, 0);
    ASSERT_TRUE(waitForTemporaryFile(datasets, "groot.pdf"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(httpRequest(shell.port, "GET", "/api/ping").status, 200);
        EXPECT_FALSE(hasAnswerWaiting(job)) << "the PDF was done before ping " << i << "; make the job larger";
    }
    HttpAnswer a = readAnswer(job, 120000);
    ASSERT_EQ(a.status, 200) << a.body;
    EXPECT_EQ(json::parse(a.body, nullptr, false)["pages"], 1000);
    EXPECT_EQ(folderEntries(datasets), std::vector<std::string>{"groot.pdf"});
    std::string check = commandOutput("qpdf --check '" + datasets + "groot.pdf'");
    EXPECT_NE(check.find("No syntax or stream encoding errors found"), std::string::npos) << check.substr(0, 400);

    int second = sendOnly(shell.port, postText(shell.port, "tweede.pdf", body));
    ASSERT_TRUE(waitForTemporaryFile(datasets, "tweede.pdf"));
    EXPECT_EQ(stopShell(shell), 0) << "the shell leaves cleanly while a job runs";
    close(second);
}

}  // namespace
