// Gatekeeping and routing. A request must name the shell by its loopback name and
// port; a POST or DELETE must not come from a foreign origin, and no API call from
// another site. Paths under "/api/" go to three fixed rules and then the route
// table; any other GET is an asset.
#include "server/server.h"

#include <algorithm>

static std::string lowerCase(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

static std::string upperCase(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

static std::string_view requestTarget(std::string_view headerText) {
    std::string_view line = headerText.substr(0, headerText.find("\r\n"));
    size_t first = line.find(' ');
    if (first == std::string_view::npos) return {};
    line.remove_prefix(first + 1);
    return line.substr(0, line.find(' '));
}

// A browser says where a request comes from: an API call made by another site (or
// another port of this host) is refused, so a foreign page's <img> cannot spend the
// report opened from the command line. Programs that send no such header pass.
static bool comesFromAnotherSite(std::string_view headerText) {
    if (requestTarget(headerText).compare(0, 5, "/api/") != 0) return false;
    std::string site = lowerCase(headerValue(headerText, "Sec-Fetch-Site"));
    return site == "cross-site" || site == "same-site";
}

bool isTrustedRequest(const ShellState& state, std::string_view headerText, std::string_view method) {
    if (comesFromAnotherSite(headerText)) return false;
    std::string port = std::to_string(state.port);
    std::string host = lowerCase(headerValue(headerText, "Host"));
    if (host != "127.0.0.1" && host != "localhost" && host != "127.0.0.1:" + port && host != "localhost:" + port)
        return false;
    std::string m = upperCase(method);
    if (m != "POST" && m != "DELETE") return true;
    std::string origin = lowerCase(headerValue(headerText, "Origin"));
    return origin.empty() || origin == "http://127.0.0.1:" + port || origin == "http://localhost:" + port;
}

void handleRequest(ShellState& state, Request& request) {
    int c = request.connection;
    if (!isTrustedRequest(state, request.headerText, request.method))
        return sendText(state, c, "403 Forbidden", "application/json; charset=utf-8", "{\"error\":\"forbidden\"}");
    if (request.target.compare(0, 5, "/api/") == 0)
        return dispatchApi(state, c, request.method, request.target, request.body);
    if (request.method == "GET") return serveAsset(state, c, request.target);
    sendError(state, c, "405 Method Not Allowed", "GET only");
}

static int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A "%" without two hexadecimal digits after it ends the decoding there.
std::string urlDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch == '%') {
            int hi = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
            int lo = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
            if (hi < 0 || lo < 0) break;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += ch == '+' ? ' ' : ch;
        }
    }
    return out;
}

void dispatchApi(ShellState& state, int connection, const std::string& method, const std::string& target,
                 std::string& body) {
    size_t q = target.find('?');
    std::string path = urlDecode(std::string_view(target).substr(0, q));
    std::string query = q == std::string::npos ? "" : target.substr(q + 1);
    std::string m = upperCase(method);

    for (const FixedApiRule& rule : fixedApiRules()) {
        if (path != rule.path) continue;
        for (const FixedApiMethod& allowed : rule.methods)
            if (allowed.method && m == allowed.method)
                return allowed.handler(state, connection, method, path, query, body);
        return sendError(state, connection, "405 Method Not Allowed", "methode niet toegestaan");
    }

    bool known = false;
    for (const Route& route : state.server.routes) {
        bool matches = route.prefix ? path.compare(0, route.path.size(), route.path) == 0 : path == route.path;
        if (!matches) continue;
        known = true;
        if (m == route.method) return route.handler(state, connection, method, path, query, body);
    }
    if (known) return sendError(state, connection, "405 Method Not Allowed", "methode niet toegestaan");
    sendError(state, connection, "404 Not Found", "unknown api endpoint");
}
