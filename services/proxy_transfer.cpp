// The proxy's one upstream exchange through libcurl, performed synchronously. Only
// http and https are spoken, also after a redirect; redirects are bounded, and one
// that leaves the caller's scheme, host and port takes none of its headers; the
// response is counted while it arrives (decoded bytes, and any declared length), so
// an oversized body or a gzip bomb is cut off at the limit instead of filling memory.
#include "services/services.h"

#include <curl/curl.h>

#include <algorithm>

#include "platform/platform.h"

constexpr long kMaxRedirects = 10;
constexpr const char* kDefaultUserAgent = "Mozilla/5.0 Gecko/41.0 Firefox/41.0";

static size_t receiveHeader(char* data, size_t size, size_t count, void* user) {
    auto& exchange = *static_cast<ProxyExchange*>(user);
    std::string_view line(data, size * count);
    if (proxyContentLength(line) > static_cast<long long>(kMaxProxyResponseBytes)) {
        exchange.tooLarge = true;
        return 0;  // aborts the transfer
    }
    exchange.headerText.append(line);
    return line.size();
}

static size_t receiveBody(char* data, size_t size, size_t count, void* user) {
    auto& exchange = *static_cast<ProxyExchange*>(user);
    size_t length = size * count;
    if (exchange.body.size() + length > kMaxProxyResponseBytes) {
        exchange.tooLarge = true;
        return 0;  // aborts the transfer
    }
    exchange.body.append(data, length);
    return length;
}

// Header lines in libcurl's form; an empty value needs the "name;" spelling. Once a
// redirect has left the caller's origin none of the caller's headers go along.
static curl_slist* headerList(const ProxyRequest& request, bool callerHeaders, bool& namesUserAgent) {
    curl_slist* list = nullptr;
    namesUserAgent = false;
    if (!callerHeaders) return nullptr;
    for (const auto& [name, value] : request.headers) {
        if (name == "user-agent") namesUserAgent = true;
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        curl_slist* grown = curl_slist_append(list, line.c_str());
        if (grown) list = grown;
    }
    return list;
}

// The body travels only with POST, PUT and PATCH; GET and DELETE never carry one.
static void setMethod(CURL* curl, const std::string& method, const std::string& body) {
    bool carriesBody = method == "POST" || method == "PUT" || method == "PATCH";
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, nullptr);
    if (method == "GET") {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else if (carriesBody) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }
    if (method != "GET" && method != "POST") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
}

// Scheme, host and port, as libcurl reads them; empty when the URL does not parse.
static std::string originOf(const std::string& url) {
    CURLU* parsed = curl_url();
    std::string origin;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        for (CURLUPart part : {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT}) {
            char* text = nullptr;
            if (curl_url_get(parsed, part, &text, CURLU_DEFAULT_PORT) != CURLUE_OK) {
                origin.clear();
                break;
            }
            origin += std::string(text) + "|";
            curl_free(text);
        }
    }
    curl_url_cleanup(parsed);
    return origin;
}

static bool isHttpUrl(const std::string& url) {
    std::string scheme = url.substr(0, url.find(':'));
    for (char& c : scheme) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return scheme == "http" || scheme == "https";
}

// What a redirect does to the method, as browsers do it: 303 turns everything into
// a GET, 301 and 302 turn a POST into one; 307 and 308 keep method and body.
static void redirectMethod(long status, std::string& method, std::string& body) {
    bool toGet = (status == 303 && method != "GET") || ((status == 301 || status == 302) && method == "POST");
    if (!toGet) return;
    method = "GET";
    body.clear();
}

static void setCommonOptions(CURL* curl, ProxyExchange& exchange) {
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "gzip");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, receiveHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &exchange);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receiveBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &exchange);
}

// One request of the chain; false when it did not complete in the time left.
static bool performHop(CURL* curl, const ProxyRequest& request, const std::string& url, const std::string& method,
                       const std::string& body, bool callerHeaders, long long deadline, ProxyExchange& exchange) {
    long long left = deadline - monotonicMillis();
    if (left <= 0) return false;
    bool namesUserAgent = false;
    curl_slist* headers = headerList(request, callerHeaders, namesUserAgent);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min<long long>(request.timeoutMs, left));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, left);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, namesUserAgent ? nullptr : kDefaultUserAgent);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    setMethod(curl, method, body);
    exchange.body.clear();  // only the final response's body is answered
    CURLcode result = curl_easy_perform(curl);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(headers);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &exchange.status);
    return result == CURLE_OK;
}

// Redirects are followed here rather than by libcurl, which would carry the
// caller's own headers (an API key) on to whatever host a redirect names.
bool performProxyExchange(const ProxyRequest& request, ProxyExchange& exchange) {
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    setCommonOptions(curl, exchange);
    long long deadline = monotonicMillis() + request.timeoutMs;
    std::string url = request.url, method = request.method, body = request.body;
    std::string origin = originOf(url);
    bool callerHeaders = true, completed = false;
    for (long hop = 0; hop <= kMaxRedirects; ++hop) {
        if (!performHop(curl, request, url, method, body, callerHeaders, deadline, exchange)) break;
        char* next = nullptr;
        curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &next);
        if (!next || exchange.status < 300 || exchange.status > 399) {
            completed = true;
            break;
        }
        url = next;
        if (!isHttpUrl(url)) break;
        if (originOf(url) != origin) callerHeaders = false;
        redirectMethod(exchange.status, method, body);
    }
    curl_easy_cleanup(curl);
    return completed;
}
