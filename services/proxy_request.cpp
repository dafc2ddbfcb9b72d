// Reading the proxy's request object: the posted JSON is checked in a fixed order
// and the first failure becomes the answer. What passes is a request the transfer
// can perform as it stands: upper-case method, lower-case header names that are
// tokens with values free of line breaks, none of the headers that frame or route
// the request, and a time limit.
#include "services/services.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <nlohmann/json.hpp>

using json = nlohmann::ordered_json;

constexpr size_t kMaxProxyRequestBytes = 10485760;

static bool refuse(ProxyRefusal& refusal, const char* status, std::string message) {
    refusal.status = status;
    refusal.message = std::move(message);
    return false;
}

static std::string upperCased(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

static std::string lowerCased(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The host is what stands between "://" and the first "/", "?" or "#", less any
// user information and port.
static bool hasHost(const std::string& url) {
    size_t start = url.find("://") + 3;
    size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    size_t at = authority.rfind('@');
    if (at != std::string::npos) authority.erase(0, at + 1);
    if (!authority.empty() && authority[0] == '[') return authority.size() > 2;
    return !authority.empty() && authority[0] != ':';
}

static bool isAllowedMethod(const std::string& method) {
    static const char* const kMethods[] = {"GET", "POST", "PUT", "PATCH", "DELETE"};
    for (const char* m : kMethods)
        if (method == m) return true;
    return false;
}

static bool readTimeout(const json& root, ProxyRequest& request) {
    auto it = root.find("timeoutMs");
    if (it == root.end()) return true;
    if (!it->is_number()) return false;
    double value = it->get<double>();
    if (value != std::trunc(value) || value < 1 || value > 60000) return false;
    request.timeoutMs = static_cast<long>(value);
    return true;
}

// RFC 9110's token: the characters a header name may hold.
static bool isHeaderName(std::string_view name) {
    static constexpr std::string_view kSigns = "!#$%&'*+-.^_`|~";
    if (name.empty()) return false;
    for (char c : name) {
        bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum && kSigns.find(c) == std::string_view::npos) return false;
    }
    return true;
}

// A line break in a value would start a header line of the caller's making.
static bool isHeaderValue(std::string_view value) {
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// Framing and routing are the transfer's own business: a caller's word on them
// would let one request smuggle another.
static bool isForwarded(const std::string& lowerName) {
    static const char* const kOwnHeaders[] = {"host", "content-length", "transfer-encoding", "connection",
                                              "upgrade", "te", "trailer"};
    for (const char* own : kOwnHeaders)
        if (lowerName == own) return false;
    return lowerName.compare(0, 6, "proxy-") != 0;
}

// Names that coincide after lower-casing are sent once, with the value met last.
static bool readHeaders(const json& root, ProxyRequest& request, ProxyRefusal& refusal) {
    auto it = root.find("headers");
    if (it == root.end()) return true;
    if (!it->is_object()) return refuse(refusal, "400 Bad Request", "proxy: headers moet een object zijn");
    for (const auto& [name, value] : it->items())
        if (!value.is_string()) return refuse(refusal, "400 Bad Request", "proxy: headers moeten strings zijn");
    std::unordered_map<std::string, size_t> position;
    for (const auto& [name, value] : it->items()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (!isHeaderName(name)) return refuse(refusal, "400 Bad Request", "proxy: ongeldige headernaam");
        if (!isHeaderValue(text)) return refuse(refusal, "400 Bad Request", "proxy: ongeldige headerwaarde");
        std::string lower = lowerCased(name);
        if (!isForwarded(lower)) continue;
        auto [at, added] = position.emplace(lower, request.headers.size());
        if (added) request.headers.emplace_back(std::move(lower), text);
        else request.headers[at->second].second = text;
    }
    return true;
}

bool readProxyRequest(const std::string& body, ProxyRequest& request, ProxyRefusal& refusal) {
    if (body.empty()) return refuse(refusal, "400 Bad Request", "proxy: body vereist");
    if (body.size() > kMaxProxyRequestBytes) return refuse(refusal, "413 Content Too Large", "proxy: body te groot");
    std::optional<json> parsed = parseJsonLimited(body);
    if (!parsed || !parsed->is_object()) return refuse(refusal, "400 Bad Request", "proxy: body is geen JSON");
    const json& root = *parsed;
    auto url = root.find("url");
    auto method = root.find("method");
    if (url == root.end() || !url->is_string() || method == root.end() || !method->is_string())
        return refuse(refusal, "400 Bad Request", "proxy: url en method zijn verplicht");
    request.url = url->get<std::string>();
    request.method = upperCased(method->get<std::string>());
    if (!isAllowedMethod(request.method))
        return refuse(refusal, "400 Bad Request", "proxy: ongeldige methode '" + request.method + "'");
    size_t schemeEnd = request.url.find("://");
    std::string scheme = schemeEnd == std::string::npos ? "" : lowerCased(request.url.substr(0, schemeEnd));
    if (scheme != "http" && scheme != "https")
        return refuse(refusal, "400 Bad Request", "proxy: uitsluitend http/https");
    if (!hasHost(request.url)) return refuse(refusal, "400 Bad Request", "proxy: ongeldige URL");
    if (!readTimeout(root, request))
        return refuse(refusal, "400 Bad Request", "proxy: timeoutMs moet 1..60000 zijn");
    auto text = root.find("body");
    if (text != root.end() && text->is_string()) request.body = text->get<std::string>();
    return readHeaders(root, request, refusal);
}
