// The data-source proxy over loopback: the built shell in front of an upstream
// server that this test runs on 127.0.0.1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "services/upstream_server.h"
#include "support/shell_process.h"

using json = nlohmann::json;

namespace {

// 10485760 is 10 × 1024 × 1024. /exact sends exactly this many bytes and passes, while /huge and
// /bomb carry one byte more and are refused.
const std::string kTenMiB(10485760, 'x');

// Upstream answers by path; every case the tests need is one row here.
void answerUpstream(int fd, const UpstreamRequest& r) {
    // Any target not matched below falls through to the echo at the end, which reports the method
    // it saw.
    const std::string& t = r.target;
    auto reply = [&](const std::string& status, std::vector<std::string> headers, const std::string& body) {
        sendAll(fd, upstreamAnswer("HTTP/1.1 " + status, headers, body));
    };
    if (t == "/missing") return reply("404 Not Found", {"Content-Type: application/json"}, "{\"missing\":true}");
    if (t.rfind("/typed/", 0) == 0) {
        // "/typed/" is seven characters; the rest of the target is the content type. %20 is turned
        // back into a space, so "text/csv; charset=utf-8" survives the URL. The type "none" sends
        // no Content-Type at all.
        std::string type = t.substr(7);
        for (size_t p; (p = type.find("%20")) != std::string::npos;) type.replace(p, 3, " ");
        std::vector<std::string> headers;
        if (type != "none") headers.push_back("Content-Type: " + type);
        // The body holds bytes outside ASCII, so its base64 form can be compared exactly in
        // EncodesBodyByContentType.
        return reply("200 OK", headers, "\x89PNG\xff");
    }
    if (t == "/headers")
        return reply("200 OK", {"X-Mixed-Case:  padded value  ", "Content-Type: text/plain", "Empty:"}, "ok");
    if (t == "/chunked")
        return reply("200 OK", {"Transfer-Encoding: chunked", "Content-Type: text/plain"}, "2\r\nhi\r\n0\r\n\r\n");
    if (t.rfind("/hop/", 0) == 0) {
        // atoi reads the count after "/hop/", and each step redirects to one less: odd counts with
        // 302, even with 301. /hop/3 goes to /hop/2, then /hop/1, then /hop/0, which answers 200.
        // That is four requests, and the X-First-Only last seen is "1", because /hop/0 sends none.
        int left = std::atoi(t.c_str() + 5);
        if (left == 0) return reply("200 OK", {"X-Hop: 0", "Content-Type: text/plain"}, "arrived");
        return reply(left % 2 ? "302 Found" : "301 Moved Permanently",
                     {"X-Hop: " + std::to_string(left), "Location: /hop/" + std::to_string(left - 1),
                      "X-First-Only: " + std::to_string(left)},
                     "");
    }
    // A redirect to itself never ends, so only the proxy's own hop limit stops it.
    if (t == "/loop") return reply("302 Found", {"Location: /loop"}, "");
    if (t == "/to-ftp") return reply("302 Found", {"Location: ftp://127.0.0.1/x"}, "");
    if (t == "/to-file") return reply("302 Found", {"Location: file:///etc/passwd"}, "");
    if (t == "/gzip")
        return reply("200 OK", {"Content-Type: application/json", "Content-Encoding: gzip"}, gzipped("{\"zipped\":1}"));
    if (t == "/bad-gzip")
        return reply("200 OK", {"Content-Type: text/plain", "Content-Encoding: gzip"}, "this is not gzip at all");
    if (t == "/bomb")
        return reply("200 OK", {"Content-Type: text/plain", "Content-Encoding: gzip"}, gzipped(kTenMiB + "y"));
    if (t == "/exact") return reply("200 OK", {"Content-Type: text/plain"}, kTenMiB);
    if (t == "/huge") return reply("200 OK", {"Content-Type: text/plain"}, kTenMiB + "y");
    if (t == "/huge-chunked") {
        sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\n");
        // "100000" is the hexadecimal chunk size 0x100000, which is 1 MiB. Twelve chunks make 12
        // MiB, past the limit before the last chunk is sent. A failed sendAll means the proxy
        // closed the connection, and the loop stops.
        std::string chunk = "100000\r\n" + std::string(0x100000, 'z') + "\r\n";
        for (int i = 0; i < 12; ++i)
            if (!sendAll(fd, chunk)) return;
        usleep(1500 * 1000);  // a proxy that waits for the end runs into its time limit
        sendAll(fd, "0\r\n\r\n");
        return;
    }
    if (t == "/declares-huge")
        return reply("200 OK", {"Content-Type: text/plain", "Content-Length: 10485761"}, "short");
    if (t == "/slow") {
        // 1.5 s is longer than the timeoutMs of 1000 used for this row.
        usleep(1500 * 1000);
        return reply("200 OK", {"Content-Type: text/plain"}, "late");
    }
    // The cast discards sendAll's result so the expression can be returned from this void
    // function.
    if (t == "/garbage-status") return (void)sendAll(fd, "HTXP/9 banana\r\n\r\nrest");
    // Sends a line without a colon and a line with an empty name, inside otherwise valid framing.
    if (t == "/bad-header-line") return (void)sendAll(fd, "HTTP/1.1 200 OK\r\nNo colon here\r\n: empty name\r\nContent-Length: 2\r\n\r\nok");
    // Redirects to the same server under another host name (another origin) or by path (the same one).
    std::string port;
    for (const auto& [name, value] : r.headers)
        if (name == "host") port = value.substr(value.find(':') + 1);
    // localhost reaches this same server but counts as a different origin from 127.0.0.1.
    if (t == "/elsewhere") return reply("302 Found", {"Location: http://localhost:" + port + "/any"}, "");
    // A 307 keeps the method and body; the 303 below is followed as a GET with no body.
    if (t == "/nearby") return reply("307 Temporary Redirect", {"Location: /any"}, "");
    if (t == "/see-other") return reply("303 See Other", {"Location: /any"}, "");
    // The literal is split after \xff because a hex escape swallows every hex digit that follows
    // it: "\xffb" would be a single escape. What remains is a lone bad byte followed by a valid
    // two-byte é.
    if (t == "/bad-utf8") return reply("200 OK", {"Content-Type: text/plain"}, "a\xff" "b\xc3\xa9");
    reply("200 OK", {"Content-Type: application/json"}, "{\"seen\":\"" + r.method + "\"}");
}

class Proxy : public ::testing::Test {
protected:
    // An ASSERT in SetUp stops the test before its body runs if the shell or the upstream fails to
    // start.
    void SetUp() override {
        ASSERT_TRUE(startShell(shell));
        ASSERT_TRUE(startUpstream(upstream, answerUpstream));
        base = "http://127.0.0.1:" + std::to_string(upstream.port);
    }
    void TearDown() override {
        stopUpstream(upstream);
        stopShell(shell);
    }
    // The body is sent exactly as given, so tests can post invalid or oversized JSON.
    // Content-Length counts bytes.
    HttpAnswer post(const std::string& body, int timeoutMillis = 10000) {
        std::string request = "POST /api/proxy HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(shell.port) +
                              "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        return parseAnswer(rawExchange(shell.port, request, timeoutMillis));
    }
    // Posts a GET (or `extra` members) for `path` on the upstream and returns the parsed answer.
    json fetch(const std::string& path, const std::string& extra = "\"method\":\"GET\"") {
        // extra is pasted raw after the url member, so it must be one or more valid JSON members
        // with no leading comma.
        HttpAnswer a = post("{\"url\":\"" + base + path + "\"," + extra + "}");
        EXPECT_EQ(a.statusLine, "HTTP/1.1 200 OK") << a.body.substr(0, 200);
        // With allow_exceptions false, bad JSON yields a discarded value instead of an exception,
        // so a broken answer fails the checks that follow.
        return json::parse(a.body, nullptr, false);
    }
    // Returns an empty string when the answer has no "error" member.
    std::string errorOf(const HttpAnswer& a) { return json::parse(a.body, nullptr, false).value("error", ""); }
    void expectShellAnswers() { EXPECT_EQ(httpRequest(shell.port, "GET", "/api/ping").status, 200); }

    ShellProcess shell;
    UpstreamServer upstream;
    std::string base;
};

TEST_F(Proxy, ValidationAnswersTheFirstFailureInOrder) {
    // Valid rows point at a port nothing listens on, so they pass every check and fail only at the
    // exchange, with 502.
    std::string u = "\"url\":\"http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/x\"";
    // The rows fix the order of checks: body present, size, JSON, url and method, method name,
    // scheme, URL, timeoutMs, headers. A row breaking two rules expects the earlier one; for
    // example, ftp with HEAD reports the method. The method is upper-cased first, so "options"
    // reports OPTIONS. timeoutMs accepts 1500.0 but refuses 1500.5 and "1500", and a numeric body
    // is accepted.
    const struct { std::string body; const char* status; std::string message; } rows[] = {
        {"", "400 Bad Request", "proxy: body vereist"},
        {"{\"pad\":\"" + std::string(10485760, 'a') + "\"}", "413 Content Too Large", "proxy: body te groot"},
        {"[1]", "400 Bad Request", "proxy: body is geen JSON"},
        {"{\"url\":", "400 Bad Request", "proxy: body is geen JSON"},
        {"{\"deep\":" + std::string(100000, '[') + std::string(100000, ']') + "}", "400 Bad Request",
         "proxy: body is geen JSON"},
        {"{\"method\":\"GET\"}", "400 Bad Request", "proxy: url en method zijn verplicht"},
        {"{\"url\":1,\"method\":\"GET\"}", "400 Bad Request", "proxy: url en method zijn verplicht"},
        {"{" + u + ",\"method\":null}", "400 Bad Request", "proxy: url en method zijn verplicht"},
        {"{\"url\":\"ftp://h/x\",\"method\":\"HEAD\"}", "400 Bad Request", "proxy: ongeldige methode 'HEAD'"},
        {"{" + u + ",\"method\":\"options\"}", "400 Bad Request", "proxy: ongeldige methode 'OPTIONS'"},
        {"{\"url\":\"ftp://host/x\",\"method\":\"GET\"}", "400 Bad Request", "proxy: uitsluitend http/https"},
        {"{\"url\":\"HTTP:/host\",\"method\":\"GET\"}", "400 Bad Request", "proxy: uitsluitend http/https"},
        {"{\"url\":\"host/x\",\"method\":\"GET\"}", "400 Bad Request", "proxy: uitsluitend http/https"},
        {"{\"url\":\"http:///path\",\"method\":\"GET\",\"timeoutMs\":0}", "400 Bad Request", "proxy: ongeldige URL"},
        {"{\"url\":\"http://user@:80/\",\"method\":\"GET\"}", "400 Bad Request", "proxy: ongeldige URL"},
        {"{" + u + ",\"method\":\"GET\",\"timeoutMs\":1500.5}", "400 Bad Request", "proxy: timeoutMs moet 1..60000 zijn"},
        {"{" + u + ",\"method\":\"GET\",\"timeoutMs\":0,\"headers\":1}", "400 Bad Request",
         "proxy: timeoutMs moet 1..60000 zijn"},
        {"{" + u + ",\"method\":\"GET\",\"timeoutMs\":60001}", "400 Bad Request", "proxy: timeoutMs moet 1..60000 zijn"},
        {"{" + u + ",\"method\":\"GET\",\"timeoutMs\":\"1500\"}", "400 Bad Request",
         "proxy: timeoutMs moet 1..60000 zijn"},
        {"{" + u + ",\"method\":\"GET\",\"headers\":[]}", "400 Bad Request", "proxy: headers moet een object zijn"},
        {"{" + u + ",\"method\":\"GET\",\"headers\":{\"a\":\"1\",\"b\":2}}", "400 Bad Request",
         "proxy: headers moeten strings zijn"},
        // Valid requests to a closed port get as far as the exchange.
        {"{" + u + ",\"method\":\"get\",\"timeoutMs\":1500.0,\"body\":7}", "502 Bad Gateway",
         "proxy: bron onbereikbaar of time-out"},
        {"{\"url\":\"HTTP://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "\",\"method\":\"DELETE\"}",
         "502 Bad Gateway", "proxy: bron onbereikbaar of time-out"},
    };
    // The body is cut short in failure messages because one row is 10 MiB.
    for (const auto& r : rows) {
        HttpAnswer a = post(r.body);
        EXPECT_EQ(a.statusLine, std::string("HTTP/1.1 ") + r.status) << r.body.substr(0, 80);
        EXPECT_EQ(errorOf(a), r.message) << r.body.substr(0, 80);
    }
    // Neither the 10 MiB body nor the deeply nested one may stop the shell.
    expectShellAnswers();
}

TEST_F(Proxy, AnswersUpstreamStatusHeadersAndBodyInOrder) {
    // The upstream's 404 arrives inside a 200: the proxy exchange itself succeeded, and the
    // upstream status is a field of the JSON.
    HttpAnswer a = post("{\"url\":\"" + base + "/missing\",\"method\":\"GET\"}");
    EXPECT_EQ(a.statusLine, "HTTP/1.1 200 OK");
    EXPECT_EQ(a.headers["content-type"], "application/json; charset=utf-8");
    // Members come in the order status, headers, body, encoding. This prefix check and the
    // ends_with below test both ends of that order.
    EXPECT_EQ(a.body.rfind("{\"status\":404,\"headers\":{", 0), 0u) << a.body;
    json j = json::parse(a.body);
    EXPECT_EQ(j["body"], "{\"missing\":true}");
    EXPECT_EQ(j["encoding"], "utf8");
    EXPECT_TRUE(a.body.ends_with("\"},\"body\":\"{\\\"missing\\\":true}\",\"encoding\":\"utf8\"}")) << a.body;

    // Header names arrive lower-cased and values trimmed. The proxy reports connection as close
    // and drops content-length.
    json h = fetch("/headers")["headers"];
    EXPECT_EQ(h["x-mixed-case"], "padded value");
    EXPECT_EQ(h["empty"], "");
    EXPECT_EQ(h["connection"], "close");
    EXPECT_FALSE(h.contains("content-length"));
    // The chunked framing is undone, so the body is "hi" and transfer-encoding no longer appears.
    json chunked = fetch("/chunked");
    EXPECT_EQ(chunked["body"], "hi");
    EXPECT_FALSE(chunked["headers"].contains("transfer-encoding"));
}

TEST_F(Proxy, EncodesBodyByContentType) {
    // Text types, JSON including +json suffixes, XML and form data go out as utf8 in any letter
    // case. Everything else, including a missing type, goes out as base64.
    const struct { const char* type; const char* encoding; } rows[] = {
        {"application/json", "utf8"}, {"application/vnd.api+json", "utf8"}, {"text/csv;%20charset=utf-8", "utf8"},
        {"TEXT/PLAIN", "utf8"}, {"application/xml", "utf8"}, {"application/x-www-form-urlencoded", "utf8"},
        {"image/png", "base64"}, {"none", "base64"}, {"application/octet-stream", "base64"},
    };
    for (const auto& r : rows) {
        json j = fetch(std::string("/typed/") + r.type);
        EXPECT_EQ(j["encoding"], r.encoding) << r.type;
        if (std::string(r.encoding) == "base64") EXPECT_EQ(j["body"], "iVBOR/8=") << r.type;
    }
    // Text that is not UTF-8 still travels as valid JSON, with U+FFFD for the bad byte.
    EXPECT_EQ(fetch("/bad-utf8")["body"], "a\xEF\xBF\xBD" "b\xC3\xA9");
}

TEST_F(Proxy, SendsMethodBodyAndHeadersAsSpecified) {
    // Methods are upper-cased. GET and DELETE drop the body they were given, while POST and PUT
    // keep theirs.
    fetch("/any", "\"method\":\"get\",\"body\":\"ignored\"");
    fetch("/any", "\"method\":\"post\",\"body\":\"{\\\"a\\\":1}\",\"headers\":{\"Content-Type\":\"application/json\"}");
    fetch("/any", "\"method\":\"PUT\",\"body\":\"put-text\"");
    fetch("/any", "\"method\":\"Delete\",\"body\":\"ignored\"");
    // The two X-Token spellings differ only in case and arrive as one header. An empty value is
    // still sent, and the caller's User-Agent replaces the default.
    fetch("/any", "\"method\":\"PATCH\",\"headers\":{\"X-Token\":\"a\",\"x-token\":\"a\",\"X-Empty\":\"\","
                  "\"User-Agent\":\"mine/1\"}");
    // None of these paths redirects, so five calls give exactly five requests.
    auto seen = seenRequests(upstream);
    ASSERT_EQ(seen.size(), 5u);
    const struct { const char* method; const char* body; } want[] = {
        {"GET", ""}, {"POST", "{\"a\":1}"}, {"PUT", "put-text"}, {"DELETE", ""}, {"PATCH", ""}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(seen[i].method, want[i].method);
        EXPECT_EQ(seen[i].body, want[i].body) << want[i].method;
    }
    auto values = [](const UpstreamRequest& r, const std::string& name) {
        std::vector<std::string> out;
        for (const auto& [n, v] : r.headers)
            if (n == name) out.push_back(v);
        return out;
    };
    // The first request names no User-Agent, so the proxy's default is sent, together with an
    // Accept-Encoding of gzip.
    EXPECT_EQ(values(seen[0], "user-agent"), std::vector<std::string>{"Mozilla/5.0 Gecko/41.0 Firefox/41.0"});
    EXPECT_EQ(values(seen[0], "accept-encoding"), std::vector<std::string>{"gzip"});
    EXPECT_EQ(values(seen[1], "content-type"), std::vector<std::string>{"application/json"});
    EXPECT_EQ(values(seen[4], "x-token"), std::vector<std::string>{"a"});
    EXPECT_EQ(values(seen[4], "x-empty"), std::vector<std::string>{""});
    EXPECT_EQ(values(seen[4], "user-agent"), std::vector<std::string>{"mine/1"});
    // No header name keeps the caller's capitals.
    for (const auto& [name, value] : seen[4].headers) EXPECT_NE(name, "X-Token");
}

// Header names must be tokens and values free of line breaks, so no caller can add
// header lines of its own; framing and routing headers are the proxy's own.
TEST_F(Proxy, KeepsTheRequestFramingItsOwn) {
    // Refused are CR, LF and NUL in a value, and a space, colon, line break or empty string as a
    // name.
    const struct { const char* headers; const char* message; } refused[] = {
        {"{\"X\":\"a\\r\\nInjected: yes\"}", "proxy: ongeldige headerwaarde"},
        {"{\"X\":\"a\\nb\"}", "proxy: ongeldige headerwaarde"},
        {"{\"X\":\"a\\u0000b\"}", "proxy: ongeldige headerwaarde"},
        {"{\"X Y\":\"1\"}", "proxy: ongeldige headernaam"},
        {"{\"X:\":\"1\"}", "proxy: ongeldige headernaam"},
        {"{\"\":\"1\"}", "proxy: ongeldige headernaam"},
        {"{\"X\\r\\nY\":\"1\"}", "proxy: ongeldige headernaam"},
    };
    for (const auto& r : refused) {
        HttpAnswer a = post("{\"url\":\"" + base + "/any\",\"method\":\"GET\",\"headers\":" + r.headers + "}");
        EXPECT_EQ(a.statusLine, "HTTP/1.1 400 Bad Request") << r.headers;
        EXPECT_EQ(errorOf(a), r.message) << r.headers;
    }
    // Refused rows never reach the upstream.
    EXPECT_TRUE(seenRequests(upstream).empty());

    // The caller supplies every framing, hop and proxy header here. The last name uses every token
    // character other than letters and digits.
    fetch("/any", "\"method\":\"POST\",\"body\":\"abc\",\"headers\":{\"Host\":\"evil.example\",\"Content-Length\":\"0\","
                  "\"Transfer-Encoding\":\"chunked\",\"Connection\":\"keep-alive, x\",\"Upgrade\":\"h2c\",\"TE\":\"trailers\","
                  "\"Trailer\":\"x\",\"Proxy-Authorization\":\"Basic eA==\",\"Proxy-Connection\":\"x\",\"X-Kept\":\"1\","
                  "\"!#$%&'*+-.^_`|~09az\":\"token\"}");
    auto seen = seenRequests(upstream);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].body, "abc");
    std::map<std::string, std::string> headers;
    for (const auto& [name, value] : seen[0].headers) headers[name] = value;
    // Host names the upstream actually contacted, not the caller's value, and Content-Length is
    // the 3 bytes of "abc", not the caller's "0".
    EXPECT_EQ(headers["host"], "127.0.0.1:" + std::to_string(upstream.port));
    EXPECT_EQ(headers["content-length"], "3");
    EXPECT_EQ(headers["x-kept"], "1");
    EXPECT_EQ(headers["!#$%&'*+-.^_`|~09az"], "token");
    for (const char* gone : {"transfer-encoding", "upgrade", "te", "trailer", "proxy-authorization", "proxy-connection"})
        EXPECT_EQ(headers.count(gone), 0u) << gone;
    // Connection may be absent or set by the proxy, but it must not carry the caller's "x".
    EXPECT_EQ(headers.count("connection") ? headers["connection"].find("x") : std::string::npos, std::string::npos);
}

// A redirect to another host takes none of the caller's headers along (an API key
// must not reach whatever host a redirect names); one on the same origin keeps them.
TEST_F(Proxy, ARedirectElsewhereDropsTheCallersHeaders) {
    const std::string secrets = "\"headers\":{\"Authorization\":\"Bearer s\",\"Cookie\":\"c=1\",\"X-Api-Key\":\"k\"}";
    // Requests land in this order: /elsewhere and its redirect at 0 and 1, /nearby and /any at 2
    // and 3, /see-other and /any at 4 and 5.
    EXPECT_EQ(fetch("/elsewhere", "\"method\":\"GET\"," + secrets)["status"], 200);
    EXPECT_EQ(fetch("/nearby", "\"method\":\"PUT\",\"body\":\"kept\"," + secrets)["status"], 200);
    // The 303 turns the POST into a GET with no body, which the echo reports as GET.
    EXPECT_EQ(fetch("/see-other", "\"method\":\"POST\",\"body\":\"dropped\"")["body"], "{\"seen\":\"GET\"}");
    auto seen = seenRequests(upstream);
    ASSERT_EQ(seen.size(), 6u);
    auto names = [](const UpstreamRequest& r) {
        std::set<std::string> out;
        for (const auto& [name, value] : r.headers) out.insert(name);
        return out;
    };
    for (const char* secret : {"authorization", "cookie", "x-api-key"}) {
        EXPECT_EQ(names(seen[0]).count(secret), 1u) << secret;
        EXPECT_EQ(names(seen[1]).count(secret), 0u) << secret << " went to another host";
        EXPECT_EQ(names(seen[3]).count(secret), 1u) << secret << " stays on the same origin";
    }
    // The first header of the redirected request is Host, naming localhost, which shows the
    // redirect went to the other origin.
    EXPECT_EQ(seen[1].headers.front().second.rfind("localhost:", 0), 0u);
    EXPECT_EQ(seen[3].method, "PUT");
    EXPECT_EQ(seen[3].body, "kept");
    EXPECT_EQ(seen[5].method, "GET");
    EXPECT_EQ(seen[5].body, "");
}

TEST_F(Proxy, FollowsRedirectChainsAndTheLastResponseWins) {
    // One request per hop, with the status and body taken from /hop/0.
    json j = fetch("/hop/3");
    EXPECT_EQ(j["status"], 200);
    EXPECT_EQ(j["body"], "arrived");
    EXPECT_EQ(j["headers"]["x-hop"], "0");
    EXPECT_EQ(j["headers"]["x-first-only"], "1") << "headers of earlier responses stay unless replaced";
    EXPECT_EQ(seenRequests(upstream).size(), 4u);
}

TEST_F(Proxy, DecodesGzip) {
    json j = fetch("/gzip");
    EXPECT_EQ(j["body"], "{\"zipped\":1}");
    EXPECT_EQ(j["encoding"], "utf8");
}

// Exchanges that cannot complete, or complete beyond the limits, are answered and
// the shell goes on serving.
TEST_F(Proxy, RefusesBrokenOversizedAndForeignUpstreams) {
    // Every row uses timeoutMs 1000. /slow fails on the timeout. /huge-chunked would also time out
    // if the proxy waited for the end, so its 400 shows the limit is applied while the data
    // streams in.
    const struct { std::string path; const char* status; const char* message; } rows[] = {
        {"/loop", "502 Bad Gateway", "proxy: bron onbereikbaar of time-out"},
        {"/to-ftp", "502 Bad Gateway", "proxy: bron onbereikbaar of time-out"},
        {"/to-file", "502 Bad Gateway", "proxy: bron onbereikbaar of time-out"},
        {"/bad-gzip", "502 Bad Gateway", "proxy: bron onbereikbaar of time-out"},
        {"/garbage-status", "502 Bad Gateway", "proxy: bron onbereikbaar of time-out"},
        {"/bad-header-line", "502 Bad Gateway", "proxy: bron onbereikbaar of time-out"},
        {"/slow", "502 Bad Gateway", "proxy: bron onbereikbaar of time-out"},
        {"/huge", "400 Bad Request", "proxy: respons groter dan 10 MB"},
        {"/huge-chunked", "400 Bad Request", "proxy: respons groter dan 10 MB"},
        {"/bomb", "400 Bad Request", "proxy: respons groter dan 10 MB"},
        {"/declares-huge", "400 Bad Request", "proxy: respons groter dan 10 MB"},
    };
    for (const auto& r : rows) {
        HttpAnswer a = post("{\"url\":\"" + base + r.path + "\",\"method\":\"GET\",\"timeoutMs\":1000}");
        EXPECT_EQ(a.statusLine, std::string("HTTP/1.1 ") + r.status) << r.path;
        EXPECT_EQ(errorOf(a), r.message) << r.path;
    }
    EXPECT_EQ(fetch("/exact")["body"].get<std::string>().size(), 10485760u) << "exactly the limit passes";
    expectShellAnswers();
}

}  // namespace

namespace {

// An https upstream with a self-signed certificate: the proxy must not trust it.
TEST_F(Proxy, VerifiesServerCertificates) {
    std::string dir = makeTempDir();
    std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout '" + dir +
                       "key.pem' -out '" + dir + "cert.pem' >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0);
    writeFile(dir + "serve.py",
              "import http.server, ssl, sys\n"
              "class H(http.server.BaseHTTPRequestHandler):\n"
              "    def do_GET(self):\n"
              "        self.send_response(200); self.send_header('Content-Length', '2'); self.end_headers()\n"
              "        self.wfile.write(b'ok')\n"
              "    def log_message(self, *a): pass\n"
              "s = http.server.HTTPServer(('127.0.0.1', 0), H)\n"
              "c = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER); c.load_cert_chain(sys.argv[1], sys.argv[2])\n"
              "s.socket = c.wrap_socket(s.socket, server_side=True)\n"
              "print(s.server_address[1], flush=True)\n"
              "s.serve_forever()\n");
    // echo runs as soon as the server is sent to the background, ahead of Python's start-up, so
    // the pid line is read first and the port line second.
    std::string command = "python3 '" + dir + "serve.py' '" + dir + "cert.pem' '" + dir + "key.pem' & echo $!";
    FILE* server = popen(command.c_str(), "r");
    ASSERT_NE(server, nullptr);
    char line[64] = {0}, pidLine[64] = {0};
    ASSERT_NE(fgets(pidLine, sizeof pidLine, server), nullptr);
    ASSERT_NE(fgets(line, sizeof line, server), nullptr);
    // atoi reads the port number the server printed.
    std::string url = "https://127.0.0.1:" + std::to_string(std::atoi(line)) + "/";
    // A refused handshake and a timeout both give the same 502 message.
    HttpAnswer a = post("{\"url\":\"" + url + "\",\"method\":\"GET\",\"timeoutMs\":5000}");
    EXPECT_EQ(a.statusLine, "HTTP/1.1 502 Bad Gateway");
    EXPECT_EQ(errorOf(a), "proxy: bron onbereikbaar of time-out");
    // The server runs in the background, so it is ended by its pid before pclose waits for the
    // shell that started it.
    kill(std::atoi(pidLine), SIGTERM);
    pclose(server);
    removeTree(dir);
}

}  // namespace
