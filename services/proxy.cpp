// POST /api/proxy: performs one HTTP request described by the posted JSON and
// answers with the upstream status, headers and body. Any completed exchange is a
// "200 OK" here, whatever the upstream status was.
#include "services/services.h"

#include "server/server.h"

CORVANA_ROUTE_HANDLER(handleProxy) {
    (void)method, (void)path, (void)query;
    ProxyRequest request;
    ProxyRefusal refusal;
    if (!readProxyRequest(body, request, refusal)) return sendError(state, connection, refusal.status, refusal.message);
    ProxyExchange exchange;
    bool completed = performProxyExchange(request, exchange);
    if (exchange.tooLarge) return sendError(state, connection, "400 Bad Request", "proxy: respons groter dan 10 MB");
    if (!completed) return sendError(state, connection, "502 Bad Gateway", "proxy: bron onbereikbaar of time-out");
    long long size = proxyContentLength(exchange.headerText);
    if (size == 0) size = static_cast<long long>(exchange.body.size());
    if (size < 0 || size > static_cast<long long>(kMaxProxyResponseBytes))
        return sendError(state, connection, "400 Bad Request", "proxy: respons groter dan 10 MB");
    sendOwnedText(state, connection, "200 OK", "application/json; charset=utf-8", composeProxyAnswer(exchange));
}
