// The proxy's answer: the upstream status, its response headers as one object, and
// the body as text or Base64 depending on the content type, composed as compact JSON
// with its members in a fixed order.
#include "services/services.h"

#include <charconv>
#include <unordered_map>

#include "library/library.h"
#include "server/server.h"

static std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

static std::string lowerCased(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Calls `visit(name, value)` for every line with a colon after its first character:
// name trimmed, value trimmed. Status lines and the blank line have no colon.
template <typename Visit>
static void forEachHeaderLine(std::string_view headerText, Visit visit) {
    while (!headerText.empty()) {
        size_t end = headerText.find('\n');
        std::string_view line = headerText.substr(0, end);
        headerText.remove_prefix(end == std::string_view::npos ? headerText.size() : end + 1);
        size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) continue;
        if (visit(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)))) return;
    }
}

std::string proxyHeaderValue(std::string_view headerText, std::string_view name) {
    std::string found;
    forEachHeaderLine(headerText, [&](std::string_view key, std::string_view value) {
        if (lowerCased(key) != lowerCased(name)) return false;
        found = value;
        return true;
    });
    return found;
}

// An unparsable or missing value counts as 0; one too large for the type as the
// largest size, which no limit admits.
long long proxyContentLength(std::string_view headerText) {
    std::string value = proxyHeaderValue(headerText, "content-length");
    long long size = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
    (void)end;
    if (ec == std::errc::result_out_of_range) return value[0] == '-' ? -1 : INT64_MAX;
    return ec == std::errc() ? size : 0;
}

bool isTextContentType(std::string_view contentType) {
    std::string type = lowerCased(contentType);
    auto begins = [&](std::string_view prefix) { return type.compare(0, prefix.size(), prefix) == 0; };
    return begins("application/json") || type.find("+json") != std::string::npos || begins("text/") ||
           begins("application/xml") || begins("application/x-www-form-urlencoded");
}

std::string base64Encode(std::string_view bytes) {
    static const char* const kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                     static_cast<unsigned char>(bytes[i + 2]);
        out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], kAlphabet[v & 63]};
    }
    if (i + 1 == bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], '='};
    }
    return out;
}

// Every header line becomes a member; a later line of the same name replaces the
// earlier value, so the last response of a redirect chain wins.
static std::string headersObject(std::string_view headerText) {
    std::vector<std::pair<std::string, std::string>> members;
    std::unordered_map<std::string, size_t> position;
    forEachHeaderLine(headerText, [&](std::string_view key, std::string_view value) {
        std::string name = lowerCased(key);
        if (name == "content-length" || name == "transfer-encoding") return false;
        auto [at, added] = position.emplace(name, members.size());
        if (added) members.emplace_back(std::move(name), value);
        else members[at->second].second = value;
        return false;
    });
    std::string out = "{";
    for (const auto& [name, value] : members) {
        if (out.size() > 1) out += ',';
        out += jsonQuote(validUtf8(name)) + ":" + jsonQuote(validUtf8(value));
    }
    return out + "}";
}

// Text travels as a JSON string, which must be UTF-8: bytes that do not decode
// become U+FFFD rather than making the whole answer unreadable.
std::string composeProxyAnswer(const ProxyExchange& exchange) {
    bool text = isTextContentType(proxyHeaderValue(exchange.headerText, "content-type"));
    std::string body = jsonQuote(text ? validUtf8(exchange.body) : base64Encode(exchange.body));
    std::string headers = headersObject(exchange.headerText);
    std::string answer;
    answer.reserve(body.size() + headers.size() + 64);
    answer += "{\"status\":" + std::to_string(exchange.status);
    answer += ",\"headers\":";
    answer += headers;
    answer += ",\"body\":";
    answer += body;
    answer += text ? ",\"encoding\":\"utf8\"}" : ",\"encoding\":\"base64\"}";
    return answer;
}
