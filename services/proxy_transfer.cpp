// The proxy's one upstream exchange through libcurl, performed synchronously. Only
// http and https are spoken, also after a redirect; redirects are bounded; the
// response is counted while it arrives (decoded bytes, and any declared length), so
// an oversized body or a gzip bomb is cut off at the limit instead of filling memory.
#include "services/services.h"

#include <curl/curl.h>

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

// Header lines in libcurl's form; an empty value needs the "name;" spelling.
static curl_slist* headerList(const ProxyRequest& request, bool& namesUserAgent) {
    curl_slist* list = nullptr;
    namesUserAgent = false;
    for (const auto& [name, value] : request.headers) {
        if (name == "user-agent") namesUserAgent = true;
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        curl_slist* grown = curl_slist_append(list, line.c_str());
        if (grown) list = grown;
    }
    return list;
}

// The body travels only with POST, PUT and PATCH; GET and DELETE never carry one.
static void setMethod(CURL* curl, const ProxyRequest& request) {
    bool carriesBody = request.method == "POST" || request.method == "PUT" || request.method == "PATCH";
    if (request.method == "GET") {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else if (carriesBody) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    }
    if (request.method != "GET" && request.method != "POST")
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
}

bool performProxyExchange(const ProxyRequest& request, ProxyExchange& exchange) {
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    bool namesUserAgent = false;
    curl_slist* headers = headerList(request, namesUserAgent);
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "gzip");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (!namesUserAgent) curl_easy_setopt(curl, CURLOPT_USERAGENT, kDefaultUserAgent);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    setMethod(curl, request);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, receiveHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &exchange);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receiveBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &exchange);
    CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    exchange.status = status;
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result == CURLE_OK;
}
